#pragma once

#include "database/rowset.h"
#include "shell/routines.h"

#include <QVariantList>
#include <QWidget>

#include <optional>

namespace stok::browse {

// Opens the browse window (`TFrBrows`) of one browse kind modally, through
// the dialog runner, and hands back the chosen row (a one-row RowSet read by
// column name), or nothing when the user cancelled.
std::optional<RowSet> Browse(Env &env, int jenisBrows, const QVariantList &params = {},
                             QWidget *parent = nullptr);

} // namespace stok::browse

#pragma once

#include <QStringList>

namespace stok::cli {

// stokctl's commands; returns the process exit code.
int run(const QStringList &args);

} // namespace stok::cli

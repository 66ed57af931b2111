#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok::cli {

// stokctl's commands; returns the process exit code.
int run(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace stok::cli

#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok::cli {

// Whether the command `args` name paints (a report), and so needs a GUI
// application.
bool paints(const QStringList &args);

// stokctl's commands; returns the process exit code.
int run(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace stok::cli

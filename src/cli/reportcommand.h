#pragma once

#include <QStringList>
#include <QTextStream>

namespace stok {
class Database;
}

namespace stok::reports {
class ReportRegistry;
}

namespace stok::cli {

// What "stokctl report" takes, as its help shows it.
QString reportHelp();

// Lists the reports that render headless, one "name<TAB>title<TAB>arguments"
// line each (no arguments, no third field); needs no database.
int listReports(const reports::ReportRegistry &registry, QTextStream &out);

// `args` follow the word "report": either "--list", or a report name, then
// optional "--pdf FILE", "--csv FILE" ("-": standard output, which then
// carries nothing else), "--xlsx FILE" and "--escp FILE" (the dot-matrix
// printer's bytes, with "--form 5.5|11"), and the report's own arguments,
// checked against those the registry declares. Returns the process exit
// code: 0 done, 1 failed, 2 wrong usage.
int runReportCommand(const reports::ReportRegistry &registry, Database &db, const QStringList &args,
                     QTextStream &out, QTextStream &err);

} // namespace stok::cli

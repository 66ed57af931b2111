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

// What `report --help` prints: the forms of the command and their options.
QString reportHelp();

// `args` follow the word "report": either "--list", or a report name, then
// optional "--pdf FILE" and "--csv FILE", and the report's own arguments.
// Returns the process exit code: 0 done, 1 failed, 2 wrong usage.
// Lists the reports that render headless, one "name<TAB>title" line each;
// needs no database.
int listReports(const reports::ReportRegistry &registry, QTextStream &out);

int runReportCommand(const reports::ReportRegistry &registry, Database &db, const QStringList &args,
                     QTextStream &out, QTextStream &err);

} // namespace stok::cli

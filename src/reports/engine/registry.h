#pragma once

#include "reports/engine/layout.h"

#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

namespace stok {
class Database;
}

namespace stok::reports {

// A layout with the rows it prints.
struct Report
{
    QString title;
    Layout layout;
    RowSet rows;
};

using ReportFactory = std::function<Report(Database &db, const QStringList &args)>;

struct ReportEntry
{
    QString name; // as typed after "stokctl report"
    QString title;
    ReportFactory make;
};

// The reports that can be rendered without a window.
class ReportRegistry final
{
public:
    // The program's registry, holding every built-in report.
    static ReportRegistry &instance();

    // An entry of the same name is replaced.
    void add(ReportEntry entry);
    const ReportEntry *find(QStringView name) const;
    // Sorted by name.
    const std::vector<ReportEntry> &entries() const { return m_entries; }

private:
    std::vector<ReportEntry> m_entries;
};

// `args` follow the word "report": either "--list", or a report name, then
// optional "--pdf FILE" and "--csv FILE", and the report's own arguments.
// Returns the process exit code: 0 done, 1 failed, 2 wrong usage.
int runReportCommand(const ReportRegistry &registry, Database &db, const QStringList &args,
                     QTextStream &out, QTextStream &err);
int runReportCommand(Database &db, const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace stok::reports

#pragma once

#include "reports/engine/report.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace stok {
class Database;
}

namespace stok::reports {

using ReportFactory = std::function<Report(Database &db, const QStringList &args)>;

// A report that renders by name: its statement or procedure runs in `make`.
struct ReportEntry
{
    QString name; // as typed after "stokctl report"
    QString title;
    ReportFactory make;
};

// The reports that can be rendered without a window. The engine knows none of
// them: the program and stokctl fill the registry at start-up.
class ReportRegistry final
{
public:
    static ReportRegistry &instance();

    // An entry of the same name is replaced.
    void add(ReportEntry entry);
    const ReportEntry *find(QStringView name) const;
    // Sorted by name.
    const std::vector<ReportEntry> &entries() const { return m_entries; }

private:
    std::vector<ReportEntry> m_entries;
};

} // namespace stok::reports

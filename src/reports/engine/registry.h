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

// One argument a report takes after its name: an option with its value
// ("--from 2007-03-01"), or a value in its place ("1").
struct ReportArgument
{
    enum class Type { Text, Date, Number };
    QString name; // "--from", or the place's name ("KIND")
    Type type = Type::Text;
    QString value;       // Text: what the value names ("CODE")
    QStringList choices; // when set, the value is one of them (in any case)
    int min = 0;         // Number: the range
    int max = 0;
    bool optional = false;

    bool isOption() const { return name.startsWith(u"--"); }
    // "--from YYYY-MM-DD", "[--kind 0..3]", "KIND:1|2|4".
    QString usage() const;
};

// A report that renders by name: its statement or procedure runs in `make`,
// with arguments that fit `arguments`.
struct ReportEntry
{
    QString name; // as typed after "stokctl report"
    QString title;
    ReportFactory make;
    std::vector<ReportArgument> arguments;
};

// The entry's arguments in one line: "--from YYYY-MM-DD --to YYYY-MM-DD ...".
QString argumentsUsage(const ReportEntry &entry);
// Empty when `args` fit the entry's arguments; else what does not, in words.
QString checkArguments(const ReportEntry &entry, const QStringList &args);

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

#include "reports/engine/registry.h"

#include "reports/engine/output.h"
#include "reports/engine/paginator.h"
#include "reports/layouts/layouts.h"

#include <algorithm>
#include <exception>

namespace stok::reports {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

void usage(QTextStream &err)
{
    err << "usage: report --list\n"
           "       report NAME [--pdf FILE] [--csv FILE] [ARG...]\n";
}

} // namespace

ReportRegistry &ReportRegistry::instance()
{
    static ReportRegistry registry = [] {
        ReportRegistry r;
        registerBuiltInReports(r);
        return r;
    }();
    return registry;
}

void ReportRegistry::add(ReportEntry entry)
{
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const ReportEntry &e) { return e.name == entry.name; });
    if (at != m_entries.end())
        m_entries.erase(at);
    const auto before = std::find_if(m_entries.begin(), m_entries.end(),
                                     [&](const ReportEntry &e) { return e.name > entry.name; });
    m_entries.insert(before, std::move(entry));
}

const ReportEntry *ReportRegistry::find(QStringView name) const
{
    for (const ReportEntry &e : m_entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

int runReportCommand(const ReportRegistry &registry, Database &db, const QStringList &args,
                     QTextStream &out, QTextStream &err)
{
    if (args.isEmpty()) {
        usage(err);
        return kUsage;
    }
    if (args.first() == u"--list") {
        for (const ReportEntry &e : registry.entries())
            out << e.name << '\t' << e.title << '\n';
        return kDone;
    }
    const ReportEntry *entry = registry.find(args.first());
    if (!entry) {
        err << "unknown report: " << args.first() << " (see report --list)\n";
        return kUsage;
    }

    QString pdfFile;
    QString csvFile;
    QStringList reportArgs;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--pdf" || arg == u"--csv") {
            if (i + 1 >= args.size()) {
                err << arg << " needs a file name\n";
                return kUsage;
            }
            (arg == u"--pdf" ? pdfFile : csvFile) = args[++i];
        } else {
            reportArgs.append(arg);
        }
    }

    try {
        const Report report = entry->make(db, reportArgs);
        const Document document = paginate(report.layout, report.rows);
        QString error;
        if (!pdfFile.isEmpty() && !writePdf(document, pdfFile, report.title, &error)) {
            err << error << '\n';
            return kFailed;
        }
        if (!csvFile.isEmpty() && !writeCsv(report.rows, csvFile, &error)) {
            err << error << '\n';
            return kFailed;
        }
        out << report.title << ": " << report.rows.size() << " rows, " << document.pageCount()
            << " pages\n";
        return kDone;
    } catch (const std::exception &e) {
        err << entry->name << ": " << e.what() << '\n';
        return kFailed;
    }
}

int runReportCommand(Database &db, const QStringList &args, QTextStream &out, QTextStream &err)
{
    return runReportCommand(ReportRegistry::instance(), db, args, out, err);
}

} // namespace stok::reports

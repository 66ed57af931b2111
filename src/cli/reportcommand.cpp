#include "cli/reportcommand.h"

#include "reports/engine/output.h"
#include "reports/engine/paginator.h"
#include "reports/engine/registry.h"

#include <exception>

namespace stok::cli {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

void usage(QTextStream &err)
{
    err << reportHelp();
}

} // namespace

QString reportHelp()
{
    return QStringLiteral(
        "usage: report --list\n"
        "       report NAME [--pdf FILE] [--csv FILE] [ARG...]\n"
        "       report laporan-... --from DATE --to DATE [--kind K] [--code1 A] [--code2 B]\n"
        "              [--status S] [--pdf FILE] [--csv FILE]\n");
}

int listReports(const reports::ReportRegistry &registry, QTextStream &out)
{
    for (const reports::ReportEntry &e : registry.entries())
        out << e.name << '\t' << e.title << '\n';
    return kDone;
}

int runReportCommand(const reports::ReportRegistry &registry, Database &db, const QStringList &args,
                     QTextStream &out, QTextStream &err)
{
    using namespace reports;
    if (args.isEmpty()) {
        usage(err);
        return kUsage;
    }
    if (args.first() == u"--list")
        return listReports(registry, out);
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

} // namespace stok::cli

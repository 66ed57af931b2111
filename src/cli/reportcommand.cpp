#include "cli/reportcommand.h"

#include "reports/engine/output.h"
#include "reports/engine/paginator.h"
#include "reports/engine/registry.h"
#include "reports/engine/tableexport.h"
#include "reports/escp/documentforms.h"

#include <QSaveFile>

#include <exception>

namespace stok::cli {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Where "--csv -" sends the rows.
const QString kStandardOutput = QStringLiteral("-");

// Replaced whole or not at all, as the other outputs.
bool writeBytes(const QByteArray &bytes, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = fileName + QStringLiteral(": ") + file.errorString();
    return false;
}

} // namespace

QString reportHelp()
{
    return QStringLiteral(
        "usage: report --list\n"
        "       report NAME [--pdf FILE] [--csv FILE|-] [--xlsx FILE]\n"
        "              [--escp FILE [--form 5.5|11]] [ARG...]\n"
        "Renders a report headless. --list names each report, its title and the\n"
        "arguments (ARG...) it takes. --pdf writes its pages; --csv its rows under the\n"
        "report's column captions, amounts at the column's decimals (- writes them to\n"
        "standard output); --xlsx the same rows as a spreadsheet, numbers as numbers\n"
        "and dates as dates. --escp writes the bytes a dot-matrix printer gets\n"
        "(sales-delivery-note, sales-invoice, sales-order, packing-list) on forms of\n"
        "this workstation's length for that document, or of --form inches.\n"
        "A file is replaced whole or not at all.\n");
}

int listReports(const reports::ReportRegistry &registry, QTextStream &out)
{
    for (const reports::ReportEntry &e : registry.entries()) {
        out << e.name << '\t' << e.title;
        if (!e.arguments.empty())
            out << '\t' << reports::argumentsUsage(e);
        out << '\n';
    }
    return kDone;
}

int runReportCommand(const reports::ReportRegistry &registry, Database &db, const QStringList &args,
                     QTextStream &out, QTextStream &err)
{
    using namespace reports;
    if (args.isEmpty()) {
        err << reportHelp();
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
    QString xlsxFile;
    QString escpFile;
    QString formInches;
    QStringList reportArgs;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        QString *file = arg == u"--pdf"    ? &pdfFile
                        : arg == u"--csv"  ? &csvFile
                        : arg == u"--xlsx" ? &xlsxFile
                        : arg == u"--escp" ? &escpFile
                        : arg == u"--form" ? &formInches
                                           : nullptr;
        if (!file) {
            reportArgs.append(arg);
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            err << arg << (file == &formInches ? " needs 5.5 or 11\n" : " needs a file name\n");
            return kUsage;
        }
        *file = args[++i];
        if (file != &csvFile && *file == kStandardOutput) {
            err << arg << " needs a file name: only --csv writes to standard output\n";
            return kUsage;
        }
    }
    const std::optional<escp::FormKind> textKind = escp::formKindOfReport(entry->name);
    if (!escpFile.isEmpty() && !textKind) {
        err << entry->name << " has no text form for --escp\n";
        return kUsage;
    }
    if (!formInches.isEmpty() &&
        (escpFile.isEmpty() || (formInches != u"5.5" && formInches != u"11"))) {
        err << "--form takes 5.5 or 11, with --escp\n";
        return kUsage;
    }
    if (const QString wrong = checkArguments(*entry, reportArgs); !wrong.isEmpty()) {
        err << wrong << '\n';
        return kUsage;
    }

    try {
        const Report report = entry->make(db, reportArgs);
        const Document document = paginate(report.layout, report.rows);
        QString error;
        if (!pdfFile.isEmpty() && !writePdf(document, pdfFile, report.title, &error)) {
            err << error << '\n';
            return kFailed;
        }
        if (!escpFile.isEmpty()) {
            const escp::FormSetup form = formInches.isEmpty()
                                             ? escp::printChoice(*textKind).form
                                             : escp::FormSetup::fromInches(formInches);
            if (!writeBytes(escp::printerBytes(*textKind, report, firmDetails(db), form), escpFile,
                            &error)) {
                err << error << '\n';
                return kFailed;
            }
        }
        if (!xlsxFile.isEmpty() && !writeXlsx(report, xlsxFile, &error)) {
            err << error << '\n';
            return kFailed;
        }
        if (csvFile == kStandardOutput) {
            // Standard output carries the rows alone.
            writeCsv(report, out);
            return kDone;
        }
        if (!csvFile.isEmpty() && !writeCsv(report, csvFile, &error)) {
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

/*
 * Exports a Report as a CSV or XLSX table. columnsOf picks the columns, cellOf turns each row
 * value into a typed Cell using its column's pattern, and csvValue or writeCell emits that Cell.
 * Both public writers go through replaceFile, so the target changes only when the export
 * completes. The XLSX workbook is first built by libxlsxwriter in constant-memory mode inside a
 * temporary folder, then copied over the target. The progress callback runs before each data row,
 * and a false return stops either export without setting `error`.
 */
#include "reports/engine/tableexport.h"

#include "database/csv.h"
#include "reports/engine/valueformat.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

namespace stok::reports {

namespace {

// A column of the table with where its values are in the rows (-1: nowhere,
// its cells stay empty).
struct Column
{
    int index = -1;
    QString caption;
    QString pattern;
    qreal width = 0;
};

// Without a layout table, every rowset column is taken in order with its own position as index, no
// pattern and width 0. Otherwise the layout's columns are taken in layout order, each located in
// the rows by name.
std::vector<Column> columnsOf(const Report &report)
{
    std::vector<Column> columns;
    if (report.layout.table.empty()) {
        for (const QString &name : report.rows.columns())
            columns.push_back({int(columns.size()), name, {}, 0});
        return columns;
    }
    for (const TableColumn &c : report.layout.table)
        columns.push_back({report.rows.indexOf(c.column), c.caption, c.pattern, c.width});
    return columns;
}

// One value as the table holds it.
struct Cell
{
    enum class Kind { Empty, Text, Number, Date, DateTime };
    Kind kind = Kind::Empty;
    QString text; // Text: as is; Number: plain decimals ("1234567.89")
    QDateTime when;
};

// Bool is left out here because cellOf handles it before this check and writes it as 1 or 0.
bool isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return value.userType() == qMetaTypeId<Fixed4>();
    }
}

// The checks run in order. A null value is always Empty. A number pattern forces a Number through
// Fixed4, whatever the value's type. Any other pattern is treated as a date pattern: a value that
// converts becomes Date, or DateTime when the pattern has "hh", and anything else stays Text.
// Without a pattern, the value's type decides, and a QDateTime at exactly 00:00 counts as a Date.
Cell cellOf(const QVariant &value, const QString &pattern)
{
    using Kind = Cell::Kind;
    if (value.isNull())
        return {};
    if (!pattern.isEmpty() && isNumberPattern(pattern))
        return {Kind::Number, plainNumber(Fixed4::fromVariant(value), pattern), {}};
    if (!pattern.isEmpty()) {
        const QDateTime when = sqlvalue::toDateTime(value);
        if (when.isValid())
            return {pattern.contains(u"hh") ? Kind::DateTime : Kind::Date, {}, when};
        return {Kind::Text, sqlvalue::toText(value), {}};
    }
    if (value.typeId() == QMetaType::QDate)
        return {Kind::Date, {}, value.toDate().startOfDay()};
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        return {when.time() == QTime(0, 0) ? Kind::Date : Kind::DateTime, {}, when};
    }
    if (value.typeId() == QMetaType::Bool)
        return {Kind::Number, value.toBool() ? QStringLiteral("1") : QStringLiteral("0"), {}};
    if (isNumeric(value))
        return {Kind::Number, Fixed4::fromVariant(value).toString(), {}};
    return {Kind::Text, value.toString(), {}};
}

// A column with index -1 yields an Empty cell without reading the row.
Cell cellAt(const QVariantList &row, const Column &column)
{
    return column.index < 0 ? Cell{} : cellOf(row.value(column.index), column.pattern);
}

// Numbers pass as their decimal text rather than as doubles, so the CSV keeps the exact digits
// Fixed4 produced.
QVariant csvValue(const Cell &cell)
{
    switch (cell.kind) {
    case Cell::Kind::Empty:
        return {};
    case Cell::Kind::Text:
    case Cell::Kind::Number:
        return cell.text;
    case Cell::Kind::Date:
        return cell.when.date();
    case Cell::Kind::DateTime:
        break;
    }
    return cell.when;
}

// Written whole into `fileName` or not at all.
bool replaceFile(const QString &fileName, const std::function<bool(QIODevice &)> &write,
                 QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. Returning
    // before commit discards that copy. `error` is set only when open or commit fails, so a
    // stopped export leaves it untouched.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        if (!write(file))
            return false; // stopped: the unfinished copy goes with `file`
        if (file.commit())
            return true;
    }
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString());
    return false;
}

// ---- XLSX ----------------------------------------------------------------

// About the width of one digit of the spreadsheet's default font.
constexpr qreal kMmPerCharacter = 1.9;
// In spreadsheet character widths, like the value computed from kMmPerCharacter.
constexpr double kMaxColumnWidth = 60;
// What one spreadsheet cell holds.
constexpr qsizetype kMaxCellText = 32767;

// Counts the digits after the point: "1234567.89" gives 2, "42" gives 0.
int decimalsOf(const QString &plain)
{
    const qsizetype point = plain.indexOf(u'.');
    return point < 0 ? 0 : int(plain.size() - point - 1);
}

// Milliseconds become fractional seconds, so 5 s 250 ms becomes 5.25.
lxw_datetime spreadsheetDateTime(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// The workbook and its formats, one per number or date format used.
class Workbook final
{
public:
    // In constant-memory mode libxlsxwriter flushes rows to files under tmpdir and needs rows
    // written in increasing order, which writeWorkbook keeps. The options point into m_tmpdir, so
    // that member must outlive the workbook. A failed creation leaves m_book null.
    explicit Workbook(const QString &fileName, const QString &tmpdir)
        : m_tmpdir(tmpdir.toLocal8Bit())
    {
        lxw_workbook_options options{
            .constant_memory = LXW_TRUE, .tmpdir = m_tmpdir.data(), .use_zip64 = LXW_FALSE};
        m_book = workbook_new_opt(fileName.toLocal8Bit().constData(), &options);
    }
    // Frees a workbook that was never closed, for example after a stopped export; close() nulls
    // m_book so nothing is freed twice.
    ~Workbook()
    {
        if (m_book)
            lxw_workbook_free(m_book);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_workbook *get() const { return m_book; }

    // The "b:" or "n:" prefix keeps a bold and a plain format of the same number format apart.
    // Each distinct key creates one lxw_format, which every later cell with that key shares.
    lxw_format *format(const QString &numberFormat, bool bold = false)
    {
        const QString key = (bold ? QStringLiteral("b:") : QStringLiteral("n:")) + numberFormat;
        lxw_format *&f = m_formats[key];
        if (!f) {
            f = workbook_add_format(m_book);
            if (bold)
                format_set_bold(f);
            if (!numberFormat.isEmpty())
                format_set_num_format(f, numberFormat.toUtf8().constData());
        }
        return f;
    }

    // Writes the file; the workbook is gone after.
    lxw_error close()
    {
        const lxw_error result = workbook_close(m_book);
        m_book = nullptr;
        return result;
    }

private:
    QByteArray m_tmpdir;
    lxw_workbook *m_book = nullptr;
    QHash<QString, lxw_format *> m_formats;
};

// Text is cut to kMaxCellText UTF-16 units. A number's format follows its own decimals: "1234.50"
// under ",0.00" gives "#,##0.00". A DateTime whose format has no hour gets " hh:mm:ss" appended,
// so an unpatterned one shows "dd/mm/yyyy hh:mm:ss".
void writeCell(lxw_worksheet *sheet, Workbook &book, lxw_row_t row, lxw_col_t col, const Cell &cell,
               const QString &pattern)
{
    switch (cell.kind) {
    case Cell::Kind::Empty:
        return;
    case Cell::Kind::Text:
        worksheet_write_string(sheet, row, col, cell.text.left(kMaxCellText).toUtf8().constData(),
                               nullptr);
        return;
    case Cell::Kind::Number:
        // The double nearest the decimal text: what the text reads back as.
        worksheet_write_number(
            sheet, row, col, cell.text.toDouble(),
            book.format(spreadsheetNumberFormat(pattern, decimalsOf(cell.text))));
        return;
    case Cell::Kind::Date:
    case Cell::Kind::DateTime: {
        lxw_datetime when = spreadsheetDateTime(cell.when);
        QString dateFormat = spreadsheetDateFormat(pattern);
        if (cell.kind == Cell::Kind::DateTime && !dateFormat.contains(u'h'))
            dateFormat += QStringLiteral(" hh:mm:ss");
        worksheet_write_datetime(sheet, row, col, &when, book.format(dateFormat));
        return;
    }
    }
}

// The header takes row 0, so a report can hold at most LXW_ROW_MAX - 1 data rows. On every early
// return, including a stop, `book` frees the unfinished workbook.
bool writeWorkbook(const Report &report, const QString &fileName, const QString &tmpdir,
                   QString *error, const RowProgress &progress)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (report.rows.size() >= LXW_ROW_MAX)
        return fail(QStringLiteral("%1 rows do not fit one sheet").arg(report.rows.size()));
    Workbook book(fileName, tmpdir);
    if (!book.get())
        return fail(QStringLiteral("cannot create a workbook"));
    lxw_worksheet *sheet =
        workbook_add_worksheet(book.get(), sheetName(report.title).toUtf8().constData());
    if (!sheet)
        return fail(QStringLiteral("cannot name a sheet %1").arg(sheetName(report.title)));

    const std::vector<Column> columns = columnsOf(report);
    lxw_format *head = book.format({}, true);
    for (size_t c = 0; c < columns.size(); ++c) {
        const Column &column = columns[c];
        // The width is at least the caption length + 2, otherwise the layout width in characters,
        // or 10 when unset, capped at 60. For example, 38 mm gives 20, but a 23-character caption
        // raises it to 25.
        const double width =
            qMin(kMaxColumnWidth, qMax(double(column.caption.size() + 2),
                                       column.width > 0 ? column.width / kMmPerCharacter : 10));
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
        worksheet_write_string(sheet, 0, lxw_col_t(c), column.caption.toUtf8().constData(), head);
    }
    // Freezes the row above row 1, so the captions stay visible while scrolling.
    worksheet_freeze_panes(sheet, 1, 0);

    const QList<QVariantList> &rows = report.rows.rows();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (progress && !progress(r))
            return false;
        for (size_t c = 0; c < columns.size(); ++c)
            writeCell(sheet, book, lxw_row_t(r + 1), lxw_col_t(c), cellAt(rows[r], columns[c]),
                      columns[c].pattern);
    }
    // Only close() writes the file, so libxlsxwriter's own errors surface here.
    const lxw_error closed = book.close();
    if (closed != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(closed)));
    return true;
}

} // namespace

// The captions form the first line. The `cells` list is cleared and refilled for each row.
bool writeCsv(const Report &report, QTextStream &out, const RowProgress &progress)
{
    const std::vector<Column> columns = columnsOf(report);
    QVariantList cells;
    for (const Column &c : columns)
        cells.append(c.caption);
    writeCsvLine(cells, out);
    const QList<QVariantList> &rows = report.rows.rows();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (progress && !progress(r))
            return false;
        cells.clear();
        for (const Column &c : columns)
            cells.append(csvValue(cellAt(rows[r], c)));
        writeCsvLine(cells, out);
    }
    return true;
}

bool writeCsv(const Report &report, const QString &fileName, QString *error,
              const RowProgress &progress)
{
    return replaceFile(
        fileName,
        [&](QIODevice &device) {
            QTextStream out(&device);
            return writeCsv(report, out, progress);
        },
        error);
}

// The temporary folder is used both for the workbook and for libxlsxwriter's own temporary files,
// and it is removed with them when this returns. The finished workbook is read whole into memory,
// and the copy succeeds only when every byte is written.
bool writeXlsx(const Report &report, const QString &fileName, QString *error,
               const RowProgress &progress)
{
    // libxlsxwriter writes a named file: the workbook is made aside, then
    // copied over the target whole.
    const QTemporaryDir aside;
    if (!aside.isValid()) {
        if (error)
            *error = QStringLiteral("cannot make a temporary folder: %1").arg(aside.errorString());
        return false;
    }
    const QString made = aside.filePath(QStringLiteral("report.xlsx"));
    if (!writeWorkbook(report, made, aside.path(), error, progress))
        return false;
    QFile workbook(made);
    if (!workbook.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(made, workbook.errorString());
        return false;
    }
    return replaceFile(
        fileName,
        [&](QIODevice &device) { return device.write(workbook.readAll()) == workbook.size(); },
        error);
}

// simplified() collapses whitespace, and each forbidden character becomes '-', so "Stok: A/B"
// becomes "Stok- A-B". Apostrophes are stripped after the cut to LXW_SHEETNAME_MAX, so the result
// can be shorter than the maximum.
QString sheetName(const QString &title)
{
    QString name = title.simplified();
    for (QChar &c : name) {
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u'-';
    }
    name = name.left(LXW_SHEETNAME_MAX);
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    // "History" is a name Excel keeps for itself.
    if (name.trimmed().isEmpty() || name.compare(u"History", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Laporan");
    return name;
}

// Only the pattern's thousands separator and its prefix and suffix are kept. The number of
// decimals comes from the caller, and the prefix and suffix are quoted so the spreadsheet shows
// them literally.
QString spreadsheetNumberFormat(QStringView pattern, int decimals)
{
    const NumberPattern parts = splitNumberPattern(pattern);
    QString format = parts.digits.contains(u',') ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        format += u'.' + QString(decimals, u'0');
    const auto quoted = [](QStringView text) {
        return text.isEmpty() ? QString() : u'"' + text.toString() + u'"';
    };
    return quoted(parts.prefix) + format + quoted(parts.suffix);
}

// After the replacement, an "mm" next to hours reads as minutes in a spreadsheet format.
QString spreadsheetDateFormat(QStringView pattern)
{
    if (pattern.isEmpty())
        return QStringLiteral("dd/mm/yyyy");
    QString format = pattern.toString();
    format.replace(QStringLiteral("nn"), QStringLiteral("mm"));
    // Excel's locale code of Indonesian, for the month's names.
    if (format.contains(QStringLiteral("mmm")))
        format.prepend(QStringLiteral("[$-421]"));
    return format;
}

} // namespace stok::reports

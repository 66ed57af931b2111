/*
 * Writes a RowSet as CSV text. writeCsv emits one line of column names and then one line per row,
 * each through writeCsvLine. writeCsvLine joins csvCell results with commas and ends the line with
 * CRLF. csvCell leaves nulls empty, gets the text of every other value from plainText, and quotes
 * that text when it holds a separator, a quote or a line break.
 */
#include "database/csv.h"

namespace stok {

namespace {

QString plainText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        // A date-time at exactly midnight prints as its date alone, the same as a QDate.
        return when.time() == QTime(0, 0) ? when.date().toString(Qt::ISODate)
                                          : when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // SQLite keeps amounts as REAL: print them as the decimals they stand for.
        return Fixed4::fromVariant(value).toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QString: {
        QString text = value.toString();
        static const QString formulaStarts = QStringLiteral("=+-@\t\r");
        // "=SUM(A1)" gets a leading quote; "-12.5" parses as an amount and stays as it is. A lone
        // "-" has size 1 and also stays.
        if (text.size() > 1 && formulaStarts.contains(text[0]) && !Fixed4::parse(text))
            text.prepend(u'\'');
        return text;
    }
    default:
        // Fixed4 is a user type with no fixed QMetaType id, so it is checked here, after the
        // built-in cases.
        if (value.userType() == qMetaTypeId<Fixed4>())
            return value.value<Fixed4>().toString();
        return value.toString();
    }
}

} // namespace

QString csvCell(const QVariant &value)
{
    if (value.isNull())
        return {};
    QString text = plainText(value);
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
        text.contains(u'\r')) {
        // Inner quotes are doubled before the whole text is wrapped, so say "hi" becomes "say
        // ""hi""" in the file.
        text.replace(u'"', QStringLiteral("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}

void writeCsvLine(const QVariantList &cells, QTextStream &out)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out << u',';
        out << csvCell(cells[i]);
    }
    out << "\r\n";
}

void writeCsv(const RowSet &rows, QTextStream &out)
{
    QVariantList header;
    for (const QString &column : rows.columns())
        header.append(column);
    writeCsvLine(header, out);
    for (const QVariantList &row : rows.rows())
        writeCsvLine(row, out);
}

} // namespace stok

/*
 * Checks what a document line procedure is given and refuses with a DatabaseError that states the
 * reason. checkLineArguments walks the call's parameters and hands the VAT mode to requireVatMode
 * and the warehouse code to lineWarehouse. requireOpenMonth and requirePostedOpen guard months
 * against dbLockPeriode. returnable finds its tables through tablesOf in the document catalogue
 * and subtracts what returns gave back from what a source document's lines took; requireReturnable
 * refuses a return above that.
 */
#include "server/lineguard.h"

#include "core/documentkinds.h"
#include "core/goodskinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "server/goods.h"
#include "server/stock.h"

#include <stdexcept>

namespace stok::server {

namespace {

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

bool inFirmYears(int year)
{
    return year >= kFirstDocumentYear && year <= kLastDocumentYear;
}

QString yearsText()
{
    return QStringLiteral("%1 sampai %2").arg(kFirstDocumentYear).arg(kLastDocumentYear);
}

// The tables a return and its source live in: the return's kind's header
// and lines, its link column, and the source's lines; the goods column is
// the same in all three line tables.
struct ReturnTables
{
    const char *source;
    const char *returns;
    const char *returnLines;
    const char *item;
    const char *link;
};

ReturnTables tablesOf(ReturnSource source)
{
    // The first catalogue kind whose returnsFrom is the drawn kind supplies the return tables; the
    // source lines come from the drawn kind's own row.
    const DocumentType drawn =
        source == ReturnSource::Purchase ? DocumentType::Purchase : DocumentType::Sale;
    for (const DocumentTypeInfo &t : documentTypes()) {
        if (t.returnsFrom == drawn)
            return {documentType(drawn).lines, t.header, t.lines, t.itemColumn, t.linkColumn};
    }
    throw std::logic_error("the catalogue has no return of this source");
}

} // namespace

void checkLineArguments(const ProcedureCall &c)
{
    for (const ParamSpec &p : c.spec().params) {
        const QVariant v = c.value(p.name);
        // A null argument was not given, so it is not checked.
        if (v.isNull())
            continue;
        if (p.type == ParamType::Text) {
            if (v.toString().contains(QChar(0)))
                throw DatabaseError(QStringLiteral("Isian %1 berisi karakter NUL").arg(p.name));
            // Parameter names match without case; lineWarehouse is called only for its refusal,
            // and its result is dropped.
            if (p.name.compare(u"ppn", Qt::CaseInsensitive) == 0)
                requireVatMode(v.toString());
            else if (p.name.compare(u"KodeGdg", Qt::CaseInsensitive) == 0)
                lineWarehouse(c.db(), v.toString());
        } else if (p.type == ParamType::DateTime) {
            // Only the year counts: 31/12/1999 is refused and 01/01/2000 passes.
            const QDate date = v.toDateTime().date();
            if (!inFirmYears(date.year()))
                throw DatabaseError(QStringLiteral("%1 %2 di luar tahun yang bisa dipakai (%3)")
                                        .arg(p.name, dateText(date), yearsText()));
        }
    }
}

QString lineWarehouse(Database &db, const QString &code)
{
    const QString wanted = code.trimmed();
    // Only "A", in any case, is looked up as it stands; a firm without it falls back to
    // resolveWarehouse with an empty code.
    if (wanted.compare(u"A", Qt::CaseInsensitive) != 0)
        return resolveWarehouse(db, wanted);
    const RowSet named =
        db.query(QStringLiteral("select KodeGdg from dbGudang where KodeGdg=:0"), {wanted});
    return named.isEmpty() ? resolveWarehouse(db, QString()) : named.text(0, u"KodeGdg");
}

void requireOpenMonth(Database &db, int year, int month)
{
    if (!inFirmYears(year))
        throw DatabaseError(QStringLiteral("Tahun %1 di luar tahun yang bisa dipakai (%2)")
                                .arg(year)
                                .arg(yearsText()));
    // The lock window writes the month with two digits; a hand-made row may not.
    const QString padded = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    // Both spellings are tried, so month 3 matches a row holding "03" or "3".
    if (exists(db,
               QStringLiteral("select 1 from dbLockPeriode where Bulan in (:0, :1) and Tahun=:2"),
               {padded, QString::number(month), QString::number(year)}))
        throw DatabaseError(QStringLiteral("Periode %1/%2 sudah dikunci").arg(padded).arg(year));
}

void requirePostedOpen(Database &db, const Posting &posted)
{
    // Month 0 means the posting recorded no period, and it passes unchecked.
    if (posted.key.month != 0)
        requireOpenMonth(db, posted.key.year, posted.key.month);
}

void requireVatMode(const QString &mode)
{
    const QString m = mode.trimmed();
    // After trimming, only empty, "+" and "I" or "i" pass, so " + " is accepted; the refusal shows
    // the untrimmed text.
    if (!m.isEmpty() && m != u"+" && m.compare(u"I", Qt::CaseInsensitive) != 0)
        throw DatabaseError(
            QStringLiteral("Jenis PPN %1 tidak dikenal: kosong, + atau I").arg(mode));
}

bool namesDocument(const QString &number)
{
    const QString n = number.trimmed();
    // "  -  " trims to "-" and names no document.
    return !n.isEmpty() && n != u"-";
}

Fixed4 Returnable::inSourceUnit() const
{
    // 30 pieces in a unit of 12 give 2.50; a unit of 0 gives 0 instead of dividing by it.
    return unit > Fixed4() ? (pieces / unit).rounded(2) : Fixed4();
}

Returnable returnable(Database &db, ReturnSource source, const QString &document,
                      const QString &item, const QString &returnNumber, qint64 urut)
{
    const ReturnTables t = tablesOf(source);
    const QString lines = QString::fromLatin1(t.source);
    const QString code = QString::fromLatin1(t.item);
    // Only base goods are returned to a supplier; a purchase line without a
    // kind is one.
    const QString kindFilter = source == ReturnSource::Purchase
                                   ? QStringLiteral(" and coalesce(JENISBRG, '') in ('', :2)")
                                   : QString();
    const QVariantList args{document.trimmed(), item.trimmed(),
                            QString::fromLatin1(goodsKind(GoodsKind::Dasar).text)};
    const QVariantList used = source == ReturnSource::Purchase ? args : args.mid(0, 2);
    const RowSet first = db.query(
        QStringLiteral("select ISI from %1 where NOBUKTI=:0 and %2=:1%3 order by URUT limit 1")
            .arg(lines, code, kindFilter),
        used);
    Returnable r;
    // With no line of the item, or an ISI of 0 or less, both fields stay zero, so
    // requireReturnable refuses any positive quantity.
    if (first.isEmpty() || first.fixed(0, u"ISI") <= Fixed4())
        return r;
    r.unit = first.fixed(0, u"ISI");
    const Fixed4 taken =
        db.query(QStringLiteral("select sum(QNT*ISI) as total from %1 where NOBUKTI=:0 and %2=:1%3")
                     .arg(lines, code, kindFilter),
                 used)
            .fixed(0, u"total");
    // Returns are matched by their header's link column naming the document; leaving out the line
    // being written means correcting it from 10 to 12 pieces checks 12 against a remainder that no
    // longer counts the old 10.
    const Fixed4 returned =
        db.query(QStringLiteral("select sum(d.QNT*d.ISI) as total from %1 d join %2 h "
                                "on h.NOBUKTI=d.NOBUKTI where h.%3=:0 and d.%4=:1 "
                                "and not (d.NOBUKTI=:2 and d.URUT=:3)")
                     .arg(QString::fromLatin1(t.returnLines), QString::fromLatin1(t.returns),
                          QString::fromLatin1(t.link), code),
                 {args[0], args[1], returnNumber, urut})
            .fixed(0, u"total");
    r.pieces = taken - returned;
    return r;
}

void requireReturnable(Database &db, ReturnSource source, const QString &document,
                       const QString &item, Fixed4 pieces, const QString &returnNumber, qint64 urut)
{
    // A return that names no document, empty or "-", is not limited.
    if (!namesDocument(document))
        return;
    const Returnable r = returnable(db, source, document, item, returnNumber, urut);
    // A quantity equal to the remainder passes; the message gives the remainder in the source's
    // unit, rounded to two places.
    if (pieces > r.pieces)
        throw DatabaseError(QStringLiteral("Jumlah retur melebihi yang bisa diretur (sisa %1)")
                                .arg(r.inSourceUnit().toString()));
}

} // namespace stok::server

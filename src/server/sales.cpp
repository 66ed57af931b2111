#include "server/sales.h"

#include "core/totals.h"
#include "database/database.h"
#include "database/procedures.h"
#include "server/documentheader.h"
#include "server/goods.h"
#include "server/lineguard.h"
#include "server/posting.h"

#include <QHash>

#include <limits>
#include <optional>

namespace stok::server {

namespace {

QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

QVariant money(Fixed4 value)
{
    return QVariant::fromValue(value);
}

// What one line adds to its document's subtotal: the window's "Total".
Fixed4 lineTotal(const RowSet &rs, qsizetype row)
{
    const Fixed4 qnt = rs.fixed(row, u"QNT");
    return qnt * rs.fixed(row, u"HARGA") - qnt * rs.fixed(row, u"DISCRP");
}

const TradeFamily kFamilies[] = {
    {"BL", "dbJual", "dbJualdet", "KODEBRGJADI", Movement::Sale, false, "h.NOPNJ, h.PPN"},
    {"BR", "dbRJual", "dbRJualdet", "KODEBRGJADI", Movement::SalesReturn, true, "h.NOPNJ, h.PPN"},
};

const TradeFamily &familyOf(const QString &code)
{
    return tradeFamily(kFamilies, code);
}

Fixed4 vatRateOf(const TradeFamily &f)
{
    return f.inflow ? salesReturnVatRate() : salesVatRate();
}

// Sales, returns and orders name the kind of every line; empty is base goods.
GoodsKind lineKind(const QString &text)
{
    if (text.trimmed().isEmpty())
        return GoodsKind::Dasar;
    if (const auto kind = tradeLineKind(text.trimmed()))
        return *kind;
    throw DatabaseError(QStringLiteral("Jenis barang %1 tidak dikenal").arg(text));
}

qint64 lineNumber(ProcedureCall &c)
{
    if (c.isNull(u"Urut"))
        throw DatabaseError(QStringLiteral("Urut kosong"));
    return c.integer(u"Urut");
}

Fixed4 quantity(ProcedureCall &c)
{
    const Fixed4 qnt = c.decimal(u"Qnt");
    if (qnt <= Fixed4())
        throw DatabaseError(QStringLiteral("Qnt harus lebih dari 0"));
    return qnt;
}

bool lineExists(Database &db, const char *lines, const QString &number, qint64 urut)
{
    return !db.query(QStringLiteral("select URUT from %1 where NOBUKTI=:0 and URUT=:1")
                         .arg(name(lines)),
                     {number, urut})
                .isEmpty();
}

// The header of a new document from the values its first line carries.
void createHeader(ProcedureCall &c, const char *header, const QString &number,
                  const QString &warehouse, const QVariant &controller)
{
    insertDocumentHeader(c, number,
                         {name(header),
                          QStringLiteral("NOPNJ"),
                          QStringLiteral("NoPnj"),
                          QStringLiteral("KODECUST"),
                          warehouse,
                          0,
                          {{QStringLiteral("KodeController"), controller}}});
}

// The header values a line posts with. The totals read the header's terms
// themselves, under its lock (storeTotals).
struct Header
{
    QDate date;
    QString warehouse;
    QString sale; // NOPNJ: the sale a return names
    QString vat;
};

// The header as every line checks it.
Header headerOf(Database &db, const TradeHeader &t)
{
    Header h{t.date, t.warehouse, t.row.text(0, u"NOPNJ").trimmed(),
             t.row.text(0, u"PPN").trimmed()};
    requireOpenPeriod(db, h.date);
    requireVatMode(h.vat);
    return h;
}

// A return line takes no more pieces than the sale it names still has.
void checkReturned(ProcedureCall &c, const TradeFamily &f, const Header &h, const QString &item,
                   Fixed4 factor, const QString &number, qint64 urut)
{
    if (f.inflow)
        requireReturnable(c.db(), ReturnSource::Sale, h.sale, item, c.decimal(u"Qnt") * factor,
                          number, urut);
}

// What a returned item comes back at: its share of the cost of the line of
// the sale the return names (its pieces and value); with none, the
// current cost (Valuation::returnValue).
struct Returned
{
    std::optional<StockAmount> sold;
};

Returned returnTerms(Database &db, const Header &h, GoodsKind kind, const QString &item)
{
    if (namesDocument(h.sale)) {
        const RowSet rs = db.query(QStringLiteral("select STOKQNT, STOKNILAI, JENISBRG "
                                                  "from dbJualdet where NOBUKTI=:0 and "
                                                  "KODEBRGJADI=:1 order by URUT"),
                                   {h.sale, item});
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const auto named = tradeLineKind(rs.text(i, u"JENISBRG").trimmed());
            if (named.value_or(GoodsKind::Dasar) == kind)
                return {StockAmount{rs.fixed(i, u"STOKQNT"), rs.fixed(i, u"STOKNILAI")}};
        }
    }
    return {};
}

// What the line's new values post; the cost per piece is its HPP.
struct LinePosting
{
    Posting posting;
    Fixed4 hpp;
};

// Unit-1 pieces in one unit of the line's arguments.
Fixed4 lineFactor(ProcedureCall &c, GoodsKind kind, const QString &item)
{
    return unitFactor(c.db(), kind, item, int(c.integer(u"Nosat")), c.decimal(u"Isi1"));
}

// A return comes back at its returnTerms(); a sale leaves by value.
std::optional<Returned> returnedAt(Database &db, const TradeFamily &f, const Header &h,
                                   GoodsKind kind, const QString &item)
{
    if (!f.inflow)
        return std::nullopt;
    return returnTerms(db, h, kind, item);
}

LinePosting postLine(ProcedureCall &c, const TradeFamily &f, const Header &h, GoodsKind kind,
                     const QString &item, Fixed4 factor, const std::optional<Returned> &returned,
                     LineWrite *line = nullptr, const PositionRead *ahead = nullptr)
{
    Database &db = c.db();
    const Fixed4 pieces = quantity(c) * factor;
    const StockKey key{kind, item, h.warehouse, h.date.month(), h.date.year(), true};
    LinePosting lp;
    if (returned) {
        const InflowValue value = [&](const Valuation &before) {
            return before.returnValue(pieces.rounded(2), returned->sold);
        };
        lp.posting = postInflow(db, key, f.movement, pieces, value, h.date, line, ahead);
    } else {
        lp.posting = postOutflow(db, key, f.movement, pieces, h.date, line, ahead);
    }
    lp.hpp = lp.posting.unitCost;
    return lp;
}

// The line as it stands, with what it posted.
struct StoredLine
{
    GoodsKind kind;
    QString item;
    Posting posting;
};

std::optional<StoredLine> readLine(Database &db, const TradeFamily &f, const QString &number,
                                   qint64 urut)
{
    const RowSet rs = db.query(QStringLiteral("select KODEBRGJADI, JENISBRG, STOKQNT, STOKNILAI, "
                                              "STOKGDG, STOKBULAN, STOKTAHUN from %1 "
                                              "where NOBUKTI=:0 and URUT=:1")
                                   .arg(name(f.lines)),
                               {number, urut});
    if (rs.isEmpty())
        return std::nullopt;
    StoredLine l;
    l.kind = lineKind(rs.text(0, u"JENISBRG"));
    l.item = rs.text(0, u"KODEBRGJADI");
    l.posting.key = {l.kind, l.item, rs.text(0, u"STOKGDG"), int(rs.integer(0, u"STOKBULAN")),
                     int(rs.integer(0, u"STOKTAHUN"))};
    l.posting.movement = f.movement;
    l.posting.quantity = rs.fixed(0, u"STOKQNT");
    l.posting.value = rs.fixed(0, u"STOKNILAI");
    return l;
}

// The header row of a document, held until the call ends: a workstation
// writing the same document meanwhile waits here until the other commits,
// and what is read after the wait is what the other wrote. On PostgreSQL
// the hold is the one an update takes anyway, so it never waits on a mere
// reference to the header.
RowSet heldHeader(Database &db, const char *header, const char *columns, const QString &number)
{
    QString sql = QStringLiteral("select %1 from %2 where NOBUKTI=:0")
                      .arg(QLatin1String(columns), name(header));
    if (db.backend() == Backend::PostgreSQL)
        sql += QStringLiteral(" for no key update");
    return db.query(sql, {number});
}

// Gives the held, unnumbered sale the next number of the tax invoice
// series. The series row is locked after the sale's, in every caller, so
// two workstations numbering sales wait on each other in one order and
// never take the same number.
void giveTaxInvoiceNumber(Database &db, const QString &number)
{
    QString seriesSql =
        QStringLiteral("select nourutpajakdepan, nourutpajakbelakang from dbparameterPPN");
    if (db.backend() == Backend::PostgreSQL)
        seriesSql += QStringLiteral(" for update");
    const RowSet series = db.query(seriesSql);
    if (series.isEmpty())
        throw DatabaseError(QStringLiteral("Nomor seri faktur pajak belum diisi"));
    const QString running = series.text(0, u"nourutpajakbelakang").trimmed();
    bool digits = !running.isEmpty();
    for (const QChar ch : running)
        digits = digits && ch >= u'0' && ch <= u'9';
    bool ok = false;
    const qint64 next = running.toLongLong(&ok) + 1;
    if (!digits || !ok || next > std::numeric_limits<int>::max())
        throw DatabaseError(
            QStringLiteral("Nomor urut faktur pajak %1 tidak berupa angka").arg(running));
    const QString nextText = QString::number(next).rightJustified(running.size(), u'0');
    db.exec(QStringLiteral("update dbJual set noppn=:0, nourutpajakdepan=:1, "
                           "nourutpajakbelakang=:2 where NOBUKTI=:3"),
            {next, series.text(0, u"nourutpajakdepan").trimmed(), nextText, number});
    db.exec(QStringLiteral("update dbparameterPPN set nourutpajakbelakang=:0"), {nextText});
}

// Stores the document's totals on its header, as its window computes them
// (unrounded: the column rounds them as it rounds the window's write-back).
// The header row is held before the lines are summed, so the sum counts a
// line another workstation added meanwhile. A VAT sale without a tax
// invoice number takes one here, in the call that first stores it with
// VAT: its first line, or the header save that turns VAT on.
void storeTotals(Database &db, const TradeFamily &f, const QString &number)
{
    const RowSet h = heldHeader(db, f.header, "DISC, PPN, noppn", number);
    if (h.isEmpty())
        return; // no line has made the document yet
    const QString vat = h.text(0, u"PPN").trimmed();
    const RowSet lines = db.query(
        QStringLiteral("select QNT, HARGA, DISCRP from %1 where NOBUKTI=:0").arg(name(f.lines)),
        {number});
    Fixed4 subtotal;
    for (qsizetype i = 0; i < lines.size(); ++i)
        subtotal += lineTotal(lines, i);
    const DocumentTotals t = documentTotals(subtotal, h.fixed(0, u"DISC"), vat, vatRateOf(f));
    db.exec(QStringLiteral("update %1 set BRUTTO=:0, DPP=:1, PPnRp=:2, DISKON=:3 "
                           "where NOBUKTI=:4")
                .arg(name(f.header)),
            {money(t.grandTotal), money(t.dpp), money(t.pajak), money(t.discount), number});
    if (f.movement == Movement::Sale && !vat.isEmpty() && h.integer(0, u"noppn") == 0)
        giveTaxInvoiceNumber(db, number);
}

// A header saved anew (its date, its warehouse) leaves its lines where they
// were posted, which only a recalculation moves: the goods of its lines, in
// the years they were posted in and the header's year, are marked for the
// next one, as a posting marks them.
void markForRecalculation(Database &db, const TradeFamily &f, const QString &number)
{
    for (const GoodsKindInfo &k : goodsKinds()) {
        if (!k.onTradeLines)
            continue;
        const QString kindFilter =
            k.kind == GoodsKind::Dasar
                ? QStringLiteral("(l.JENISBRG=:1 or coalesce(l.JENISBRG,'')='')")
                : QStringLiteral("l.JENISBRG=:1");
        db.exec(
            QStringLiteral("update %1 set HITUNG=0 where HITUNG<>0 and %2 in (select "
                           "l.KODEBRGJADI from %3 l where l.NOBUKTI=:0 and %4) and TAHUN in "
                           "(select l.STOKTAHUN from %3 l where l.NOBUKTI=:0 union select "
                           "year(h.TANGGAL) from %5 h where h.NOBUKTI=:0)")
                .arg(name(k.stock), name(k.stockCode), name(f.lines), kindFilter, name(f.header)),
            {number, name(k.text)});
    }
}

RowSet salesLine(ProcedureCall &c)
{
    Database &db = c.db();
    const TradeFamily &f = familyOf(c.text(u"Kodet"));
    const QString choice = c.text(u"Choice").trimmed().toUpper();
    const QString number = codeArgument(c.value(u"NoBukti"));
    const qint64 urut = lineNumber(c);
    const QString lines = name(f.lines);
    checkLineArguments(c);

    if (choice == u"I") {
        const GoodsKind kind = lineKind(c.text(u"JenisBrg"));
        const QString item = codeArgument(c.value(u"KodeBrgJadi"));
        // The header is read once, with the goods held, and the stock with it
        // (see the purchase line); a document's first line makes it.
        std::optional<PositionRead> ahead = positionAhead(c, {kind, item});
        std::optional<TradeHeader> read =
            findTradeHeader(db, f, number, HeldGoods{kind, item}, ahead ? &*ahead : nullptr);
        if (!read) {
            createHeader(c, f.header, number, lineWarehouse(db, c.text(u"KodeGdg")), QVariant());
            read = readTradeHeader(db, f, number, HeldGoods{kind, item});
        }
        const Header header = headerOf(db, *read);
        const Fixed4 factor = lineFactor(c, kind, item);
        checkReturned(c, f, header, item, factor, number, urut);
        const std::optional<Returned> returned = returnedAt(db, f, header, kind, item);
        // The key refuses a line already there; the refusal rolls the
        // posting back with it.
        LineWrite line = newTradeLine(c, f, number, urut, {kind, item}, factor);
        postLine(c, f, header, kind, item, factor, returned, &line, ahead ? &*ahead : nullptr);
        if (line.written == 0)
            throw DatabaseError(
                QStringLiteral("Baris %1 dokumen %2 sudah ada").arg(urut).arg(number));
        storeTotals(db, f, number);
        return RowSet();
    }
    if (choice != u"U" && choice != u"D")
        throw DatabaseError(QStringLiteral("Pilihan %1 tidak dikenal").arg(c.text(u"Choice")));

    const auto stored = readLine(db, f, number, urut);
    if (!stored)
        throw DatabaseError(QStringLiteral("Baris %1 dokumen %2 tidak ada").arg(urut).arg(number));
    const Header h =
        headerOf(db, readTradeHeader(db, f, number, HeldGoods{stored->kind, stored->item}));
    requirePostedOpen(db, stored->posting);
    reversePosting(db, stored->posting, h.date);
    if (choice == u"D") {
        db.exec(QStringLiteral("delete from %1 where NOBUKTI=:0 and URUT=:1").arg(lines),
                {number, urut});
        storeTotals(db, f, number);
        return RowSet();
    }
    const Fixed4 factor = lineFactor(c, stored->kind, stored->item);
    checkReturned(c, f, h, stored->item, factor, number, urut);
    const LinePosting lp = postLine(c, f, h, stored->kind, stored->item, factor,
                                    returnedAt(db, f, h, stored->kind, stored->item));
    db.exec(QStringLiteral("update %1 set NOSAT=:0, SATUAN=:1, ISI=:2, QNT=:3, HARGA=:4, "
                           "DISCP=:5, DISCRP=:6, HPP=:7, PERKIRAAN=:8, TGLINPUT=:9, PEMAKAI=:10, "
                           "STOKQNT=:11, STOKNILAI=:12, STOKGDG=:13, STOKBULAN=:14, STOKTAHUN=:15 "
                           "where NOBUKTI=:16 and URUT=:17")
                .arg(lines),
            {orDefault(c.value(u"Nosat"), 1), c.value(u"Satuan"), money(factor),
             money(c.decimal(u"Qnt")), money(c.decimal(u"Harga")), money(c.decimal(u"DiscP")),
             money(c.decimal(u"DiscRP")), money(lp.hpp), c.value(u"perkiraan"),
             c.value(u"TglInput"), c.value(u"Pemakai"), money(lp.posting.quantity),
             money(lp.posting.value), lp.posting.key.warehouse, lp.posting.key.month,
             lp.posting.key.year, number, urut});
    storeTotals(db, f, number);
    return RowSet();
}

// An order line holds quantities only: no stock moves and no cost is kept.
RowSet orderLine(ProcedureCall &c)
{
    Database &db = c.db();
    const QString choice = c.text(u"Choice").trimmed().toUpper();
    const QString number = codeArgument(c.value(u"NoBukti"));
    const qint64 urut = lineNumber(c);
    const QString orders = QStringLiteral("dbSO");
    checkLineArguments(c);

    if (choice == u"I") {
        std::optional<DocumentHeader> header = findDocumentHeader(db, orders, number);
        if (!header) {
            createHeader(c, "dbSO", number, lineWarehouse(db, c.text(u"KodeGdg")),
                         c.value(u"KodeController"));
            header = readDocumentHeader(db, orders, number);
        }
        requireOpenPeriod(db, header->date);
        if (lineExists(db, "dbSODet", number, urut))
            throw DatabaseError(
                QStringLiteral("Baris %1 dokumen %2 sudah ada").arg(urut).arg(number));
        const GoodsKind kind = lineKind(c.text(u"JenisBrg"));
        const QString item = codeArgument(c.value(u"KodeBrgJadi"));
        requireGoods(db, kind, item);
        quantity(c);
        const Fixed4 factor =
            unitFactor(db, kind, item, int(c.integer(u"Nosat")), c.decimal(u"Isi1"));
        db.exec(QStringLiteral("insert into dbSODet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, NOSAT, "
                               "SATUAN, ISI, QNT, HARGA, DISCP, DISCRP, ONGKOS, LAIN2, PERKIRAAN, "
                               "HargaCustom, TGLINPUT, PEMAKAI) values (:0, :1, :2, :3, :4, :5, "
                               ":6, :7, :8, :9, :10, :11, :12, :13, coalesce(:14, ''), :15, :16)"),
                {number, urut, item, name(goodsKind(kind).text), orDefault(c.value(u"Nosat"), 1),
                 c.value(u"Satuan"), money(factor), money(c.decimal(u"Qnt")),
                 money(c.decimal(u"Harga")), money(c.decimal(u"DiscP")),
                 money(c.decimal(u"DiscRP")), money(c.decimal(u"Ongkos")),
                 money(c.decimal(u"Lain")), c.value(u"perkiraan"), c.text(u"HargaCustom"),
                 c.value(u"TglInput"), c.value(u"Pemakai")});
        return RowSet();
    }
    if (choice != u"U" && choice != u"D")
        throw DatabaseError(QStringLiteral("Pilihan %1 tidak dikenal").arg(c.text(u"Choice")));
    const RowSet stored = db.query(QStringLiteral("select KODEBRGJADI, JENISBRG from dbSODet "
                                                  "where NOBUKTI=:0 and URUT=:1"),
                                   {number, urut});
    if (stored.isEmpty())
        throw DatabaseError(QStringLiteral("Baris %1 dokumen %2 tidak ada").arg(urut).arg(number));
    requireOpenPeriod(db, readDocumentHeader(db, orders, number).date);
    if (choice == u"D") {
        db.exec(QStringLiteral("delete from dbSODet where NOBUKTI=:0 and URUT=:1"), {number, urut});
        return RowSet();
    }
    quantity(c);
    const Fixed4 factor =
        unitFactor(db, lineKind(stored.text(0, u"JENISBRG")), stored.text(0, u"KODEBRGJADI"),
                   int(c.integer(u"Nosat")), c.decimal(u"Isi1"));
    db.exec(QStringLiteral("update dbSODet set NOSAT=:0, SATUAN=:1, ISI=:2, QNT=:3, HARGA=:4, "
                           "DISCP=:5, DISCRP=:6, PERKIRAAN=:7, TGLINPUT=:8, PEMAKAI=:9 "
                           "where NOBUKTI=:10 and URUT=:11"),
            {orDefault(c.value(u"Nosat"), 1), c.value(u"Satuan"), money(factor),
             money(c.decimal(u"Qnt")), money(c.decimal(u"Harga")), money(c.decimal(u"DiscP")),
             money(c.decimal(u"DiscRP")), c.value(u"perkiraan"), c.value(u"TglInput"),
             c.value(u"Pemakai"), number, urut});
    return RowSet();
}

// Pieces of an item on the documents of one family that name the order.
Fixed4 piecesNamingOrder(Database &db, const char *header, const char *lines, const QString &order,
                         const QString &item)
{
    return db
        .query(QStringLiteral("select sum(d.QNT*d.ISI) as total from %1 d join %2 h "
                              "on h.NOBUKTI=d.NOBUKTI where h.NOSO=:0 and d.KODEBRGJADI=:1")
                   .arg(name(lines), name(header)),
               {order, item})
        .fixed(0, u"total");
}

// What is still open of an item on an order, in the unit of the order's
// first line of the item: ordered less delivered plus returned (returns that
// name the order), never below 0.
RowSet openOrderQuantity(ProcedureCall &c)
{
    Database &db = c.db();
    const QString order = c.text(u"Nobukti").trimmed();
    const QString item = c.text(u"KodeBrgJadi").trimmed();
    Fixed4 left;
    const RowSet ordered = db.query(QStringLiteral("select QNT, ISI from dbSODet where NOBUKTI=:0 "
                                                   "and KODEBRGJADI=:1 order by URUT"),
                                    {order, item});
    if (namesDocument(order) && !ordered.isEmpty() && ordered.fixed(0, u"ISI") > Fixed4()) {
        Fixed4 pieces;
        for (qsizetype i = 0; i < ordered.size(); ++i)
            pieces += ordered.fixed(i, u"QNT") * ordered.fixed(i, u"ISI");
        pieces -= piecesNamingOrder(db, "dbJual", "dbJualdet", order, item);
        pieces += piecesNamingOrder(db, "dbRJual", "dbRJualdet", order, item);
        if (pieces > Fixed4())
            left = (pieces / ordered.fixed(0, u"ISI")).rounded(2);
    }
    return RowSet({QStringLiteral("sisa")}, {{money(left)}});
}

// The customer's credit limit less what the customer owes on credit sales
// dated up to the day asked.
RowSet remainingCredit(ProcedureCall &c)
{
    Database &db = c.db();
    const QString customer = c.text(u"kodecust").trimmed();
    const RowSet rs =
        db.query(QStringLiteral("select Plafond from dbCustomer where KodeCust=:0"), {customer});
    Fixed4 left = rs.isEmpty() ? Fixed4() : rs.fixed(0, u"Plafond");
    const QDateTime date = c.dateTime(u"tanggal");
    for (const CreditSale &s : creditSales(db, customer, date.isValid() ? date.date() : QDate())) {
        if (s.open > Fixed4())
            left -= s.open;
    }
    return RowSet({QStringLiteral("sisaplafond")}, {{money(left)}});
}

// Numbers a stored sale that has no tax invoice number yet when the VAT
// mode given is not empty. The line and header procedures number a VAT
// sale themselves (storeTotals); this is for a caller that asks outright.
RowSet taxInvoiceNumber(ProcedureCall &c)
{
    if (c.text(u"ppn").trimmed().isEmpty())
        return RowSet();
    const QString number = c.text(u"nobukti").trimmed();
    const RowSet sale = heldHeader(c.db(), "dbJual", "noppn", number);
    if (!sale.isEmpty() && sale.integer(0, u"noppn") == 0)
        giveTaxInvoiceNumber(c.db(), number);
    return RowSet();
}

} // namespace

Fixed4 salesVatRate()
{
    return Fixed4(11) / Fixed4(100);
}

Fixed4 salesReturnVatRate()
{
    return Fixed4(10) / Fixed4(100);
}

std::vector<CreditSale> creditSales(Database &db, const QString &customer, const QDate &until)
{
    QString filter;
    QVariantList args;
    if (!customer.isEmpty()) {
        args.append(customer);
        filter += QStringLiteral(" and j.KODECUST=:%1").arg(args.size() - 1);
    }
    if (until.isValid()) {
        args.append(QDateTime(until.addDays(1), QTime(0, 0)));
        filter += QStringLiteral(" and j.TANGGAL<:%1").arg(args.size() - 1);
    }
    const QString credit = QStringLiteral(" where j.TIPE='K'") + filter;
    const RowSet sales = db.query(QStringLiteral("select j.NOBUKTI, j.KODECUST, j.TANGGAL, "
                                                 "j.BRUTTO, j.DISC, j.PPN, j.pembayarank "
                                                 "from dbJual j") +
                                      credit + QStringLiteral(" order by j.TANGGAL, j.NOBUKTI"),
                                  args);
    const RowSet returned =
        db.query(QStringLiteral("select r.NOPNJ, d.QNT, d.HARGA, d.DISCRP from dbRJualdet d "
                                "join dbRJual r on r.NOBUKTI=d.NOBUKTI "
                                "join dbJual j on j.NOBUKTI=r.NOPNJ") +
                     credit,
                 args);
    QHash<QString, Fixed4> returnedLines;
    for (qsizetype i = 0; i < returned.size(); ++i)
        returnedLines[returned.text(i, u"NOPNJ").trimmed().toUpper()] += lineTotal(returned, i);

    std::vector<CreditSale> out;
    out.reserve(size_t(sales.size()));
    for (qsizetype i = 0; i < sales.size(); ++i) {
        CreditSale s;
        s.number = sales.text(i, u"NOBUKTI");
        s.customer = sales.text(i, u"KODECUST");
        s.date = sales.date(i, u"TANGGAL");
        s.brutto = sales.fixed(i, u"BRUTTO");
        s.returned =
            documentTotals(returnedLines.value(s.number.trimmed().toUpper()),
                           sales.fixed(i, u"DISC"), sales.text(i, u"PPN").trimmed(), salesVatRate())
                .grandTotal.rounded(2);
        s.paid = sales.fixed(i, u"pembayarank");
        s.open = s.brutto - s.returned - s.paid;
        out.push_back(s);
    }
    return out;
}

void registerSales()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_Jlr", settledBody(salesLine));
    registry.setBody(u"sp_SO", orderLine);
    registry.setBody(u"sp_TotalJual", [](ProcedureCall &c) {
        const TradeFamily &f = familyOf(c.text(u"Kodet"));
        const QString number = codeArgument(c.value(u"NoBukti"));
        storeTotals(c.db(), f, number);
        markForRecalculation(c.db(), f, number);
        return RowSet();
    });
    registry.setBody(u"sp_cekQntSO", openOrderQuantity);
    registry.setBody(u"sp_GetSisaPlafond", remainingCredit);
    registry.setBody(u"Sp_getnoppn", taxInvoiceNumber);
}

} // namespace stok::server

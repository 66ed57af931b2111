#include "server/sales.h"

#include "core/totals.h"
#include "database/database.h"
#include "database/procedures.h"
#include "database/sqlname.h"
#include "server/creditlimit.h"
#include "server/documentheader.h"
#include "server/goods.h"
#include "server/lineengine.h"
#include "server/lineguard.h"
#include "server/posting.h"

#include <QHash>

#include <limits>
#include <optional>

namespace stok::server {

namespace {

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
    tradeMember(DocumentType::Sale, "h.NOPNJ, h.PPN"),
    tradeMember(DocumentType::SalesReturn, "h.NOPNJ, h.PPN"),
};

const TradeFamily &familyOf(const QString &code)
{
    return tradeFamily(kFamilies, code);
}

Fixed4 vatRateOf(const TradeFamily &f)
{
    return f.inflow ? salesReturnVatRate() : salesVatRate();
}

// The header of a new document from the values its first line carries.
void createHeader(ProcedureCall &c, const LineDocument &d, const QString &number,
                  const QVariant &controller)
{
    insertDocumentHeader(c, number,
                         {d.header,
                          name(d.type->linkColumn),
                          QStringLiteral("NoPnj"),
                          name(d.type->partnerColumn),
                          lineWarehouse(c.db(), c.text(u"KodeGdg")),
                          0,
                          {{QStringLiteral("KodeController"), controller}}});
}

// What a returned item comes back at: its share of the cost of the line of
// the sale the return names (its pieces and value); with none, the
// current cost (Valuation::returnValue).
std::optional<StockAmount> soldOn(Database &db, const QString &sale, GoodsKind kind,
                                  const QString &item)
{
    if (namesDocument(sale)) {
        const DocumentTypeInfo &sales = documentType(DocumentType::Sale);
        const RowSet rs = db.query(QStringLiteral("select STOKQNT, STOKNILAI, JENISBRG from %1 "
                                                  "where NOBUKTI=:0 and %2=:1 order by URUT")
                                       .arg(name(sales.lines), name(sales.itemColumn)),
                                   {sale, item});
        for (qsizetype i = 0; i < rs.size(); ++i) {
            const auto named = tradeLineKind(rs.text(i, u"JENISBRG").trimmed());
            if (named.value_or(GoodsKind::Dasar) == kind)
                return StockAmount{rs.fixed(i, u"STOKQNT"), rs.fixed(i, u"STOKNILAI")};
        }
    }
    return std::nullopt;
}

// A sale takes its pieces out by value; a return takes no more pieces than
// the sale it names still has and comes back at soldOn().
LineFigures saleFigures(const LineCall &call, const LineDocument &d, const TradeHeader &h,
                        const HeldGoods &goods)
{
    ProcedureCall &c = call.c;
    const Fixed4 factor = lineFactor(c, goods);
    LineFigures figures{factor, {}};
    if (d.trade->inflow) {
        const QString sale = h.row.text(0, u"NOPNJ").trimmed();
        requireReturnable(c.db(), ReturnSource::Sale, sale, goods.item, c.decimal(u"Qnt") * factor,
                          call.number, call.urut);
        figures.move.sold = soldOn(c.db(), sale, goods.kind, goods.item);
    }
    figures.move.pieces = positiveQuantity(c) * factor;
    return figures;
}

// An order line holds quantities only: no stock moves and no cost is kept.
LineFigures orderFigures(const LineCall &call, const LineDocument &, const TradeHeader &,
                         const HeldGoods &goods)
{
    positiveQuantity(call.c);
    return {lineFactor(call.c, goods), {}};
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
    db.exec(QStringLiteral("update %1 set noppn=:0, nourutpajakdepan=:1, "
                           "nourutpajakbelakang=:2 where NOBUKTI=:3")
                .arg(name(documentType(DocumentType::Sale).header)),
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
    const RowSet h = heldHeader(db, f.type->header, "DISC, PPN, noppn", number);
    if (h.isEmpty())
        return; // no line has made the document yet
    const QString vat = h.text(0, u"PPN").trimmed();
    const RowSet lines =
        db.query(QStringLiteral("select QNT, HARGA, DISCRP from %1 where NOBUKTI=:0")
                     .arg(name(f.type->lines)),
                 {number});
    Fixed4 subtotal;
    for (qsizetype i = 0; i < lines.size(); ++i)
        subtotal += lineTotal(lines, i);
    const DocumentTotals t = documentTotals(subtotal, h.fixed(0, u"DISC"), vat, vatRateOf(f));
    db.exec(QStringLiteral("update %1 set BRUTTO=:0, DPP=:1, PPnRp=:2, DISKON=:3 "
                           "where NOBUKTI=:4")
                .arg(name(f.type->header)),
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
        db.exec(QStringLiteral("update %1 set HITUNG=0 where HITUNG<>0 and %2 in (select "
                               "l.KODEBRGJADI from %3 l where l.NOBUKTI=:0 and %4) and TAHUN in "
                               "(select l.STOKTAHUN from %3 l where l.NOBUKTI=:0 union select "
                               "year(h.TANGGAL) from %5 h where h.NOBUKTI=:0)")
                    .arg(name(k.stock), name(k.stockCode), name(f.type->lines), kindFilter,
                         name(f.type->header)),
                {number, name(k.text)});
    }
}

void saleHeader(ProcedureCall &c, const LineDocument &d, const QString &number)
{
    createHeader(c, d, number, QVariant());
}

void orderHeader(ProcedureCall &c, const LineDocument &d, const QString &number)
{
    createHeader(c, d, number, c.value(u"KodeController"));
}

void totalsOf(Database &db, const LineDocument &d, const QString &number)
{
    storeTotals(db, *d.trade, number);
}

LineDocument saleDocument(const TradeFamily &f)
{
    LineDocument d = lineDocument(*f.type);
    d.trade = &f;
    d.createHeader = saleHeader;
    d.figures = saleFigures;
    d.after = totalsOf;
    return d;
}

const LineDocument &documentOf(const TradeFamily &f)
{
    static const LineDocument documents[] = {saleDocument(kFamilies[0]),
                                             saleDocument(kFamilies[1])};
    return documents[&f - kFamilies];
}

const LineDocument &orders()
{
    static const LineDocument document = [] {
        LineDocument d = lineDocument(documentType(DocumentType::SalesOrder));
        d.createHeader = orderHeader;
        d.figures = orderFigures;
        return d;
    }();
    return document;
}

// Pieces of an item on the documents of one kind that name the order.
Fixed4 piecesNamingOrder(Database &db, DocumentType type, const QString &order, const QString &item)
{
    const DocumentTypeInfo &t = documentType(type);
    return db
        .query(QStringLiteral("select sum(d.QNT*d.ISI) as total from %1 d join %2 h "
                              "on h.NOBUKTI=d.NOBUKTI where h.NOSO=:0 and d.%3=:1")
                   .arg(name(t.lines), name(t.header), name(t.itemColumn)),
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
    const DocumentTypeInfo &orders = documentType(DocumentType::SalesOrder);
    const RowSet ordered =
        db.query(QStringLiteral("select QNT, ISI from %1 where NOBUKTI=:0 and %2=:1 order by URUT")
                     .arg(name(orders.lines), name(orders.itemColumn)),
                 {order, item});
    if (namesDocument(order) && !ordered.isEmpty() && ordered.fixed(0, u"ISI") > Fixed4()) {
        Fixed4 pieces;
        for (qsizetype i = 0; i < ordered.size(); ++i)
            pieces += ordered.fixed(i, u"QNT") * ordered.fixed(i, u"ISI");
        pieces -= piecesNamingOrder(db, DocumentType::Sale, order, item);
        pieces += piecesNamingOrder(db, DocumentType::SalesReturn, order, item);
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
    const Fixed4 limit = rs.isEmpty() ? Fixed4() : rs.fixed(0, u"Plafond");
    const QDateTime date = c.dateTime(u"tanggal");
    const Fixed4 left = limit - openCredit(db, customer, date.isValid() ? date.date() : QDate());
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
    const RowSet sale =
        heldHeader(c.db(), documentType(DocumentType::Sale).header, "noppn", number);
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

Fixed4 openCredit(Database &db, const QString &customer, const QDate &until)
{
    Fixed4 owed;
    for (const CreditSale &s : creditSales(db, customer, until)) {
        if (s.open > Fixed4())
            owed += s.open;
    }
    return owed;
}

void registerSales()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_Jlr", settledBody([](ProcedureCall &c) {
                         return runLine(c, documentOf(familyOf(c.text(u"Kodet"))));
                     }));
    registry.setBody(u"sp_SO", [](ProcedureCall &c) {
        return orderWithinCreditLimit(c, [&c] { return runLine(c, orders()); });
    });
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

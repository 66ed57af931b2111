/*
 * Builds and runs the statements the document windows read: headers, lines, goods masters,
 * barcodes and units, sales orders, returns, packing lists and tax invoice data. Table and column
 * names come from fixed strings (DocumentTables, PartnerTable, GoodsKindInfo) and are spliced into
 * the statement text with arg, while the caller's values always go in as bound placeholders (:0,
 * :1, :2). Most functions hand back the RowSet as read; a few reduce it to a value, an optional or
 * a fallback. For trade lines the item's name comes from LineGoodsSql, whose name expression,
 * columns and joins are placed in the query.
 */
#include "data/documentsdata.h"

#include "database/database.h"

#include <algorithm>

namespace stok::data {

namespace {

// The table and column names of one partner master, as Latin-1 literals spliced into statement
// text.
struct PartnerTable
{
    const char *table;
    const char *code;
    const char *name;
    const char *address;
};

// Any partner but Customer maps to the supplier table, Partner::None included.
PartnerTable partnerTable(Partner partner)
{
    if (partner == Partner::Customer)
        return {"dbCustomer", "KodeCust", "NamaCust", "Alamat"};
    return {"dbSupplier", "KodeSupp", "NamaSupp", "Alamat"};
}

// Turns the fixed char* names into QString so that they can go through arg.
QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

QString orderLineDelivered()
{
    // Each sale line tied to the order by NOSO and item is summed in base units (QNT*ISI) and
    // divided by the order line's ISI to return to that line's unit; returns are taken off the
    // same way, and coalesce makes no sales count as 0. Example: 24 pieces sold at ISI 1 against
    // an order line in boxes of ISI 12 give 24/12 = 2 boxes delivered.
    return QStringLiteral(
        "(coalesce((select sum(y.QNT*y.ISI) from dbJual x, dbJualdet y "
        "where x.NOBUKTI=y.NOBUKTI and x.NOSO=a.NOBUKTI and y.KODEBRGJADI=a.KODEBRGJADI), 0) "
        "/ a.ISI) - (coalesce((select sum(y.QNT*y.ISI) from dbRJual x, dbRJualdet y "
        "where x.NOBUKTI=y.NOBUKTI and x.NOSO=a.NOBUKTI and y.KODEBRGJADI=a.KODEBRGJADI), 0) "
        "/ a.ISI)");
}

RowSet documentHeader(Database &db, const DocumentTables &t, const QString &number)
{
    // Without a partner the header is read alone, so the row has no NamaPartner or AlamatPartner.
    if (t.partner == Partner::None)
        return db.query(
            QStringLiteral("select A.* from %1 A where A.NOBUKTI=:0").arg(latin(t.header)),
            {number});
    const PartnerTable p = partnerTable(t.partner);
    // The outer join keeps the header when its partner code names nobody; the name and address are
    // then null.
    return db.query(
        QStringLiteral("select A.*, B.%1 as NamaPartner, B.%2 as AlamatPartner from %3 A "
                       "left outer join %4 B on A.%5=B.%6 where A.NOBUKTI=:0")
            .arg(latin(p.name), latin(p.address), latin(t.header), latin(p.table),
                 latin(t.partnerColumn), latin(p.code)),
        {number});
}

QString controllerName(Database &db, const QString &code)
{
    const RowSet c = db.query(
        QStringLiteral("select NamaController from dbController where KodeController=:0"), {code});
    return c.isEmpty() ? QString() : c.text(0, u"NamaController");
}

QStringList lineTableColumns(Database &db, const DocumentTables &t)
{
    // where 1=0 returns no rows but still reports the table's columns, so the line table's layout
    // is read without fetching data.
    return db.query(QStringLiteral("select * from %1 where 1=0").arg(latin(t.lines))).columns();
}

RowSet documentLines(Database &db, const DocumentTables &t, const QStringList &columns,
                     const QString &number, std::optional<int> urut)
{
    QString name;
    QString joins;
    // With a fixed goods kind the name comes straight from that kind's master; otherwise
    // LineGoodsSql resolves each line's name by the line's own goods kind.
    if (t.goods) {
        const GoodsKindInfo &g = goodsKind(*t.goods);
        joins = QStringLiteral("left outer join %1 M on M.%2=A.%3")
                    .arg(latin(g.master), latin(g.code), latin(t.itemColumn));
        name = QStringLiteral("M.%1").arg(latin(g.name));
    } else {
        const LineGoodsSql goods =
            LineGoodsSql::tradeLines(QStringLiteral("A"), latin(t.itemColumn));
        joins = goods.joins();
        name = goods.name();
    }
    QStringList selected;
    for (const QString &column : columns)
        selected.append(QStringLiteral("A.") + column);
    // The multi-argument arg fills %1 to %5 by number, not by where they stand in the text, so %4
    // gets the selected columns and %5 adds the URUT filter only when `urut` is given.
    const QString sql =
        QStringLiteral("select %4, %1 as NamaBrgLine from %2 A %3 where A.NOBUKTI=:0%5 "
                       "order by A.URUT")
            .arg(name, latin(t.lines), joins, selected.join(QStringLiteral(", ")),
                 urut ? QStringLiteral(" and A.URUT=:1") : QString());
    // The bound values must match the placeholders: the second value goes in only when the URUT
    // clause was added.
    return urut ? db.query(sql, {number, *urut}) : db.query(sql, {number});
}

RowSet goodsRow(Database &db, GoodsKind kind, const QString &code)
{
    const GoodsKindInfo &g = goodsKind(kind);
    return db.query(
        QStringLiteral("select * from %1 where %2=:0").arg(latin(g.master), latin(g.code)), {code});
}

bool goodsExists(Database &db, GoodsKind kind, const QString &code)
{
    const GoodsKindInfo &g = goodsKind(kind);
    // Selects a constant just to test whether a row exists.
    return !db.query(QStringLiteral("select 1 from %1 where %2=:0")
                         .arg(latin(g.master), latin(g.code)),
                     {code})
                .isEmpty();
}

RowSet barcodeItem(Database &db, const QString &barcode)
{
    return db.query(
        QStringLiteral("select JenisBrg, KodeBrg, Satuan from dbBarcode where Barcode=:0"),
        {barcode});
}

std::optional<ScannedCode> scannedCode(Database &db, const QString &code, GoodsKind typed)
{
    const RowSet named = barcodeItem(db, code);
    // A code no barcode names is taken as an item code of the typed kind, with an empty unit.
    if (named.isEmpty())
        return ScannedCode{typed, code, {}};
    const QString text = named.text(0, u"JenisBrg");
    const auto &kinds = goodsKinds();
    // The barcode's JenisBrg is matched against each goods kind's text, ignoring case; a barcode
    // whose text matches no kind gives nothing rather than falling back to `typed`.
    const auto k = std::find_if(kinds.begin(), kinds.end(), [&text](const GoodsKindInfo &g) {
        return text.compare(QLatin1String(g.text), Qt::CaseInsensitive) == 0;
    });
    if (k == kinds.end())
        return std::nullopt;
    return ScannedCode{k->kind, named.text(0, u"KodeBrg"), named.text(0, u"Satuan")};
}

std::optional<GoodsUnit> goodsUnit(const RowSet &row, GoodsKind goods, const QString &unit)
{
    GoodsUnit u;
    // The first unit's name is read from the kind's own unit column; it is taken when `unit` is
    // empty or equal ignoring case, with noSat 1 and isi 1 from the defaults.
    u.satuan = row.text(0, QString::fromLatin1(goodsKind(goods).unit));
    if (unit.isEmpty() || unit.compare(u.satuan, Qt::CaseInsensitive) == 0)
        return u;
    // Only Dasar goods carry SAT_2 and SAT_3, so any other kind with an unmatched unit has none.
    if (goods != GoodsKind::Dasar)
        return std::nullopt;
    // Tries SAT_2 and then SAT_3, returning the unit's number and its factor from ISI2 or ISI3.
    // For example, "box" equal to SAT_3 gives {SAT_3's name, 3, ISI3}.
    for (int n = 2; n <= 3; ++n) {
        const QString named = row.text(0, QStringLiteral("SAT_%1").arg(n));
        if (unit.compare(named, Qt::CaseInsensitive) == 0)
            return GoodsUnit{named, n, row.fixed(0, QStringLiteral("ISI%1").arg(n))};
    }
    return std::nullopt;
}

QString partnerAddress(Database &db, Partner partner, const QString &code)
{
    const PartnerTable p = partnerTable(partner);
    const RowSet rs = db.query(QStringLiteral("select %1 from %2 where %3=:0")
                                   .arg(latin(p.address), latin(p.table), latin(p.code)),
                               {code});
    // Empty when the code names no partner.
    return rs.isEmpty() ? QString() : rs.text(0, latin(p.address));
}

RowSet openOrder(Database &db, const QString &customer, const QString &order)
{
    // One row per line of the order that is still open: ordered QNT less (delivered less returned,
    // in base units) divided by ISI must stay above zero. Example: 5 boxes ordered, 48 pieces
    // sold, 12 returned, ISI 12 give 5 - (48 - 12)/12 = 2, so the line is open. The inner join
    // with dbBarangJadi drops lines whose item is missing there.
    return db.query(
        QStringLiteral(
            "select c.TIPE, c.HARI, c.DISC, c.PPN, c.KODEVLS, c.KURS, a.NOBUKTI, c.TANGGAL, "
            "c.KodeController, e.NamaController, c.KODECUST, d.NamaCust, d.Alamat "
            "from dbSODet a join dbSO c on c.NOBUKTI=a.NOBUKTI "
            "join dbBarangJadi b on b.KODEBRGJADI=a.KODEBRGJADI "
            "left outer join dbCustomer d on d.KODECUST=c.KODECUST "
            "left outer join dbController e on e.KodeController=c.KodeController "
            "where c.KODECUST=:0 and a.NOBUKTI=:1 "
            "and a.QNT - (coalesce((select sum(y.QNT*y.ISI) from dbJual x, dbJualdet y "
            "where x.NOBUKTI=y.NOBUKTI and x.NOSO=a.NOBUKTI and y.KODEBRGJADI=a.KODEBRGJADI), 0) "
            "- coalesce((select sum(y.QNT*y.ISI) from dbRJual x, dbRJualdet y "
            "where x.NOBUKTI=y.NOBUKTI and x.NOSO=a.NOBUKTI and y.KODEBRGJADI=a.KODEBRGJADI), 0)) "
            "/ a.ISI > 0 "
            "order by c.TANGGAL, a.NOBUKTI"),
        {customer, order});
}

RowSet salesOrder(Database &db, const QString &number)
{
    // The outer joins keep the order when its customer or controller is missing; those columns are
    // then null.
    return db.query(
        QStringLiteral("select a.*, b.NamaCust, b.Alamat, c.NamaController from dbSO a "
                       "left outer join dbCustomer b on a.KODECUST=b.KODECUST "
                       "left outer join dbController c on c.KodeController=a.KodeController "
                       "where a.NOBUKTI=:0"),
        {number});
}

RowSet openOrderLine(Database &db, const QString &order, const QString &item)
{
    const LineGoodsSql goods =
        LineGoodsSql::tradeLines(QStringLiteral("a"), QStringLiteral("KODEBRGJADI"));
    // The item's lines are grouped by unit, price and factor, with QNT summed per group, and a
    // group is returned only while that sum exceeds orderLineDelivered. The name and hrgavg
    // expressions are in the group by so that they may be selected.
    return db.query(
        QStringLiteral("select a.KODEBRGJADI, %1 as NamaBrgJadi, a.JENISBRG, "
                       "%2 as hrgavg, a.SATUAN, a.HARGA, sum(a.QNT) as Qnt, "
                       "%3 as Terima, sum(a.QNT) - (%3) as sisa "
                       "from dbSODet a %4 "
                       "where a.NOBUKTI=:0 and a.KODEBRGJADI=:1 "
                       "group by a.NOBUKTI, a.KODEBRGJADI, a.SATUAN, a.HARGA, a.ISI, "
                       "a.JENISBRG, %1, %2 "
                       "having sum(a.QNT) - (%3) > 0")
            .arg(goods.name(), goods.column(u"hrgavg"), orderLineDelivered(), goods.joins()),
        {order, item});
}

std::optional<int> creditDays(Database &db, const QString &sale, const QString &customer)
{
    const RowSet stored =
        db.query(QStringLiteral("select HARI from dbJual where NOBUKTI=:0"), {sale});
    // The sale's own HARI wins when above zero; zero, or no such sale, falls through to the
    // customer's JatuhTempo.
    if (!stored.isEmpty() && stored.integer(0, u"HARI") > 0)
        return int(stored.integer(0, u"HARI"));
    const RowSet terms =
        db.query(QStringLiteral("select JatuhTempo from dbCustomer where KodeCust=:0"), {customer});
    if (!terms.isEmpty() && terms.integer(0, u"JatuhTempo") > 0)
        return int(terms.integer(0, u"JatuhTempo"));
    return std::nullopt;
}

RowSet returnLink(Database &db, Partner partner, const QString &number)
{
    // A supplier return reads the linked purchase and, through an outer join, its invoice number;
    // a customer return reads only the linked sale.
    return db.query(partner == Partner::Supplier
                        ? QStringLiteral("select A.NoPBL as linked, C.NoFaktur from dbRBeli A "
                                         "left outer join dbBeli C on A.NoPBL=C.NOBUKTI "
                                         "where A.NOBUKTI=:0")
                        : QStringLiteral("select NOPNJ as linked from dbRJual where NOBUKTI=:0"),
                    {number});
}

RowSet returnSource(Database &db, Partner partner, const QString &number)
{
    // The plain join with the partner master means a document whose partner code names no partner
    // gives no row.
    return db.query(
        partner == Partner::Supplier
            ? QStringLiteral("select a.NOBUKTI, a.KETERANGAN, a.NOFAKTUR from dbBeli a, "
                             "dbSupplier b where a.KODESUPP=b.KODESUPP and a.NOBUKTI=:0")
            : QStringLiteral("select a.NOBUKTI, a.KETERANGAN from dbJual a, dbCustomer b "
                             "where a.KODECUST=b.KODECUST and a.NOBUKTI=:0"),
        {number});
}

RowSet returnSourceLine(Database &db, Partner partner, const QString &source, const QString &item)
{
    // Purchase lines take the item's name from dbBarang through an inner join, so a line whose
    // item is missing there is not found; sale lines go through LineGoodsSql.
    if (partner == Partner::Supplier)
        return db.query(
            QStringLiteral("select a.KODEBRG as kode, b.NAMABRG as nama, a.* from dbBelidet a, "
                           "dbBarang b where a.KODEBRG=b.KODEBRG and a.NOBUKTI=:0 "
                           "and a.KODEBRG=:1 order by a.URUT"),
            {source, item});
    const LineGoodsSql goods =
        LineGoodsSql::tradeLines(QStringLiteral("a"), QStringLiteral("KODEBRGJADI"));
    return db.query(QStringLiteral("select a.KODEBRGJADI as kode, %1 as nama, a.* "
                                   "from dbJualdet a %2 where a.NOBUKTI=:0 "
                                   "and a.KODEBRGJADI=:1 order by a.URUT")
                        .arg(goods.name(), goods.joins()),
                    {source, item});
}

RowSet packingList(Database &db, const QString &sale)
{
    const LineGoodsSql goods =
        LineGoodsSql::tradeLines(QStringLiteral("a"), QStringLiteral("kodebrgjadi"));
    return db.query(QStringLiteral("select a.*,%1 as namabrgjadi from dbjualpackinglist a %2 "
                                   "where a.nobukti=:0 order by a.urut,a.kodebrgjadi")
                        .arg(goods.name(), goods.joins()),
                    {sale});
}

QVariant soldQuantity(Database &db, const QString &sale, const QString &item)
{
    const RowSet sold =
        db.query(QStringLiteral("select qnt from dbjualdet where nobukti=:0 and kodebrgjadi=:1"),
                 {sale, item});
    // With no line the result is 0; otherwise it is the stored qnt as read.
    return sold.isEmpty() ? QVariant(0) : sold.value(0, u"qnt");
}

RowSet soldLine(Database &db, const QString &sale, const QString &item, const QString &kind)
{
    // `kind` is the goods kind's text, compared with the line's JENISBRG.
    return db.query(QStringLiteral("select HARGA, NOSAT, SATUAN from dbjualdet where nobukti=:0 "
                                   "and kodebrgjadi=:1 and JENISBRG=:2 order by URUT"),
                    {sale, item, kind});
}

RowSet taxInvoiceSettings(Database &db)
{
    return db.query(QStringLiteral("select * from dbparameterPPN"), {});
}

RowSet taxInvoiceSales(Database &db, int month, int year)
{
    // The printed invoice number is put together in the database by setnoppn from the front and
    // back serial parts and noppn. The month and year are compared through the database's month()
    // and year().
    return db.query(
        QStringLiteral("select a.nobukti,a.tanggal,a.ppn,a.kodecust,a.keterangan,b.namacust,"
                       "a.noppn,a.brutto,a.dpp,a.ppnrp,"
                       "setnoppn(a.nourutpajakdepan,a.nourutpajakbelakang,a.noppn) as nomorppn,"
                       "a.NOFAKTURPAJAK "
                       "from dbjual a "
                       "left outer join dbcustomer b on a.kodecust=b.kodecust "
                       "where (a.noppn>0 or a.ppn<>'') and month(a.tanggal)=:0 "
                       "and year(a.tanggal)=:1 "
                       "order by a.tanggal,a.nobukti"),
        {month, year});
}

RowSet taxUnits(Database &db)
{
    // The union gathers every unit name: the tax unit table's own names, each goods kind's first
    // unit, and the base goods' SAT_2 and SAT_3. Union drops duplicates, the outer join adds a tax
    // code where one exists, and empty or null names are left out.
    QStringList names{QStringLiteral("select SATUAN from dbSatuanPajak")};
    for (const GoodsKindInfo &k : goodsKinds())
        names.append(QStringLiteral("select %1 from %2").arg(latin(k.unit), latin(k.master)));
    const GoodsKindInfo &base = goodsKind(GoodsKind::Dasar);
    for (const char *more : {"SAT_2", "SAT_3"})
        names.append(QStringLiteral("select %1 from %2").arg(latin(more), latin(base.master)));
    return db.query(QStringLiteral("select u.SATUAN, p.KODESATUAN from (%1) u "
                                   "left outer join dbSatuanPajak p on p.SATUAN=u.SATUAN "
                                   "where coalesce(u.SATUAN,'')<>'' order by u.SATUAN")
                        .arg(names.join(QStringLiteral(" union "))));
}

} // namespace stok::data

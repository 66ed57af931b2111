/*
 * Builds the SQL behind the report windows and runs it through Database::query, returning the
 * RowSet or one text value. Document numbers are bound as :0 and never spliced into the text. The
 * printed documents go through documentRows, which fills %1 and %2 with the item name and joins
 * that LineGoodsSql gives, so each line is named from the master its goods kind selects.
 */
#include "data/reportsdata.h"

#include "database/database.h"

#include <array>

namespace stok::data {

namespace {

// A sale line's gross (jumlah), its discount with the header's share
// (diskon) and what is left (Total), over the header `a` and the line `b`.
const QString kSaleLineAmounts =
    QStringLiteral("(b.Qnt*b.Harga) as jumlah,"
                   "(b.Qnt*b.DiscRp)+((b.Qnt*b.Harga*a.disc)/100) as diskon,"
                   "((b.Qnt*b.Harga)-(b.Qnt*b.DiscRp)-((b.Qnt*b.Harga*a.disc)/100)) as Total");

// One document's rows by `statement`, where %1 stands for each line's item
// name and %2 for the joins that find it in the master its JENISBRG names;
// the lines are `line`, their item in KODEBRGJADI.
RowSet documentRows(Database &db, const QString &statement, QStringView line, const QString &number)
{
    // `line` must be the alias the statement gives the lines' table, since the joins read that
    // table's columns.
    const LineGoodsSql goods =
        LineGoodsSql::tradeLines(line.toString(), QStringLiteral("KODEBRGJADI"));
    // Both placeholders are filled in one arg call, so a % inside the name expression is not read
    // as another placeholder.
    return db.query(statement.arg(goods.name(), goods.joins()), {number});
}

} // namespace

RowSet masterList(Database &db, MasterList list)
{
    // Indexed by MasterList, so a new enumerator needs its statement at the same place; at()
    // throws for a value past the end.
    static constexpr std::array<const char *, 5> statements = {
        "Select * from dbGroup order by kodeGrp", "Select * from dbSubGroup order by kodeSubGrp",
        "Select * from dbCustomer order by kodeCust", "Select * from dbSupplier order by kodeSupp",
        "Select * from dbController order by kodeController"};
    return db.query(QString::fromLatin1(statements.at(size_t(list))));
}

RowSet goodsList(Database &db, GoodsListOrder order)
{
    // In the order of GoodsListOrder.
    static constexpr std::array<const char *, 6> columns = {"KodeBrg",    "namaBrg",   "namagrp",
                                                            "namasubgrp", "hrgbeli_1", "hrgjual_1"};
    // The sort column comes only from the fixed array, so no caller text reaches the ORDER BY.
    return db.query(
        QStringLiteral("Select * from dbBarang a,dbgroup b,dbsubgroup c where a.kodegrp=b.kodegrp "
                       "and a.kodesubgrp=c.kodesubgrp and a.Aktif=0 order by ") +
        QLatin1String(columns.at(size_t(order))));
}

RowSet itemMarks(Database &db, GoodsKind kind)
{
    const GoodsKindInfo &goods = goodsKind(kind);
    // Every goods kind yields the same kodebrg column name, whatever its master calls the code.
    return db.query(QStringLiteral("select %1 as kodebrg,CEK,aktif from %2 where AKTIF<>1")
                        .arg(QLatin1String(goods.code), QLatin1String(goods.master)));
}

RowSet printedSale(Database &db, const QString &number)
{
    // Worked amounts: Qnt 2, Harga 100, DiscRp 5 and header disc 10 give jumlah 200, diskon
    // 10+20=30 and Total 170. The customer join is outer, so an unknown customer leaves c's
    // columns null.
    return documentRows(
        db,
        QStringLiteral("select a.*, b.*, b.kodebrgjadi as kodebrg, %1 as namabrg, c.*, ") +
            kSaleLineAmounts +
            QStringLiteral(" from dbJual a join dbJualdet b on b.nobukti=a.nobukti "
                           "left outer join dbCustomer c on c.kodecust=a.kodecust %2 "
                           "where b.nobukti=:0 order by b.kodebrgjadi, b.urut"),
        u"b", number);
}

std::optional<QString> saleVatMark(Database &db, const QString &number)
{
    const RowSet rs = db.query(QStringLiteral("select ppn from dbJual where nobukti=:0"), {number});
    // An unknown sale gives nullopt, unlike a sale whose ppn is empty.
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(0, u"ppn");
}

RowSet printedSalesOrder(Database &db, const QString &number)
{
    // Although dbso is outer-joined, the filter on a.nobukti drops lines without a header.
    return documentRows(
        db,
        QStringLiteral("select a.tanggal, a.kodecust, a.nobukti, d.namacontroller, "
                       "b.kodebrgjadi, %1 as NamaBrgJadi, b.qnt "
                       "from dbsodet b left outer join dbso a on a.nobukti=b.nobukti %2 "
                       "left outer join dbcontroller d on d.kodecontroller=a.kodecontroller "
                       "where a.nobukti=:0 order by b.urut"),
        u"b", number);
}

RowSet printedPackingList(Database &db, const QString &sale)
{
    return documentRows(db,
                        QStringLiteral("select a.*,%1 as namabrgjadi,j.TANGGAL,j.KODECUST,j.NOSJLN,"
                                       "j.NOSO,c.NAMACUST,c.ALAMAT,c.KOTA,c.TELPON "
                                       "from dbjualpackinglist a "
                                       "left outer join dbjual j on j.NOBUKTI=a.NOBUKTI "
                                       "left outer join dbcustomer c on c.KODECUST=j.KODECUST %2 "
                                       "where a.NOBUKTI=:0 order by a.URUT,a.KODEBRGJADI"),
                        u"a", sale);
}

RowSet taxInvoiceLines(Database &db, const QString &sale)
{
    // The lines are outer-joined, but the filter on b.NOBUKTI still keeps only sales that have
    // lines.
    return documentRows(
        db,
        QStringLiteral("select a.NOBUKTI,a.TANGGAL,a.PPN,a.DISC,a.BRUTTO,a.DPP,a.PPnRp,"
                       "setnoppn(a.nourutpajakdepan,a.nourutpajakbelakang,a.noppn) as nomorppn,"
                       "a.NOFAKTURPAJAK,b.URUT,b.KODEBRGJADI as kodebrg,%1 as "
                       "namabrg,b.JENISBRG,b.QNT,b.SATUAN,b.HARGA,b.DISCRP,") +
            kSaleLineAmounts +
            QStringLiteral(",c.KODECUST,c.NAMACUST,c.ALAMAT,c.KOTA,c.NPWP,c.JENISID,c.NOID "
                           "from dbJual a "
                           "left outer join dbJualdet b on a.NOBUKTI=b.NOBUKTI %2 "
                           "left outer join dbcustomer c on a.KODECUST=c.KODECUST "
                           "where b.NOBUKTI=:0 order by b.KODEBRGJADI,b.URUT"),
        u"b", sale);
}

std::optional<QString> documentInPeriod(Database &db, const QString &table, const QString &number,
                                        const QDate &from, const QDate &to)
{
    // The period is half-open: tanggal must be at least `from` 00:00 and before the day after
    // `to`. For example, 1 to 31 March means from 1 March 00:00 up to, but not including, 1 April
    // 00:00, so any time on the 31st counts.
    const RowSet rows =
        db.query(QStringLiteral("Select A.Nobukti from %1 a where a.Nobukti=:0 and a.tanggal>=:1 "
                                "and a.tanggal<:2 order by A.NoBukti")
                     .arg(table),
                 {number, from.startOfDay(), to.addDays(1).startOfDay()});
    // A missing document and one outside the period both give nullopt.
    if (rows.isEmpty())
        return std::nullopt;
    return rows.text(0, u"Nobukti");
}

} // namespace stok::data

/*
 * Reads the sales that carry a tax invoice over a range of days and folds the flat rows of one
 * joined query into sales, each holding its lines. Every row is a sale header joined with at most
 * one of its lines, so one sale spans several rows. saleOf fills the sale from the first row of a
 * number, and lineOf adds the line each row carries. The goods name and tax columns come from
 * LineGoodsSql, whose expressions and joins are spliced into the statement, while the two dates
 * are bound.
 */
#include "data/coretaxdata.h"

#include "core/goodskinds.h"
#include "database/database.h"

namespace stok::data {

namespace {

// Puts ", " between the parts only when both are non-empty: "Jl. A" and "Bandung" give "Jl. A,
// Bandung", and "Jl. A" and "" give "Jl. A".
QString joined(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QStringLiteral(", ") + second;
}

coretax::Sale saleOf(const RowSet &rows, qsizetype r)
{
    coretax::Sale s;
    s.number = rows.text(r, u"NOBUKTI");
    s.date = rows.date(r, u"TANGGAL");
    s.vatMode = rows.text(r, u"PPN").trimmed();
    s.discountPercent = rows.fixed(r, u"DISC");
    s.brutto = rows.fixed(r, u"BRUTTO");
    s.dpp = rows.fixed(r, u"DPP");
    s.vat = rows.fixed(r, u"PPnRp");
    s.customer = rows.text(r, u"KODECUST");
    // c.KODECUST is filled only when the left join matched a customer row, so this tells a sale
    // whose KODECUST names no customer apart from one that does.
    s.customerFound = !rows.text(r, u"CUSTOMER").isEmpty();
    s.buyerName = rows.text(r, u"NAMACUST");
    s.buyerAddress = joined(rows.text(r, u"ALAMAT").trimmed(), rows.text(r, u"KOTA").trimmed());
    // An ID kind word that kindOfWord does not know becomes Kind::None instead of failing the
    // read.
    s.buyer.kind = taxid::kindOfWord(rows.text(r, u"JENISID")).value_or(taxid::Kind::None);
    s.buyer.number = rows.text(r, u"NOID");
    s.buyer.nitku = rows.text(r, u"NITKU");
    s.buyer.email = rows.text(r, u"EMAIL");
    s.buyer.country = rows.text(r, u"KODENEGARA");
    s.buyer.transactionCode = rows.text(r, u"KODETRX");
    return s;
}

coretax::SaleLine lineOf(const RowSet &rows, qsizetype r)
{
    return {rows.text(r, u"KODEBRGJADI"),
            rows.text(r, u"NAMABRG").trimmed(),
            rows.text(r, u"SATUAN").trimmed(),
            rows.text(r, u"KODESATUAN"),
            rows.text(r, u"KODEPAJAK"),
            rows.text(r, u"OPTPAJAK").toUpper(),
            rows.fixed(r, u"QNT"),
            rows.fixed(r, u"HARGA"),
            rows.fixed(r, u"DISCRP")};
}

} // namespace

std::vector<coretax::Sale> coretaxSales(Database &db, const QDate &from, const QDate &to)
{
    const LineGoodsSql goods =
        LineGoodsSql::tradeLines(QStringLiteral("b"), QStringLiteral("KODEBRGJADI"));
    // The upper bound is midnight of the day after `to`, compared with a strict less-than, so any
    // time on `to` is included: 1 to 31 March reads TANGGAL >= 1 March 00:00 and < 1 April 00:00.
    // Only sales with a VAT mode or a tax number above zero are kept.
    const RowSet rows = db.query(
        QStringLiteral(
            "select a.NOBUKTI, a.TANGGAL, a.PPN, a.DISC, a.BRUTTO, a.DPP, a.PPnRp, a.KODECUST, "
            "c.KODECUST as CUSTOMER, c.NAMACUST, c.ALAMAT, c.KOTA, c.JENISID, c.NOID, c.NITKU, "
            "c.EMAIL, c.KODENEGARA, c.KODETRX, b.URUT, b.KODEBRGJADI, b.SATUAN, b.QNT, b.HARGA, "
            "b.DISCRP, %1 as NAMABRG, %2 as KODEPAJAK, %3 as OPTPAJAK, s.KODESATUAN "
            "from dbJual a "
            "left outer join dbCustomer c on c.KODECUST=a.KODECUST "
            "left outer join dbJualdet b on b.NOBUKTI=a.NOBUKTI %4 "
            "left outer join dbSatuanPajak s on s.SATUAN=b.SATUAN "
            "where a.TANGGAL>=:0 and a.TANGGAL<:1 and (a.PPN<>'' or a.noppn>0) "
            "order by a.TANGGAL, a.NOBUKTI, b.URUT")
            .arg(goods.name(), goods.column(u"KODEPAJAK"), goods.column(u"OPTPAJAK"),
                 goods.joins()),
        {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))});
    std::vector<coretax::Sale> sales;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // A new sale starts whenever the number differs from the last one read; this relies on the
        // order by TANGGAL, NOBUKTI keeping each sale's rows together.
        if (sales.empty() || sales.back().number != rows.text(r, u"NOBUKTI"))
            sales.push_back(saleOf(rows, r));
        // A sale without lines still gives one row through the outer join, with URUT null; that
        // row makes the sale but adds no line.
        if (!rows.value(r, u"URUT").isNull())
            sales.back().lines.push_back(lineOf(rows, r));
    }
    return sales;
}

} // namespace stok::data

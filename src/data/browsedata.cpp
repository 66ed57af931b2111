/*
 * Holds a table of browse lists, built once. Each entry is a Kind with a number, a statement,
 * where its values come from, a default order and its column titles. browseKind gives the caption
 * and columns of the list a number selects. browseRows finds the same entry, binds its values from
 * the request, adds the report window's range conditions, and wraps the statement as the subquery
 * brows so a search filter, a barcode lookup and an order can be added. BrowseRows.nextPage then
 * reads the result a page at a time. On PostgreSQL each page is a new limit/offset query; on other
 * backends one cursor stays open across calls.
 */
#include "data/browsedata.h"

#include "core/goodskinds.h"
#include "data/documentsdata.h"
#include "database/database.h"
#include "database/databaseerror.h"
#include "database/likefilter.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace stok::data {

namespace {

// Where a statement value comes from.
enum class Arg {
    // statement() binds a bare "%" for this source, so each like condition it feeds matches every
    // non-null value. The typed search is applied later, by the outer where in browseRows.
    AnyText,  // the search text + "%"; the box is always empty while the list is built
    Month,    // the working month, as an integer
    Year,     // the working year, as an integer
    // Index 1 of the request's params; for range lists, index 0 is the start of the document
    // number.
    Input1,   // params[1]
    Input2,   // params[2]
    // A count that is missing or not a whole number becomes 0.
    LastCount // params[3]: how many last prices
};

// Statements whose list depends on more than positional values.
enum class Shape {
    Plain,
    // The range conditions are added after any positional values, and their placeholders continue
    // the numbering.
    DocumentRange, // the report windows' documents: conditions from the filter choices
    LastPrices     // the caption names the count of prices
};

// One browse list. An entry is found by jenis, and for 502 also by goodsKind. order follows the
// user's sort column in the order by. On PostgreSQL, the number of columns also sets how many
// positions are added to break ties.
struct Kind
{
    int jenis;
    QString goodsKind; // kind 502 only: the goods kind that selects this list
    Shape shape;
    // Placeholders :0, :1 and so on are filled from args in the same order.
    QString statement;
    QList<Arg> args;
    QString order;
    // The column name handed to the caller as the list's search column; empty for the last-price
    // lists.
    QString searchColumn;
    QList<BrowseColumn> columns;
};

// Used by every date column through date().
const QString kDateFormat = QStringLiteral("dd/mm/yyyy");

// The title is kept in its untranslated form; browseKind translates it when the list is opened.
BrowseColumn col(const char *title, int width, const QString &format = {})
{
    return BrowseColumn{QString::fromUtf8(title), width, format};
}

BrowseColumn date(const char *title, int width)
{
    return col(title, width, kDateFormat);
}

QString sql(const char *text)
{
    return QString::fromUtf8(text);
}

// Names from GoodsKindInfo are converted as Latin-1 text; statement text through sql() is
// converted as UTF-8.
QString sqlName(const char *name)
{
    return QString::fromLatin1(name);
}

// The lines of sales, returns and orders hold goods of the trade kinds.
LineGoodsSql saleLineGoods()
{
    // Supplies the name expression, joins and columns that the line lists 22, 390 and 304 use for
    // goods on a line.
    return LineGoodsSql::tradeLines(QStringLiteral("a"), QStringLiteral("kodebrgjadi"));
}

// The list of one kind's goods: code, name, unit (and content for base goods).
Kind goodsList(int jenis, const GoodsKindInfo &k)
{
    const QString columns =
        QStringLiteral("A.%1,A.%2,A.%3").arg(sqlName(k.code), sqlName(k.name), sqlName(k.unit));
    // Base goods get one more column, isi1, and four titles; the other kinds get three, with the
    // name title built from the kind's text.
    const bool base = k.kind == GoodsKind::Dasar;
    QList<BrowseColumn> titles{col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 20)};
    if (base)
        titles << col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Barang"), 45)
               << col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Satuan"), 3)
               << col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Isi"), 5);
    else
        titles << BrowseColumn{QStringLiteral("Nama ") + sqlName(k.text), 45}
               << col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Satuan"), 10);
    // goodsKind is filled only when the list is built as 502, so findKind can tell the 502 lists
    // apart by params[1]. Each list is ordered by code and searched by name.
    return {jenis,
            jenis == 502 ? sqlName(k.text) : QString(),
            Shape::Plain,
            QStringLiteral("Select %1%2 From %3 A")
                .arg(columns, base ? QStringLiteral(",A.isi1") : QString(), sqlName(k.master)),
            {},
            sqlName(k.code),
            sqlName(k.name),
            titles};
}

// The composite goods a composite dialog copies from.
Kind copyList(const GoodsKindInfo &k)
{
    // The list is stored under the kind's copy number. buildKinds makes these only for non-base
    // kinds; the base copy list is written out in the table itself.
    return {k.copyBrowseKind,
            {},
            Shape::Plain,
            QStringLiteral("select %1,%2,hrgbeli_1,hrgjual_1,%3,aktif from %4")
                .arg(sqlName(k.code), sqlName(k.name), sqlName(k.unit), sqlName(k.master)),
            {},
            sqlName(k.code),
            sqlName(k.name),
            {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 20),
             BrowseColumn{QStringLiteral("Nama ") + sqlName(k.text), 45},
             col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Harga Beli"), 18),
             col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Harga Jual"), 18),
             col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Satuan"), 15),
             col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Aktif"), 5)}};
}

QList<BrowseColumn> periodSales()
{
    return {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Bukti"), 17),
            date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Customer"), 24),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 26),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kota"), 15),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Telpon"), 15)};
}

QList<BrowseColumn> periodPurchases()
{
    return {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Bukti"), 17),
            date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Supplier"), 24),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 26),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kota"), 15),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Telpon"), 15)};
}

QList<BrowseColumn> periodOther()
{
    return {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Bukti"), 17),
            date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Keterangan"), 35)};
}

Kind periodKind(int jenis, const char *table)
{
    // Lists one month's documents, with month bound to :0 and year to :1.
    return {jenis,
            {},
            Shape::Plain,
            QStringLiteral("Select A.Nobukti,A.Tanggal,A.Keterangan from %1 a "
                           "where month(a.tanggal)=:0 and year(a.tanggal)=:1")
                .arg(QLatin1String(table)),
            {Arg::Month, Arg::Year},
            sql("NoBukti"),
            sql("NoBukti"),
            periodOther()};
}

Kind rangeKind(int jenis, const char *lines, QList<BrowseColumn> columns)
{
    // Has no positional values; addRangeConditions adds every condition. Each added condition
    // starts with " and", so the statement must end inside its where clause.
    return {jenis,
            {},
            Shape::DocumentRange,
            QString::fromUtf8(lines),
            {},
            sql("NoBukti"),
            sql("NoBukti"),
            std::move(columns)};
}

QList<BrowseColumn> rangeCustomer(int firstWidth)
{
    return {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Bukti"), firstWidth),
            date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Cust"), 5),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Customer"), 10),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 20)};
}

QList<BrowseColumn> rangeSupplier()
{
    return {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Bukti"), 15),
            date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Supp"), 5),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Supplier"), 10),
            col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 20)};
}

QList<BrowseColumn> rangeOther()
{
    return {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Bukti"), 15),
            date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10)};
}

Kind rangeOtherKind(int jenis, const char *table)
{
    // The always-true where clause gives the conditions added later a where clause to join with "
    // and".
    return {jenis,
            {},
            Shape::DocumentRange,
            QStringLiteral("Select A.Nobukti,A.tanggal from %1 a where a.nobukti=a.nobukti")
                .arg(QLatin1String(table)),
            {},
            sql("NoBukti"),
            sql("NoBukti"),
            rangeOther()};
}

// The prices of an item on the partner's documents, line by line, the
// newest first (on one day the later document, the later line): date,
// document, quantity, price and discount per unit.
Kind lastPrices(int jenis, const GoodsKindInfo &goods, const char *lines, const char *header,
                const char *itemColumn, const char *partnerColumn)
{
    // Values bind in this order: params[2] (the item) to :0, params[1] (the partner) to :1, and
    // the count to :2. Example: params ["", "C01", "B12", "5"] gives the five newest lines of item
    // B12 for partner C01. The outer join keeps lines whose item has no master row. The kind's
    // order repeats the inner ordering because the outer select over brows may not keep the
    // subquery's order.
    const QString money = QStringLiteral(",0.00");
    return {jenis,
            {},
            Shape::LastPrices,
            QStringLiteral("select a.%1,b.%2,c.tanggal,a.nobukti,a.qnt,a.harga,a.discrp,a.urut "
                           "from %3 a "
                           "left outer join %4 b on a.%1=b.%5 "
                           "join %6 c on a.nobukti=c.nobukti "
                           "where a.%1=:0 and c.%7=:1 "
                           "order by c.tanggal desc,a.nobukti desc,a.urut desc limit :2")
                .arg(QLatin1String(itemColumn), sqlName(goods.name), QLatin1String(lines),
                     sqlName(goods.master), sqlName(goods.code), QLatin1String(header),
                     QLatin1String(partnerColumn)),
            {Arg::Input2, Arg::Input1, Arg::LastCount},
            sql("tanggal desc,nobukti desc,urut desc"),
            {},
            {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode Barang"), 20),
             col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Barang"), 40),
             date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10),
             col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Bukti"), 17),
             col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Qnt"), 10, QStringLiteral(",0.")),
             col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Harga"), 18, money),
             col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Diskon"), 14, money)}};
}

std::vector<Kind> buildKinds()
{
    const QString money = QStringLiteral(",0.00");
    const QString whole = QStringLiteral(",0.");
    const GoodsKindInfo &dasar = goodsKind(GoodsKind::Dasar);
    const GoodsKindInfo &jadi = goodsKind(GoodsKind::Jadi);
    const LineGoodsSql lineGoods = saleLineGoods();

    // findKind returns the first entry whose number and goods kind match, so an earlier entry
    // hides any later one with the same key. Entries 2 and 702 both list groups, but they are
    // separate numbers, each with its own columns and order.
    std::vector<Kind> kinds = {
        // Master lists.
        {2,
         {},
         Shape::Plain,
         sql("Select Kodegrp,Namagrp from dbGroup"),
         {},
         sql("namagrp"),
         sql("NamaGrp"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 15),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Group"), 20)}},
        {3,
         {},
         Shape::Plain,
         sql("Select KodeSubgrp,NamaSubgrp from dbSubGroup"),
         {},
         sql("namasubgrp"),
         sql("namaSubGrp"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 15),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Sub Group"), 20)}},
        {12,
         {},
         Shape::Plain,
         sql("Select KodeGdg,NamaGdg from dbGudang"),
         {},
         sql("KodeGdg"),
         sql("NamaGdg"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 5),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Gudang"), 30)}},
        {26,
         {},
         Shape::Plain,
         sql("Select KodeVls,NamaVls,Kurs from dbValas"),
         {},
         sql("KodeVls"),
         sql("NamaVls"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 5),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Valas"), 25),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kurs"), 15, money)}},
        {dasar.copyBrowseKind,
         {},
         Shape::Plain,
         QStringLiteral("select %1,%2,kodegrp,kodesubgrp,%3, isi1,hrgbeli_1,hrgjual_1 from %4")
             .arg(sqlName(dasar.code), sqlName(dasar.name), sqlName(dasar.unit),
                  sqlName(dasar.master)),
         {},
         sqlName(dasar.code),
         sqlName(dasar.name),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 20),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama barang"), 45),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode Group"), 15),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode Sub Group"), 15),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Satuan"), 15),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Isi"), 15),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Harga Beli"), 18),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Harga Jual"), 18)}},
        {702,
         {},
         Shape::Plain,
         sql("select kodegrp,namagrp from dbgroup"),
         {},
         sql("kodegrp"),
         sql("namagrp"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 15),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Group"), 30)}},
        {703,
         {},
         Shape::Plain,
         sql("select KODESUBGRP,NAMASUBGRP from dbsubgroup"),
         {},
         sql("KODESUBGRP"),
         sql("NAMASUBGRP"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 15),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Sub Group"), 30)}},
        {704,
         {},
         Shape::Plain,
         sql("select kodecust,namacust,alamat from dbcustomer"),
         {},
         sql("kodecust"),
         sql("namacust"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 15),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Customer"), 30),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 35)}},
        {705,
         {},
         Shape::Plain,
         sql("select kodesupp,namasupp,alamat from dbsupplier"),
         {},
         sql("kodesupp"),
         sql("namasupp"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 15),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Supplier"), 30),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 35)}},

        // Partners.
        {4,
         {},
         Shape::Plain,
         sql("Select A.KodeCust,A.NamaCust,A.Alamat,A.Kota from dbCustomer A "
             "where ((A.kodeCust like :0)or(A.namaCust like :1))"),
         {Arg::AnyText, Arg::AnyText},
         sql("KOdeCust"),
         sql("NamaCust"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Customer"), 25),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 35),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kota"), 15)}},
        {5,
         {},
         Shape::Plain,
         sql("Select A.KodeSupp,A.NamaSupp,A.Alamat,A.Kota from dbSupplier A "
             "where ((A.kodeSupp like :0)or(A.namaSupp like :1))"),
         {Arg::AnyText, Arg::AnyText},
         sql("KodeSupp"),
         sql("NamaSupp"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Supplier"), 25),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 35),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kota"), 15)}},
        {41,
         {},
         Shape::Plain,
         sql("Select A.KodeController,A.NamaController from dbController A "
             "where ((A.kodeController like :0)or(A.namaController like :1))"),
         {Arg::AnyText, Arg::AnyText},
         sql("KodeController"),
         sql("NamaController"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Controller"), 25)}},

        // Documents of the working month.
        {691,
         {},
         Shape::Plain,
         sql("Select A.Nobukti,A.Tanggal,B.Namacust,B.alamat,b.kota,b.telpon "
             "from dbjual a,dbcustomer b where a.kodecust=b.kodecust "
             "and month(a.tanggal)=:0 and year(a.tanggal)=:1"),
         {Arg::Month, Arg::Year},
         sql("NoBukti"),
         sql("NoBukti"),
         periodSales()},
        {692,
         {},
         Shape::Plain,
         sql("Select A.Nobukti,A.Tanggal,B.Namacust,B.alamat,b.kota,b.telpon "
             "from dbrjual a,dbcustomer b where a.kodecust=b.kodecust "
             "and month(a.tanggal)=:0 and year(a.tanggal)=:1"),
         {Arg::Month, Arg::Year},
         sql("NoBukti"),
         sql("NoBukti"),
         periodSales()},
        {693,
         {},
         Shape::Plain,
         sql("Select A.Nobukti,A.Tanggal,B.NamaSupp,B.alamat,b.kota,b.telpon "
             "from dbbeli a,dbSupplier b where a.kodesupp=b.kodesupp "
             "and month(a.tanggal)=:0 and year(a.tanggal)=:1"),
         {Arg::Month, Arg::Year},
         sql("NoBukti"),
         sql("NoBukti"),
         periodPurchases()},
        {694,
         {},
         Shape::Plain,
         sql("Select A.Nobukti,A.Tanggal,B.NamaSupp,B.alamat,b.kota,b.telpon "
             "from dbrbeli a,dbSupplier b where a.kodesupp=b.kodesupp "
             "and month(a.tanggal)=:0 and year(a.tanggal)=:1"),
         {Arg::Month, Arg::Year},
         sql("NoBukti"),
         sql("NoBukti"),
         periodPurchases()},
        periodKind(695, "dbprdbarangjadi"),
        periodKind(696, "dbprdbarangRakit1"),
        periodKind(697, "dbprdbarangRakit2"),
        periodKind(681, "dbKoreksi"),
        periodKind(682, "dbKoreksiBarangRakit1"),
        periodKind(683, "dbKoreksiBarangRakit2"),
        periodKind(684, "dbkoreksiBarangJadi"),
        {698,
         {},
         Shape::Plain,
         sql("Select A.Nobukti,A.Tanggal,B.Namacust,B.alamat,C.NamaController "
             "from dbSO a,dbcustomer b,dbController c where a.kodecust=b.kodecust "
             "and a.kodeController=c.kodeController "
             "and month(a.tanggal)=:0 and year(a.tanggal)=:1"),
         {Arg::Month, Arg::Year},
         sql("NoBukti"),
         sql("NoBukti"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Bukti"), 17),
          date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Customer"), 24),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 26),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Controller"), 15)}},

        // Documents of a report's range.
        rangeKind(200,
                  "Select A.Nobukti,A.tanggal,A.KodeCust,B.namaCust,B.Alamat "
                  "from dbJual a,dbCustomer b where a.kodecust=b.kodecust ",
                  rangeCustomer(19)),
        rangeKind(201,
                  "Select A.Nobukti,A.tanggal,A.KodeCust,B.namaCust,B.Alamat "
                  "from dbRJual a,dbCustomer b where a.kodecust=b.kodecust ",
                  rangeCustomer(15)),
        rangeKind(202,
                  "Select A.Nobukti,A.tanggal,A.KodeSupp,B.namaSupp,B.Alamat "
                  "from dbBeli a,dbSupplier b where a.kodeSupp=b.kodeSupp ",
                  rangeSupplier()),
        rangeKind(203,
                  "Select A.Nobukti,A.tanggal,A.KodeSupp,B.namaSupp,B.Alamat "
                  "from dbRBeli a,dbSupplier b where a.kodeSupp=b.kodeSupp ",
                  rangeSupplier()),
        rangeOtherKind(204, "dbPrdbarangjadi"),
        rangeOtherKind(205, "dbPrdbarangRakit1"),
        rangeOtherKind(206, "dbPrdbarangRakit2"),
        rangeOtherKind(207, "dbKoreksi"),
        rangeOtherKind(208, "dbKoreksiBarangJadi"),
        rangeOtherKind(209, "dbKoreksiBarangRakit1"),
        rangeOtherKind(210, "dbKoreksiBarangRakit2"),
        rangeOtherKind(211, "dbSO"),

        // Documents of one partner.
        {51,
         {},
         Shape::Plain,
         sql("Select A.Nobukti,A.tanggal,A.Kodecust,B.namacust,B.Alamat "
             "from dbjual a,dbcustomer b where a.kodecust=b.kodecust "
             "and a.Nobukti like :0 and a.kodecust=:1"),
         {Arg::AnyText, Arg::Input1},
         sql("NoBukti"),
         sql("NoBukti"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Bukti"), 20),
          date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Customer"), 30),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 40)}},
        {52,
         {},
         Shape::Plain,
         sql("Select A.Nobukti,A.tanggal,A.nofaktur,A.Kodesupp,B.namasupp,B.Alamat "
             "from dbbeli a,dbsupplier b where a.kodesupp=b.kodeSupp "
             "and a.Nobukti like :0 and a.kodesupp=:1"),
         {Arg::AnyText, Arg::Input1},
         sql("NoBukti"),
         sql("NoBukti"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Bukti"), 20),
          date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No Faktur"), 20),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Supplier"), 30),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Alamat"), 40)}},
        {303,
         {},
         Shape::Plain,
         QStringLiteral("Select a.Nobukti,c.tanggal,d.namaCust,b.%2,"
                        "a.qnt-(%1) as qnt "
                        "from dbSODEt A,%3 B,dbSo c,dbCustomer d "
                        "where a.nobukti=c.nobukti and A.Kodebrgjadi=B.%4 "
                        "and c.KodeCust=d.KodeCust and c.KodeCust=:0 "
                        "group by a.Nobukti,c.tanggal,d.NamaCust,b.%2,a.qnt,"
                        "a.kodebrgjadi,a.isi "
                        "having (sum(A.Qnt)-(%1)) > 0")
             .arg(orderLineDelivered(), sqlName(jadi.name), sqlName(jadi.master),
                  sqlName(jadi.code)),
         {Arg::Input1},
         sql("tanggal desc,nobukti"),
         sql("NoBukti"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "No bukti"), 20),
          date(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Tanggal"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Customer"), 30),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Barang"), 30),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Qnt"), 10)}},

        // Document lines. Kind 22 keeps the line number to list the lines in order.
        {22,
         {},
         Shape::Plain,
         QStringLiteral("select a.kodebrgjadi,%1 as namabrgjadi,"
                        "a.jenisbrg,a.qnt,a.satuan,a.harga,"
                        "((a.Qnt*a.Harga)-(a.Qnt*a.DiscRp)) As Total,a.urut "
                        "from dbjualdet a %2 "
                        "where a.nobukti=:0")
             .arg(lineGoods.name(), lineGoods.joins()),
         {Arg::Input1},
         sql("urut,kodebrgjadi"),
         sql("namabrgjadi"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 25),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Barang"), 45),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Jenis Barang"), 18),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Quantity"), 13, whole),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Satuan"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Harga"), 18, money),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Jumlah"), 20, money)}},
        {390,
         {},
         Shape::Plain,
         QStringLiteral("Select A.KodeBrgjadi,%1 as namabrgjadi,"
                        "A.Qnt,A.Satuan,A.harga,A.jenisBrg "
                        "from dbJualdet a %2 "
                        "where A.NoBukti=:0")
             .arg(lineGoods.name(), lineGoods.joins()),
         {Arg::Input1},
         sql("KodeBrgjadi"),
         sql("namaBrgjadi"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 30),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Barang"), 45),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Qnt"), 10),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Satuan"), 8),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Harga"), 14),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Jenis Barang"), 20)}},
        {38,
         {},
         Shape::Plain,
         QStringLiteral("Select A.KodeBrg,B.%1,A.Qnt,A.Satuan,A.Harga "
                        "from dbBelidet A,%2 B where A.Kodebrg=B.%3 and A.NoBukti=:0 "
                        "and ((B.%3 like :1) or (B.%1 like :2))")
             .arg(sqlName(dasar.name), sqlName(dasar.master), sqlName(dasar.code)),
         {Arg::Input1, Arg::AnyText, Arg::AnyText},
         sql("KodeBrg"),
         sql("namaBrg"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 20),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Barang"), 45),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Qnt"), 3),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Satuan"), 5),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Harga"), 3)}},
        {304,
         {},
         Shape::Plain,
         QStringLiteral("Select A.KodeBrgjadi,%1 as namabrgjadi,a.JENISBRG,%2 as hrgavg,"
                        "A.Satuan,A.Harga,sum(A.Qnt) as Qnt,%3 as Terima,"
                        "sum(A.Qnt)-(%3) as sisa "
                        "from dbSODEt a %4 "
                        "where A.NoBukti=:0 "
                        "group by a.nobukti,A.KodeBrgjadi,A.Satuan,A.Harga,A.isi,a.JENISBRG,"
                        "%1,%2 "
                        "having (sum(A.Qnt)-(%3)) > 0")
             .arg(lineGoods.name(), lineGoods.column(u"hrgavg"), orderLineDelivered(),
                  lineGoods.joins()),
         {Arg::Input1},
         sql("KodeBrgjadi"),
         sql("namabrgjadi"),
         {col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Kode"), 25),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Nama Barang"), 45),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Jenis Barang"), 18),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Harga AVG"), 6, whole),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Satuan"), 8),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Harga SO"), 10, whole),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Qnt"), 6),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Terima"), 6),
          col(QT_TRANSLATE_NOOP("stok::BrowseKinds", "Sisa"), 6)}},

        // Last prices: the newest first, as many as asked for.
        lastPrices(670, jadi, "dbjualdet", "dbjual", "kodebrgjadi", "kodecust"),
        lastPrices(671, dasar, "dbbelidet", "dbbeli", "kodebrg", "kodeSupp"),
    };
    // The goods of each kind, also by their line text (502), and the copy lists.
    for (const GoodsKindInfo &k : goodsKinds()) {
        // Every goods kind gets its own list under its own browse number.
        kinds.push_back(goodsList(k.browseKind, k));
        // A kind used on trade lines also gets a 502 copy keyed by its text. A kind whose own
        // number is already 502 got that key in the call above.
        if (k.onTradeLines && k.browseKind != 502)
            kinds.push_back(goodsList(502, k));
        // The base kind is skipped because its copy list is written out in the table.
        if (k.kind != GoodsKind::Dasar)
            kinds.push_back(copyList(k));
    }
    return kinds;
}

const std::vector<Kind> &kinds()
{
    // Built on first use; C++ guarantees that a function's static local is initialised only once,
    // even when several threads call it.
    static const std::vector<Kind> table = buildKinds();
    return table;
}

QVariant input(const QVariantList &params, int index)
{
    // A missing index gives a null QVariant. That turns into empty text through toString() and
    // into -1 through choice().
    return index < params.size() ? params[index] : QVariant();
}

// A filter choice of the report window: its item index, or -1 when not given.
int choice(const QVariantList &params, int index)
{
    const QVariant v = input(params, index);
    bool ok = false;
    // Example: "2" gives 2; "" or "x" fails the ok check and gives -1.
    const int value = v.toInt(&ok);
    return ok ? value : -1;
}

// A statement with the values bound to its placeholders.
struct Statement
{
    QString sql;
    QVariantList values;

    // The placeholder number is the count of values already bound, so it carries on from the
    // kind's positional values. Example: a range list has none, so its first bind is :0.
    void bind(const QVariant &value)
    {
        sql += QStringLiteral(":%1").arg(values.size());
        values.append(value);
    }
};

// The conditions the report window's choices add to a document range; the
// document number starts with the starting text, taken literally.
void addRangeConditions(Statement &s, const QVariantList &params)
{
    // params[1]: 0 adds tipe 'T', 1 adds tipe 'K', and anything else, -1 included, adds nothing.
    switch (choice(params, 1)) {
    case 0:
        s.sql += QStringLiteral(" and a.tipe = 'T'");
        break;
    case 1:
        s.sql += QStringLiteral(" and a.tipe = 'K'");
        break;
    default:
        break;
    }
    // params[2]: 0 keeps ppn '+' or 'I', 1 keeps a blank ppn, and anything else adds no condition.
    switch (choice(params, 2)) {
    case 0:
        s.sql += QStringLiteral(" and (a.ppn = '+' or a.ppn = 'I')");
        break;
    case 1:
        s.sql += QStringLiteral(" and trim(a.ppn) = ''");
        break;
    default:
        break;
    }
    // A warehouse condition is added only when params[3] is 1; the warehouse code comes from
    // params[4].
    if (choice(params, 3) == 1) {
        s.sql += QStringLiteral(" and a.Kodegdg = ");
        s.bind(input(params, 4).toString());
    }
    s.sql += QStringLiteral(" and a.Nobukti like ");
    // The start text goes through likeLiteral and gets a trailing "%". The escape clause names
    // backslash as the escape character, so the start text is matched as a prefix.
    s.bind(likeLiteral(input(params, 0).toString()) + u'%');
    s.sql += QStringLiteral(" escape '\\' and a.tanggal >= ");
    // params[5] and params[6] are bound as given and both bounds are inclusive.
    s.bind(input(params, 5));
    s.sql += QStringLiteral(" and a.tanggal <= ");
    s.bind(input(params, 6));
}

const Kind &findKind(int jenisBrows, const QVariantList &params)
{
    // Only 502 uses params[1] as its key. Every other number matches only entries whose goodsKind
    // is empty.
    const QString goodsKind = jenisBrows == 502 ? input(params, 1).toString() : QString();
    for (const Kind &k : kinds()) {
        if (k.jenis == jenisBrows && k.goodsKind == goodsKind)
            return k;
    }
    // The two messages tell a missing 502 goods kind apart from an unknown number.
    if (jenisBrows == 502)
        throw std::invalid_argument("browse kind 502 has no list for goods kind " +
                                    goodsKind.toStdString());
    throw std::invalid_argument("no browse kind " + std::to_string(jenisBrows));
}

// The goods kind a list shows, if it is a list of goods: its own lists,
// kind 502 by the chosen kind's text, and the copy lists.
const GoodsKindInfo *goodsOf(const Kind &kind)
{
    for (const GoodsKindInfo &k : goodsKinds()) {
        // The first goods kind that matches is returned. A 502 list matches by text; any other
        // list matches by browse number, or by copy number for the copy lists.
        const bool listed = kind.jenis == 502 ? kind.goodsKind == QLatin1String(k.text)
                                              : kind.jenis == k.browseKind;
        if (listed || kind.jenis == k.copyBrowseKind)
            return &k;
    }
    return nullptr;
}

// The kind's statement, its values taken from the caller's inputs and the working period.
Statement statement(const Kind &kind, const BrowseRequest &request)
{
    const QVariantList &params = request.params;
    Statement s{kind.statement, {}};
    for (const Arg arg : kind.args) {
        switch (arg) {
        // Always "%", whatever the caller passed.
        case Arg::AnyText:
            s.values.append(QStringLiteral("%"));
            break;
        case Arg::Month:
            s.values.append(request.month);
            break;
        case Arg::Year:
            s.values.append(request.year);
            break;
        case Arg::Input1:
            s.values.append(input(params, 1).toString());
            break;
        case Arg::Input2:
            s.values.append(input(params, 2).toString());
            break;
        case Arg::LastCount:
            // A count that is no whole number lists nothing.
            s.values.append(std::max(0, input(params, 3).toString().toInt()));
            break;
        }
    }
    // Added after the positional values, so bind numbers its placeholders after them.
    if (kind.shape == Shape::DocumentRange)
        addRangeConditions(s, params);
    return s;
}

// A column of the wrapped statement, by the name its rows report.
QString quotedColumn(const QString &name)
{
    // Inner double quotes are doubled. Example: ab"c becomes brows."ab""c". The quotes keep the
    // name's case exactly as the rows report it.
    return QStringLiteral("brows.\"%1\"").arg(QString(name).replace(u'"', QStringLiteral("\"\"")));
}

} // namespace

BrowseKind browseKind(int kind, const QVariantList &params)
{
    // Throws std::invalid_argument for a number or goods kind that is not in the table.
    const Kind &k = findKind(kind, params);
    BrowseKind out;
    // For last-price lists the caption puts the count text from params[3] into the translated
    // template as it is.
    out.caption = k.shape == Shape::LastPrices
                      ? QCoreApplication::translate("stok::BrowseKinds", "%1 Harga Barang Terakhir")
                            .arg(input(params, 3).toString())
                      : QCoreApplication::translate("stok::BrowseKinds", "Cari Data . . .");
    out.searchColumn = k.searchColumn;
    out.columns = k.columns;
    // The titles are translated as the list is opened, in the language of the moment.
    for (BrowseColumn &column : out.columns)
        column.title = QCoreApplication::translate("stok::BrowseKinds", column.title.toUtf8());
    return out;
}

QList<KindAndInputs> browseKinds()
{
    QList<KindAndInputs> out;
    // The 502 entries appear once per goods kind, told apart by the goods kind text.
    for (const Kind &k : kinds())
        out.append({k.jenis, k.goodsKind});
    return out;
}

BrowseRows browseRows(Database &db, const BrowseRequest &request)
{
    const Kind &kind = findKind(request.kind, request.params);
    const Statement s = statement(kind, request);
    // Wrapping lets the filter and the order refer to the select's output columns by name or by
    // position, whatever the inner statement joins.
    QString sql = QStringLiteral("select * from (%1) brows").arg(s.sql);
    QVariantList values = s.values;
    // With no filter column the rows are not filtered.
    if (!request.filterColumn.isEmpty()) {
        // The typed text is a value, matched literally anywhere in the column.
        const QString pattern = containsPattern(request.filterText);
        // The pattern's placeholder is numbered after the statement's values, and likeCondition is
        // told the backend it builds the condition for.
        sql += QStringLiteral(" where ") +
               likeCondition(db.backend(), quotedColumn(request.filterColumn),
                             QStringLiteral(":%1").arg(values.size()), pattern);
        values.append(pattern);
        // A whole barcode, as a scanner types it, finds its item too.
        if (const GoodsKindInfo *goods = goodsOf(kind)) {
            // Example: with no earlier values, the pattern is :0, the barcode :1 and the kind's
            // text :2.
            sql += QStringLiteral(" or brows.%1 in (select KodeBrg from dbBarcode where "
                                  "Barcode=:%2 and JenisBrg=:%3)")
                       .arg(sqlName(goods->code))
                       .arg(values.size())
                       .arg(values.size() + 1);
            values << request.filterText.trimmed() << sqlName(goods->text);
        }
    }
    QStringList order;
    // sortColumn counts from 0, so it is written as a 1-based position; a negative value adds no
    // sort.
    if (request.sortColumn >= 0)
        order.append(QString::number(request.sortColumn + 1));
    // The kind's default order follows the user's column.
    if (!kind.order.isEmpty())
        order.append(kind.order);
    // Pages are read with limit and offset there: the order must leave no ties.
    if (db.backend() == Backend::PostgreSQL) {
        // Every column position is appended as a tiebreaker. Without it, rows that tie could
        // change order between page queries and be skipped or repeated.
        for (int i = 1; i <= kind.columns.size(); ++i)
            order.append(QString::number(i));
    }
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order.join(u',');
    // BrowseRows keeps a pointer to db, so the Database must outlive it.
    return BrowseRows(db, std::move(sql), std::move(values));
}

BrowseRows::BrowseRows(Database &db, QString sql, QVariantList values)
    : m_db(&db)
    , m_sql(std::move(sql))
    , m_values(std::move(values))
{}

QList<QVariantList> BrowseRows::nextPage(int size)
{
    // Once the end is reached, no further query is run.
    if (m_atEnd)
        return {};
    const bool paged = m_db->backend() == Backend::PostgreSQL;
    if (!m_cursor.isActive()) {
        if (paged) {
            QVariantList values = m_values;
            // Example: size 50, after two full pages m_read is 100, so this page is limit 50
            // offset 100.
            const QString sql =
                m_sql +
                QStringLiteral(" limit :%1 offset :%2").arg(values.size()).arg(values.size() + 1);
            values << size << m_read;
            m_cursor = m_db->cursor(sql, values);
        } else {
            // Other backends keep one cursor over every row and read the next page from it on each
            // call.
            m_cursor = m_db->cursor(m_sql, m_values);
        }
        // The names and types are taken once, from the first cursor opened.
        if (m_names.isEmpty()) {
            const QSqlRecord record = m_cursor.record();
            for (int i = 0; i < record.count(); ++i) {
                m_names.append(record.fieldName(i));
                // A column counts as decimal only when the driver reports it as Double.
                m_decimal.append(record.field(i).metaType().id() == QMetaType::Double);
            }
        }
    }
    QList<QVariantList> page;
    const int count = int(m_names.size());
    // Reads at most size rows from the current cursor.
    while (page.size() < size && m_cursor.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.append(m_cursor.value(i));
        page.append(std::move(row));
    }
    // On an error the cursor is dropped and the reader marked finished, so rows read in this call
    // are not returned. The driver's database text is preferred over the general text.
    if (m_cursor.lastError().isValid()) {
        const QSqlError error = m_cursor.lastError();
        m_cursor = QSqlQuery();
        m_atEnd = true;
        throw DatabaseError(error.databaseText().isEmpty() ? error.text() : error.databaseText());
    }
    m_read += int(page.size());
    // A short page means the rows ran out. A full page may still be the last one; the next call
    // then returns an empty page.
    if (page.size() < size)
        m_atEnd = true;
    // A paged cursor is closed after each page so the next call runs a new query at the new
    // offset; the single cursor is closed only at the end.
    if (m_atEnd || paged)
        m_cursor = QSqlQuery();
    return page;
}

} // namespace stok::data

/*
 * Fills a test database with one small firm's master rows and dated documents for the period
 * reports, using parameterized SQL through Database::exec. Each document is a Doc, a header plus
 * its Line items. A Doc becomes one header insert and one detail insert per line. insertTrade
 * handles sales, purchases, their returns and orders, which carry a partner, remark, price and
 * discount. insertStock handles production and correction documents, which carry only number,
 * date, item code, unit and quantity. addPeriodFixture first resets the firm row, then inserts
 * customers, suppliers, controllers and goods, then the documents that name those codes.
 */
#include "periodfixture.h"

#include "database/database.h"

#include <QDate>

#include <map>
#include <vector>

namespace stok::test {

namespace {

// One detail row of a Doc. Every figure is kept as text and bound as a string, so "2500.5" reaches
// HARGA as written. Lines that give only four values take "0" for harga and discRp.
struct Line
{
    const char *code;
    const char *kind; // JENISBRG; nullptr leaves it empty
    const char *unit;
    const char *qnt;
    const char *harga = "0";
    const char *discRp = "0";
};

// One document header with its lines. insertStock reads only number, date and lines, so stock
// documents pass empty partner and remark.
struct Doc
{
    const char *number;
    const char *date;
    const char *partner;
    const char *remark;
    std::vector<Line> lines;
    // Header columns beyond the common ones (NoFaktur, NOPNJ, NOSO, KodeController...).
    std::map<QString, QString> extra = {};
};

// The caller names the header table, the line table, the partner column and the item code column,
// so one routine serves every trade family. The date must be ISO, such as 2007-03-05; any other
// text gives an invalid QDate.
void insertTrade(Database &db, const char *header, const char *lines, const char *partnerColumn,
                 const char *codeColumn, const Doc &d)
{
    QStringList columns = {QStringLiteral("NOBUKTI"), QStringLiteral("TANGGAL"),
                           QStringLiteral("KETERANGAN"), QLatin1String(partnerColumn)};
    QVariantList values = {QLatin1String(d.number),
                           QDate::fromString(QLatin1String(d.date), Qt::ISODate),
                           QLatin1String(d.remark), QLatin1String(d.partner)};
    // Extra columns follow the four common ones in the map's key order. Each is appended to both
    // lists at once, so column i and value i stay paired.
    for (const auto &[column, value] : d.extra) {
        columns.append(column);
        values.append(value);
    }
    // One positional mark per column, :0 to :n-1, matching the values by index; with two extras
    // that is :0 to :5.
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral(":%1").arg(i));
    db.exec(QStringLiteral("insert into %1(%2) values (%3)")
                .arg(QLatin1String(header), columns.join(u','), marks.join(u',')),
            values);
    // URUT numbers each document's lines from 1, in the order they are listed.
    int urut = 0;
    for (const Line &l : d.lines) {
        // Each detail row repeats the header's NOBUKTI, which ties the line to its document.
        db.exec(QStringLiteral("insert into %1(NOBUKTI, URUT, %2, JENISBRG, SATUAN, QNT, HARGA, "
                               "DISCRP) values (:0, :1, :2, :3, :4, :5, :6, :7)")
                    .arg(QLatin1String(lines), QLatin1String(codeColumn)),
                {QLatin1String(d.number), ++urut, QLatin1String(l.code),
                 l.kind ? QVariant(QLatin1String(l.kind)) : QVariant(), QLatin1String(l.unit),
                 QLatin1String(l.qnt), QLatin1String(l.harga), QLatin1String(l.discRp)});
    }
}

// Production lines hold QNT; correction lines QntIn and QntOut (the "qnt" of
// a line is "in/out" there).
void insertStock(Database &db, const char *header, const char *lines, const char *codeColumn,
                 bool correction, const Doc &d)
{
    // Detail rows write no JENISBRG, HARGA or DISCRP here, so a Line's kind, harga and discRp are
    // ignored for stock documents.
    db.exec(QStringLiteral("insert into %1(NOBUKTI, TANGGAL) values (:0, :1)")
                .arg(QLatin1String(header)),
            {QLatin1String(d.number), QDate::fromString(QLatin1String(d.date), Qt::ISODate)});
    int urut = 0;
    for (const Line &l : d.lines) {
        // Splitting "5/0" gives "5" and "0". value() yields an empty string for a missing part, so
        // a correction quantity without a slash would bind an empty QntOut.
        const QStringList qnt = QString::fromLatin1(l.qnt).split(u'/');
        if (correction)
            db.exec(QStringLiteral("insert into %1(NOBUKTI, URUT, %2, SATUAN, QntIn, QntOut) "
                                   "values (:0, :1, :2, :3, :4, :5)")
                        .arg(QLatin1String(lines), QLatin1String(codeColumn)),
                    {QLatin1String(d.number), ++urut, QLatin1String(l.code), QLatin1String(l.unit),
                     qnt.value(0), qnt.value(1)});
        else
            db.exec(QStringLiteral("insert into %1(NOBUKTI, URUT, %2, SATUAN, QNT) "
                                   "values (:0, :1, :2, :3, :4)")
                        .arg(QLatin1String(lines), QLatin1String(codeColumn)),
                    {QLatin1String(d.number), ++urut, QLatin1String(l.code), QLatin1String(l.unit),
                     qnt.value(0)});
    }
}

} // namespace

void addPeriodFixture(Database &db)
{
    // Deleting first leaves exactly one dbkoneksi row to carry the firm name, whatever the
    // database held before.
    db.exec(QStringLiteral("delete from dbkoneksi"));
    db.exec(QStringLiteral("insert into dbkoneksi(koneksi1) values ('PT Contoh Niaga')"));
    // Runs the same statement once per value list, binding each list's entries to :0, :1 in order.
    const auto rows = [&db](const char *sql, const std::vector<QVariantList> &values) {
        for (const QVariantList &v : values)
            db.exec(QLatin1String(sql), v);
    };
    rows("insert into dbCustomer(KodeCust, NamaCust) values (:0, :1)",
         {{"RC01", "Toko Satu"}, {"RC02", "Toko Dua"}});
    rows("insert into dbSupplier(KodeSupp, NamaSupp) values (:0, :1)",
         {{"RS01", "Pemasok Satu"}, {"RS02", "Pemasok Dua"}});
    rows("insert into dbController(KodeController, NamaController) values (:0, :1)",
         {{"RK01", "Andi"}, {"RK02", "Budi"}});
    rows("insert into dbBarang(KODEBRG, NAMABRG, SAT_1) values (:0, :1, 'PCS')",
         {{"RB01", "Baut"}, {"RB02", "Mur"}});
    rows("insert into dbBarangJadi(KodeBrgJadi, NamaBrgJadi, SAT1) values (:0, :1, 'UNIT')",
         {{"RJ01", "Meja"}, {"RJ02", "Kursi"}});
    rows("insert into dbBarangRakit1(KodeBrgRakit1, NamaBrgRakit1, SAT1) values (:0, :1, 'SET')",
         {{"RR1A", "Rangka"}});
    rows("insert into dbBarangRakit2(KodeBrgRakit2, NamaBrgRakit2, SAT1) values (:0, :1, 'SET')",
         {{"RR2A", "Panel"}});

    const char *jadi = "Barang Jadi";
    const char *dasar = "Barang Dasar";
    // Three sales fall in March 2007 and one in April, so the April sale lies outside a March
    // period. The second and third carry NOSO, naming sales orders inserted below.
    for (const Doc &d : std::vector<Doc>{
             {"0000001/03/RQ/2007",
              "2007-03-05",
              "RC02",
              "kirim pagi",
              {{"RJ01", jadi, "UNIT", "2", "1500000"},
               {"RB01", dasar, "PCS", "10", "2500.5", "100"},
               {"RJ02", jadi, "UNIT", "1", "750000", "50000"}}},
             {"0000002/03/RQ/2007",
              "2007-03-05",
              "RC01",
              "",
              {{"RJ02", jadi, "UNIT", "4", "700000"}},
              {{QStringLiteral("NOSO"), QStringLiteral("0000001/03/SO/2007")}}},
             {"0000003/03/RQ/2007",
              "2007-03-20",
              "RC02",
              "lunas",
              {{"RJ01", jadi, "UNIT", "1", "1450000"}},
              {{QStringLiteral("NOSO"), QStringLiteral("0000002/03/SO/2007")}}},
             {"0000001/04/RQ/2007",
              "2007-04-02",
              "RC01",
              "april",
              {{"RJ01", jadi, "UNIT", "9", "1"}}},
         })
        insertTrade(db, "dbJual", "dbJualdet", "KODECUST", "KODEBRGJADI", d);
    // A sales return of one RJ01. Its NOPNJ names the third sale above, and its NOSO repeats that
    // sale's order.
    insertTrade(db, "dbRJual", "dbRJualdet", "KODECUST", "KODEBRGJADI",
                {"0000001/03/2007",
                 "2007-03-25",
                 "RC02",
                 "rusak",
                 {{"RJ01", jadi, "UNIT", "1", "1450000"}},
                 {{QStringLiteral("NOPNJ"), QStringLiteral("0000003/03/RQ/2007")},
                  {QStringLiteral("NOSO"), QStringLiteral("0000002/03/SO/2007")}}});
    // Two purchases with supplier invoice numbers in NoFaktur. RB02 on the first has no kind, so
    // its JENISBRG stays empty.
    for (const Doc &d : std::vector<Doc>{
             {"0000001/03/2007",
              "2007-03-03",
              "RS01",
              "",
              {{"RB01", dasar, "PCS", "100", "2000"}, {"RB02", nullptr, "PCS", "50", "500", "10"}},
              {{QStringLiteral("NoFaktur"), QStringLiteral("F100")}}},
             {"0000002/03/2007",
              "2007-03-15",
              "RS02",
              "",
              {{"RB01", dasar, "PCS", "20", "2100"}},
              {{QStringLiteral("NoFaktur"), QStringLiteral("F200")}}},
         })
        insertTrade(db, "dbBeli", "dbBelidet", "KODESUPP", "KODEBRG", d);
    // A purchase return of five RB02, whose NoPBL names the first purchase above.
    insertTrade(db, "dbRBeli", "dbRBelidet", "KODESUPP", "KODEBRG",
                {"0000001/03/2007",
                 "2007-03-16",
                 "RS01",
                 "",
                 {{"RB02", dasar, "PCS", "5", "500", "10"}},
                 {{QStringLiteral("NoPBL"), QStringLiteral("0000001/03/2007")}}});
    // Sales orders give no price or discount, so every line takes the Line defaults of "0".
    // KodeController ties each order to a controller inserted above.
    for (const Doc &d : std::vector<Doc>{
             {"0000001/03/SO/2007",
              "2007-03-02",
              "RC01",
              "pesan",
              {{"RJ01", jadi, "UNIT", "5"}, {"RJ02", jadi, "UNIT", "4"}},
              {{QStringLiteral("KodeController"), QStringLiteral("RK01")}}},
             {"0000002/03/SO/2007",
              "2007-03-10",
              "RC02",
              "",
              {{"RJ01", jadi, "UNIT", "1"}},
              {{QStringLiteral("KodeController"), QStringLiteral("RK02")}}},
             {"0000003/03/SO/2007",
              "2007-03-12",
              "RC01",
              "",
              {{"RB01", dasar, "PCS", "20"}},
              {{QStringLiteral("KodeController"), QStringLiteral("RK01")}}},
         })
        insertTrade(db, "dbSO", "dbSODet", "KODECUST", "KODEBRGJADI", d);

    // Production and correction numbers such as 0000001/03/2007 repeat the purchase numbers, but
    // each family writes its own tables.
    for (const Doc &d : std::vector<Doc>{
             {"0000001/03/2007",
              "2007-03-06",
              "",
              "",
              {{"RJ01", nullptr, "UNIT", "3"}, {"RJ02", nullptr, "UNIT", "2"}}},
             {"0000002/03/2007", "2007-03-07", "", "", {{"RJ01", nullptr, "UNIT", "1"}}},
         })
        insertStock(db, "dbPrdBarangjadi", "dbPrdBarangjadiDet", "KODEBRGJADI", false, d);
    insertStock(db, "dbPrdBarangRakit1", "dbPrdBarangRakit1Det", "KODEBRGRAKIT1", false,
                {"0000001/03/2007", "2007-03-06", "", "", {{"RR1A", nullptr, "SET", "4"}}});
    insertStock(db, "dbPrdBarangRakit2", "dbPrdBarangRakit2Det", "KODEBRGRAKIT2", false,
                {"0000001/03/2007", "2007-03-06", "", "", {{"RR2A", nullptr, "SET", "2"}}});
    // Correction quantities are written as in/out: RB01 "5/0" stores QntIn 5 and QntOut 0, and
    // "0/3" stores QntIn 0 and QntOut 3.
    for (const Doc &d : std::vector<Doc>{
             {"0000001/03/2007",
              "2007-03-08",
              "",
              "",
              {{"RB01", nullptr, "PCS", "5/0"}, {"RB02", nullptr, "PCS", "1/2"}}},
             {"0000002/03/2007", "2007-03-09", "", "", {{"RB01", nullptr, "PCS", "0/3"}}},
         })
        insertStock(db, "dbKoreksi", "dbKoreksidet", "KODEBRG", true, d);
    insertStock(db, "dbKoreksiBarangJadi", "dbKoreksiBarangJadidet", "KODEBRGJADI", true,
                {"0000001/03/2007", "2007-03-08", "", "", {{"RJ02", nullptr, "UNIT", "0/1"}}});
    insertStock(db, "dbKoreksiBarangRakit1", "dbKoreksiBarangRakit1det", "KODEBRGRAKIT1", true,
                {"0000001/03/2007", "2007-03-08", "", "", {{"RR1A", nullptr, "SET", "2/0"}}});
    insertStock(db, "dbKoreksiBarangRakit2", "dbKoreksiBarangRakit2det", "KODEBRGRAKIT2", true,
                {"0000001/03/2007", "2007-03-08", "", "", {{"RR2A", nullptr, "SET", "1/1"}}});
}

} // namespace stok::test

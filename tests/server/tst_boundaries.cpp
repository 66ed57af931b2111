#include "core/goodskinds.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "server/reports.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

const QString kItem = QStringLiteral("B1");
const QString kCustomer = QStringLiteral("C1");

QDateTime day(int m, int d, QTime time = QTime(0, 0))
{
    return QDateTime(QDate(2007, m, d), time);
}

QVariant money(const char *text)
{
    return QVariant::fromValue(*Fixed4::parse(QString::fromLatin1(text)));
}

// One base item sold in pieces (unit 1) and dozens (unit 2), a customer, a
// supplier, and 100 pieces bought on 1 March.
void addFirm(Database &db)
{
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, KODEGRP, KODESUBGRP, SAT_1, "
                           "SAT_2, ISI1, ISI2) values (:0, 'Baut', 'G', 'G', 'PCS', 'LSN', 1, 12)"),
            {kItem});
    db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, Plafond) "
                           "values (:0, 'Toko Maju', 100000)"),
            {kCustomer});
    db.exec(QStringLiteral("insert into dbSupplier(KodeSupp, NamaSupp) values ('S1', 'Pemasok')"));
}

struct Line
{
    const char *procedure; // sp_Blr or sp_Jlr
    const char *kodet;     // BL or BR
    QString number;
    QDateTime date;
    const char *qnt;
    int nosat = 1;
    const char *harga = "1000";
    QString linked = QString(); // the purchase or sale a return names
    const char *tipe = "T";
    int hari = 0;
    const char *disc = "0";
    const char *ppn = "";
};

// The first line of a document, as the window sends it; the unit's pieces
// come from the item's master.
void post(Database &db, const Line &l)
{
    const bool purchase = qstrcmp(l.procedure, "sp_Blr") == 0;
    ProcedureArgs a(QString::fromLatin1(l.procedure));
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"Kodet", QString::fromLatin1(l.kodet))
        .set(u"NoBukti", l.number)
        .set(u"Urut", 1)
        .set(purchase ? u"KodeBrg" : u"KodeBrgJadi", kItem)
        .set(u"Qnt", money(l.qnt))
        .set(u"Satuan", l.nosat == 1 ? QStringLiteral("PCS") : QStringLiteral("LSN"))
        .set(u"Nosat", l.nosat)
        .set(u"Harga", money(l.harga))
        .set(u"Tanggal", l.date)
        .set(u"kodeCust", purchase ? QStringLiteral("S1") : kCustomer)
        .set(purchase ? u"NoPBL" : u"NoPnj", l.linked)
        .set(u"tipe", QString::fromLatin1(l.tipe))
        .set(u"hari", l.hari)
        .set(u"disc", money(l.disc))
        .set(u"ppn", QString::fromLatin1(l.ppn))
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
    db.call(a);
}

void buyStock(Database &db)
{
    post(db, {"sp_Blr", "BL", QStringLiteral("P0"), day(3, 1), "100", 1, "500"});
}

void pay(Database &db, const QDateTime &date, const char *amount)
{
    ProcedureArgs a(u"sp_JatuhTempo");
    a.set(u"kodecust", kCustomer)
        .set(u"Tanggal", date)
        .set(u"PembayaranK", money(amount))
        .set(u"Carabayar", QStringLiteral("Tunai"))
        .set(u"Ketcarabayar", QString())
        .set(u"Keterangan", QString());
    db.call(a);
}

// The open credit sales of the day as "number billed paid open".
QStringList openSales(Database &db, const QDateTime &date)
{
    ProcedureArgs a(u"sp_selectjatuhtempodet");
    a.set(u"Tanggal", date);
    const RowSet rs = db.call(a);
    QStringList out;
    for (qsizetype i = 0; i < rs.size(); ++i)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(rs.text(i, u"nobukti"), rs.fixed(i, u"jmltagihan").toString(2),
                        rs.fixed(i, u"terbayar").toString(2),
                        rs.fixed(i, u"sisajmltagihan").toString(2));
    return out;
}

QString paid(Database &db, const char *sale)
{
    return db
        .query(QStringLiteral("select pembayarank from dbJual where NOBUKTI=:0"),
               {QString::fromLatin1(sale)})
        .fixed(0, u"pembayarank")
        .toString(2);
}

// A period report and the tables its rows come from; the per-date kind,
// which no code bounds.
struct Report
{
    const char *procedure;
    QString header;
    QString lines;
    QString item;
    int kind;
    QString code; // the production and correction reports' kind tag
};

QList<Report> periodReports()
{
    QList<Report> out = {
        {"sp_reportBeli", u"dbBeli"_qs, u"dbBelidet"_qs, u"KODEBRG"_qs, 3, {}},
        {"sp_reportReturBeli", u"dbRBeli"_qs, u"dbRBelidet"_qs, u"KODEBRG"_qs, 3, {}},
        {"sp_reportJual", u"dbJual"_qs, u"dbJualdet"_qs, u"KODEBRGJADI"_qs, 3, {}},
        {"sp_reportReturJual", u"dbRJual"_qs, u"dbRJualdet"_qs, u"KODEBRGJADI"_qs, 3, {}},
        {"sp_reportSO", u"dbSO"_qs, u"dbSODet"_qs, u"KODEBRGJADI"_qs, 3, {}},
    };
    const struct
    {
        const char *procedure;
        GoodsKind kind;
        bool correction;
    } stock[] = {
        {"Proc_LapPrdBarangjadi", GoodsKind::Jadi, false},
        {"Proc_LapPrdBarangRakit1", GoodsKind::Rakit1, false},
        {"Proc_LapPrdBarangRakit2", GoodsKind::Rakit2, false},
        {"Proc_LapKoreksi", GoodsKind::Dasar, true},
        {"Proc_LapKoreksiBarangJadi", GoodsKind::Jadi, true},
        {"Proc_LapKoreksiBarangRakit1", GoodsKind::Rakit1, true},
        {"Proc_LapKoreksiBarangRakit2", GoodsKind::Rakit2, true},
    };
    for (const auto &s : stock) {
        const GoodsKindInfo &k = goodsKind(s.kind);
        QString lines = QString::fromLatin1(s.correction ? k.correction : k.production);
        out.append({s.procedure, lines.left(lines.size() - 3), lines,
                    QString::fromLatin1(k.stockCode), 0, u"@X@"_qs});
    }
    return out;
}

ProcedureArgs reportArgs(const Report &r, const QDateTime &from, const QDateTime &to)
{
    ProcedureArgs a(QString::fromLatin1(r.procedure));
    a.set(u"Tgl1", from).set(u"Tgl2", to).set(u"Code", r.code).set(u"Code2", QString());
    if (r.code.isEmpty())
        a.set(u"Urutan", r.kind);
    if (qstrcmp(r.procedure, "sp_reportSO") == 0)
        a.set(u"status", 2);
    return a;
}

} // namespace

class TestBoundaries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A report of 1 to 31 March holds the documents of its first and last
    // day, whatever the time of day they carry, and none of the day before
    // or after; read at once or through the cursor.
    void reportRangeHoldsItsLastDay_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("report");
        const QList<Report> reports = periodReports();
        for (const Backend b : TestDatabase::backends()) {
            for (int i = 0; i < reports.size(); ++i)
                QTest::addRow("%s %s", TestDatabase::name(b), reports[i].procedure) << b << i;
        }
    }
    void reportRangeHoldsItsLastDay()
    {
        QFETCH(Backend, backend);
        QFETCH(int, report);
        const Report r = periodReports().at(report);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        const std::pair<const char *, QDateTime> documents[] = {
            {"D-FEB28", day(2, 28, QTime(23, 59))},
            {"D-MAR01", day(3, 1)},
            {"D-MAR31", day(3, 31)},
            {"D-MAR31-LATE", day(3, 31, QTime(17, 45))},
            {"D-APR01", day(4, 1)},
        };
        for (const auto &[number, date] : documents) {
            db.exec(
                QStringLiteral("insert into %1(NOBUKTI, TANGGAL) values (:0, :1)").arg(r.header),
                {QString::fromLatin1(number), date});
            db.exec(QStringLiteral("insert into %1(NOBUKTI, URUT, %2) values (:0, 1, 'X1')")
                        .arg(r.lines, r.item),
                    {QString::fromLatin1(number)});
        }
        const QStringList expected = {"D-MAR01", "D-MAR31", "D-MAR31-LATE"};
        const ProcedureArgs args = reportArgs(r, day(3, 1), day(3, 31));
        const RowSet rows = db.call(args);
        QStringList called;
        for (qsizetype i = 0; i < rows.size(); ++i)
            called << rows.text(i, u"NOBUKTI");
        QCOMPARE(called, expected);
        server::ReportCursor cursor(db, args);
        const int number = int(cursor.columns().indexOf(u"NOBUKTI"_qs));
        QStringList streamed;
        for (QVariantList row; cursor.next(row);)
            streamed << row.at(number).toString();
        QCOMPARE(streamed, expected);
    }

    // A credit sale paid in part and partly returned, in either order: what
    // is still open is its total less the return's value less the payment,
    // and the next payment pays exactly that before the customer's next sale.
    void paymentAfterPartialPaymentAndReturn_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("returnFirst");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s payment, then return", TestDatabase::name(b)) << b << false;
            QTest::addRow("%s return, then payment", TestDatabase::name(b)) << b << true;
        }
    }
    void paymentAfterPartialPaymentAndReturn()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, returnFirst);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addFirm(db);
        buyStock(db);
        // 24 pieces at 1,000, 10 % off, VAT added: 21,600 + 2,376 = 23,976.
        Line s1{"sp_Jlr", "BL", QStringLiteral("S1"), day(3, 5), "24"};
        s1.tipe = "K";
        s1.hari = 30;
        s1.disc = "10";
        s1.ppn = "+";
        post(db, s1);
        // Due later than S1: 10,000 with neither discount nor VAT.
        Line s2{"sp_Jlr", "BL", QStringLiteral("S2"), day(3, 15), "10"};
        s2.tipe = "K";
        s2.hari = 30;
        post(db, s2);
        // A dozen back at 12,000, valued on the sale's terms: 10,800 + 1,188 = 11,988.
        const Line back{"sp_Jlr", "BR",    QStringLiteral("R1"), day(3, returnFirst ? 8 : 12), "1",
                        2,        "12000", QStringLiteral("S1")};
        if (returnFirst)
            post(db, back);
        pay(db, day(3, 10), "5000");
        if (!returnFirst)
            post(db, back);

        QCOMPARE(openSales(db, day(3, 20)),
                 (QStringList{"S1 11988.00 5000.00 6988.00", "S2 10000.00 0.00 10000.00"}));
        try {
            pay(db, day(3, 20), "16988.01");
            QFAIL("a payment above what is open was taken");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), QStringLiteral("Pembayaran Rp16,988.01 melebihi sisa piutang "
                                                 "C1 sebesar Rp16,988.00"));
        }
        pay(db, day(3, 20), "8000");
        QCOMPARE(paid(db, "S1"), QStringLiteral("11988.00"));
        QCOMPARE(paid(db, "S2"), QStringLiteral("1012.00"));
        QCOMPARE(openSales(db, day(3, 20)), QStringList{"S2 10000.00 1012.00 8988.00"});
        ProcedureArgs credit(u"sp_GetSisaPlafond");
        credit.set(u"tanggal", day(3, 20)).set(u"kodecust", kCustomer);
        QCOMPARE(db.call(credit).fixed(0, u"sisaplafond"), Fixed4(100000 - 8988));
    }

    // A return in dozens takes its pieces off what is still returnable, in
    // the unit of the source's first line of the item.
    void returnInALargerUnit_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<QString>("sold"); // quantity and unit of the source line
        QTest::addColumn<QStringList>("returns");
        QTest::addColumn<QString>("left");
        for (const Backend b : TestDatabase::backends()) {
            for (const bool purchase : {true, false}) {
                const QByteArray n =
                    QByteArray(TestDatabase::name(b)) + (purchase ? " purchase" : " sale");
                QTest::newRow(n + " a dozen of 30 pieces")
                    << b << purchase << "30 PCS" << QStringList{"1 LSN"} << "18.00";
                QTest::newRow(n + " a dozen and 5 pieces of 30 pieces")
                    << b << purchase << "30 PCS" << QStringList{"1 LSN", "5 PCS"} << "13.00";
                QTest::newRow(n + " a dozen and 6 pieces of 3 dozens")
                    << b << purchase << "3 LSN" << QStringList{"1 LSN", "6 PCS"} << "1.50";
            }
        }
    }
    void returnInALargerUnit()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, purchase);
        QFETCH(QString, sold);
        QFETCH(QStringList, returns);
        QFETCH(QString, left);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addFirm(db);
        buyStock(db);
        const char *procedure = purchase ? "sp_Blr" : "sp_Jlr";
        const auto unitOf = [](const QString &quantity) {
            return quantity.section(u' ', 1) == u"LSN" ? 2 : 1;
        };
        const QByteArray soldQnt = sold.section(u' ', 0, 0).toLatin1();
        post(db, {procedure, "BL", QStringLiteral("SRC"), day(3, 5), soldQnt.constData(),
                  unitOf(sold)});
        int n = 0;
        for (const QString &r : returns) {
            const QByteArray qnt = r.section(u' ', 0, 0).toLatin1();
            post(db, {procedure, "BR", QStringLiteral("RET%1").arg(++n), day(3, 10),
                      qnt.constData(), unitOf(r), "1000", QStringLiteral("SRC")});
        }
        ProcedureArgs a(purchase ? u"sp_cekQntReturBeli"_qs : u"sp_cekQntReturJual"_qs);
        a.set(u"Nobukti", QStringLiteral("SRC")).set(u"KodeBrg", kItem);
        QCOMPARE(db.call(a).fixed(0, u"sisa").toString(2), left);
    }
};

QTEST_GUILESS_MAIN(TestBoundaries)
#include "tst_boundaries.moc"

#include "core/goodskinds.h"
#include "database/procedures.h"
#include "server/recalc.h"
#include "server/server.h"
#include "server/stockcheck.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

QString name(const char *sqlName)
{
    return QString::fromLatin1(sqlName);
}

// Two items of each kind (the one carried and another), a second warehouse,
// and B3, of which every level-II item is made (three pieces each).
void addGoods(Database &db)
{
    db.exec(QStringLiteral("insert into dbGudang(KodeGdg, NamaGdg) values ('G02', 'Cabang')"));
    for (const char *code : {"B1", "B2", "B3"})
        db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, ISI1) "
                               "values (:0, :0, 'PCS', 1)"),
                {name(code)});
    for (const GoodsKind kind : {GoodsKind::Rakit1, GoodsKind::Rakit2, GoodsKind::Jadi}) {
        const GoodsKindInfo &k = goodsKind(kind);
        const QString prefix = kind == GoodsKind::Rakit1   ? QStringLiteral("R1")
                               : kind == GoodsKind::Rakit2 ? QStringLiteral("R2")
                                                           : QStringLiteral("J1");
        for (const QString &code : {prefix, prefix + u'B'})
            db.exec(QStringLiteral("insert into %1(%2, %3) values (:0, :0)")
                        .arg(name(k.master), name(k.code), name(k.name)),
                    {code});
    }
    for (const char *owner : {"R2", "R2B"})
        db.exec(QStringLiteral("insert into dbBarangRakit2det(KodeBrgRakit2, KodeBrg, "
                               "TipeKodeBrg, Qnt, isSave) values (:0, 'B3', 'Barang Dasar', 3, "
                               "'Y')"),
                {name(owner)});
}

// One line of its own document; `number` names the document.
ProcedureArgs lineOf(const QString &procedure, const QString &number, const QDate &date,
                     const QString &warehouse, int qnt)
{
    ProcedureArgs a(procedure);
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"NoBukti", number)
        .set(u"Urut", 1)
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Tanggal", QDateTime(date, QTime(0, 0)))
        .set(u"TglInput", QDateTime(date, QTime(9, 0)))
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"Qnt", QVariant::fromValue(Fixed4(qnt)))
        .set(u"Isi1", 1)
        .set(u"KodeGdg", warehouse)
        .set(u"Kodet", QStringLiteral("BL"));
    return a;
}

int documents = 0;

void buy(Database &db, const QDate &date, GoodsKind kind, const QString &item,
         const QString &warehouse, int qnt, int price)
{
    db.call(lineOf(QStringLiteral("sp_Blr"), QStringLiteral("PB%1").arg(++documents), date,
                   warehouse, qnt)
                .set(u"KodeBrg", item)
                .set(u"JenisBrg", name(goodsKind(kind).text))
                .set(u"Harga", QVariant::fromValue(Fixed4(price)))
                .set(u"kodeCust", QStringLiteral("S01")));
}

// A purchase line as a generated year or an import leaves it: not posted,
// for the recalculation to post.
void unpostedPurchase(Database &db, const QDate &date, const QString &item, int qnt, int price)
{
    const QString number = QStringLiteral("PU%1").arg(++documents);
    db.exec(QStringLiteral("insert into dbBeli(NOBUKTI, TANGGAL, KODESUPP, KODEGDG) "
                           "values (:0, :1, 'S01', 'G01')"),
            {number, QDateTime(date, QTime(0, 0))});
    db.exec(QStringLiteral("insert into dbBelidet(NOBUKTI, URUT, KODEBRG, JENISBRG, QNT, HARGA, "
                           "TGLINPUT) values (:0, 1, :1, 'Barang Dasar', :2, :3, :4)"),
            {number, item, qnt, price, QDateTime(date, QTime(9, 0))});
}

void produceLevelTwo(Database &db, const QDate &date, const QString &item, const QString &warehouse,
                     int qnt)
{
    db.call(lineOf(QStringLiteral("sp_PrdBarangRakit2"), QStringLiteral("PR%1").arg(++documents),
                   date, warehouse, qnt)
                .set(u"KodeBrgRakit2", item)
                .set(u"Harga", QVariant::fromValue(Fixed4())));
}

int infoNumber(GoodsKind kind)
{
    switch (kind) {
    case GoodsKind::Dasar:
        return 1;
    case GoodsKind::Rakit1:
        return 2;
    case GoodsKind::Rakit2:
        return 3;
    case GoodsKind::Jadi:
        return 4;
    }
    return 0;
}

// "awal masuk keluar akhir nilai rerata" of the item in Sp_info; empty when
// the item is not listed.
QString figures(Database &db, GoodsKind kind, const QString &item, int month, int year)
{
    ProcedureArgs args(u"Sp_info");
    args.set(u"Tahun", year).set(u"Bulan", month).set(u"nosat", infoNumber(kind));
    const RowSet rows = db.call(args);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (rows.text(r, rows.columns().first()) != item)
            continue;
        QStringList cells;
        for (const char *c : {"Awal", "Masuk", "Keluar", "Akhir", "AkhirBeli", "HrgBeli_1"})
            cells << rows.fixed(r, name(c)).toString();
        return cells.join(u' ');
    }
    return {};
}

QStringList differences(Database &db)
{
    QStringList out;
    for (const server::StockDifference &d : server::checkStock(db))
        out << QStringLiteral("%1 %2 %3/%4 %5 stored %6 recomputed %7")
                   .arg(d.item, d.warehouse)
                   .arg(d.month)
                   .arg(d.year)
                   .arg(d.column, d.stored.toString(), d.recomputed.toString());
    return out;
}

// What happens in January of the new year before the figures are read.
enum class January { Nothing, SameKind, OtherKind, OpeningWindow };

} // namespace

class TestYearOpening : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { server::registerProcedures(); }

    // An item that has stock only from December of the year before shows it
    // as the opening and closing of every month of the new year, with its
    // average, whatever moved in January: nothing, another item of its kind,
    // goods of another kind, or the opening-stock window on the item itself.
    void carriedStockShowsAllYear_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("january");
        QTest::addColumn<QString>("carried"); // awal masuk keluar akhir nilai rerata
        const std::pair<GoodsKind, const char *> kinds[] = {
            {GoodsKind::Dasar, "7 0 0 7 7400 1057.14"},
            {GoodsKind::Rakit1, "7 0 0 7 7400 1057.14"},
            // Seven made of 21 of the 30 B3 worth 3,020: 2,114 by value.
            {GoodsKind::Rakit2, "7 0 0 7 2114 302"},
            {GoodsKind::Jadi, "7 0 0 7 7400 1057.14"}};
        const std::pair<January, const char *> januaries[] = {
            {January::Nothing, "nothing moved"},
            {January::SameKind, "another item"},
            {January::OtherKind, "another kind"},
            {January::OpeningWindow, "opening window"}};
        for (const Backend b : TestDatabase::backends()) {
            for (const auto &[kind, carried] : kinds) {
                for (const auto &[january, what] : januaries)
                    QTest::addRow("%s %s, %s", TestDatabase::name(b), goodsKind(kind).text, what)
                        << b << int(kind) << int(january) << QString::fromLatin1(carried);
            }
        }
    }
    void carriedStockShowsAllYear()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        QFETCH(int, january);
        QFETCH(QString, carried);
        const GoodsKind k = GoodsKind(kind);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addGoods(db);
        const QString item = k == GoodsKind::Dasar    ? QStringLiteral("B1")
                             : k == GoodsKind::Rakit1 ? QStringLiteral("R1")
                             : k == GoodsKind::Rakit2 ? QStringLiteral("R2")
                                                      : QStringLiteral("J1");
        const QString other = k == GoodsKind::Dasar ? QStringLiteral("B2") : item + u'B';

        const QDate december(2006, 12, 10);
        buy(db, december.addDays(-5), GoodsKind::Dasar, QStringLiteral("B3"), QStringLiteral("G01"),
            10, 100);
        buy(db, december.addDays(-5), GoodsKind::Dasar, QStringLiteral("B3"), QStringLiteral("G01"),
            20, 101);
        if (k == GoodsKind::Rakit2) {
            produceLevelTwo(db, december, item, QStringLiteral("G01"), 3);
            produceLevelTwo(db, december, item, QStringLiteral("G02"), 4);
        } else {
            buy(db, december, k, item, QStringLiteral("G01"), 3, 1000);
            buy(db, december, k, item, QStringLiteral("G02"), 4, 1100);
        }
        QCOMPARE(figures(db, k, item, 12, 2006).section(u' ', 3), carried.section(u' ', 3));

        const QDate day(2007, 1, 10);
        switch (January(january)) {
        case January::Nothing:
            break;
        case January::SameKind:
            if (k == GoodsKind::Rakit2)
                produceLevelTwo(db, day, other, QStringLiteral("G01"), 2);
            else
                buy(db, day, k, other, QStringLiteral("G01"), 2, 500);
            break;
        case January::OtherKind:
            if (k == GoodsKind::Dasar)
                buy(db, day, GoodsKind::Jadi, QStringLiteral("J1B"), QStringLiteral("G01"), 2, 500);
            else
                buy(db, day, GoodsKind::Dasar, QStringLiteral("B2"), QStringLiteral("G01"), 2, 500);
            break;
        case January::OpeningWindow: {
            const GoodsKindInfo &info = goodsKind(k);
            db.call(ProcedureArgs(name(info.openingCheck))
                        .set(name(info.code), item)
                        .set(u"bulan", 1)
                        .set(u"tahun", 2007));
            break;
        }
        }

        for (const int month : {1, 2, 12})
            QCOMPARE(figures(db, k, item, month, 2007), carried);
        QCOMPARE(differences(db), QStringList());
    }

    // Postings in any order and the recalculation of a January, then the
    // item information of months: "buy YYYY-MM ITEM WAREHOUSE QNT PRICE",
    // "make YYYY-MM R2.. WAREHOUSE QNT" (level II), "line YYYY-MM ITEM QNT
    // PRICE" (a purchase line not posted), "recalc YYYY-MM", and
    // "info YYYY-MM ITEM awal masuk keluar akhir nilai rerata". The stock
    // check finds nothing at the end.
    void openingsAcrossYears_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("script");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // A new item bought in December, entered after the new year (and
            // the one after it) opened: both carry it from their first day.
            QTest::addRow("%s back-dated new item", n)
                << b
                << QStringList{
                       "buy 2007-01 B2 G01 2 500",          "buy 2008-01 B2 G01 1 500",
                       "buy 2006-12 B1 G02 3 1000",         "buy 2006-12 B1 G01 1 1400",
                       "info 2007-01 B1 4 0 0 4 4400 1100", "info 2008-03 B1 4 0 0 4 4400 1100",
                       "info 2008-01 B2 2 1 0 3 1500 500"};
            // Nothing of the kind moved in 2006: 2007 opens with 2005's closing,
            // before and after its first posting.
            QTest::addRow("%s year without rows", n)
                << b
                << QStringList{
                       "buy 2005-11 B1 G01 5 200",         "info 2006-06 B1 5 0 0 5 1000 200",
                       "info 2007-01 B1 5 0 0 5 1000 200", "buy 2007-02 B2 G01 2 500",
                       "info 2007-01 B1 5 0 0 5 1000 200", "info 2007-02 B2 0 2 0 2 1000 500",
                       "buy 2007-03 B1 G01 5 300",         "info 2007-03 B1 5 5 0 10 2500 250"};
            // Level-II goods are made now and then: none in 2006. The
            // recalculation of January 2007 carries 2005's.
            QTest::addRow("%s level II, a year without any", n)
                << b << QStringList{"buy 2005-11 B3 G01 30 100",
                                    "make 2005-12 R2 G01 3",
                                    "buy 2006-06 B2 G01 1 500",
                                    "info 2007-01 R2 3 0 0 3 900 300",
                                    "recalc 2007-01",
                                    "info 2007-01 R2 3 0 0 3 900 300",
                                    "info 2007-02 R2 3 0 0 3 900 300"};
            // Nothing of base goods moved in 2006; a January line not yet
            // posted (which only a recalculation of every item takes in):
            // its recalculation carries 2005's closing into 2007.
            QTest::addRow("%s recalculated january after a year without rows", n)
                << b
                << QStringList{"buy 2005-11 B1 G01 5 200", "line 2007-01 B2 2 500",
                               "recalc-all 2007-01", "info 2007-01 B1 5 0 0 5 1000 200",
                               "info 2007-01 B2 0 2 0 2 1000 500"};
            // The recalculation of January opens the year as a posting does.
            QTest::addRow("%s recalculated january", n)
                << b << QStringList{"buy 2005-11 B1 G01 5 200",
                                    "buy 2006-12 B2 G02 3 700",
                                    "recalc 2007-01",
                                    "info 2007-01 B1 5 0 0 5 1000 200",
                                    "info 2007-01 B2 3 0 0 3 2100 700",
                                    "buy 2007-02 B2 G02 1 300",
                                    "info 2007-02 B2 3 1 0 4 2400 600"};
        }
    }
    void openingsAcrossYears()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, script);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addGoods(db);
        for (const QString &step : script) {
            const QStringList w = step.split(u' ');
            const QDate month = QDate::fromString(w[1] + QStringLiteral("-15"), Qt::ISODate);
            QVERIFY2(month.isValid(), qPrintable(step));
            if (w[0] == u"buy") {
                buy(db, month, GoodsKind::Dasar, w[2], w[3], w[4].toInt(), w[5].toInt());
            } else if (w[0] == u"line") {
                unpostedPurchase(db, month, w[2], w[3].toInt(), w[4].toInt());
            } else if (w[0] == u"make") {
                produceLevelTwo(db, month, w[2], w[3], w[4].toInt());
            } else if (w[0] == u"recalc" || w[0] == u"recalc-all") {
                for (const GoodsKind kind : server::recalcKinds())
                    server::recalcStep(
                        db, {kind, {month.month(), month.year()}, {month.month(), month.year()}},
                        {},
                        w[0] == u"recalc" ? server::RecalcScope::Changed
                                          : server::RecalcScope::All);
            } else {
                const GoodsKind kind =
                    w[2].startsWith(u"R2") ? GoodsKind::Rakit2 : GoodsKind::Dasar;
                QCOMPARE(figures(db, kind, w[2], month.month(), month.year()),
                         QStringList(w.mid(3)).join(u' '));
            }
        }
        QCOMPARE(differences(db), QStringList());
    }

    // A year that has rows of a kind lacks the opening of an item and
    // warehouse that closed the year before with stock and has no row in it
    // (as the postings left it before every item was carried).
    void checkFindsAMissingOpening_data() { test::addBackendRows(); }
    void checkFindsAMissingOpening()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        addGoods(db);
        buy(db, QDate(2006, 12, 10), GoodsKind::Dasar, QStringLiteral("B1"), QStringLiteral("G02"),
            3, 1000);
        buy(db, QDate(2007, 1, 10), GoodsKind::Dasar, QStringLiteral("B2"), QStringLiteral("G01"),
            2, 500);
        QCOMPARE(differences(db), QStringList());
        db.exec(QStringLiteral("delete from dbStock where KODEBRG='B1' and TAHUN=2007"));
        QCOMPARE(differences(db), (QStringList{"B1 G02 1/2007 QNTAWL stored 0 recomputed 3",
                                               "B1 G02 1/2007 HRGAWL stored 0 recomputed 3000"}));
    }
};

QTEST_GUILESS_MAIN(TestYearOpening)
#include "tst_yearopening.moc"

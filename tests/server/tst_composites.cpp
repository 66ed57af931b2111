/*
 * Tests, on every backend that test::addBackendRows lists, the stored procedures that keep
 * composite items and their component lists, and the opening-stock procedures. Each test slot
 * builds a fresh TestDatabase for its backend row and drives the procedures through db.call with
 * arguments from args or deletion. It then reads the tables back with db.query. refusalOf gives
 * the procedure's refusal text, and an empty string means the call was accepted.
 */
#include "database/procedures.h"
#include "refusal.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::refusalOf;
using stok::test::TestDatabase;

namespace {

// sp_barangJadi and its twins name the key and the name after their kind.
ProcedureArgs args(const QString &proc, const QString &mode, const QString &code,
                   const QString &component = {}, const QString &kind = {}, int beli = 0,
                   int jual = 0)
{
    // The procedure's spec name minus its "sp_barang" prefix names the key and name parameters, so
    // sp_barangRakit1 gives KodeBrgRakit1 and NamaBrgRakit1; this lets one builder serve every
    // composite kind.
    const QString suffix = ProcedureArgs(proc).spec().name.mid(int(qstrlen("sp_barang")));
    ProcedureArgs a(proc);
    a.set(u"Mode", mode)
        .set(QStringLiteral("KodeBrg%1").arg(suffix), code)
        .set(QStringLiteral("NamaBrg%1").arg(suffix), QStringLiteral("Nama %1").arg(code))
        .set(u"Aktif", 0)
        .set(u"Qnt", 1)
        .set(u"isSave", QStringLiteral("N"))
        .set(u"tglInput", QDateTime(QDate(2007, 3, 1), QTime(9, 0)))
        .set(u"IDUser", QStringLiteral("SA"))
        .set(u"Hrgbeli_1", beli)
        .set(u"Hrgjual_1", jual)
        .set(u"totHrgbeli_1", beli)
        .set(u"totHrgjual_1", jual)
        .set(u"sat1", QStringLiteral("Set"));
    // Only calls that add a component line pass a component; header-only modes such as U, Y and N
    // leave KodeBrg and TipeKodeBrg unset.
    if (!component.isEmpty())
        a.set(u"KodeBrg", component).set(u"TipeKodeBrg", kind);
    return a;
}

// A delete names the mode and the key only.
ProcedureArgs deletion(const QString &proc, const QString &code)
{
    // The same suffix rule as args picks the key parameter, so a delete needs no header fields.
    const QString suffix = ProcedureArgs(proc).spec().name.mid(int(qstrlen("sp_barang")));
    return ProcedureArgs(proc)
        .set(u"Mode", QStringLiteral("D"))
        .set(QStringLiteral("KodeBrg%1").arg(suffix), code);
}

} // namespace

class TestComposites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per backend, so each test runs once against every database engine.
    void linesAreConfirmedOrDropped_data() { test::addBackendRows(); }
    void linesAreConfirmedOrDropped()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString jadi = QStringLiteral("sp_barangJadi;1");
        const QString code = QStringLiteral("BJ-BARU");
        // The first add of KBL-0101 at 3500 and 4375 is the line that must survive; the repeated
        // add at 9999 checks that a duplicate component neither replaces the line nor adds a
        // second one.
        db.call(args(jadi, QStringLiteral("I"), code, QStringLiteral("KBL-0101"),
                     QStringLiteral("Barang Dasar"), 3500, 4375));
        db.call(args(jadi, QStringLiteral("I"), code, QStringLiteral("KBL-0101"),
                     QStringLiteral("Barang Dasar"), 9999, 9999));
        // U rewrites the header with the prices checked below, and Y then confirms the lines added
        // so far; R1-SKL-01 is added after Y and so stays unconfirmed.
        db.call(args(jadi, QStringLiteral("U"), code, {}, {}, 3500, 4375));
        db.call(args(jadi, QStringLiteral("Y"), code));
        db.call(args(jadi, QStringLiteral("I"), code, QStringLiteral("R1-SKL-01"),
                     QStringLiteral("Barang Rakit"), 100, 200));
        // Ordered by KodeBrg, so row 0 is KBL-0101, which Y confirmed, and row 1 is R1-SKL-01,
        // still at isSave N.
        const RowSet before =
            db.query(QStringLiteral("select KodeBrg, isSave, Qnt, HRGBELI_1 from dbBarangJadidet "
                                    "where KodeBrgJadi=:0 order by KodeBrg"),
                     {code});
        QCOMPARE(before.size(), 2);
        QCOMPARE(before.text(0, u"KodeBrg"), QStringLiteral("KBL-0101"));
        QCOMPARE(before.text(0, u"isSave"), QStringLiteral("Y"));
        QCOMPARE(before.fixed(0, u"HRGBELI_1"), Fixed4(3500)); // the second add changed nothing
        QCOMPARE(before.fixed(0, u"Qnt"), Fixed4(1));
        QCOMPARE(before.text(1, u"isSave"), QStringLiteral("N"));

        // N drops the unconfirmed R1-SKL-01 line and keeps the confirmed KBL-0101 line, leaving
        // one row.
        db.call(args(jadi, QStringLiteral("N"), code));
        QCOMPARE(
            db.query(QStringLiteral("select * from dbBarangJadidet where KodeBrgJadi=:0"), {code})
                .size(),
            1);
        // The header carries what args sent: the name built as "Nama " plus the code, the sell
        // price of the U call and the unit "Set".
        const RowSet header =
            db.query(QStringLiteral("select * from dbBarangJadi where KodeBrgJadi=:0"), {code});
        QCOMPARE(header.text(0, u"NamaBrgJadi"), QStringLiteral("Nama BJ-BARU"));
        QCOMPARE(header.fixed(0, u"HRGJUAL_1"), Fixed4(4375));
        QCOMPARE(header.text(0, u"SAT1"), QStringLiteral("Set"));

        // D1 removes the one named component line, which empties the list here because it was the
        // only line left.
        db.call(args(jadi, QStringLiteral("D1"), code, QStringLiteral("KBL-0101")));
        QVERIFY(
            db.query(QStringLiteral("select * from dbBarangJadidet where KodeBrgJadi=:0"), {code})
                .isEmpty());
    }

    void componentsAreChecked_data() { test::addBackendRows(); }
    void componentsAreChecked()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        // Codes of different kinds are different items: a base item may share
        // the code of the level-I item it goes into.
        db.exec(QStringLiteral(
            "insert into dbBarang(KODEBRG, NAMABRG) values ('SAMA', 'Kode kembar')"));
        // The base item SAMA and the level-I item SAMA are different items, so neither
        // duplicate-code check nor self-reference refuses this.
        QCOMPARE(refusalOf(db, args(QStringLiteral("sp_barangRakit1"), QStringLiteral("I"),
                                    QStringLiteral("SAMA"), QStringLiteral("SAMA"),
                                    QStringLiteral("Barang Dasar"))),
                 QString());
        // And a level-II item the code of a base item inside its level-I component.
        db.call(args(QStringLiteral("sp_barangRakit1"), QStringLiteral("I"),
                     QStringLiteral("R1-ISI"), QStringLiteral("SAMA"),
                     QStringLiteral("Barang Dasar")));
        // R1-ISI is built with SAMA as a base component and saved with U before a level-II item
        // can list it.
        db.call(
            args(QStringLiteral("sp_barangRakit1"), QStringLiteral("U"), QStringLiteral("R1-ISI")));
        QCOMPARE(refusalOf(db, args(QStringLiteral("sp_barangRakit2"), QStringLiteral("I"),
                                    QStringLiteral("SAMA"), QStringLiteral("R1-ISI"),
                                    QStringLiteral("Barang Rakit I"))),
                 QString());
        // The stored kind text is the one the call passed, "Barang Rakit I", not the base kind of
        // the same code.
        QCOMPARE(db.query(QStringLiteral("select TipeKodeBrg from dbBarangRakit2det where "
                                         "KodeBrgRakit2='SAMA' and KodeBrg='R1-ISI'"))
                     .text(0, u"TipeKodeBrg"),
                 QStringLiteral("Barang Rakit I"));
        // A component code that exists under no kind is refused.
        QVERIFY(!refusalOf(db, args(QStringLiteral("sp_barangRakit2"), QStringLiteral("I"),
                                    QStringLiteral("R2-X"), QStringLiteral("NOPE"),
                                    QStringLiteral("Barang Dasar")))
                     .isEmpty());
        // Each list holds only its own kinds, by the text it uses for them.
        for (const auto &[procedure, kind] : {std::pair{"sp_barangRakit1", "Barang Rakit"},
                                              std::pair{"sp_barangRakit2", "Barang Rakit"},
                                              std::pair{"sp_barangJadi", "Barang Rakit I"},
                                              std::pair{"sp_barangJadi", "Barang Rakit II"}})
            QCOMPARE(refusalOf(db, args(QString::fromLatin1(procedure), QStringLiteral("I"),
                                        QStringLiteral("R-Y"), QStringLiteral("R1-ISI"),
                                        QString::fromLatin1(kind))),
                     QStringLiteral("Jenis komponen %1 tidak dikenal").arg(QLatin1String(kind)));
        // Refused inserts leave no detail row behind.
        QVERIFY(db.query(QStringLiteral("select * from dbBarangRakit2det where KodeBrgRakit2 in "
                                        "('R-Y','R2-X')"))
                    .isEmpty());
    }

    void deleteIsRefusedWhileUsed_data() { test::addBackendRows(); }
    void deleteIsRefusedWhileUsed()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        // The seeded finished goods list R1-SKL-01 as a component, so the delete is refused and
        // the header row below stays.
        QVERIFY(!refusalOf(db, deletion(QStringLiteral("sp_barangRakit1"),
                                        QStringLiteral("R1-SKL-01")))
                     .isEmpty()); // a finished item uses it
        QCOMPARE(
            db.query(QStringLiteral("select * from dbBarangRakit1 where KodeBrgRakit1='R1-SKL-01'"))
                .size(),
            1);

        // A sale line naming BJ-PKT-02 is enough to block its delete.
        db.exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, QNT) "
                               "values ('0000001/03/RQ/2007', 1, 'BJ-PKT-02', 'Barang Jadi', 1)"));
        QVERIFY(
            !refusalOf(db, deletion(QStringLiteral("sp_barangJadi"), QStringLiteral("BJ-PKT-02")))
                 .isEmpty());

        // Opening stock rows alone do not block a delete; the accepted delete must then remove the
        // header, its component lines and those stock rows together.
        db.call(ProcedureArgs(u"sp_cekstockawalBarangJadi")
                    .set(u"kodebrgjadi", QStringLiteral("BJ-PKT-03"))
                    .set(u"bulan", 1)
                    .set(u"tahun", 2007));
        QCOMPARE(
            refusalOf(db, deletion(QStringLiteral("sp_barangJadi"), QStringLiteral("BJ-PKT-03"))),
            QString());
        QVERIFY(db.query(QStringLiteral("select * from dbBarangJadi where KodeBrgJadi='BJ-PKT-03'"))
                    .isEmpty());
        QVERIFY(
            db.query(QStringLiteral("select * from dbBarangJadidet where KodeBrgJadi='BJ-PKT-03'"))
                .isEmpty());
        QVERIFY(db.query(QStringLiteral(
                             "select * from dbStockbarangjadi where KodeBrgJadi='BJ-PKT-03'"))
                    .isEmpty());
    }

    void openingStock_data() { test::addBackendRows(); }
    void openingStock()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        // Calling twice checks that the second call finds the rows already made and adds none.
        for (int i = 0; i < 2; ++i)
            db.call(ProcedureArgs(u"sp_cekstockawalBarangRakit2;1")
                        .set(u"kodebrgRakit2", QStringLiteral("R2-PNL-01"))
                        .set(u"bulan", 3)
                        .set(u"tahun", 2007));
        const QString rows =
            QStringLiteral("select KODEGDG, BULAN, QNTAWL, HRGAWL from dbStockBarangRakit2 "
                           "where KODEBRGRAKIT2='R2-PNL-01' and TAHUN=2007 order by KODEGDG");
        QCOMPARE(db.query(rows).size(), 2); // one per warehouse, made once
        // The procedure and the item parameter differ by kind, so both are passed as text;
        // quantities and values go in as QVariant so that strings and ints can both be tried.
        const auto setQnt = [](const char *proc, const char *item, const QString &code,
                               const QVariant &qnt, const QVariant &value, const QString &gudang) {
            return ProcedureArgs(QString::fromLatin1(proc))
                .set(QString::fromLatin1(item), code)
                .set(u"Bulan", 1)
                .set(u"Tahun", 2007)
                .set(u"QntAwl", qnt)
                .set(u"HrgAWL", value)
                .set(u"KodeGdg", gudang);
        };
        // Quantity and value are sent as decimal strings and must come back exactly as Fixed4
        // parses them, and the month is set to 1.
        db.call(setQnt("Sp_SetQntBarangRakit2", "KodeBrgRakit2", QStringLiteral("R2-PNL-01"),
                       QStringLiteral("12.5"), QStringLiteral("1250000.25"),
                       QStringLiteral("G02")));
        // Only the G02 row, second in KODEGDG order, was set; the other warehouse's row keeps a
        // zero quantity.
        const RowSet rs = db.query(rows);
        QCOMPARE(rs.integer(1, u"BULAN"), 1);
        QCOMPARE(rs.fixed(1, u"QNTAWL"), *Fixed4::parse(u"12.5"));
        QCOMPARE(rs.fixed(1, u"HRGAWL"), *Fixed4::parse(u"1250000.25"));
        QVERIFY(rs.fixed(0, u"QNTAWL").isZero());
        // An unknown warehouse code XXX is refused for a base item.
        QVERIFY(!refusalOf(db, setQnt("Sp_SetQnt", "KodeBrg", QStringLiteral("KBL-0101"), 1, 1,
                                      QStringLiteral("XXX")))
                     .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestComposites)
#include "tst_composites.moc"

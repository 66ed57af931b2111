#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// The 15 arguments of sp_barangJadi and its twins.
QVariantList args(const QString &mode, const QString &code, const QString &component = {},
                  const QString &kind = {}, int beli = 0, int jual = 0)
{
    return {mode,
            code,
            QStringLiteral("Nama %1").arg(code),
            0,
            component,
            kind,
            1,
            QStringLiteral("N"),
            QDateTime(QDate(2007, 3, 1), QTime(9, 0)),
            QStringLiteral("SA"),
            beli,
            jual,
            beli,
            jual,
            QStringLiteral("Set")};
}

QString failure(Database &db, const QString &proc, const QVariantList &a)
{
    try {
        db.call(proc, a);
    } catch (const DatabaseError &e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestComposites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesAreConfirmedOrDropped_data() { test::addBackendRows(); }
    void linesAreConfirmedOrDropped()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString jadi = QStringLiteral("sp_barangJadi;1");
        const QString code = QStringLiteral("BJ-BARU");
        db.call(jadi, args(QStringLiteral("I"), code, QStringLiteral("KBL-0101"),
                           QStringLiteral("Barang Dasar"), 3500, 4375));
        db.call(jadi, args(QStringLiteral("I"), code, QStringLiteral("KBL-0101"),
                           QStringLiteral("Barang Dasar"), 9999, 9999));
        db.call(jadi, args(QStringLiteral("U"), code, {}, {}, 3500, 4375));
        db.call(jadi, args(QStringLiteral("Y"), code));
        db.call(jadi, args(QStringLiteral("I"), code, QStringLiteral("R1-SKL-01"),
                           QStringLiteral("Barang Rakit"), 100, 200));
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

        db.call(jadi, args(QStringLiteral("N"), code));
        QCOMPARE(
            db.query(QStringLiteral("select * from dbBarangJadidet where KodeBrgJadi=:0"), {code})
                .size(),
            1);
        const RowSet header =
            db.query(QStringLiteral("select * from dbBarangJadi where KodeBrgJadi=:0"), {code});
        QCOMPARE(header.text(0, u"NamaBrgJadi"), QStringLiteral("Nama BJ-BARU"));
        QCOMPARE(header.fixed(0, u"HRGJUAL_1"), Fixed4(4375));
        QCOMPARE(header.text(0, u"SAT1"), QStringLiteral("Set"));

        db.call(jadi, args(QStringLiteral("D1"), code, QStringLiteral("KBL-0101")));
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
        QCOMPARE(failure(db, QStringLiteral("sp_barangRakit1"),
                         args(QStringLiteral("I"), QStringLiteral("SAMA"), QStringLiteral("SAMA"),
                              QStringLiteral("Barang Dasar"))),
                 QString());
        // And a level-II item the code of a base item inside its level-I component.
        db.call(QStringLiteral("sp_barangRakit1"),
                args(QStringLiteral("I"), QStringLiteral("R1-ISI"), QStringLiteral("SAMA"),
                     QStringLiteral("Barang Dasar")));
        db.call(QStringLiteral("sp_barangRakit1"),
                args(QStringLiteral("U"), QStringLiteral("R1-ISI")));
        QCOMPARE(failure(db, QStringLiteral("sp_barangRakit2"),
                         args(QStringLiteral("I"), QStringLiteral("SAMA"), QStringLiteral("R1-ISI"),
                              QStringLiteral("Barang Rakit I"))),
                 QString());
        QCOMPARE(db.query(QStringLiteral("select TipeKodeBrg from dbBarangRakit2det where "
                                         "KodeBrgRakit2='SAMA' and KodeBrg='R1-ISI'"))
                     .text(0, u"TipeKodeBrg"),
                 QStringLiteral("Barang Rakit I"));
        QVERIFY(!failure(db, QStringLiteral("sp_barangRakit2"),
                         args(QStringLiteral("I"), QStringLiteral("R2-X"), QStringLiteral("NOPE"),
                              QStringLiteral("Barang Dasar")))
                     .isEmpty());
        // Each list holds only its own kinds, by the text it uses for them.
        for (const auto &[procedure, kind] : {std::pair{"sp_barangRakit1", "Barang Rakit"},
                                              std::pair{"sp_barangRakit2", "Barang Rakit"},
                                              std::pair{"sp_barangJadi", "Barang Rakit I"},
                                              std::pair{"sp_barangJadi", "Barang Rakit II"}})
            QCOMPARE(failure(db, QString::fromLatin1(procedure),
                             args(QStringLiteral("I"), QStringLiteral("R-Y"),
                                  QStringLiteral("R1-ISI"), QString::fromLatin1(kind))),
                     QStringLiteral("Jenis komponen %1 tidak dikenal").arg(QLatin1String(kind)));
        QVERIFY(db.query(QStringLiteral("select * from dbBarangRakit2det where KodeBrgRakit2 in "
                                        "('R-Y','R2-X')"))
                    .isEmpty());
    }

    // Deleting, preparing or setting what does not exist is refused.
    void refusals_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("message");
        const auto setQnt = [](const char *code, int month, int year) {
            return QVariantList{QString::fromLatin1(code), month, year, 1, 100, "G01"};
        };
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            for (const char *proc : {"sp_barangJadi", "sp_barangRakit1", "sp_barangRakit2"})
                QTest::newRow(n + " delete of a missing item " + proc)
                    << b << proc << args(QStringLiteral("D"), QStringLiteral("NONE"))
                    << "Barang NONE tidak ada";
            QTest::newRow(n + " opening rows of a missing item")
                << b << "sp_cekstockawalBarangJadi" << QVariantList{"NONE", 1, 2007}
                << "Barang NONE tidak ada";
            QTest::newRow(n + " opening rows of year 0")
                << b << "sp_cekstockawal" << QVariantList{"KBL-0101", 1, 0} << "Tahun 0 tidak sah";
            QTest::newRow(n + " opening stock of a missing item")
                << b << "Sp_SetQnt" << setQnt("NONE", 1, 2007) << "Barang NONE tidak ada";
            QTest::newRow(n + " opening stock of a level-I code as base goods")
                << b << "Sp_SetQnt" << setQnt("R1-SKL-01", 1, 2007) << "Barang R1-SKL-01 tidak ada";
            for (const int month : {0, 13, -1})
                QTest::newRow(n + " opening stock of month " + QByteArray::number(month))
                    << b << "Sp_SetQntBarangRakit1" << setQnt("R1-SKL-01", month, 2007)
                    << QStringLiteral("Bulan %1 tidak sah: harus 1 sampai 12").arg(month);
            QTest::newRow(n + " opening stock of year 0")
                << b << "Sp_SetQntBarangRakit2" << setQnt("R2-PNL-01", 1, 0) << "Tahun 0 tidak sah";
        }
    }
    void refusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, args);
        QFETCH(QString, message);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString stock = QStringLiteral(
            "select (select count(*) from dbStock)+(select count(*) from dbStockbarangjadi)+"
            "(select count(*) from dbStockbarangRakit1)+(select count(*) from "
            "dbStockBarangRakit2) as n");
        const qint64 before = db.query(stock).integer(0, u"n");
        QCOMPARE(failure(db, procedure, args), message);
        QCOMPARE(db.query(stock).integer(0, u"n"), before);
    }

    // A save is "U" and "Y" in one transaction: when the second call fails,
    // the first leaves nothing either.
    void failedSaveLeavesNothing_data() { test::addBackendRows(); }
    void failedSaveLeavesNothing()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString code = QStringLiteral("BJ-GAGAL");
        db.call(QStringLiteral("sp_barangJadi"),
                args(QStringLiteral("I"), code, QStringLiteral("KBL-0101"),
                     QStringLiteral("Barang Dasar"), 100, 200));
        QVariantList confirm = args(QStringLiteral("Y"), code);
        confirm[9] = QString(101, u'x'); // longer than IDUser takes
        QVERIFY_THROWS_EXCEPTION(DatabaseError, [&] {
            Database::Transaction tx(db);
            db.call(QStringLiteral("sp_barangJadi"),
                    args(QStringLiteral("U"), code, {}, {}, 100, 200));
            db.call(QStringLiteral("sp_barangJadi"), confirm);
            tx.commit();
        }());
        QVERIFY(db.query(QStringLiteral("select * from dbBarangJadi where KodeBrgJadi=:0"), {code})
                    .isEmpty());
        QCOMPARE(db.query(QStringLiteral("select isSave from dbBarangJadidet where KodeBrgJadi=:0"),
                          {code})
                     .text(0, u"isSave"),
                 QStringLiteral("N"));
    }

    void codesAreTrimmed_data() { test::addBackendRows(); }
    void codesAreTrimmed()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString jadi = QStringLiteral("sp_barangJadi");
        db.call(jadi, args(QStringLiteral("I"), QStringLiteral(" BJ-SP "),
                           QStringLiteral(" KBL-0101 "), QStringLiteral("Barang Dasar")));
        db.call(jadi, args(QStringLiteral("U"), QStringLiteral(" BJ-SP ")));
        QCOMPARE(db.query(QStringLiteral("select KodeBrgJadi, KodeBrg from dbBarangJadidet where "
                                         "trim(KodeBrgJadi)='BJ-SP'"))
                     .text(0, u"KodeBrg"),
                 QStringLiteral("KBL-0101"));
        db.call(QStringLiteral("sp_cekstockawalBarangJadi"), {QStringLiteral(" BJ-SP "), 1, 2007});
        QCOMPARE(db.query(QStringLiteral("select count(*) as n from dbStockbarangjadi where "
                                         "KODEBRGJADI='BJ-SP'"))
                     .integer(0, u"n"),
                 2);
        db.call(jadi,
                args(QStringLiteral("D1"), QStringLiteral("BJ-SP"), QStringLiteral(" KBL-0101 ")));
        db.call(jadi, args(QStringLiteral("D"), QStringLiteral(" BJ-SP ")));
        QVERIFY(
            db.query(QStringLiteral("select * from dbBarangJadi where trim(KodeBrgJadi)='BJ-SP'"))
                .isEmpty());
        QCOMPARE(failure(db, jadi, args(QStringLiteral("U"), QStringLiteral("BJ\nSP"))),
                 QStringLiteral("Kode tidak boleh berisi karakter kontrol"));
    }

    void deleteIsRefusedWhileUsed_data() { test::addBackendRows(); }
    void deleteIsRefusedWhileUsed()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QVariantList del1 = {QStringLiteral("D"),
                                   QStringLiteral("R1-SKL-01"),
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {}};
        QVERIFY(!failure(db, QStringLiteral("sp_barangRakit1"), del1)
                     .isEmpty()); // a finished item uses it
        QCOMPARE(
            db.query(QStringLiteral("select * from dbBarangRakit1 where KodeBrgRakit1='R1-SKL-01'"))
                .size(),
            1);

        db.exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, QNT) "
                               "values ('0000001/03/RQ/2007', 1, 'BJ-PKT-02', 'Barang Jadi', 1)"));
        QVariantList del2 = del1;
        del2[1] = QStringLiteral("BJ-PKT-02");
        QVERIFY(!failure(db, QStringLiteral("sp_barangJadi"), del2).isEmpty());

        QVariantList del3 = del1;
        del3[1] = QStringLiteral("BJ-PKT-03");
        db.call(QStringLiteral("sp_cekstockawalBarangJadi"),
                {QStringLiteral("BJ-PKT-03"), 1, 2007});
        QCOMPARE(failure(db, QStringLiteral("sp_barangJadi"), del3), QString());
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
        for (int i = 0; i < 2; ++i)
            db.call(QStringLiteral("sp_cekstockawalBarangRakit2;1"),
                    {QStringLiteral("R2-PNL-01"), 3, 2007});
        const QString rows =
            QStringLiteral("select KODEGDG, BULAN, QNTAWL, HRGAWL from dbStockBarangRakit2 "
                           "where KODEBRGRAKIT2='R2-PNL-01' and TAHUN=2007 order by KODEGDG");
        QCOMPARE(db.query(rows).size(), 2); // one per warehouse, made once
        db.call(QStringLiteral("Sp_SetQntBarangRakit2"),
                {QStringLiteral("R2-PNL-01"), 1, 2007, QStringLiteral("12.5"),
                 QStringLiteral("1250000.25"), QStringLiteral("G02")});
        const RowSet rs = db.query(rows);
        QCOMPARE(rs.integer(1, u"BULAN"), 1);
        QCOMPARE(rs.fixed(1, u"QNTAWL"), *Fixed4::parse(u"12.5"));
        QCOMPARE(rs.fixed(1, u"HRGAWL"), *Fixed4::parse(u"1250000.25"));
        QVERIFY(rs.fixed(0, u"QNTAWL").isZero());
        QVERIFY(!failure(db, QStringLiteral("Sp_SetQnt"),
                         {QStringLiteral("KBL-0101"), 1, 2007, 1, 1, QStringLiteral("XXX")})
                     .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestComposites)
#include "tst_composites.moc"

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

#include "database/database.h"
#include "recordingmessages.h"
#include "shell/password.h"
#include "shell/routines.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

class TestRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void terbilang_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << qint64(0) << "Rupiah";
        QTest::newRow("15") << qint64(15) << "Lima Belas Rupiah";
        QTest::newRow("20") << qint64(20) << "Dua  Puluh Rupiah";
        QTest::newRow("25") << qint64(25) << "Dua  Puluh Lima Rupiah";
        QTest::newRow("100") << qint64(100) << "Seratus Rupiah";
        QTest::newRow("1 000") << qint64(1000) << "Seribu Rupiah";
        QTest::newRow("1 001") << qint64(1001) << "Seribu Satu Rupiah";
        QTest::newRow("101 000") << qint64(101000) << "Seratus Satu Ribu Rupiah";
        QTest::newRow("1 000 000") << qint64(1000000) << "Satu Juta Rupiah";
        QTest::newRow("1 001 000") << qint64(1001000) << "Satu Juta Satu Ribu Rupiah";
        QTest::newRow("1 000 000 000") << qint64(1000000000) << "Satu Milyard Rupiah";
        QTest::newRow("1 000 001 000") << qint64(1000001000) << "Satu Milyard Seribu Rupiah";
        QTest::newRow("largest")
            << qint64(999999999999)
            << "Sembilan Ratus Sembilan  Puluh Sembilan Milyard Sembilan Ratus "
               "Sembilan  Puluh Sembilan Juta Sembilan Ratus Sembilan  Puluh "
               "Sembilan Ribu Sembilan Ratus Sembilan  Puluh Sembilan Rupiah";
    }
    void terbilang()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, words);
        QCOMPARE(Terbilang(amount), words);
    }

    void terbilangOutOfRange()
    {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Terbilang(qint64(-1)));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Terbilang(qint64(1000000000000)));
        QCOMPARE(Terbilang(*Fixed4::parse(u"1500.5")), QStringLiteral("Seribu Lima Ratus Rupiah"));
    }

    void textHelpers()
    {
        QCOMPARE(IsiNol(QStringLiteral("12"), 7), QStringLiteral("0000012"));
        QCOMPARE(IsiNol(QStringLiteral("12345678"), 7), QStringLiteral("12345678"));
        QString part = QStringLiteral("unchanged");
        BagianTanggal(QStringLiteral("BULAN"), part, QDate(2007, 9, 3));
        QCOMPARE(part, QStringLiteral("09"));
        BagianTanggal(QStringLiteral("TAHUN"), part, QDate(2007, 9, 3));
        QCOMPARE(part, QStringLiteral("2007"));
        BagianTanggal(QStringLiteral("bulan"), part, QDate(2007, 9, 3));
        QCOMPARE(part, QStringLiteral("2007"));
    }

    void numbering_data() { test::addBackendRows(); }
    void numbering()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        const auto first = AmbilNomor(db, 3, 2007, QStringLiteral("PBL"), QStringLiteral("*"));
        QVERIFY(first);
        QCOMPARE(first->nomor, QStringLiteral("0000001"));
        QCOMPARE(first->tipe, QStringLiteral("PBL"));
        const auto stored = [&] {
            return AmbilNomor(db, 3, 2007, QStringLiteral("PBL"), QStringLiteral("*"))->nomor;
        };
        db.exec(QStringLiteral("update dbnomor set nomor='0000003'"));
        UpdateNomor(db, QStringLiteral("3"), QStringLiteral("2007"), QStringLiteral("PBL"), 7,
                    QStringLiteral("0000005"), QStringLiteral("*"));
        QCOMPARE(stored(), QStringLiteral("0000006"));
        db.exec(QStringLiteral("update dbnomor set nomor='0000009'"));
        UpdateNomor(db, QStringLiteral("3"), QStringLiteral("2007"), QStringLiteral("PBL"), 7,
                    QStringLiteral("0000005"), QStringLiteral("*"));
        QCOMPARE(stored(), QStringLiteral("0000009"));
        UpdateNomor(db, QStringLiteral("3"), QStringLiteral("2007"), QStringLiteral("PBL"), 7,
                    QStringLiteral("00x"), QStringLiteral("*"));
        QCOMPARE(stored(), QStringLiteral("0000009"));
        // Another month has its own counter.
        QCOMPARE(AmbilNomor(db, 4, 2007, QStringLiteral("PBL"), QStringLiteral("*"))->nomor,
                 QStringLiteral("0000001"));
    }

    void reservations_data() { test::addBackendRows(); }
    void reservations()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        RecordingMessages messages;
        Session kasir1{QStringLiteral("KASIR1"), {}, {}, {}, {}};
        Session kasir2{QStringLiteral("KASIR2"), {}, {}, {}, {}};
        Env env1{t.db(), kasir1, messages};
        auto other = t.connectAgain();
        Env env2{*other, kasir2, messages};
        const QString no = QStringLiteral("0000001/03/2007");
        QCOMPARE(DaftarNomor(env1, QStringLiteral("PBL"), no), false);
        QVERIFY(messages.entries().isEmpty());
        QCOMPARE(DaftarNomor(env2, QStringLiteral("PBL"), no), true);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nomor Masih dipakai !")});
        QCOMPARE(DaftarNomor(env2, QStringLiteral("RBL"), no), false); // other kind, same number
        HapusDaftarNomor(env1, QStringLiteral("PBL"), no);
        messages.clear();
        QCOMPARE(DaftarNomor(env2, QStringLiteral("PBL"), no), false);
        QVERIFY(messages.entries().isEmpty());
        QCOMPARE(t->query(QStringLiteral("select pemakai from dbNOMORPK where tipe='PBL'"))
                     .text(0, u"pemakai"),
                 QStringLiteral("KASIR2"));
    }

    void deliveryNotes_data() { test::addBackendRows(); }
    void deliveryNotes()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        RecordingMessages messages;
        Session session{QStringLiteral("SA"),
                        QStringLiteral("03"),
                        QStringLiteral("2007"),
                        QDate(2007, 3, 1),
                        {}};
        Env env{t.db(), session, messages};
        QCOMPARE(AmbilNomorSJ(env), QStringLiteral("000103-07"));
        QCOMPARE(AmbilNomorSJ(env), QStringLiteral("000103-07"));
        UpdateNomorSJ(env, QStringLiteral("0001"));
        QCOMPARE(AmbilNomorSJ(env), QStringLiteral("000203-07"));
    }

    void periodsAndLocks_data() { test::addBackendRows(); }
    void periodsAndLocks()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        Database &db = t.db();
        QVERIFY(CekPeriode(db, QStringLiteral("SA"), QDate(2007, 3, 15)));
        QVERIFY(!CekPeriode(db, QStringLiteral("SA"), QDate(2007, 4, 1)));
        QVERIFY(!CekLockPeriode(db, QStringLiteral("/03/2007")));
        db.exec(QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('03', '2007')"));
        QVERIFY(CekLockPeriode(db, QStringLiteral("/03/2007")));
        QVERIFY(!CekLockPeriode(db, QStringLiteral("/03/2008")));
        QVERIFY(!CekLockPeriode(db, QStringLiteral("/04/2007")));

        Session session;
        session.bulanAktif = QStringLiteral("11");
        QVERIFY(!AmbilPeriode(db, session, QStringLiteral("NOBODY")));
        QCOMPARE(session.bulanAktif, QStringLiteral("11"));
        QVERIFY(AmbilPeriode(db, session, QStringLiteral("sa")));
        QCOMPARE(session.bulanAktif, QStringLiteral("03"));
        QCOMPARE(session.tahunAktif, QStringLiteral("2007"));
    }

    void lookUps_data() { test::addBackendRows(); }
    void lookUps()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Demo);
        Database &db = t.db();
        const auto found = CariData(db, QStringLiteral("dbCustomer"), QStringLiteral("kodecust"),
                                    QStringLiteral("C0002"));
        QVERIFY(found);
        QCOMPARE(HasilCari1, QStringLiteral("C0002"));
        QCOMPARE(HasilCari2, QStringLiteral("CV Cahaya Abadi"));
        QVERIFY(!CariData(db, QStringLiteral("dbGudang"), QStringLiteral("KodeGdg"),
                          QStringLiteral("ZZZ")));
        QVERIFY(HasilCari1.isEmpty() && HasilCari2.isEmpty());
        // Names outside the program's own pairs never reach the statement.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 CariData(db, QStringLiteral("dbFlPass"), QStringLiteral("UserID"),
                                          QStringLiteral("SA")));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 CariData(db, QStringLiteral("dbBarang; drop table dbBarang; --"),
                                          QStringLiteral("KODEBRG"), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 CariData(db, QStringLiteral("dbBarang"), QStringLiteral("NAMABRG"),
                                          QStringLiteral("x")));
    }

    void login_data() { test::addBackendRows(); }
    void login()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        Database &db = t.db();
        QVERIFY(CekLogin(db, QStringLiteral("SA"), TestDatabase::adminPassword()));
        QVERIFY(!CekLogin(db, QStringLiteral("SA"), QStringLiteral("salah")));
        QVERIFY(!CekLogin(db, QStringLiteral("SA"), QString()));
        QVERIFY(!CekLogin(db, QStringLiteral("NOBODY"), TestDatabase::adminPassword()));
        QVERIFY(
            password::isHash(db.query(QStringLiteral("select UID from dbFlPass where UserID='SA'"))
                                 .text(0, u"UID")));

        // A plain password from an older database works once, then is a hash.
        db.exec(QStringLiteral(
            "insert into dbFlPass(UserID, UID, Mode) values ('KASIR', 'Abc123', '')"));
        QVERIFY(!CekLogin(db, QStringLiteral("KASIR"), QStringLiteral("abc123")));
        QVERIFY(CekLogin(db, QStringLiteral("KASIR"), QStringLiteral("Abc123")));
        const QString stored =
            db.query(QStringLiteral("select UID from dbFlPass where UserID='KASIR'"))
                .text(0, u"UID");
        QVERIFY(password::isHash(stored));
        QVERIFY(CekLogin(db, QStringLiteral("KASIR"), QStringLiteral("Abc123")));
    }
};

QTEST_GUILESS_MAIN(TestRoutines)
#include "tst_routines.moc"

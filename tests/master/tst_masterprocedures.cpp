#include "database/database.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

const QDateTime kNow(QDate(2007, 3, 14), QTime(10, 30));

QVariantList barangArgs(const QString &choice, const QString &code,
                        const QString &group = QStringLiteral("ELK"),
                        const QString &subgroup = QStringLiteral("KBL"))
{
    return {choice,
            code,
            QStringLiteral("Barang Uji"),
            group,
            QStringLiteral("PCS"),
            QStringLiteral("LSN"),
            QStringLiteral("DUS"),
            1,
            12,
            144,
            QStringLiteral("1000"),
            QStringLiteral("12000"),
            QStringLiteral("144000"),
            QStringLiteral("1250"),
            QStringLiteral("15000"),
            QStringLiteral("180000"),
            0,
            0,
            5,
            kNow,
            kNow,
            QStringLiteral("SA"),
            QStringLiteral("1140"),
            QString(),
            0,
            QStringLiteral("2.6"),
            500,
            0,
            0,
            0,
            subgroup};
}

QVariantList deleteArgs(int count, const QString &code)
{
    QVariantList args{QStringLiteral("D"), code};
    while (args.size() < count)
        args.append(QVariant());
    return args;
}

// The customer procedure's 19 arguments; suppliers and controllers take the first 17.
QVariantList partnerArgs(const QString &choice, const QString &code, const QString &name, int count)
{
    QVariantList args{choice,
                      code,
                      name,
                      QStringLiteral("Jl. Uji 1"),
                      QStringLiteral("Jakarta"),
                      QStringLiteral("021-1"),
                      QStringLiteral("021-2"),
                      QString(),
                      QString(),
                      QString(),
                      QStringLiteral("01.234.567.8-901.000"),
                      QString(),
                      0,
                      QString(),
                      QString(),
                      QString(),
                      0,
                      30,
                      QStringLiteral("7500000")};
    return args.mid(0, count);
}

int count(Database &db, const QString &sql, const QVariantList &args = {})
{
    return int(db.query(sql, args).integer(0, u"n"));
}

} // namespace

class TestMasterProcedures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void barangWritesEveryColumn_data() { test::addBackendRows(); }
    void barangWritesEveryColumn()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        db.call(QStringLiteral("sp_barang"),
                barangArgs(QStringLiteral("I"), QStringLiteral("NEW-1")));
        RowSet row = db.query(QStringLiteral("select * from dbBarang where KODEBRG='NEW-1'"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row.text(0, u"KODESUBGRP"), QStringLiteral("KBL"));
        QCOMPARE(row.text(0, u"SAT_3"), QStringLiteral("DUS"));
        QCOMPARE(row.fixed(0, u"ISI3"), Fixed4(144));
        QCOMPARE(row.fixed(0, u"HRGJUAL_2"), Fixed4(15000));
        QCOMPARE(row.fixed(0, u"QNTMAX"), Fixed4(500));
        QCOMPARE(row.fixed(0, u"DISKONTOKO"), Fixed4(3)); // whole percent
        QCOMPARE(row.text(0, u"PERKIRAAN"), QStringLiteral("1140"));
        QCOMPARE(row.dateTime(0, u"TGLINPUT"), kNow);

        // An update keeps the opening values of the row.
        db.exec(QStringLiteral("update dbBarang set QNTAWL=7, RPAWL=700 where KODEBRG='NEW-1'"));
        QVariantList args = barangArgs(QStringLiteral("U"), QStringLiteral("NEW-1"));
        args[2] = QStringLiteral("Nama Baru");
        args[24] = 1;
        db.call(QStringLiteral("sp_barang"), args);
        row = db.query(QStringLiteral("select * from dbBarang where KODEBRG='NEW-1'"));
        QCOMPARE(row.text(0, u"NAMABRG"), QStringLiteral("Nama Baru"));
        QCOMPARE(row.integer(0, u"AKTIF"), 1);
        QCOMPARE(row.fixed(0, u"QNTAWL"), Fixed4(7));
        QCOMPARE(row.fixed(0, u"RPAWL"), Fixed4(700));
    }

    void refusals_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("check"); // counts the rows that must stay as they were
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            QTest::newRow(n + " goods: existing code")
                << b << "sp_barang" << barangArgs(QStringLiteral("I"), QStringLiteral("KBL-0101"))
                << "select count(*) as n from dbBarang where NAMABRG='Barang Uji'";
            QTest::newRow(n + " goods: unknown group")
                << b << "sp_barang"
                << barangArgs(QStringLiteral("I"), QStringLiteral("NEW-2"), QStringLiteral("XXX"))
                << "select count(*) as n from dbBarang where KODEBRG='NEW-2'";
            QTest::newRow(n + " goods: unknown subgroup")
                << b << "sp_barang"
                << barangArgs(QStringLiteral("U"), QStringLiteral("KBL-0101"),
                              QStringLiteral("ELK"), QStringLiteral("XXX"))
                << "select count(*) as n from dbBarang where NAMABRG='Barang Uji'";
            QTest::newRow(n + " goods: update of a missing code")
                << b << "sp_barang" << barangArgs(QStringLiteral("U"), QStringLiteral("NONE"))
                << "select count(*) as n from dbBarang where KODEBRG='NONE'";
            QTest::newRow(n + " goods: empty code")
                << b << "sp_barang" << barangArgs(QStringLiteral("I"), QStringLiteral(" "))
                << "select count(*) as n from dbBarang where NAMABRG='Barang Uji'";
            QTest::newRow(n + " group: existing code")
                << b << "Sp_Grp" << QVariantList{"I", "ELK", "Lain"}
                << "select count(*) as n from dbGroup where NAMAGRP='Lain'";
            QTest::newRow(n + " subgroup: existing code")
                << b << "Sp_SubGrp" << QVariantList{"I", "KBL", "Lain"}
                << "select count(*) as n from dbSubGroup where NAMASUBGRP='Lain'";
            QTest::newRow(n + " customer: existing code")
                << b << "Sp_Customer"
                << partnerArgs(QStringLiteral("I"), QStringLiteral("C0001"), QStringLiteral("Lain"),
                               19)
                << "select count(*) as n from dbCustomer where NamaCust='Lain'";
            QTest::newRow(n + " supplier: existing code")
                << b << "Sp_Supplier"
                << partnerArgs(QStringLiteral("I"), QStringLiteral("S0001"), QStringLiteral("Lain"),
                               17)
                << "select count(*) as n from dbSupplier where NamaSupp='Lain'";
            QTest::newRow(n + " controller: unknown choice")
                << b << "Sp_Controller"
                << partnerArgs(QStringLiteral("X"), QStringLiteral("K009"), QStringLiteral("Lain"),
                               17)
                << "select count(*) as n from dbController where NamaController='Lain'";
        }
    }
    void refusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, args);
        QFETCH(QString, check);
        TestDatabase t(backend);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->call(procedure, args));
        QCOMPARE(count(t.db(), check), 0);
    }

    // Every master refuses to delete a record that something refers to,
    // and deletes it once nothing does.
    void deleteInUse_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("arity");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("use");     // makes the record used
        QTest::addColumn<QString>("release"); // makes it unused again
        QTest::addColumn<QString>("check");   // counts the record
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            QTest::newRow(n + " goods on a sales line")
                << b << "sp_barang" << 31 << "LOG-0101"
                << "insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG) "
                   "values ('J1', 1, 'LOG-0101', 'Barang Dasar')"
                << "delete from dbJualdet"
                << "select count(*) as n from dbBarang where KODEBRG='LOG-0101'";
            QTest::newRow(n + " goods on a purchase line without a kind")
                << b << "sp_barang" << 31 << "LOG-0101"
                << "insert into dbBelidet(NOBUKTI, URUT, KODEBRG) values ('B1', 1, 'LOG-0101')"
                << "delete from dbBelidet"
                << "select count(*) as n from dbBarang where KODEBRG='LOG-0101'";
            QTest::newRow(n + " goods in a bill of materials")
                << b << "sp_barang" << 31 << "LOG-0101"
                << "insert into dbBarangRakit1det(KodeBrgRakit1, KodeBrg, TipeKodeBrg) "
                   "values ('R1-SKL-01', 'LOG-0101', 'Barang Dasar')"
                << "delete from dbBarangRakit1det where KodeBrg='LOG-0101'"
                << "select count(*) as n from dbBarang where KODEBRG='LOG-0101'";
            QTest::newRow(n + " goods with a stock movement")
                << b << "sp_barang" << 31 << "LOG-0101"
                << "update dbStock set QNTBHN=1 where KODEBRG='LOG-0101' and KODEGDG='G02'"
                << "update dbStock set QNTBHN=0"
                << "select count(*) as n from dbBarang where KODEBRG='LOG-0101'";
            QTest::newRow(n + " group used by goods")
                << b << "Sp_Grp" << 3 << "BHN"
                << "update dbBarang set KODEGRP='BHN' where KODEBRG='KBL-0101'"
                << "update dbBarang set KODEGRP='ELK' where KODEGRP='BHN'"
                << "select count(*) as n from dbGroup where KODEGRP='BHN'";
            QTest::newRow(n + " subgroup used by goods")
                << b << "Sp_SubGrp" << 3 << "LOG"
                << "update dbBarang set KODESUBGRP='LOG' where KODEBRG='KBL-0101'"
                << "update dbBarang set KODESUBGRP='KBL' where KODESUBGRP='LOG'"
                << "select count(*) as n from dbSubGroup where KODESUBGRP='LOG'";
            QTest::newRow(n + " customer on a sales order")
                << b << "Sp_Customer" << 19 << "C0002"
                << "insert into dbSO(NOBUKTI, KODECUST) values ('SO1', 'C0002')"
                << "delete from dbSO"
                << "select count(*) as n from dbCustomer where KodeCust='C0002'";
            QTest::newRow(n + " customer with a payment")
                << b << "Sp_Customer" << 19 << "C0002"
                << "insert into dbjatuhtempodet(kodecust, pembayaranK) values ('C0002', 5)"
                << "delete from dbjatuhtempodet"
                << "select count(*) as n from dbCustomer where KodeCust='C0002'";
            QTest::newRow(n + " supplier on a purchase return")
                << b << "Sp_Supplier" << 17 << "S0002"
                << "insert into dbRBeli(NOBUKTI, KODESUPP) values ('RB1', 'S0002')"
                << "delete from dbRBeli"
                << "select count(*) as n from dbSupplier where KodeSupp='S0002'";
            QTest::newRow(n + " controller on a sales order")
                << b << "Sp_Controller" << 17 << "K002"
                << "insert into dbSO(NOBUKTI, KODECUST, KodeController) "
                   "values ('SO1', 'C0001', 'K002')"
                << "delete from dbSO"
                << "select count(*) as n from dbController where KodeController='K002'";
        }
    }
    void deleteInUse()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, procedure);
        QFETCH(int, arity);
        QFETCH(QString, code);
        QFETCH(QString, use);
        QFETCH(QString, release);
        QFETCH(QString, check);
        TestDatabase t(backend);
        Database &db = t.db();
        // Opening stock that was set counts as use; empty opening rows do not.
        db.exec(QStringLiteral("update dbStock set QNTAWL=0, HRGAWL=0 where KODEBRG=:0"), {code});
        db.exec(use);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.call(procedure, deleteArgs(arity, code)));
        QCOMPARE(count(db, check), 1);
        db.exec(release);
        db.call(procedure, deleteArgs(arity, code));
        QCOMPARE(count(db, check), 0);
        QCOMPARE(
            count(db, QStringLiteral("select count(*) as n from dbStock where KODEBRG=:0"), {code}),
            0);
    }

    void goodsWithOpeningStockStay_data() { test::addBackendRows(); }
    void goodsWithOpeningStockStay()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            t->call(QStringLiteral("sp_barang"), deleteArgs(31, QStringLiteral("KBL-0101"))));
        QCOMPARE(count(t.db(),
                       QStringLiteral("select count(*) as n from dbBarang where KODEBRG=:0"),
                       {QStringLiteral("KBL-0101")}),
                 1);
    }

    void partnersStoreTheirValues_data() { test::addBackendRows(); }
    void partnersStoreTheirValues()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        db.call(QStringLiteral("Sp_Customer"),
                partnerArgs(QStringLiteral("I"), QStringLiteral("C0100"),
                            QStringLiteral("Toko Baru"), 19));
        RowSet row = db.query(QStringLiteral("select * from dbCustomer where KodeCust='C0100'"));
        QCOMPARE(row.text(0, u"NamaCust"), QStringLiteral("Toko Baru"));
        QCOMPARE(row.text(0, u"NPWP"), QStringLiteral("01.234.567.8-901.000"));
        QCOMPARE(row.integer(0, u"JatuhTempo"), 30);
        QCOMPARE(row.fixed(0, u"Plafond"), Fixed4(7500000));

        QVariantList update = partnerArgs(QStringLiteral("U"), QStringLiteral("C0100"),
                                          QStringLiteral("Toko Ganti"), 19);
        update[17] = 45;
        db.call(QStringLiteral("Sp_Customer"), update);
        row = db.query(QStringLiteral("select * from dbCustomer where KodeCust='C0100'"));
        QCOMPARE(row.text(0, u"NamaCust"), QStringLiteral("Toko Ganti"));
        QCOMPARE(row.integer(0, u"JatuhTempo"), 45);

        QVariantList supplier = partnerArgs(QStringLiteral("I"), QStringLiteral("S0100"),
                                            QStringLiteral("Pemasok Baru"), 17);
        supplier[10] = QString();
        db.call(QStringLiteral("Sp_Supplier"), supplier);
        row = db.query(QStringLiteral("select * from dbSupplier where KodeSupp='S0100'"));
        QCOMPARE(row.text(0, u"Kota"), QStringLiteral("Jakarta"));
        QCOMPARE(row.fixed(0, u"Toleransi"), Fixed4());

        db.call(
            QStringLiteral("Sp_Controller"),
            partnerArgs(QStringLiteral("I"), QStringLiteral("K100"), QStringLiteral("Rina"), 17));
        QCOMPARE(count(db, QStringLiteral("select count(*) as n from dbController where "
                                          "KodeController='K100' and Alamat='Jl. Uji 1'")),
                 1);
    }

    void groupsRoundTrip_data() { test::addBackendRows(); }
    void groupsRoundTrip()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        db.call(QStringLiteral("Sp_Grp"), {"I", "NEW", "Baru"});
        db.call(QStringLiteral("Sp_Grp"), {"U", "NEW", "Diganti"});
        QCOMPARE(db.query(QStringLiteral("select NAMAGRP from dbGroup where KODEGRP='new'"))
                     .text(0, u"NAMAGRP"),
                 QStringLiteral("Diganti"));
        db.call(QStringLiteral("Sp_Grp"), {"D", "NEW", QVariant()});
        QCOMPARE(count(db, QStringLiteral("select count(*) as n from dbGroup where KODEGRP='NEW'")),
                 0);
    }
};

QTEST_GUILESS_MAIN(TestMasterProcedures)
#include "tst_masterprocedures.moc"

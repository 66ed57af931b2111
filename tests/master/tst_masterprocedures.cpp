/*
 * Exercises the master-data stored procedures for goods, composite goods, groups, subgroups,
 * customers, suppliers, controllers, barcodes and opening stock, running every case once per
 * backend that TestDatabase lists. The helpers in the anonymous namespace build the positional
 * argument lists each procedure takes, and the test slots change single slots by index to produce
 * one variant at a time. Each slot builds a TestDatabase for its row's backend, calls procedures
 * through Database::call and checks tables with count queries whose result column is named n. The
 * concurrency slots hand two Writer callbacks to race() and compare the returned string with the
 * refusal the losing call should see, an empty string when no call is refused.
 */
#include "database/database.h"
#include "database/procedures.h"
#include "race.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::race;
using stok::test::TestDatabase;
using stok::test::Writer;

namespace {

// One fixed timestamp serves as every date argument, so a stored date can be compared for equality
// with it, as the TGLINPUT check does.
const QDateTime kNow(QDate(2007, 3, 14), QTime(10, 30));

// Builds the 31 positional arguments of sp_barang, the same count deleteArgs and the
// uncommitted-use table pass for that procedure. The slots used by the tests are 0 for the choice,
// 1 for the code, 2 for the name, 3 for the group, 4 to 6 for the three unit names, 7 to 9 for
// what each unit holds, 24 for the AKTIF flag and 30 for the subgroup.
QVariantList barangArgs(const QString &choice, const QString &code,
                        const QString &group = QStringLiteral("ELK"),
                        const QString &subgroup = QStringLiteral("KBL"))
{
    // The unit contents 1, 12 and 144 match the ISI3 value of 144 that barangWritesEveryColumn
    // reads back, and "Barang Uji" is the name the refusal checks count to prove that no row
    // received these arguments.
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

// Gives a delete call of any arity: the choice "D" and the code first, then null QVariants up to
// count. For example, deleteArgs(3, "BHN") yields {"D", "BHN", null}; a count of 2 or less still
// yields the two leading values.
QVariantList deleteArgs(int count, const QString &code)
{
    QVariantList args{QStringLiteral("D"), code};
    // Pads the list so the procedure receives its full arity with every slot after the code left
    // null.
    while (args.size() < count)
        args.append(QVariant());
    return args;
}

// The customer procedure's 19 arguments; suppliers and controllers take the first 17.
QVariantList partnerArgs(const QString &choice, const QString &code, const QString &name, int count)
{
    // Slot 3 is the address the controller check reads, slot 4 the city, slot 10 the tax number
    // compared as NPWP, slot 17 the payment term read back as JatuhTempo and slot 18 the credit
    // limit read back as Plafond; slots 7 to 16 are the ones partnerColumnsPassedAsNullAreKept
    // sets to null.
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
    // Truncates to the first count values, so a count of 17 drops the term and the limit; a count
    // above 19 still returns only the 19 values, because mid does not pad.
    return args.mid(0, count);
}

// Reads row 0 of the column aliased n and narrows it to int, so every check query in this file
// must name its count "n".
int count(Database &db, const QString &sql, const QVariantList &args = {})
{
    return int(db.query(sql, args).integer(0, u"n"));
}

// Turns a refusal into its message and a success into an empty string, which lets data rows state
// "" for calls that must go through; exceptions other than DatabaseError propagate and fail the
// test.
QString failure(Database &db, const QString &procedure, const QVariantList &args)
{
    try {
        db.call(procedure, args);
    } catch (const DatabaseError &e) {
        return e.message();
    }
    return {};
}

// Takes the list by value and replaces slot 1, the code slot in every builder here, so one base
// list can be reused with several codes; the list must have at least two values.
QVariantList withCode(QVariantList args, const QString &code)
{
    args[1] = code;
    return args;
}

// The 15 arguments of sp_barangJadi and its twins.
QVariantList compositeArgs(const QString &mode, const QString &code, const QString &component = {},
                           const QString &kind = {}, int buy = 0, int sell = 0)
{
    // Slot 0 is the mode, 1 the code, 2 a name derived from the code, 4 and 5 the component and
    // its kind, 9 the user id that failedSaveLeavesNothing overlong-fills, 10 to 13 buy and sell
    // prices, and the last slot the unit under which barcodes of the item are kept.
    return {mode,
            code,
            QStringLiteral("Nama %1").arg(code),
            0,
            component,
            kind,
            1,
            QStringLiteral("N"),
            kNow,
            QStringLiteral("SA"),
            buy,
            sell,
            buy,
            sell,
            QStringLiteral("Set")};
}

// The four arguments of sp_SimpanBarcode.
QVariantList barcodeArgs(const char *kind, const char *item, const char *unit, const char *code)
{
    // The arguments arrive as Latin-1 C strings so data rows can write them as plain literals; the
    // order is kind, item, unit and barcode.
    return {QString::fromLatin1(kind), QString::fromLatin1(item), QString::fromLatin1(unit),
            QString::fromLatin1(code)};
}

// The item's barcodes as "unit=code", in the order of the units' names.
QStringList barcodesOf(Database &db, const QString &item)
{
    // Ordering by unit name makes the list order fixed, so expected lists such as LSN before PCS
    // compare equal regardless of insertion order.
    const RowSet rs = db.query(QStringLiteral("select Satuan, Barcode from dbBarcode "
                                              "where KodeBrg=:0 order by Satuan"),
                               {item});
    QStringList out;
    // Each row becomes "unit=code", for example PCS=8991234010106, so one QStringList comparison
    // checks both the unit spelling and the barcode.
    for (qsizetype r = 0; r < rs.size(); ++r)
        out.append(rs.text(r, u"Satuan") + u'=' + rs.text(r, u"Barcode"));
    return out;
}

// A call that names the record FREE, left uncommitted while FREE is deleted.
struct UncommittedUse
{
    // Label appended to the backend name to form the data row's name.
    const char *name;
    QString record; // makes FREE
    // Run by race as the first writer; the row it writes refers to FREE and is still uncommitted
    // when the delete runs.
    Writer use;
    const char *procedure; // deletes FREE
    // Number of arguments deleteArgs pads the delete call to, matching the procedure that deletes
    // FREE.
    int arity;
    const char *what; // the refusal names a "Barang" or a "Kode"
    QString kept;     // counts FREE
    QString used;     // counts the row the call wrote
};

// The first line of a document on 14 March 2007.
ProcedureArgs firstLine(const char *procedure, const QString &item, const QString &partner)
{
    // Only sp_Blr takes the item under KodeBrg; every other procedure passed here gets it as
    // KodeBrgJadi.
    const bool purchase = qstrcmp(procedure, "sp_Blr") == 0;
    // Named arguments rather than positions; set returns the object, so the chain below works and
    // callers can add further names to the returned value, as the sales order cases do with
    // KodeController.
    ProcedureArgs a(QString::fromLatin1(procedure));
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", QStringLiteral("RACE-1"))
        .set(u"Urut", 1)
        .set(purchase ? u"KodeBrg" : u"KodeBrgJadi", item)
        .set(u"Qnt", 2)
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Harga", 1000)
        .set(u"Tanggal", kNow)
        .set(u"kodeCust", partner)
        .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
    return a;
}

// Rebuilt on each call, so the data slot and the test slot see the same list and pick a case by
// its index; the order of the entries must therefore stay the same across both calls.
QList<UncommittedUse> uncommittedUses()
{
    // A minimal goods row named FREE, shared by the three goods cases, with just the columns
    // needed to name a group, subgroup and a first unit.
    const QString goods =
        QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, KODEGRP, KODESUBGRP, SAT_1, ISI1) "
                       "values ('FREE', 'Bebas', 'ELK', 'KBL', 'PCS', 1)");
    // Counts FREE among the goods; the three goods cases expect it to be 1 after the refused
    // delete.
    const QString freeGoods =
        QStringLiteral("select count(*) as n from dbBarang where KODEBRG='FREE'");
    // Counts the sales order RACE-1 that the customer and controller cases write.
    const QString order = QStringLiteral("select count(*) as n from dbSO where NOBUKTI='RACE-1'");
    // Counts the purchase RACE-1 that the supplier and goods-on-purchase cases write.
    const QString purchase =
        QStringLiteral("select count(*) as n from dbBeli where NOBUKTI='RACE-1'");
    return {
        {"customer of a sales order",
         QStringLiteral("insert into dbCustomer(KodeCust) values ('FREE')"),
         [](Database &db) {
             // A sales order line with FREE as the customer and K001 as the controller, so only
             // the customer is the record under test.
             db.call(firstLine("sp_SO", QStringLiteral("KBL-0101"), QStringLiteral("FREE"))
                         .set(u"KodeController", QStringLiteral("K001")));
         },
         "Sp_Customer", 19, "Kode",
         QStringLiteral("select count(*) as n from dbCustomer where KodeCust='FREE'"), order},
        {"supplier of a purchase",
         QStringLiteral("insert into dbSupplier(KodeSupp) values ('FREE')"),
         [](Database &db) {
             // A purchase line of KBL-0101 from FREE, which makes FREE the supplier in use.
             db.call(firstLine("sp_Blr", QStringLiteral("KBL-0101"), QStringLiteral("FREE")));
         },
         "Sp_Supplier", 17, "Kode",
         QStringLiteral("select count(*) as n from dbSupplier where KodeSupp='FREE'"), purchase},
        {"controller of a sales order",
         QStringLiteral("insert into dbController(KodeController) values ('FREE')"),
         [](Database &db) {
             // Customer C0001 with FREE as controller, so here the controller is the record under
             // test.
             db.call(firstLine("sp_SO", QStringLiteral("KBL-0101"), QStringLiteral("C0001"))
                         .set(u"KodeController", QStringLiteral("FREE")));
         },
         "Sp_Controller", 17, "Kode",
         QStringLiteral("select count(*) as n from dbController where KodeController='FREE'"),
         order},
        {"group of new goods", QStringLiteral("insert into dbGroup(KODEGRP) values ('FREE')"),
         [](Database &db) {
             // Inserting new goods NEW-1 in group FREE; the third argument of barangArgs is the
             // group.
             db.call(
                 QStringLiteral("sp_barang"),
                 barangArgs(QStringLiteral("I"), QStringLiteral("NEW-1"), QStringLiteral("FREE")));
         },
         "Sp_Grp", 3, "Kode",
         QStringLiteral("select count(*) as n from dbGroup where KODEGRP='FREE'"),
         QStringLiteral("select count(*) as n from dbBarang where KODEBRG='NEW-1'")},
        {"subgroup of new goods",
         QStringLiteral("insert into dbSubGroup(KODESUBGRP) values ('FREE')"),
         [](Database &db) {
             // New goods NEW-1 in group ELK but subgroup FREE, the fourth argument.
             db.call(QStringLiteral("sp_barang"),
                     barangArgs(QStringLiteral("I"), QStringLiteral("NEW-1"), QStringLiteral("ELK"),
                                QStringLiteral("FREE")));
         },
         "Sp_SubGrp", 3, "Kode",
         QStringLiteral("select count(*) as n from dbSubGroup where KODESUBGRP='FREE'"),
         QStringLiteral("select count(*) as n from dbBarang where KODEBRG='NEW-1'")},
        {"goods of a purchase", goods,
         [](Database &db) {
             // A purchase line of the goods FREE from supplier S0001.
             db.call(firstLine("sp_Blr", QStringLiteral("FREE"), QStringLiteral("S0001")));
         },
         "sp_barang", 31, "Barang", freeGoods, purchase},
        {"goods on a packing list", goods,
         [](Database &db) {
             // The packing line names sales document RACE-1, so the writer inserts that sales
             // header first, within the same writer callback.
             db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST) "
                                    "values ('RACE-1', :0, 'C0001')"),
                     {kNow});
             // URUT is 0 here, and the row is later counted only by NOBUKTI.
             ProcedureArgs a(u"sp_jualpackinglist");
             a.set(u"Choice", QStringLiteral("I"))
                 .set(u"NOBUKTI", QStringLiteral("RACE-1"))
                 .set(u"URUT", 0)
                 .set(u"KODEBRGJADI", QStringLiteral("FREE"))
                 .set(u"PACK", QStringLiteral("Dus"))
                 .set(u"QNT", 1)
                 .set(u"ISI", 1)
                 .set(u"TOTAL", 1)
                 .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
             db.call(a);
         },
         "sp_barang", 31, "Barang", freeGoods,
         QStringLiteral("select count(*) as n from dbjualpackinglist where NOBUKTI='RACE-1'")},
        {"goods given an opening stock", goods,
         [](Database &db) {
             // Positional arguments of Sp_SetQnt as the other tests use them: code, month, year,
             // quantity, price and warehouse; the check below expects QNTAWL=5 for FREE.
             db.call(QStringLiteral("Sp_SetQnt"),
                     {QStringLiteral("FREE"), 1, 2007, 5, 500, QStringLiteral("G01")});
         },
         "sp_barang", 31, "Barang", freeGoods,
         QStringLiteral("select count(*) as n from dbStock where KODEBRG='FREE' and QNTAWL=5")},
    };
}

} // namespace

// Qt Test fixture; every slot with a matching _data slot runs once per data row, and each row
// carries the backend to test.
class TestMasterProcedures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Adds one row per backend with the single backend column the slot fetches.
    void barangWritesEveryColumn_data() { test::addBackendRows(); }
    // Inserts new goods through sp_barang, reads back a sample of columns from each argument
    // group, then shows that an update rewrites edited columns while leaving the opening quantity
    // and value alone.
    void barangWritesEveryColumn()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        // NEW-1 is absent from the seeded data, so choice "I" must add exactly one row.
        db.call(QStringLiteral("sp_barang"),
                barangArgs(QStringLiteral("I"), QStringLiteral("NEW-1")));
        // Selects all columns so the checks below can reach each one by name.
        RowSet row = db.query(QStringLiteral("select * from dbBarang where KODEBRG='NEW-1'"));
        QCOMPARE(row.size(), 1);
        // The subgroup comes from the last argument, slot 30.
        QCOMPARE(row.text(0, u"KODESUBGRP"), QStringLiteral("KBL"));
        QCOMPARE(row.text(0, u"SAT_3"), QStringLiteral("DUS"));
        // ISI3 holds what the third unit holds, from slot 9.
        QCOMPARE(row.fixed(0, u"ISI3"), Fixed4(144));
        QCOMPARE(row.fixed(0, u"HRGJUAL_2"), Fixed4(15000));
        QCOMPARE(row.fixed(0, u"QNTMAX"), Fixed4(500));
        QCOMPARE(row.fixed(0, u"DISKONTOKO"), Fixed4(3)); // whole percent
        QCOMPARE(row.text(0, u"PERKIRAAN"), QStringLiteral("1140"));
        QCOMPARE(row.dateTime(0, u"TGLINPUT"), kNow);

        // An update keeps the opening values of the row.
        db.exec(QStringLiteral("update dbBarang set QNTAWL=7, RPAWL=700 where KODEBRG='NEW-1'"));
        // Same argument list as the insert, switched to "U", so only the two slots changed below
        // differ.
        QVariantList args = barangArgs(QStringLiteral("U"), QStringLiteral("NEW-1"));
        // Slot 2 is the name.
        args[2] = QStringLiteral("Nama Baru");
        // Slot 24 is read back below as the AKTIF column.
        args[24] = 1;
        db.call(QStringLiteral("sp_barang"), args);
        row = db.query(QStringLiteral("select * from dbBarang where KODEBRG='NEW-1'"));
        QCOMPARE(row.text(0, u"NAMABRG"), QStringLiteral("Nama Baru"));
        QCOMPARE(row.integer(0, u"AKTIF"), 1);
        // QNTAWL and RPAWL were set directly in the table and are not in the argument list, so
        // these values can only come from the row itself surviving the update.
        QCOMPARE(row.fixed(0, u"QNTAWL"), Fixed4(7));
        QCOMPARE(row.fixed(0, u"RPAWL"), Fixed4(700));
    }

    // Each row is a call that must throw DatabaseError plus a query that must count zero
    // afterwards, proving the refused call wrote nothing.
    void refusals_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("check"); // counts the rows that must stay as they were
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // KBL-0101 is already in the seed data; counting rows named "Barang Uji" catches an
            // insert that went through as well as one that overwrote the existing row.
            QTest::newRow(n + " goods: existing code")
                << b << "sp_barang" << barangArgs(QStringLiteral("I"), QStringLiteral("KBL-0101"))
                << "select count(*) as n from dbBarang where NAMABRG='Barang Uji'";
            // Group XXX is unknown, so the insert of NEW-2 must be refused.
            QTest::newRow(n + " goods: unknown group")
                << b << "sp_barang"
                << barangArgs(QStringLiteral("I"), QStringLiteral("NEW-2"), QStringLiteral("XXX"))
                << "select count(*) as n from dbBarang where KODEBRG='NEW-2'";
            // An update of existing goods to subgroup XXX; the name check shows the update did not
            // go through.
            QTest::newRow(n + " goods: unknown subgroup")
                << b << "sp_barang"
                << barangArgs(QStringLiteral("U"), QStringLiteral("KBL-0101"),
                              QStringLiteral("ELK"), QStringLiteral("XXX"))
                << "select count(*) as n from dbBarang where NAMABRG='Barang Uji'";
            // Choice "U" for a code with no row must not turn into an insert.
            QTest::newRow(n + " goods: update of a missing code")
                << b << "sp_barang" << barangArgs(QStringLiteral("U"), QStringLiteral("NONE"))
                << "select count(*) as n from dbBarang where KODEBRG='NONE'";
            // A code of one space is blank once trimmed, which codesAreTrimmed shows is how codes
            // are stored.
            QTest::newRow(n + " goods: empty code")
                << b << "sp_barang" << barangArgs(QStringLiteral("I"), QStringLiteral(" "))
                << "select count(*) as n from dbBarang where NAMABRG='Barang Uji'";
            QVariantList units = barangArgs(QStringLiteral("I"), QStringLiteral("NEW-3"));
            // Slot 7 is what unit 1 holds; zero is refused.
            units[7] = 0;
            QTest::newRow(n + " goods: unit 1 holds nothing")
                << b << "sp_barang" << units
                << "select count(*) as n from dbBarang where KODEBRG='NEW-3'";
            units = barangArgs(QStringLiteral("I"), QStringLiteral("NEW-3"));
            // Slot 8 is what unit 2 holds; a negative count is refused.
            units[8] = -12;
            QTest::newRow(n + " goods: negative unit 2")
                << b << "sp_barang" << units
                << "select count(*) as n from dbBarang where KODEBRG='NEW-3'";
            units = barangArgs(QStringLiteral("U"), QStringLiteral("KBL-0101"));
            // Slot 9 set to zero while unit 3 still has the name DUS; barcodesFollowTheUnits shows
            // the same zero accepted once the unit's name is empty.
            units[9] = 0;
            QTest::newRow(n + " goods: unit 3 in use holds nothing")
                << b << "sp_barang" << units
                << "select count(*) as n from dbBarang where NAMABRG='Barang Uji'";
            // ELK is a seeded group; the check counts the name "Lain" that only this call would
            // write.
            QTest::newRow(n + " group: existing code")
                << b << "Sp_Grp" << QVariantList{"I", "ELK", "Lain"}
                << "select count(*) as n from dbGroup where NAMAGRP='Lain'";
            QTest::newRow(n + " subgroup: existing code")
                << b << "Sp_SubGrp" << QVariantList{"I", "KBL", "Lain"}
                << "select count(*) as n from dbSubGroup where NAMASUBGRP='Lain'";
            // C0001 is a seeded customer; 19 is the customer procedure's arity.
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
            // "X" is none of the choices used elsewhere here.
            QTest::newRow(n + " controller: unknown choice")
                << b << "Sp_Controller"
                << partnerArgs(QStringLiteral("X"), QStringLiteral("K009"), QStringLiteral("Lain"),
                               17)
                << "select count(*) as n from dbController where NamaController='Lain'";
        }
    }
    // Each row must throw and its check query must count zero afterwards.
    void refusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, args);
        QFETCH(QString, check);
        TestDatabase t(backend);
        // The throw is required; a call that returned normally fails the row even if it changed
        // nothing.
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
        // Statement that makes the record referred to by another table.
        QTest::addColumn<QString>("use");     // makes the record used
        // Statement that removes that reference again, so the second delete can succeed.
        QTest::addColumn<QString>("release"); // makes it unused again
        QTest::addColumn<QString>("check");   // counts the record
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // A sales line naming LOG-0101 as base goods.
            QTest::newRow(n + " goods on a sales line")
                << b << "sp_barang" << 31 << "LOG-0101"
                << "insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG) "
                   "values ('J1', 1, 'LOG-0101', 'Barang Dasar')"
                << "delete from dbJualdet"
                << "select count(*) as n from dbBarang where KODEBRG='LOG-0101'";
            // A purchase line with no JENISBRG given still counts as use of base goods.
            QTest::newRow(n + " goods on a purchase line without a kind")
                << b << "sp_barang" << 31 << "LOG-0101"
                << "insert into dbBelidet(NOBUKTI, URUT, KODEBRG) values ('B1', 1, 'LOG-0101')"
                << "delete from dbBelidet"
                << "select count(*) as n from dbBarang where KODEBRG='LOG-0101'";
            // LOG-0101 as a component of the level-I item R1-SKL-01.
            QTest::newRow(n + " goods in a bill of materials")
                << b << "sp_barang" << 31 << "LOG-0101"
                << "insert into dbBarangRakit1det(KodeBrgRakit1, KodeBrg, TipeKodeBrg) "
                   "values ('R1-SKL-01', 'LOG-0101', 'Barang Dasar')"
                << "delete from dbBarangRakit1det where KodeBrg='LOG-0101'"
                << "select count(*) as n from dbBarang where KODEBRG='LOG-0101'";
            // A nonzero QNTBHN on an existing stock row counts as a movement; release zeroes the
            // column on every row.
            QTest::newRow(n + " goods with a stock movement")
                << b << "sp_barang" << 31 << "LOG-0101"
                << "update dbStock set QNTBHN=1 where KODEBRG='LOG-0101' and KODEGDG='G02'"
                << "update dbStock set QNTBHN=0"
                << "select count(*) as n from dbBarang where KODEBRG='LOG-0101'";
            // Moves KBL-0101 into group BHN; release moves every BHN item back to ELK.
            QTest::newRow(n + " group used by goods")
                << b << "Sp_Grp" << 3 << "BHN"
                << "update dbBarang set KODEGRP='BHN' where KODEBRG='KBL-0101'"
                << "update dbBarang set KODEGRP='ELK' where KODEGRP='BHN'"
                << "select count(*) as n from dbGroup where KODEGRP='BHN'";
            // Same pattern for subgroups, moving KBL-0101 into LOG and back to KBL.
            QTest::newRow(n + " subgroup used by goods")
                << b << "Sp_SubGrp" << 3 << "LOG"
                << "update dbBarang set KODESUBGRP='LOG' where KODEBRG='KBL-0101'"
                << "update dbBarang set KODESUBGRP='KBL' where KODESUBGRP='LOG'"
                << "select count(*) as n from dbSubGroup where KODESUBGRP='LOG'";
            // Customer C0002 on a sales order header; release empties dbSO.
            QTest::newRow(n + " customer on a sales order")
                << b << "Sp_Customer" << 19 << "C0002"
                << "insert into dbSO(NOBUKTI, KODECUST) values ('SO1', 'C0002')"
                << "delete from dbSO"
                << "select count(*) as n from dbCustomer where KodeCust='C0002'";
            // A payment row for C0002 is enough to keep the customer.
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
            // Controller K002 on a sales order whose customer is C0001.
            QTest::newRow(n + " controller on a sales order")
                << b << "Sp_Controller" << 17 << "K002"
                << "insert into dbSO(NOBUKTI, KODECUST, KodeController) "
                   "values ('SO1', 'C0001', 'K002')"
                << "delete from dbSO"
                << "select count(*) as n from dbController where KodeController='K002'";
        }
    }
    // Refuses the delete while the use exists, keeps the record, then deletes it once the use is
    // released, and finally expects no dbStock rows left for the code.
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
        // Run after the zeroing above, so the use is the only thing that could refer to the
        // record.
        db.exec(use);
        // deleteArgs pads to the procedure's arity, for example 31 for sp_barang and 3 for the
        // group procedures.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.call(procedure, deleteArgs(arity, code)));
        // The refusal must leave the record in place.
        QCOMPARE(count(db, check), 1);
        db.exec(release);
        // With the use released this call must succeed; a throw here fails the row.
        db.call(procedure, deleteArgs(arity, code));
        QCOMPARE(count(db, check), 0);
        // The delete takes the code's stock rows with it; for group, partner and subgroup codes no
        // dbStock row names them, so this count is zero as well.
        QCOMPARE(
            count(db, QStringLiteral("select count(*) as n from dbStock where KODEBRG=:0"), {code}),
            0);
    }

    void goodsWithOpeningStockStay_data() { test::addBackendRows(); }
    // Unlike deleteInUse, nothing here zeroes KBL-0101's stock rows, and with them as seeded the
    // delete must be refused and the goods row kept.
    void goodsWithOpeningStockStay()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            t->call(QStringLiteral("sp_barang"), deleteArgs(31, QStringLiteral("KBL-0101"))));
        // Exactly one KBL-0101 row afterwards shows the delete removed nothing.
        QCOMPARE(count(t.db(),
                       QStringLiteral("select count(*) as n from dbBarang where KODEBRG=:0"),
                       {QStringLiteral("KBL-0101")}),
                 1);
    }

    void partnersStoreTheirValues_data() { test::addBackendRows(); }
    // Writes a customer with every argument, updates it, then inserts a supplier and a controller
    // with 17 arguments and reads back columns drawn from different slots.
    void partnersStoreTheirValues()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        // C0100 is new, and all 19 arguments are passed, including the term and the credit limit.
        db.call(QStringLiteral("Sp_Customer"),
                partnerArgs(QStringLiteral("I"), QStringLiteral("C0100"),
                            QStringLiteral("Toko Baru"), 19));
        RowSet row = db.query(QStringLiteral("select * from dbCustomer where KodeCust='C0100'"));
        QCOMPARE(row.text(0, u"NamaCust"), QStringLiteral("Toko Baru"));
        QCOMPARE(row.text(0, u"NPWP"), QStringLiteral("01.234.567.8-901.000"));
        QCOMPARE(row.integer(0, u"JatuhTempo"), 30);
        // Plafond is stored as a fixed-point value parsed from the string "7500000".
        QCOMPARE(row.fixed(0, u"Plafond"), Fixed4(7500000));

        QVariantList update = partnerArgs(QStringLiteral("U"), QStringLiteral("C0100"),
                                          QStringLiteral("Toko Ganti"), 19);
        // Slot 17 is the term, changed from 30 to 45.
        update[17] = 45;
        db.call(QStringLiteral("Sp_Customer"), update);
        row = db.query(QStringLiteral("select * from dbCustomer where KodeCust='C0100'"));
        QCOMPARE(row.text(0, u"NamaCust"), QStringLiteral("Toko Ganti"));
        QCOMPARE(row.integer(0, u"JatuhTempo"), 45);

        QVariantList supplier = partnerArgs(QStringLiteral("I"), QStringLiteral("S0100"),
                                            QStringLiteral("Pemasok Baru"), 17);
        // Slot 10 is blanked for the supplier, while the supplier's city and Toleransi are what
        // the checks below read.
        supplier[10] = QString();
        db.call(QStringLiteral("Sp_Supplier"), supplier);
        row = db.query(QStringLiteral("select * from dbSupplier where KodeSupp='S0100'"));
        QCOMPARE(row.text(0, u"Kota"), QStringLiteral("Jakarta"));
        // The supplier received no argument past slot 16, and Toleransi is expected to equal a
        // default-constructed Fixed4.
        QCOMPARE(row.fixed(0, u"Toleransi"), Fixed4());

        db.call(
            QStringLiteral("Sp_Controller"),
            partnerArgs(QStringLiteral("I"), QStringLiteral("K100"), QStringLiteral("Rina"), 17));
        // Alamat must hold the address from slot 3, which the controller takes like the other
        // partners.
        QCOMPARE(count(db, QStringLiteral("select count(*) as n from dbController where "
                                          "KodeController='K100' and Alamat='Jl. Uji 1'")),
                 1);
    }

    // One rule for every master key: stored and compared trimmed, refused
    // with control characters inside.
    void codesAreTrimmed_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("procedure");
        // An argument list whose code slot is filled by withCode in the test.
        QTest::addColumn<QVariantList>("insert");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // The group code slot is left empty here; withCode sets it before each call.
            QTest::newRow(n + " group") << b << "Sp_Grp" << QVariantList{"I", "", "Sp"} << "dbGroup"
                                        << "KODEGRP";
            QTest::newRow(n + " subgroup")
                << b << "Sp_SubGrp" << QVariantList{"I", "", "Sp"} << "dbSubGroup"
                << "KODESUBGRP";
            // barangArgs with an empty code, replaced by withCode as for the other rows.
            QTest::newRow(n + " goods")
                << b << "sp_barang" << barangArgs(QStringLiteral("I"), {}) << "dbBarang"
                << "KODEBRG";
            QTest::newRow(n + " customer")
                << b << "Sp_Customer" << partnerArgs(QStringLiteral("I"), {}, "Sp", 19)
                << "dbCustomer"
                << "KodeCust";
            QTest::newRow(n + " supplier")
                << b << "Sp_Supplier" << partnerArgs(QStringLiteral("I"), {}, "Sp", 17)
                << "dbSupplier"
                << "KodeSupp";
            QTest::newRow(n + " controller")
                << b << "Sp_Controller" << partnerArgs(QStringLiteral("I"), {}, "Sp", 17)
                << "dbController"
                << "KodeController";
        }
    }
    // Inserts " SP ", expects it stored as SP, expects the unpadded SP refused as a duplicate,
    // deletes by the padded form, then expects a code with a tab inside refused.
    void codesAreTrimmed()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, insert);
        QFETCH(QString, table);
        QFETCH(QString, column);
        TestDatabase t(backend);
        Database &db = t.db();
        // Matching on trim() finds the row whether or not the stored key is padded; the text check
        // below then demands the unpadded form.
        const QString stored =
            QStringLiteral("select %1 from %2 where trim(%1)='SP'").arg(column, table);
        // Padded on both sides, so trimming at either end is tested.
        db.call(procedure, withCode(insert, QStringLiteral(" SP ")));
        QCOMPARE(db.query(stored).size(), 1);
        // The stored key itself must be trimmed, not just equal after trimming.
        QCOMPARE(db.query(stored).text(0, column), QStringLiteral("SP"));
        // SP and the stored trimmed key are the same, so the second insert is refused with the
        // duplicate message.
        QCOMPARE(failure(db, procedure, withCode(insert, QStringLiteral("SP"))),
                 QStringLiteral("Kode SP sudah ada"));
        // A copy of the full insert list with the choice changed to "D", so the delete keeps the
        // procedure's arity and the other values.
        QVariantList remove = insert;
        remove[0] = QStringLiteral("D");
        // The padded code must still find the trimmed row.
        db.call(procedure, withCode(remove, QStringLiteral(" SP ")));
        QVERIFY(db.query(stored).isEmpty());
        // A tab inside the code is a control character; the message says so instead of the code
        // being stored.
        QCOMPARE(failure(db, procedure, withCode(insert, QStringLiteral("S\tP"))),
                 QStringLiteral("Kode tidak boleh berisi karakter kontrol"));
        // With SP already deleted, the pattern 'S%P' matches only a stored variant such as the tab
        // one, so zero shows the refused insert wrote nothing.
        QCOMPARE(count(db, QStringLiteral("select count(*) as n from %1 where %2 like 'S%P'")
                               .arg(table, column)),
                 0);
    }

    // Columns no window edits keep what a row made elsewhere holds.
    void partnerColumnsPassedAsNullAreKept_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("arity");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("codeColumn");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // Each partner table with one of its seeded codes and the name of its key column.
            QTest::newRow(n + " customer") << b << "Sp_Customer" << 19 << "dbCustomer"
                                           << "C0002"
                                           << "KodeCust";
            QTest::newRow(n + " supplier") << b << "Sp_Supplier" << 17 << "dbSupplier"
                                           << "S0002"
                                           << "KodeSupp";
            QTest::newRow(n + " controller") << b << "Sp_Controller" << 17 << "dbController"
                                             << "K002"
                                             << "KodeController";
        }
    }
    // Fills ten columns directly, then updates the record with those ten argument slots null and
    // expects the columns unchanged; then inserts a new record without them and expects the column
    // defaults.
    void partnerColumnsPassedAsNullAreKept()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, procedure);
        QFETCH(int, arity);
        QFETCH(QString, table);
        QFETCH(QString, code);
        QFETCH(QString, codeColumn);
        TestDatabase t(backend);
        Database &db = t.db();
        // The same text serves as the WHERE condition in the check and, with " and " turned into
        // commas, as the SET list of the update below, so the values written and the values
        // checked cannot drift apart.
        const QString kept = QStringLiteral(
            "Person='Budi' and Rekening='123-456' and Negara='Indonesia' and NPWP='01.234' and "
            "Status='A' and Plafon=5000 and Kepada='Bapak' and Att='Ibu' and CC='Gudang' and "
            "Toleransi=2.5");
        // The copy of kept is needed because replace changes the string in place and kept is used
        // again in the check.
        db.exec(QStringLiteral("update %1 set %2 where %3=:0")
                    .arg(table, QString(kept).replace(QStringLiteral(" and "), QStringLiteral(",")),
                         codeColumn),
                {code});
        // What a window that edits none of them sends.
        QVariantList args = partnerArgs(QStringLiteral("U"), code, QStringLiteral("Ganti"), arity);
        // Slots 7 to 16 are the columns the update leaves untouched when their values are null.
        for (int i = 7; i <= 16; ++i)
            args[i] = QVariant();
        db.call(procedure, args);
        // Kota checks that slots outside 7 to 16 were still applied, while the kept condition
        // checks the nulled slots changed nothing.
        QCOMPARE(count(db,
                       QStringLiteral("select count(*) as n from %1 where %2=:0 and Kota='Jakarta' "
                                      "and %3")
                           .arg(table, codeColumn, kept),
                       {code}),
                 1);
        // A new record without them stores the columns' defaults.
        db.call(procedure, partnerArgs(QStringLiteral("I"), QStringLiteral("BARU"),
                                       QStringLiteral("Baru"), arity)
                                   .mid(0, 7) +
                               QVariantList(arity - 7));
        // Plafon and Toleransi of the new row must be 0, so nulls are not stored in place of
        // defaults.
        QCOMPARE(count(db, QStringLiteral("select count(*) as n from %1 where %2='BARU' and "
                                          "Plafon=0 and Toleransi=0")
                               .arg(table, codeColumn)),
                 1);
    }

    // Every table that names goods, partners or groups keeps them from being
    // deleted: one row per table; a line of another kind does not count.
    void everyUseRefusesTheDelete_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<int>("arity");
        // The data rows' record statements insert a bare row with the code FREE; use may be empty
        // when nothing refers to it.
        QTest::addColumn<QString>("record"); // makes the record FREE
        QTest::addColumn<QString>("use");
        // Whether the delete must be refused; false rows show what does not count as use.
        QTest::addColumn<bool>("refused");
        // The four goods levels each have their own master table, and each case deletes FREE
        // through the matching procedure.
        const QString base = QStringLiteral("insert into dbBarang(KODEBRG) values ('FREE')");
        const QString rakit1 =
            QStringLiteral("insert into dbBarangRakit1(KodeBrgRakit1) values ('FREE')");
        const QString rakit2 =
            QStringLiteral("insert into dbBarangRakit2(KodeBrgRakit2) values ('FREE')");
        const QString jadi =
            QStringLiteral("insert into dbBarangJadi(KodeBrgJadi) values ('FREE')");
        // Builds a detail row insert naming FREE; a null kind leaves JENISBRG out, for example
        // line("dbBelidet", "KODEBRG", "Barang Dasar") gives "insert into dbBelidet(NOBUKTI, URUT,
        // KODEBRG, JENISBRG) values ('X1', 1, 'FREE', 'Barang Dasar')".
        const auto line = [](const char *table, const char *column, const char *kind) {
            return QStringLiteral("insert into %1(NOBUKTI, URUT, %2%3) values ('X1', 1, 'FREE'%4)")
                .arg(QLatin1String(table), QLatin1String(column),
                     kind ? QStringLiteral(", JENISBRG") : QString(),
                     kind ? QStringLiteral(", '%1'").arg(QLatin1String(kind)) : QString());
        };
        // A component row putting FREE of the given kind inside an owner item named ANY.
        const auto component = [](const char *table, const char *owner, const char *kind) {
            return QStringLiteral("insert into %1(%2, KodeBrg, TipeKodeBrg) values ('ANY', 'FREE', "
                                  "'%3')")
                .arg(QLatin1String(table), QLatin1String(owner), QLatin1String(kind));
        };
        // A stock row with a nonzero purchase quantity, QNTPBL=1, which the cases with a movement
        // expect to keep the record.
        const auto stock = [](const char *table, const char *column) {
            return QStringLiteral("insert into %1(%2, KODEGDG, BULAN, TAHUN, QNTPBL) values "
                                  "('FREE', 'G01', 2, 2007, 1)")
                .arg(QLatin1String(table), QLatin1String(column));
        };
        // A document header naming FREE in the given column.
        const auto header = [](const char *table, const char *column) {
            return QStringLiteral("insert into %1(NOBUKTI, %2) values ('X1', 'FREE')")
                .arg(QLatin1String(table), QLatin1String(column));
        };
        // The row type for the table below, so each case reads as one line of values.
        struct Case
        {
            const char *name;
            const char *procedure;
            int arity;
            QString record;
            QString use;
            bool refused;
        };
        const QString customer = QStringLiteral("insert into dbCustomer(KodeCust) values ('FREE')");
        const QString supplier = QStringLiteral("insert into dbSupplier(KodeSupp) values ('FREE')");
        const QString controller =
            QStringLiteral("insert into dbController(KodeController) values ('FREE')");
        // Each case pairs a record with at most one use; the false rows are the unused records
        // plus lines of another kind, such as a finished-goods sale line with code FREE, which
        // must not keep base goods FREE.
        const QList<Case> cases = {
            {"base goods, unused", "sp_barang", 31, base, {}, false},
            {"base goods on a purchase", "sp_barang", 31, base,
             line("dbBelidet", "KODEBRG", "Barang Dasar"), true},
            {"base goods on a purchase return", "sp_barang", 31, base,
             line("dbRBelidet", "KODEBRG", nullptr), true},
            {"base goods on a sale", "sp_barang", 31, base,
             line("dbJualdet", "KODEBRGJADI", "Barang Dasar"), true},
            {"base goods on a sales return", "sp_barang", 31, base,
             line("dbRJualdet", "KODEBRGJADI", "Barang Dasar"), true},
            {"base goods on a sales order", "sp_barang", 31, base,
             line("dbSODet", "KODEBRGJADI", "Barang Dasar"), true},
            {"base goods on a packing list", "sp_barang", 31, base,
             line("dbjualpackinglist", "KODEBRGJADI", "Barang Dasar"), true},
            {"base goods on a correction", "sp_barang", 31, base,
             line("dbKoreksidet", "KODEBRG", nullptr), true},
            {"base goods in finished goods", "sp_barang", 31, base,
             component("dbBarangJadidet", "KodeBrgJadi", "Barang Dasar"), true},
            {"base goods in level-I goods", "sp_barang", 31, base,
             component("dbBarangRakit1det", "KodeBrgRakit1", "Barang Dasar"), true},
            {"base goods in level-II goods", "sp_barang", 31, base,
             component("dbBarangRakit2det", "KodeBrgRakit2", "Barang Dasar"), true},
            {"base goods with a movement", "sp_barang", 31, base, stock("dbStock", "KODEBRG"),
             true},
            {"base goods: a sale of finished goods", "sp_barang", 31, base,
             line("dbJualdet", "KODEBRGJADI", "Barang Jadi"), false},
            {"level I, unused", "sp_barangRakit1", 15, rakit1, {}, false},
            {"level I on a sale", "sp_barangRakit1", 15, rakit1,
             line("dbJualdet", "KODEBRGJADI", "Barang Rakit"), true},
            {"level I produced", "sp_barangRakit1", 15, rakit1,
             line("dbPrdBarangRakit1Det", "KODEBRGRAKIT1", nullptr), true},
            {"level I corrected", "sp_barangRakit1", 15, rakit1,
             line("dbKoreksiBarangRakit1det", "KODEBRGRAKIT1", nullptr), true},
            {"level I in finished goods", "sp_barangRakit1", 15, rakit1,
             component("dbBarangJadidet", "KodeBrgJadi", "Barang Rakit"), true},
            {"level I in level-II goods", "sp_barangRakit1", 15, rakit1,
             component("dbBarangRakit2det", "KodeBrgRakit2", "Barang Rakit I"), true},
            {"level I with a movement", "sp_barangRakit1", 15, rakit1,
             stock("dbStockbarangRakit1", "KODEBRGRAKIT1"), true},
            {"level I: base goods of its code in a list", "sp_barangRakit1", 15, rakit1,
             component("dbBarangRakit2det", "KodeBrgRakit2", "Barang Dasar"), false},
            {"level II, unused", "sp_barangRakit2", 15, rakit2, {}, false},
            {"level II produced", "sp_barangRakit2", 15, rakit2,
             line("dbPrdBarangRakit2Det", "KODEBRGRAKIT2", nullptr), true},
            {"level II corrected", "sp_barangRakit2", 15, rakit2,
             line("dbKoreksiBarangRakit2det", "KODEBRGRAKIT2", nullptr), true},
            {"level II in finished goods", "sp_barangRakit2", 15, rakit2,
             component("dbBarangJadidet", "KodeBrgJadi", "Barang Rakit II"), true},
            {"level II with a movement", "sp_barangRakit2", 15, rakit2,
             stock("dbStockBarangRakit2", "KODEBRGRAKIT2"), true},
            {"finished goods, unused", "sp_barangJadi", 15, jadi, {}, false},
            {"finished goods on a sales order", "sp_barangJadi", 15, jadi,
             line("dbSODet", "KODEBRGJADI", "Barang Jadi"), true},
            {"finished goods produced", "sp_barangJadi", 15, jadi,
             line("dbPrdBarangjadiDet", "KODEBRGJADI", nullptr), true},
            {"finished goods corrected", "sp_barangJadi", 15, jadi,
             line("dbKoreksiBarangJadidet", "KODEBRGJADI", nullptr), true},
            {"finished goods with a movement", "sp_barangJadi", 15, jadi,
             stock("dbStockbarangjadi", "KODEBRGJADI"), true},
            {"customer, unused", "Sp_Customer", 19, customer, {}, false},
            {"customer on a sale", "Sp_Customer", 19, customer, header("dbJual", "KODECUST"), true},
            {"customer on a sales return", "Sp_Customer", 19, customer,
             header("dbRJual", "KODECUST"), true},
            {"customer on a sales order", "Sp_Customer", 19, customer, header("dbSO", "KODECUST"),
             true},
            {"customer on finished goods production", "Sp_Customer", 19, customer,
             header("dbPrdBarangjadi", "KODECUST"), true},
            {"customer on level-I production", "Sp_Customer", 19, customer,
             header("dbPrdBarangRakit1", "KODECUST"), true},
            {"customer on level-II production", "Sp_Customer", 19, customer,
             header("dbPrdBarangRakit2", "KODECUST"), true},
            {"customer with a payment", "Sp_Customer", 19, customer,
             QStringLiteral("insert into dbjatuhtempodet(kodecust) values ('FREE')"), true},
            {"supplier, unused", "Sp_Supplier", 17, supplier, {}, false},
            {"supplier on a purchase", "Sp_Supplier", 17, supplier, header("dbBeli", "KODESUPP"),
             true},
            {"supplier on a purchase return", "Sp_Supplier", 17, supplier,
             header("dbRBeli", "KODESUPP"), true},
            {"controller, unused", "Sp_Controller", 17, controller, {}, false},
            {"controller on a sales order", "Sp_Controller", 17, controller,
             header("dbSO", "KodeController"), true},
            {"controller on a sale", "Sp_Controller", 17, controller,
             header("dbJual", "KodeController"), true},
            {"controller on a sales return", "Sp_Controller", 17, controller,
             header("dbRJual", "KodeController"), true},
            {"controller on a purchase", "Sp_Controller", 17, controller,
             header("dbBeli", "KodeController"), true},
            {"controller on a purchase return", "Sp_Controller", 17, controller,
             header("dbRBeli", "KodeController"), true},
            {"controller on finished goods production", "Sp_Controller", 17, controller,
             header("dbPrdBarangjadi", "KodeController"), true},
            {"controller on level-I production", "Sp_Controller", 17, controller,
             header("dbPrdBarangRakit1", "KodeController"), true},
            {"controller on level-II production", "Sp_Controller", 17, controller,
             header("dbPrdBarangRakit2", "KodeController"), true},
            {"group used by goods", "Sp_Grp", 3,
             QStringLiteral("insert into dbGroup(KODEGRP) values ('FREE')"),
             QStringLiteral("insert into dbBarang(KODEBRG, KODEGRP) values ('X1', 'FREE')"), true},
            {"subgroup used by goods", "Sp_SubGrp", 3,
             QStringLiteral("insert into dbSubGroup(KODESUBGRP) values ('FREE')"),
             QStringLiteral("insert into dbBarang(KODEBRG, KODESUBGRP) values ('X1', 'FREE')"),
             true},
        };
        // Every case for every backend, named by backend and case name.
        for (const Backend b : TestDatabase::backends()) {
            for (const Case &c : cases)
                QTest::newRow(TestDatabase::name(b) + QByteArray(" ") + c.name)
                    << b << c.procedure << c.arity << c.record << c.use << c.refused;
        }
    }
    // Makes the record and the use, tries the delete and, when refused, compares the exact
    // message, which names a "Barang" or a "Kode".
    void everyUseRefusesTheDelete()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, procedure);
        QFETCH(int, arity);
        QFETCH(QString, record);
        QFETCH(QString, use);
        QFETCH(bool, refused);
        TestDatabase t(backend);
        Database &db = t.db();
        db.exec(record);
        // An empty use leaves the record unreferenced, and the delete must then succeed.
        if (!use.isEmpty())
            db.exec(use);
        // failure returns the message instead of throwing, so refusal and success are checked the
        // same way.
        const QString error = failure(db, procedure, deleteArgs(arity, QStringLiteral("FREE")));
        // An empty message means the delete succeeded, which must happen exactly when refused is
        // false.
        QCOMPARE(error.isEmpty(), !refused);
        // The four goods procedures, sp_barang, sp_barangRakit1, sp_barangRakit2 and
        // sp_barangJadi, all start with sp_barang and name a "Barang"; the case-sensitive check
        // sends the Sp_ partner and group procedures to "Kode".
        if (refused)
            QCOMPARE(error, QStringLiteral("%1 FREE masih dipakai")
                                .arg(procedure.startsWith(u"sp_barang") ? QStringLiteral("Barang")
                                                                        : QStringLiteral("Kode")));
    }

    // Two workstations write the same key at once: the second gets the
    // answer one workstation alone would get, never a database error.
    void concurrentWrites_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("first");
        QTest::addColumn<QVariantList>("second");
        QTest::addColumn<QString>("message");
        // Counts exactly one row afterwards, whichever call came first.
        QTest::addColumn<QString>("check"); // counts one row afterwards
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // Both calls insert RACE; the second must get the same duplicate message as a lone
            // second insert.
            QTest::newRow(n + " goods code")
                << b << "sp_barang" << barangArgs(QStringLiteral("I"), QStringLiteral("RACE"))
                << barangArgs(QStringLiteral("I"), QStringLiteral("RACE")) << "Kode RACE sudah ada"
                << "select count(*) as n from dbBarang where KODEBRG='RACE'";
            // The name check shows the first insert's row is the one kept.
            QTest::newRow(n + " group code")
                << b << "Sp_Grp" << QVariantList{"I", "RACE", "Satu"}
                << QVariantList{"I", "RACE", "Dua"} << "Kode RACE sudah ada"
                << "select count(*) as n from dbGroup where KODEGRP='RACE' and NAMAGRP='Satu'";
            // Both prepare the same opening rows; neither is refused, and exactly one G01 row for
            // month 1 of that year must exist.
            QTest::newRow(n + " opening rows")
                << b << "sp_cekstockawal" << QVariantList{"KBL-0101", 1, 2008}
                << QVariantList{"KBL-0101", 1, 2008} << ""
                << "select count(*) as n from dbStock where KODEBRG='KBL-0101' and TAHUN=2008 "
                   "and KODEGDG='G01' and BULAN=1";
            // Both set the same opening stock; neither is refused, and the second call's quantity
            // and price must be the values stored.
            QTest::newRow(n + " opening stock")
                << b << "Sp_SetQnt" << QVariantList{"KBL-0101", 1, 2008, 5, 500, "G01"}
                << QVariantList{"KBL-0101", 1, 2008, 7, 700, "G01"} << ""
                << "select count(*) as n from dbStock where KODEBRG='KBL-0101' and TAHUN=2008 "
                   "and QNTAWL=7 and HRGAWL=700";
            // Two items claim one barcode; the second is refused with a message naming the item
            // that got it first.
            QTest::newRow(n + " barcode of two items")
                << b << "sp_SimpanBarcode"
                << barcodeArgs("Barang Dasar", "KBL-0101", "PCS", "8991234010106")
                << barcodeArgs("Barang Jadi", "BJ-PKT-01", "PCS", "8991234010106")
                << "Barcode 8991234010106 sudah dipakai Barang Dasar KBL-0101"
                << "select count(*) as n from dbBarcode where KodeBrg='KBL-0101'";
            // One unit given two barcodes in turn: the second replaces the first, and the subquery
            // demands one barcode row in the whole table.
            QTest::newRow(n + " two barcodes for one unit")
                << b << "sp_SimpanBarcode"
                << barcodeArgs("Barang Dasar", "KBL-0101", "PCS", "8991234010106")
                << barcodeArgs("Barang Dasar", "KBL-0101", "PCS", "8991234010113") << ""
                << "select count(*) as n from dbBarcode where KodeBrg='KBL-0101' and "
                   "Barcode='8991234010113' and (select count(*) from dbBarcode)=1";
            // Two "U" calls for a composite code with no row yet both succeed and leave exactly
            // one dbBarangJadi row.
            QTest::newRow(n + " composite item")
                << b << "sp_barangJadi" << compositeArgs(QStringLiteral("U"), "RACE")
                << compositeArgs(QStringLiteral("U"), "RACE") << ""
                << "select count(*) as n from dbBarangJadi where KodeBrgJadi='RACE'";
        }
    }
    // Runs both calls through race and checks the refusal text and the single row left by them.
    void concurrentWrites()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, first);
        QFETCH(QVariantList, second);
        QFETCH(QString, message);
        QFETCH(QString, check);
        TestDatabase t(backend);
        // race returns the refusal the losing call raised, compared with the row's message, which
        // is empty where both calls must succeed.
        const QString failed = race(
            t, [&](Database &db) { db.call(procedure, first); },
            [&](Database &db) { db.call(procedure, second); });
        QCOMPARE(failed, message);
        QCOMPARE(count(t.db(), check), 1);
    }

    // A master deleted while another workstation's unfinished call names
    // it: the delete waits for that workstation (on PostgreSQL the call holds
    // the master's row) and then refuses, the call's row now using the
    // master. Both stay.
    void deleteWaitsForAnUncommittedUse_data()
    {
        QTest::addColumn<Backend>("backend");
        // Index into uncommittedUses(), which the test rebuilds to pick the same case.
        QTest::addColumn<int>("use"); // into uncommittedUses()
        const QList<UncommittedUse> uses = uncommittedUses();
        for (const Backend b : TestDatabase::backends()) {
            for (int i = 0; i < uses.size(); ++i)
                QTest::newRow(TestDatabase::name(b) + QByteArray(" ") + uses[i].name) << b << i;
        }
    }
    // Makes FREE, then races the uncommitted use against deleting FREE; the delete must be refused
    // and both the record and the use's row must remain.
    void deleteWaitsForAnUncommittedUse()
    {
        QFETCH(Backend, backend);
        QFETCH(int, use);
        // A copy of the case at the row's index.
        const UncommittedUse u = uncommittedUses().at(use);
        TestDatabase t(backend);
        // FREE is committed before the race, so only the use is uncommitted when the delete runs.
        t->exec(u.record);
        // The use goes first, so the delete comes second and is the call whose refusal race
        // returns.
        const QString failed = race(t, u.use, [&](Database &db) {
            db.call(QString::fromLatin1(u.procedure), deleteArgs(u.arity, QStringLiteral("FREE")));
        });
        // what holds "Barang" or "Kode", so the message reads like those in
        // everyUseRefusesTheDelete.
        QCOMPARE(failed, QStringLiteral("%1 FREE masih dipakai").arg(QLatin1String(u.what)));
        // FREE is still there after the refusal.
        QCOMPARE(count(t.db(), u.kept), 1);
        // The use's row committed, so the record is in use as the refusal claims.
        QCOMPARE(count(t.db(), u.used), 1);
    }

    // Deleting, preparing or setting what does not exist is refused.
    void stockAndCompositeRefusals_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("message");
        // Sp_SetQnt-style arguments with quantity 1, price 100 and warehouse G01, so each row
        // varies only the code, the month or the year.
        const auto setQnt = [](const char *code, int month, int year) {
            return QVariantList{QString::fromLatin1(code), month, year, 1, 100, "G01"};
        };
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // Each composite procedure refuses a delete of the missing code NONE with the same
            // message.
            for (const char *proc : {"sp_barangJadi", "sp_barangRakit1", "sp_barangRakit2"})
                QTest::newRow(n + " delete of a missing item " + proc)
                    << b << proc << compositeArgs(QStringLiteral("D"), QStringLiteral("NONE"))
                    << "Barang NONE tidak ada";
            QTest::newRow(n + " opening rows of a missing item")
                << b << "sp_cekstockawalBarangJadi" << QVariantList{"NONE", 1, 2007}
                << "Barang NONE tidak ada";
            // A year of 0 is refused before any row is prepared.
            QTest::newRow(n + " opening rows of year 0")
                << b << "sp_cekstockawal" << QVariantList{"KBL-0101", 1, 0} << "Tahun 0 tidak sah";
            QTest::newRow(n + " opening stock of a missing item")
                << b << "Sp_SetQnt" << setQnt("NONE", 1, 2007) << "Barang NONE tidak ada";
            // R1-SKL-01 is a level-I item; the base-goods procedure must not find it among the
            // base goods.
            QTest::newRow(n + " opening stock of a level-I code as base goods")
                << b << "Sp_SetQnt" << setQnt("R1-SKL-01", 1, 2007) << "Barang R1-SKL-01 tidak ada";
            // Months 0, 13 and -1 lie outside 1 to 12, and the message repeats the month given,
            // for example "Bulan 13 tidak sah: harus 1 sampai 12".
            for (const int month : {0, 13, -1})
                QTest::newRow(n + " opening stock of month " + QByteArray::number(month))
                    << b << "Sp_SetQntBarangRakit1" << setQnt("R1-SKL-01", month, 2007)
                    << QStringLiteral("Bulan %1 tidak sah: harus 1 sampai 12").arg(month);
            // The year check also holds for the level-II variant.
            QTest::newRow(n + " opening stock of year 0")
                << b << "Sp_SetQntBarangRakit2" << setQnt("R2-PNL-01", 1, 0) << "Tahun 0 tidak sah";
        }
    }
    // Each call must be refused with its exact message and must not change the number of rows in
    // any of the four stock tables.
    void stockAndCompositeRefusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, args);
        QFETCH(QString, message);
        TestDatabase t(backend);
        Database &db = t.db();
        // One total over the four stock tables, so a row written to any of them is caught by one
        // comparison.
        const QString stock = QStringLiteral(
            "select (select count(*) from dbStock)+(select count(*) from dbStockbarangjadi)+"
            "(select count(*) from dbStockbarangRakit1)+(select count(*) from "
            "dbStockBarangRakit2) as n");
        // Read before the call, because the seeded stock rows are not zero.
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
        // The "I" call runs outside the transaction below and adds KBL-0101 as a component of
        // BJ-GAGAL, with prices 100 and 200.
        db.call(QStringLiteral("sp_barangJadi"),
                compositeArgs(QStringLiteral("I"), code, QStringLiteral("KBL-0101"),
                              QStringLiteral("Barang Dasar"), 100, 200));
        // A confirm call whose slot 9 is overwritten below so that it must fail.
        QVariantList confirm = compositeArgs(QStringLiteral("Y"), code);
        confirm[9] = QString(101, u'x'); // longer than IDUser takes
        // The lambda is invoked at once; the throw from the confirm call leaves the scope before
        // commit, so tx ends uncommitted.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, [&] {
            Database::Transaction tx(db);
            db.call(QStringLiteral("sp_barangJadi"),
                    compositeArgs(QStringLiteral("U"), code, {}, {}, 100, 200));
            db.call(QStringLiteral("sp_barangJadi"), confirm);
            tx.commit();
        }());
        // The "U" call did not persist, so no header row for BJ-GAGAL exists.
        QVERIFY(db.query(QStringLiteral("select * from dbBarangJadi where KodeBrgJadi=:0"), {code})
                    .isEmpty());
        // The component row from the "I" call survives with isSave still N, so nothing from the
        // rolled-back calls remains in it either.
        QCOMPARE(db.query(QStringLiteral("select isSave from dbBarangJadidet where KodeBrgJadi=:0"),
                          {code})
                     .text(0, u"isSave"),
                 QStringLiteral("N"));
    }

    void compositeCodesAreTrimmed_data() { test::addBackendRows(); }
    // Saves a composite item with padded codes and expects every stored key trimmed through
    // update, opening-row preparation, component removal and delete, then expects a newline in a
    // code refused.
    void compositeCodesAreTrimmed()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString jadi = QStringLiteral("sp_barangJadi");
        // Both the item code and the component code are padded.
        db.call(jadi, compositeArgs(QStringLiteral("I"), QStringLiteral(" BJ-SP "),
                                    QStringLiteral(" KBL-0101 "), QStringLiteral("Barang Dasar")));
        // An update by the padded code finds the item inserted above.
        db.call(jadi, compositeArgs(QStringLiteral("U"), QStringLiteral(" BJ-SP ")));
        // The component code is stored trimmed, as the exact comparison with KBL-0101 shows.
        QCOMPARE(db.query(QStringLiteral("select KodeBrgJadi, KodeBrg from dbBarangJadidet where "
                                         "trim(KodeBrgJadi)='BJ-SP'"))
                     .text(0, u"KodeBrg"),
                 QStringLiteral("KBL-0101"));
        // Opening rows prepared by the padded code.
        db.call(QStringLiteral("sp_cekstockawalBarangJadi"), {QStringLiteral(" BJ-SP "), 1, 2007});
        // The query compares without trim, so a count of 2 means the stock rows carry the trimmed
        // key.
        QCOMPARE(db.query(QStringLiteral("select count(*) as n from dbStockbarangjadi where "
                                         "KODEBRGJADI='BJ-SP'"))
                     .integer(0, u"n"),
                 2);
        // D1 with an unpadded item code and a padded component must match both stored trimmed
        // keys.
        db.call(jadi, compositeArgs(QStringLiteral("D1"), QStringLiteral("BJ-SP"),
                                    QStringLiteral(" KBL-0101 ")));
        // The final delete by the padded code removes the header.
        db.call(jadi, compositeArgs(QStringLiteral("D"), QStringLiteral(" BJ-SP ")));
        QVERIFY(
            db.query(QStringLiteral("select * from dbBarangJadi where trim(KodeBrgJadi)='BJ-SP'"))
                .isEmpty());
        // A newline inside a code is refused like the tab in codesAreTrimmed.
        QCOMPARE(failure(db, jadi, compositeArgs(QStringLiteral("U"), QStringLiteral("BJ\nSP"))),
                 QStringLiteral("Kode tidak boleh berisi karakter kontrol"));
    }

    // One unit's barcode is stored under the names the item row spells,
    // replaced by another or removed by an empty one; what cannot be a
    // barcode of that unit is refused with the clerk's message, and a code
    // another unit holds names the item that holds it.
    void barcodes_data()
    {
        QTest::addColumn<Backend>("backend");
        // A list of argument lists, each a successful sp_SimpanBarcode call made before the one
        // under test.
        QTest::addColumn<QVariantList>("before"); // calls made first
        QTest::addColumn<QVariantList>("call");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("kbl");  // KBL-0101's barcodes afterwards
        QTest::addColumn<QStringList>("jadi"); // BJ-PKT-01's
        // KBL-0101's PCS unit with the EAN-13 code most rows start from.
        const QVariantList pcs = barcodeArgs("Barang Dasar", "KBL-0101", "PCS", "8991234010106");
        const QVariantList none;
        const QStringList nothing;
        const QStringList pcsKept{QStringLiteral("PCS=8991234010106")};
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // A valid EAN-13 code on a unit of the item is stored as given.
            QTest::newRow(n + " ean-13 of a base unit")
                << b << none << pcs << "" << pcsKept << nothing;
            // Kind, item and unit in lower case still match, and the unit is stored as the item
            // row spells it, DUS.
            QTest::newRow(n + " unit named in another case")
                << b << none << barcodeArgs("barang dasar", "kbl-0101", "dus", "96385074") << ""
                << QStringList{"DUS=96385074"} << nothing;
            // A code with letters, a slash and a space is accepted for a finished item, and the
            // unit pcs is stored as PCS.
            QTest::newRow(n + " code 128 of a finished item")
                << b << none << barcodeArgs("Barang Jadi", "BJ-PKT-01", "pcs", "PKT/01 Set") << ""
                << nothing << QStringList{"PCS=PKT/01 Set"};
            // A new code for the same unit replaces the old one.
            QTest::newRow(n + " replaced")
                << b << QVariantList{pcs}
                << barcodeArgs("Barang Dasar", "KBL-0101", "PCS", "036000291452") << ""
                << QStringList{"PCS=036000291452"} << nothing;
            // A barcode of one space removes the unit's barcode.
            QTest::newRow(n + " removed")
                << b << QVariantList{pcs} << barcodeArgs("Barang Dasar", "KBL-0101", "PCS", " ")
                << "" << nothing << nothing;
            // Saving the same barcode again is not a conflict with itself.
            QTest::newRow(n + " the same again")
                << b << QVariantList{pcs} << pcs << "" << pcsKept << nothing;
            // Each unit keeps its own barcode, listed in unit order, LSN before PCS.
            QTest::newRow(n + " each unit its own")
                << b << QVariantList{pcs}
                << barcodeArgs("Barang Dasar", "KBL-0101", "LSN", "8991234010113") << ""
                << QStringList{"LSN=8991234010113", "PCS=8991234010106"} << nothing;
            // A barcode held by another item is refused, with the holder named.
            QTest::newRow(n + " held by another item")
                << b << QVariantList{pcs}
                << barcodeArgs("Barang Jadi", "BJ-PKT-01", "PCS", "8991234010106")
                << "Barcode 8991234010106 sudah dipakai Barang Dasar KBL-0101" << pcsKept
                << nothing;
            // A barcode held by another unit of the same item is also refused.
            QTest::newRow(n + " held by another unit")
                << b << QVariantList{pcs}
                << barcodeArgs("Barang Dasar", "KBL-0101", "DUS", "8991234010106")
                << "Barcode 8991234010106 sudah dipakai Barang Dasar KBL-0101" << pcsKept
                << nothing;
            // The replacement is refused, so KBL-0101 keeps its PCS code and BJ-PKT-01 keeps
            // PKT-01.
            QTest::newRow(n + " a refused replacement keeps the old")
                << b << QVariantList{pcs, barcodeArgs("Barang Jadi", "BJ-PKT-01", "PCS", "PKT-01")}
                << barcodeArgs("Barang Dasar", "KBL-0101", "PCS", "PKT-01")
                << "Barcode PKT-01 sudah dipakai Barang Jadi BJ-PKT-01" << pcsKept
                << QStringList{"PCS=PKT-01"};
            // Codes that differ only in letter case belong to different items.
            QTest::newRow(n + " letters keep their case")
                << b << QVariantList{barcodeArgs("Barang Dasar", "KBL-0101", "PCS", "pkt-01")}
                << barcodeArgs("Barang Jadi", "BJ-PKT-01", "PCS", "PKT-01") << ""
                << QStringList{"PCS=pkt-01"} << QStringList{"PCS=PKT-01"};
            // A numeric 13-digit code whose check digit does not match is refused, with the
            // message giving both the given digit and the expected one.
            QTest::newRow(n + " wrong check digit")
                << b << QVariantList{pcs}
                << barcodeArgs("Barang Dasar", "KBL-0101", "PCS", "8991234010107")
                << "Barcode EAN-13 8991234010107 salah: digit pemeriksanya 7, seharusnya 6 !"
                << pcsKept << nothing;
            // BOX is not among KBL-0101's units.
            QTest::newRow(n + " not a unit of the item")
                << b << none << barcodeArgs("Barang Dasar", "KBL-0101", "BOX", "8991234010106")
                << "Satuan BOX bukan satuan Barang Dasar KBL-0101" << nothing << nothing;
            QTest::newRow(n + " unknown item")
                << b << none << barcodeArgs("Barang Dasar", "NONE", "PCS", "8991234010106")
                << "Barang NONE tidak ada" << nothing << nothing;
            // Only the kinds the procedure knows are accepted; here the kind itself is refused.
            QTest::newRow(n + " unknown kind")
                << b << none << barcodeArgs("Barang Lain", "KBL-0101", "PCS", "8991234010106")
                << "Jenis barang Barang Lain tidak dikenal" << nothing << nothing;
        }
    }
    // Makes the preparatory calls, compares the message of the call under test, then compares both
    // items' barcode lists.
    void barcodes()
    {
        QFETCH(Backend, backend);
        QFETCH(QVariantList, before);
        QFETCH(QVariantList, call);
        QFETCH(QString, message);
        QFETCH(QStringList, kbl);
        QFETCH(QStringList, jadi);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString procedure = QStringLiteral("sp_SimpanBarcode");
        // Each stored list is converted back to a QVariantList; a throw here fails the row, so the
        // preparatory calls must all succeed.
        for (const QVariant &args : std::as_const(before))
            db.call(procedure, args.toList());
        QCOMPARE(failure(db, procedure, call), message);
        QCOMPARE(barcodesOf(db, QStringLiteral("KBL-0101")), kbl);
        QCOMPARE(barcodesOf(db, QStringLiteral("BJ-PKT-01")), jadi);
    }

    // An item saved without a unit loses that unit's barcode; one deleted
    // loses them all.
    void barcodesFollowTheUnits_data() { test::addBackendRows(); }
    // Shows that sp_barang's update drops barcodes of renamed or given-up units and its delete
    // drops all of them, then shows the same for a composite item whose unit slot is renamed.
    void barcodesFollowTheUnits()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString procedure = QStringLiteral("sp_SimpanBarcode");
        // FREE is new goods with units PCS, LSN and DUS.
        db.call(QStringLiteral("sp_barang"),
                barangArgs(QStringLiteral("I"), QStringLiteral("FREE")));
        // Each unit's barcode is its own name, which keeps the expected lists readable.
        for (const char *unit : {"PCS", "LSN", "DUS"})
            db.call(procedure, barcodeArgs("Barang Dasar", "FREE", unit, unit));
        QVariantList changed = barangArgs(QStringLiteral("U"), QStringLiteral("FREE"));
        // Slot 5 holds unit 2's name, LSN, which becomes BOX.
        changed[5] = QStringLiteral("BOX"); // unit 2 renamed
        // Slot 6, unit 3's name, is emptied.
        changed[6] = QStringLiteral("");    // unit 3 given up
        // Slot 9 is emptied with the unit; refusals shows that a unit 3 that still has its name
        // may not hold zero.
        changed[9] = 0;
        db.call(QStringLiteral("sp_barang"), changed);
        // Only PCS kept both its name and its barcode.
        QCOMPARE(barcodesOf(db, QStringLiteral("FREE")), QStringList{"PCS=PCS"});
        // The goods have no use, so the delete succeeds and takes the remaining barcode.
        db.call(QStringLiteral("sp_barang"), deleteArgs(31, QStringLiteral("FREE")));
        QCOMPARE(barcodesOf(db, QStringLiteral("FREE")), QStringList());

        const QString jadi = QStringLiteral("sp_barangJadi");
        // With the base goods gone, the code FREE is reused for a composite item, whose last slot
        // names its unit Set.
        db.call(jadi, compositeArgs(QStringLiteral("U"), QStringLiteral("FREE")));
        // The unit is given as set and stored as the item spells it, Set.
        db.call(procedure, barcodeArgs("Barang Jadi", "FREE", "set", "BJ-FREE"));
        // A second update with the same unit leaves the barcode alone.
        db.call(jadi, compositeArgs(QStringLiteral("U"), QStringLiteral("FREE")));
        QCOMPARE(barcodesOf(db, QStringLiteral("FREE")), QStringList{"Set=BJ-FREE"});
        QVariantList renamed = compositeArgs(QStringLiteral("U"), QStringLiteral("FREE"));
        // The last slot is the unit; renaming it to Box drops the Set barcode.
        renamed.last() = QStringLiteral("Box");
        db.call(jadi, renamed);
        QCOMPARE(barcodesOf(db, QStringLiteral("FREE")), QStringList());
        // A barcode for the renamed unit, so the delete below has one to remove.
        db.call(procedure, barcodeArgs("Barang Jadi", "FREE", "BOX", "BJ-FREE"));
        db.call(jadi, compositeArgs(QStringLiteral("D"), QStringLiteral("FREE")));
        QCOMPARE(barcodesOf(db, QStringLiteral("FREE")), QStringList());
        // The table is empty, so neither item left a barcode behind.
        QCOMPARE(count(db, QStringLiteral("select count(*) as n from dbBarcode")), 0);
    }

    // A barcode saved while another workstation deletes its item: whichever
    // comes first, no barcode is left naming an item that is gone.
    void barcodeAndDeleteAtOnce_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("deleteFirst");
        // The expected refusal of whichever call goes second.
        QTest::addColumn<QString>("message"); // the second's
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // Barcode first: the delete still succeeds and takes the barcode with it.
            QTest::newRow(n + " barcode first") << b << false << "";
            // Delete first: the barcode save is refused because FREE is gone.
            QTest::newRow(n + " delete first") << b << true << "Barang FREE tidak ada";
        }
    }
    // Races the barcode save against the delete of its goods in both orders; either way the goods
    // and every barcode must be gone.
    void barcodeAndDeleteAtOnce()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, deleteFirst);
        QFETCH(QString, message);
        TestDatabase t(backend);
        // FREE starts with units from barangArgs, so PCS is a valid unit for the barcode.
        t->call(QStringLiteral("sp_barang"),
                barangArgs(QStringLiteral("I"), QStringLiteral("FREE")));
        const Writer save = [](Database &db) {
            db.call(QStringLiteral("sp_SimpanBarcode"),
                    barcodeArgs("Barang Dasar", "FREE", "PCS", "8991234010106"));
        };
        const Writer remove = [](Database &db) {
            db.call(QStringLiteral("sp_barang"), deleteArgs(31, QStringLiteral("FREE")));
        };
        // race takes the first writer first, so the order of the arguments chooses which call's
        // refusal is returned.
        QCOMPARE(deleteFirst ? race(t, remove, save) : race(t, save, remove), message);
        QCOMPARE(count(t.db(), QStringLiteral("select count(*) as n from dbBarang where "
                                              "KODEBRG='FREE'")),
                 0);
        // No barcode is left naming the deleted goods in either order.
        QCOMPARE(count(t.db(), QStringLiteral("select count(*) as n from dbBarcode")), 0);
    }

    void groupsRoundTrip_data() { test::addBackendRows(); }
    // Inserts, updates and deletes one group through Sp_Grp with three arguments each.
    void groupsRoundTrip()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        db.call(QStringLiteral("Sp_Grp"), {"I", "NEW", "Baru"});
        db.call(QStringLiteral("Sp_Grp"), {"U", "NEW", "Diganti"});
        // The test expects the lowercase literal 'new' to find the row stored as NEW on every
        // backend.
        QCOMPARE(db.query(QStringLiteral("select NAMAGRP from dbGroup where KODEGRP='new'"))
                     .text(0, u"NAMAGRP"),
                 QStringLiteral("Diganti"));
        // The delete passes a null name as its third argument.
        db.call(QStringLiteral("Sp_Grp"), {"D", "NEW", QVariant()});
        QCOMPARE(count(db, QStringLiteral("select count(*) as n from dbGroup where KODEGRP='NEW'")),
                 0);
    }
};

// Builds main without a GUI application, which these tests do not need.
QTEST_GUILESS_MAIN(TestMasterProcedures)
#include "tst_masterprocedures.moc"

/*
 * Checks, on each backend, that the tax identity procedures tidy what they store and refuse bad
 * input without touching the row. The helpers build an sp_CustomerPajak call and read a customer's
 * six identity columns back as one '|'-joined string, so one comparison covers them all. refusalOf
 * gives the refusal text, and an empty string means the call was accepted. Goods codes, unit codes
 * and invoice numbers go through their own procedures. The migration test fills an older schema
 * and migrates it, and the firm test writes dbkoneksi directly, so there only the database itself
 * can refuse.
 */
#include "backupfixture.h"
#include "core/taxidentity.h"
#include "database/procedures.h"
#include "refusal.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::refusalOf;
using stok::test::TestDatabase;

namespace {

// The email and the lower-case country "idn" are fixed, so every call also checks that the country
// is stored in capitals. The code defaults to "04", the transaction code the accepted cases
// expect.
ProcedureArgs identity(const QString &customer, const QString &kind, const QString &number,
                       const QString &nitku, const QString &code = QStringLiteral("04"))
{
    ProcedureArgs a(u"sp_CustomerPajak");
    a.set(u"KodeCust", customer)
        .set(u"JENISID", kind)
        .set(u"NOID", number)
        .set(u"NITKU", nitku)
        .set(u"EMAIL", QStringLiteral("pajak@toko.co.id"))
        .set(u"KODENEGARA", QStringLiteral("idn"))
        .set(u"KODETRX", code);
    return a;
}

// The loop follows r.columns(), so the joined order is the select list:
// JENISID|NOID|NITKU|EMAIL|KODENEGARA|KODETRX.
QString customerIdentity(Database &db, const QString &customer)
{
    const RowSet r = db.query(QStringLiteral("select JENISID, NOID, NITKU, EMAIL, KODENEGARA, "
                                             "KODETRX from dbCustomer where KodeCust=:0"),
                              {customer});
    QStringList values;
    for (const QString &c : r.columns())
        values.append(r.text(0, c));
    return values.join(u'|');
}

// Inserts a bare sale of C0001 with the given PPN and noppn. invoiceNumber shows that an empty PPN
// with noppn 0 counts as a sale without tax, while noppn 7 with an empty PPN is accepted.
void addSale(Database &db, const QString &number, const QString &vat, int noppn)
{
    db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, PPN, noppn) values "
                           "(:0, '2007-03-05 00:00:00', 'C0001', :1, :2)"),
            {number, vat, noppn});
}

} // namespace

class TestTaxIdentities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The identity is stored tidied: an old NPWP of 15 digits with its
    // dots becomes 16 digits, the country capitals.
    void customerIdentityStoredTidied_data() { test::addBackendRows(); }
    void customerIdentityStoredTidied()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        // The dots are dropped and the 15 digits 012345678901000 get one leading 0 to become
        // 0012345678901000. The NITKU is that NPWP followed by 000003, and "npwp" is stored as
        // NPWP.
        t->call(identity(QStringLiteral("C0002"), QStringLiteral("npwp"),
                         QStringLiteral("01.234.567.8-901.000"),
                         QStringLiteral("0012345678901000000003")));
        QCOMPARE(customerIdentity(t.db(), QStringLiteral("C0002")),
                 QStringLiteral("NPWP|0012345678901000|0012345678901000000003|pajak@toko.co.id|"
                                "IDN|04"));
    }

    // The procedure refuses what the dialog refuses, whoever calls it, and
    // the row keeps what it had.
    void customerIdentityRefused_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("nitku");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // n16 is a valid NPWP and n22 its NITKU, the NPWP followed by six zeros, so each row below
        // breaks exactly one rule while the other fields stay valid.
        const QString n16 = QStringLiteral("0012345678901000");
        const QString n22 = n16 + QStringLiteral("000000");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s unknown kind", n) << b << "C0002"
                                                << "KTP" << n16 << ""
                                                << "04"
                                                << "Jenis identitas KTP tidak dikenal";
            // These 14 digits are one short of the 15 that would be padded to 16.
            QTest::addRow("%s npwp of 14 digits", n)
                << b << "C0002"
                << "NPWP"
                << "01.234.567.8-901.00" << n22 << "04" << taxid::npwpMessage();
            // The first 16 digits of this NITKU, 0012345678901999, differ from the NPWP.
            QTest::addRow("%s nitku of another npwp", n)
                << b << "C0002"
                << "NPWP" << n16 << "0012345678901999000000"
                << "04" << taxid::nitkuMessage();
            // A 15-digit NIK is refused, not padded the way a 15-digit NPWP is.
            QTest::addRow("%s nik of 15 digits", n) << b << "C0002"
                                                    << "NIK"
                                                    << "327301250378000"
                                                    << ""
                                                    << "04"
                                                    << "NIK harus 16 angka !";
            QTest::addRow("%s code 11", n) << b << "C0002"
                                           << "NPWP" << n16 << n22 << "11"
                                           << "Kode transaksi harus 01 sampai 10 !";
            // C9999 does not exist, and the test still checks that C0002 keeps its values.
            QTest::addRow("%s no such customer", n) << b << "C9999"
                                                    << "NPWP" << n16 << n22 << "04"
                                                    << "Customer C9999 tidak ada";
        }
    }
    void customerIdentityRefused()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, customer);
        QFETCH(QString, kind);
        QFETCH(QString, number);
        QFETCH(QString, nitku);
        QFETCH(QString, code);
        QFETCH(QString, message);
        TestDatabase t(backend);
        // C0002 is read before the call and compared after it, so a refusal that had already
        // written some columns would show.
        const QString before = customerIdentity(t.db(), QStringLiteral("C0002"));
        QCOMPARE(refusalOf(t.db(), identity(customer, kind, number, nitku, code)), message);
        QCOMPARE(customerIdentity(t.db(), QStringLiteral("C0002")), before);
    }

    // Every kind of goods keeps its own code, named as its dialog names the kind.
    void goodsCodePerKind_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("codeColumn");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s base", n) << b << "Barang Dasar"
                                        << "KBL-0101"
                                        << "dbBarang"
                                        << "KODEBRG";
            QTest::addRow("%s level I", n) << b << "Barang Rakit"
                                           << "R1-SKL-01"
                                           << "dbBarangRakit1"
                                           << "KodeBrgRakit1";
            QTest::addRow("%s level II", n) << b << "Barang Rakit II"
                                            << "R2-PNL-01"
                                            << "dbBarangRakit2"
                                            << "KodeBrgRakit2";
            QTest::addRow("%s finished", n) << b << "Barang Jadi"
                                            << "BJ-PKT-01"
                                            << "dbBarangJadi"
                                            << "KodeBrgJadi";
        }
    }
    void goodsCodePerKind()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, kind);
        QFETCH(QString, item);
        QFETCH(QString, table);
        QFETCH(QString, codeColumn);
        TestDatabase t(backend);
        // The table and key column differ per kind, so they are put in with arg; only the item
        // code is a bound parameter.
        const QString read =
            QStringLiteral("select KODEPAJAK, OPTPAJAK from %1 where %2=:0").arg(table, codeColumn);
        // Every seeded item starts with the code 000000.
        QCOMPARE(t->query(read, {item}).text(0, u"KODEPAJAK"), QStringLiteral("000000"));
        ProcedureArgs a(u"sp_BarangPajak");
        a.set(u"JenisBrg", kind)
            .set(u"KodeBrg", item)
            .set(u"KODEPAJAK", QStringLiteral("853690"))
            .set(u"OPTPAJAK", QStringLiteral("b"));
        t->call(a);
        const RowSet r = t->query(read, {item});
        QCOMPARE(r.text(0, u"KODEPAJAK"), QStringLiteral("853690"));
        QCOMPARE(r.text(0, u"OPTPAJAK"), QStringLiteral("B"));

        // a is reused, so each set below changes one argument while the rest keep their last
        // accepted values. Each refusal then has exactly one bad field: a five-digit code, then
        // option C, then an unknown item.
        a.set(u"KODEPAJAK", QStringLiteral("85369"));
        QCOMPARE(refusalOf(t.db(), a), taxid::goodsCodeMessage());
        a.set(u"KODEPAJAK", QStringLiteral("000000")).set(u"OPTPAJAK", QStringLiteral("C"));
        QCOMPARE(refusalOf(t.db(), a), QStringLiteral("Pilih A untuk barang atau B untuk jasa !"));
        a.set(u"OPTPAJAK", QStringLiteral("A")).set(u"KodeBrg", QStringLiteral("TIDAK-ADA"));
        QCOMPARE(refusalOf(t.db(), a), QStringLiteral("Barang TIDAK-ADA tidak ada"));
        // After three refusals the item still holds 853690, the last accepted code.
        QCOMPARE(t->query(read, {item}).text(0, u"KODEPAJAK"), QStringLiteral("853690"));
    }

    // One code a unit name, replaced by the next; an empty code forgets the unit.
    void unitCodes_data() { test::addBackendRows(); }
    void unitCodes()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        // Returns "-" when no dbSatuanPajak row has the unit, so a forgotten unit differs from an
        // empty code.
        const auto code = [&](const char *unit) {
            const RowSet r =
                t->query(QStringLiteral("select KODESATUAN from dbSatuanPajak where SATUAN=:0"),
                         {QString::fromLatin1(unit)});
            return r.isEmpty() ? QStringLiteral("-") : r.text(0, u"KODESATUAN");
        };
        // The seeded unit pcs starts with UM.0021.
        QCOMPARE(code("pcs"), QStringLiteral("UM.0021"));
        const auto store = [&](const char *unit, const char *c) {
            ProcedureArgs a(u"sp_SatuanPajak");
            a.set(u"SATUAN", QString::fromLatin1(unit)).set(u"KODESATUAN", QString::fromLatin1(c));
            return refusalOf(t.db(), a);
        };
        // The unit is saved as "ROLL" and found again as "Roll", and the code "um.0033" comes back
        // as UM.0033.
        QCOMPARE(store("ROLL", "um.0033"), QString());
        QCOMPARE(code("Roll"), QStringLiteral("UM.0033"));
        // "Pcs" replaces the seeded code of pcs, which then reads back as UM.0018.
        QCOMPARE(store("Pcs", "UM.0018"), QString());
        QCOMPARE(code("PCS"), QStringLiteral("UM.0018"));
        // "UM.18" has two digits where four are needed; it is refused and UM.0018 stays.
        QCOMPARE(store("PCS", "UM.18"),
                 QStringLiteral("Kode satuan pajak harus UM. dan 4 angka, misalnya UM.0021 !"));
        QCOMPARE(code("PCS"), QStringLiteral("UM.0018"));
        // An empty code is accepted and drops the unit, so the lookup gives "-".
        QCOMPARE(store("ROLL", ""), QString());
        QCOMPARE(code("ROLL"), QStringLiteral("-"));
    }

    // The number the tax office gave: 17 digits, on a sale with a tax
    // invoice, and on one sale only.
    void invoiceNumber_data() { test::addBackendRows(); }
    void invoiceNumber()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        // Sale 1 has PPN "+", sale 2 neither PPN nor noppn, sale 3 only noppn 7, and sale 4 PPN
        // "I".
        addSale(t.db(), QStringLiteral("0000001/03/RQ/2007"), QStringLiteral("+"), 0);
        addSale(t.db(), QStringLiteral("0000002/03/RQ/2007"), QStringLiteral(""), 0);
        addSale(t.db(), QStringLiteral("0000003/03/RQ/2007"), QStringLiteral(""), 7);
        addSale(t.db(), QStringLiteral("0000004/03/RQ/2007"), QStringLiteral("I"), 0);
        const auto give = [&](const char *sale, const char *number) {
            ProcedureArgs a(u"sp_NoFakturPajak");
            a.set(u"NoBukti", QString::fromLatin1(sale))
                .set(u"NOFAKTURPAJAK", QString::fromLatin1(number));
            return refusalOf(t.db(), a);
        };
        const auto stored = [&](const char *sale) {
            return t
                ->query(QStringLiteral("select NOFAKTURPAJAK from dbJual where NOBUKTI=:0"),
                        {QString::fromLatin1(sale)})
                .text(0, u"NOFAKTURPAJAK");
        };
        // The dashes are dropped, leaving the 17 digits 04025000000000123.
        QCOMPARE(give("0000001/03/RQ/2007", "0402-5000-0000-00123"), QString());
        QCOMPARE(stored("0000001/03/RQ/2007"), QStringLiteral("04025000000000123"));
        // With 16 digits the number is refused.
        QCOMPARE(give("0000001/03/RQ/2007", "0402500000000012"), taxid::invoiceNumberMessage());
        QCOMPARE(give("0000002/03/RQ/2007", "04025000000000124"),
                 QStringLiteral("Penjualan 0000002/03/RQ/2007 tanpa PPN"));
        QCOMPARE(give("0000003/03/RQ/2007", "04025000000000124"), QString());
        // A number already held by another sale is refused with that sale named. This also shows
        // that the 16-digit attempt left sale 1's number in place.
        QCOMPARE(give("0000004/03/RQ/2007", "04025000000000123"),
                 QStringLiteral("Nomor faktur pajak 04025000000000123 sudah dipakai penjualan "
                                "0000001/03/RQ/2007"));
        QCOMPARE(give("0000009/03/RQ/2007", "04025000000000125"),
                 QStringLiteral("Penjualan 0000009/03/RQ/2007 tidak ada"));
        // An empty number is accepted and clears sale 1, after which sales 1 and 4 both read
        // empty.
        QCOMPARE(give("0000001/03/RQ/2007", ""), QString());
        QCOMPARE(stored("0000001/03/RQ/2007"), QString());
        QCOMPARE(stored("0000004/03/RQ/2007"), QString());
        // Past the procedure's look (two workstations at once), the key
        // still keeps one number to one sale; empty numbers are many.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            t->exec(QStringLiteral("update dbJual set NOFAKTURPAJAK='04025000000000124' "
                                   "where NOBUKTI='0000004/03/RQ/2007'")));
        // The refused update left sale 4 empty, because 04025000000000124 already belongs to sale
        // 3.
        QCOMPARE(stored("0000004/03/RQ/2007"), QString());
    }

    // An NPWP stored before this version: 15 digits become 16 by a leading
    // 0, 16 stay, anything else leaves the identity empty; the old text
    // stays in NPWP. The firm's NPWP comes from the tax invoice settings.
    void oldNpwpMigrated_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("npwp");
        QTest::addColumn<QString>("identity");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Expected results are JENISID|NOID|NITKU. For a usable NPWP the NITKU is the 16-digit
            // NOID followed by 000000; otherwise all three are empty, giving "||".
            QTest::addRow("%s 15 digits with dots", n)
                << b << "01.234.567.8-901.000"
                << "NPWP|0012345678901000|0012345678901000000000";
            QTest::addRow("%s 15 digits bare", n) << b << "012345678901000"
                                                  << "NPWP|0012345678901000|0012345678901000000000";
            QTest::addRow("%s 16 digits", n) << b << "0012345678901000"
                                             << "NPWP|0012345678901000|0012345678901000000000";
            QTest::addRow("%s a letter", n) << b << "01.234.567.8-901.00O"
                                            << "||";
            QTest::addRow("%s too short", n) << b << "01.234"
                                             << "||";
            QTest::addRow("%s empty", n) << b << ""
                                         << "||";
        }
    }
    void oldNpwpMigrated()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, npwp);
        QFETCH(QString, identity);
        test::EmptyDatabase empty(backend);
        auto db = empty.open();
        // Stopping at step 13 lets the inserts below use the older schema only; migrate() then
        // runs the later steps over those rows.
        test::migrateUpTo(*db, 13);
        db->exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, NPWP) values "
                                "('C1', 'Toko', :0)"),
                 {npwp});
        db->exec(QStringLiteral("insert into dbkoneksi(koneksi1) values ('PT Lama')"));
        db->exec(QStringLiteral("insert into dbparameterPPN(namaprsh, npwp) values ('PT Lama', "
                                "'02.345.678.9-012.000')"));
        // Ordered by KODEBRG, B1 (JASA 0) must read A and J1 (JASA 1) must read B.
        db->exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, JASA) values "
                                "('J1', 'Pasang', 1), ('B1', 'Kabel', 0)"));
        db->migrate();

        const RowSet c =
            db->query(QStringLiteral("select JENISID, NOID, NITKU, NPWP, KODETRX from dbCustomer"));
        QCOMPARE(QStringList({c.text(0, u"JENISID"), c.text(0, u"NOID"), c.text(0, u"NITKU")})
                     .join(u'|'),
                 identity);
        // The old NPWP text stays exactly as it was inserted, whatever became of the identity.
        QCOMPARE(c.text(0, u"NPWP"), npwp);
        // Migrated customers get the transaction code 04.
        QCOMPARE(c.text(0, u"KODETRX"), QStringLiteral("04"));
        const RowSet firm = db->query(QStringLiteral("select NPWP, NITKU from dbkoneksi"));
        QCOMPARE(firm.text(0, u"NPWP"), QStringLiteral("0023456789012000"));
        QCOMPARE(firm.text(0, u"NITKU"), QStringLiteral("0023456789012000000000"));
        QCOMPARE(db->query(QStringLiteral("select OPTPAJAK from dbBarang order by KODEBRG")).rows(),
                 (QList<QVariantList>{{QStringLiteral("A")}, {QStringLiteral("B")}}));
    }

    // The firm's NPWP and NITKU are digits, and the NITKU starts with the
    // NPWP, whoever writes the row.
    void firmIdentityChecked_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("npwp");
        QTest::addColumn<QString>("nitku");
        QTest::addColumn<bool>("stored");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // stored tells whether the update must pass; an empty NPWP with an empty NITKU is
            // allowed.
            QTest::addRow("%s head office", n) << b << "0012345678901000"
                                               << "0012345678901000000000" << true;
            QTest::addRow("%s none", n) << b << ""
                                        << "" << true;
            // Here 15 digits are refused outright, unlike the migration, which pads them.
            QTest::addRow("%s 15 digits", n) << b << "012345678901000"
                                             << "" << false;
            QTest::addRow("%s a letter", n) << b << "001234567890100A"
                                            << "" << false;
            QTest::addRow("%s nitku of another npwp", n) << b << "0012345678901000"
                                                         << "0099999999999999000000" << false;
            // A NITKU with no NPWP is refused, since it cannot start with it.
            QTest::addRow("%s nitku without npwp", n) << b << ""
                                                      << "0012345678901000000000" << false;
        }
    }
    void firmIdentityChecked()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, npwp);
        QFETCH(QString, nitku);
        QFETCH(bool, stored);
        TestDatabase t(backend);
        bool refused = false;
        try {
            // The update uses plain SQL with no procedure, so a refusal can only come from the
            // database, as a DatabaseError.
            t->exec(QStringLiteral("update dbkoneksi set NPWP=:0, NITKU=:1"), {npwp, nitku});
        } catch (const DatabaseError &) {
            refused = true;
        }
        QCOMPARE(!refused, stored);
        const RowSet firm = t->query(QStringLiteral("select NPWP from dbkoneksi"));
        // After a refusal the row must still hold the seeded NPWP 0013456789012000.
        QCOMPARE(firm.text(0, u"NPWP"), stored ? npwp : QStringLiteral("0013456789012000"));
    }
};

QTEST_GUILESS_MAIN(TestTaxIdentities)
#include "tst_taxidentities.moc"

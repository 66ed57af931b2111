#include "core/coretax.h"
#include "core/taxidentity.h"
#include "xmllint.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace stok;
using namespace stok::coretax;

namespace {

Fixed4 amount(const char *text)
{
    return *Fixed4::parse(QString::fromLatin1(text));
}

Seller seller()
{
    return {QStringLiteral("0012345678901000"), QStringLiteral("0012345678901000000000")};
}

SaleLine line(const char *item, const char *qty, const char *price, const char *discount = "0")
{
    return {QString::fromLatin1(item),
            QStringLiteral("Barang ") + QString::fromLatin1(item),
            QStringLiteral("PCS"),
            QStringLiteral("UM.0021"),
            QStringLiteral("000000"),
            QStringLiteral("A"),
            amount(qty),
            amount(price),
            amount(discount)};
}

// Three pieces at 1,000 with VAT added to an NPWP buyer: as the sales
// procedure stores it.
Sale plainSale()
{
    Sale s;
    s.number = QStringLiteral("0000001/03/RQ/2007");
    s.date = QDate(2007, 3, 5);
    s.vatMode = QStringLiteral("+");
    s.customer = QStringLiteral("C1");
    s.customerFound = true;
    s.buyerName = QStringLiteral("Toko Abadi");
    s.buyerAddress = QStringLiteral("Jl. Mangga 1, Jakarta");
    s.buyer.kind = taxid::Kind::Npwp;
    s.buyer.number = QStringLiteral("0987654321012000");
    s.buyer.nitku = QStringLiteral("0987654321012000000001");
    s.lines = {line("K1", "3", "1000")};
    s.dpp = Fixed4(3000);
    s.vat = Fixed4(330);
    s.brutto = Fixed4(3330);
    return s;
}

QStringList amountsOf(const GoodService &g)
{
    return {g.price.toString(2),
            g.quantity.toString(2),
            g.totalDiscount.toString(2),
            g.amounts.taxBase.toString(2),
            g.amounts.otherTaxBase.toString(2),
            g.amounts.vat.toString(2)};
}

struct Refusal
{
    const char *name;
    std::function<void(Seller &, Sale &)> change;
    const char *refusal;
};

const std::vector<Refusal> &refusals()
{
    static const std::vector<Refusal> all = {
        {"seller without NPWP", [](Seller &s, Sale &) { s.npwp.clear(); },
         "NPWP perusahaan belum diisi (Setup Perusahaan)"},
        {"seller NITKU of another NPWP",
         [](Seller &s, Sale &) { s.nitku = QStringLiteral("0012345678901001000000"); },
         "NITKU perusahaan belum diisi (Setup Perusahaan)"},
        {"no VAT", [](Seller &, Sale &s) { s.vatMode.clear(); }, "Penjualan tanpa PPN"},
        {"customer gone", [](Seller &, Sale &s) { s.customerFound = false; },
         "Customer C1 tidak ada"},
        {"no identity", [](Seller &, Sale &s) { s.buyer = {}; },
         "Identitas pajak customer C1 belum diisi"},
        {"NIK of 15 digits",
         [](Seller &, Sale &s) {
             s.buyer.kind = taxid::Kind::Nik;
             s.buyer.number = QStringLiteral("317101010101001");
             s.buyer.nitku.clear();
         },
         "Customer C1: NIK harus 16 angka !"},
        {"NITKU of another NPWP",
         [](Seller &, Sale &s) { s.buyer.nitku = QStringLiteral("0987654321012001000000"); },
         "Customer C1: NITKU harus 22 angka: NPWP 16 angka diikuti 6 angka tempat usaha "
         "(000000 untuk kantor pusat) !"},
        {"passport without number",
         [](Seller &, Sale &s) {
             s.buyer = {};
             s.buyer.kind = taxid::Kind::Passport;
             s.buyer.country = QStringLiteral("SGP");
         },
         "Customer C1: Nomor paspor harus diisi !"},
        {"facility code", [](Seller &, Sale &s) { s.buyer.transactionCode = QStringLiteral("07"); },
         "Kode transaksi 07 memerlukan cap fasilitas: buat fakturnya langsung di Coretax"},
        {"no lines", [](Seller &, Sale &s) { s.lines.clear(); }, "Penjualan tanpa baris barang"},
        {"goods not in master", [](Seller &, Sale &s) { s.lines[0].name.clear(); },
         "Barang K1 tidak ada di masternya"},
        {"unit without code", [](Seller &, Sale &s) { s.lines[0].unitCode.clear(); },
         "Satuan PCS belum punya kode satuan pajak (Satuan Pajak)"},
        {"goods code of five digits",
         [](Seller &, Sale &s) { s.lines[0].goodsCode = QStringLiteral("12345"); },
         "Kode barang/jasa pajak barang K1 harus 6 angka"},
        {"neither goods nor service",
         [](Seller &, Sale &s) { s.lines[0].opt = QStringLiteral("C"); },
         "Barang K1 harus barang (A) atau jasa (B)"},
        {"discount above the amount",
         [](Seller &, Sale &s) {
             s.lines[0].unitDiscount = Fixed4(1200);
             s.dpp = Fixed4(-600);
             s.vat = Fixed4(-66);
             s.brutto = Fixed4(-666);
         },
         "Diskon barang K1 melebihi jumlahnya"},
        {"header not saved after a line changed",
         [](Seller &, Sale &s) { s.lines[0].quantity = Fixed4(4); },
         "DPP, PPN dan Grand Total di header (3000.00, 330.00, 3330.00) tidak sesuai dengan "
         "barisnya (4000.00, 440.00, 4440.00)"},
        {"header discount never stored", [](Seller &, Sale &s) { s.discountPercent = Fixed4(5); },
         "DPP, PPN dan Grand Total di header (3000.00, 330.00, 3330.00) tidak sesuai dengan "
         "barisnya (2850.00, 313.50, 3163.50)"},
    };
    return all;
}

QString written(const std::vector<TaxInvoice> &invoices)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeTaxInvoices(buffer, seller().npwp, invoices);
    return QString::fromUtf8(buffer.data());
}

// The file of the plain sale, element by element.
QString plainFile()
{
    QFile f(QFINDTESTDATA("golden/plain-sale.xml"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString saveTemp(QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(text.toUtf8());
    return path;
}

} // namespace

class TestCoretax : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void npwp16_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("npwp"); // empty: refused
        QTest::newRow("old form of 15 digits") << "01.234.567.8-901.000"
                                               << "0012345678901000";
        QTest::newRow("15 digits bare") << "012345678901000"
                                        << "0012345678901000";
        QTest::newRow("16 digits") << "0012345678901000"
                                   << "0012345678901000";
        QTest::newRow("16 with blanks") << "0012 3456 7890 1000"
                                        << "0012345678901000";
        QTest::newRow("14 digits") << "12345678901234"
                                   << "";
        QTest::newRow("17 digits") << "00123456789010001"
                                   << "";
        QTest::newRow("a letter") << "01.234.567.8-901.00O"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void npwp16()
    {
        QFETCH(QString, typed);
        QFETCH(QString, npwp);
        QCOMPARE(taxid::npwp16(typed).value_or(QString()), npwp);
    }

    // Each kind asks for its own number; the message names the field.
    void identityProblems_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("nitku");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("field"); // empty: no problem
        const int none = int(taxid::Kind::None), npwp = int(taxid::Kind::Npwp),
                  nik = int(taxid::Kind::Nik), passport = int(taxid::Kind::Passport),
                  other = int(taxid::Kind::Other);
        const QString n16 = QStringLiteral("0987654321012000");
        const QString n22 = n16 + QStringLiteral("000000");
        QTest::newRow("none at all") << none << ""
                                     << ""
                                     << ""
                                     << "IDN"
                                     << "04"
                                     << "";
        QTest::newRow("number without kind") << none << n16 << ""
                                             << ""
                                             << "IDN"
                                             << "04"
                                             << "JENISID";
        QTest::newRow("npwp complete") << npwp << n16 << n22 << "a@b.co"
                                       << "IDN"
                                       << "01"
                                       << "";
        QTest::newRow("npwp of 15 digits left as typed") << npwp << "987654321012000" << n22 << ""
                                                         << "IDN"
                                                         << "04"
                                                         << "NOID";
        QTest::newRow("npwp without nitku") << npwp << n16 << ""
                                            << ""
                                            << "IDN"
                                            << "04"
                                            << "NITKU";
        QTest::newRow("nitku of 21 digits") << npwp << n16 << n22.left(21) << ""
                                            << "IDN"
                                            << "04"
                                            << "NITKU";
        QTest::newRow("nik without nitku") << nik << n16 << ""
                                           << ""
                                           << "IDN"
                                           << "04"
                                           << "";
        QTest::newRow("nik with letters") << nik << "31710101010100AB"
                                          << ""
                                          << ""
                                          << "IDN"
                                          << "04"
                                          << "NOID";
        QTest::newRow("passport") << passport << "A1234567"
                                  << ""
                                  << ""
                                  << "SGP"
                                  << "04"
                                  << "";
        QTest::newRow("passport with nitku") << passport << "A1234567" << n22 << ""
                                             << "SGP"
                                             << "04"
                                             << "NITKU";
        QTest::newRow("other without number") << other << ""
                                              << ""
                                              << ""
                                              << "IDN"
                                              << "04"
                                              << "NOID";
        QTest::newRow("email without domain") << npwp << n16 << n22 << "toko@"
                                              << "IDN"
                                              << "04"
                                              << "EMAIL";
        QTest::newRow("country of two letters") << npwp << n16 << n22 << ""
                                                << "ID"
                                                << "04"
                                                << "KODENEGARA";
        QTest::newRow("code 11") << npwp << n16 << n22 << ""
                                 << "IDN"
                                 << "11"
                                 << "KODETRX";
        QTest::newRow("code 00") << npwp << n16 << n22 << ""
                                 << "IDN"
                                 << "00"
                                 << "KODETRX";
        QTest::newRow("code 10") << npwp << n16 << n22 << ""
                                 << "IDN"
                                 << "10"
                                 << "";
    }
    void identityProblems()
    {
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(QString, nitku);
        QFETCH(QString, email);
        QFETCH(QString, country);
        QFETCH(QString, code);
        QFETCH(QString, field);
        const taxid::Identity id{taxid::Kind(kind), number, nitku, email, country, code};
        const auto problem = taxid::problemOf(id);
        QCOMPARE(problem ? problem->field : QString(), field);
    }

    // Tidying makes an old NPWP 16 digits before it is checked.
    void tidiedIdentity()
    {
        taxid::Identity id;
        id.kind = taxid::Kind::Npwp;
        id.number = QStringLiteral(" 09.876.543.2-101.200 ");
        id.nitku = QStringLiteral("0098765432101200000000 ");
        id.country = QStringLiteral("idn");
        const taxid::Identity t = taxid::tidied(id);
        QCOMPARE(t.number, QStringLiteral("0098765432101200"));
        QCOMPARE(t.country, QStringLiteral("IDN"));
        QVERIFY(!taxid::problemOf(t));
    }

    void firmIdentity_data()
    {
        QTest::addColumn<QString>("npwp");
        QTest::addColumn<QString>("nitku");
        QTest::addColumn<QString>("field");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "";
        QTest::newRow("head office") << "0012345678901000"
                                     << "0012345678901000000000"
                                     << "";
        QTest::newRow("branch") << "0012345678901000"
                                << "0012345678901000000002"
                                << "";
        QTest::newRow("15 digits") << "012345678901000"
                                   << ""
                                   << "NPWP";
        QTest::newRow("nitku of another npwp") << "0012345678901000"
                                               << "0012345678901001000000"
                                               << "NITKU";
        QTest::newRow("nitku without npwp") << ""
                                            << "0012345678901000000000"
                                            << "NITKU";
    }
    void firmIdentity()
    {
        QFETCH(QString, npwp);
        QFETCH(QString, nitku);
        QFETCH(QString, field);
        const auto problem = taxid::firmProblemOf(npwp, nitku);
        QCOMPARE(problem ? problem->field : QString(), field);
    }

    // 11/12 of the tax base to the cent, half a cent to even; 12 % of that.
    void vatAdded_data()
    {
        QTest::addColumn<QString>("taxBase");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("vat");
        QTest::newRow("a thousand") << "1000.00"
                                    << "916.67"
                                    << "110.00";
        QTest::newRow("half a cent to even") << "1000.02"
                                             << "916.68"
                                             << "110.00";
        QTest::newRow("half a cent up to even") << "15000.06"
                                                << "13750.06"
                                                << "1650.01";
        QTest::newRow("one cent") << "0.01"
                                  << "0.01"
                                  << "0.00";
        QTest::newRow("large") << "1234567.89"
                               << "1131687.23"
                               << "135802.47";
        QTest::newRow("just below a million") << "999999.99"
                                              << "916666.66"
                                              << "110000.00";
    }
    void vatAdded()
    {
        QFETCH(QString, taxBase);
        QFETCH(QString, other);
        QFETCH(QString, vat);
        const Amounts a = coretax::vatAdded(*Fixed4::parse(taxBase));
        QCOMPARE(a.taxBase.toString(2), taxBase);
        QCOMPARE(a.otherTaxBase.toString(2), other);
        QCOMPARE(a.vat.toString(2), vat);
    }

    void vatIncluded_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("taxBase");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("vat");
        QTest::newRow("even") << "111000.00"
                              << "100000.00"
                              << "91666.67"
                              << "11000.00";
        QTest::newRow("a thousand") << "1000.00"
                                    << "900.90"
                                    << "825.82"
                                    << "99.10";
        QTest::newRow("a cent more VAT") << "12345.67"
                                         << "11122.22"
                                         << "10195.37"
                                         << "1223.45";
        QTest::newRow("one cent") << "0.01"
                                  << "0.01"
                                  << "0.01"
                                  << "0.00";
        QTest::newRow("zero") << "0.00"
                              << "0.00"
                              << "0.00"
                              << "0.00";
    }
    void vatIncluded()
    {
        QFETCH(QString, amount);
        QFETCH(QString, taxBase);
        QFETCH(QString, other);
        QFETCH(QString, vat);
        const Amounts a = coretax::vatIncluded(*Fixed4::parse(amount));
        QCOMPARE(a.taxBase.toString(2), taxBase);
        QCOMPARE(a.otherTaxBase.toString(2), other);
        QCOMPARE(a.vat.toString(2), vat);
    }

    // For every amount up to 300.00 the split adds up to the cent, its VAT is
    // 12 % of the other tax base or one cent above, and no larger tax base
    // would fit.
    void vatIncludedAddsUpForEveryAmount()
    {
        const Fixed4 cent = Fixed4::fromRaw(100);
        int withCent = 0;
        for (Fixed4 a = cent; a <= Fixed4(300); a += cent) {
            const Amounts s = coretax::vatIncluded(a);
            QCOMPARE(s.taxBase + s.vat, a);
            QCOMPARE(s.otherTaxBase, otherTaxBase(s.taxBase));
            const Fixed4 extra = s.vat - vatOn(s.otherTaxBase);
            QVERIFY2(extra == Fixed4() || extra == cent, qPrintable(a.toString(2)));
            withCent += extra == cent ? 1 : 0;
            const Fixed4 larger = s.taxBase + cent;
            QVERIFY2(larger + coretax::vatAdded(larger).vat > a, qPrintable(a.toString(2)));
        }
        QVERIFY(withCent > 0);
    }

    void shares_data()
    {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("thirds: the cent to the first largest")
            << "10.00" << QStringList{"1", "1", "1"} << QStringList{"3.34", "3.33", "3.33"};
        QTest::newRow("in proportion")
            << "0.05" << QStringList{"100", "300"} << QStringList{"0.01", "0.04"};
        QTest::newRow("remainder to the largest")
            << "1.00" << QStringList{"1", "5", "1"} << QStringList{"0.14", "0.72", "0.14"};
        QTest::newRow("nothing to share")
            << "0.00" << QStringList{"7", "3"} << QStringList{"0.00", "0.00"};
    }
    void shares()
    {
        QFETCH(QString, whole);
        QFETCH(QStringList, parts);
        QFETCH(QStringList, expected);
        std::vector<Fixed4> p;
        for (const QString &s : parts)
            p.push_back(*Fixed4::parse(s));
        QStringList got;
        for (const Fixed4 s : coretax::shares(*Fixed4::parse(whole), p))
            got.append(s.toString(2));
        QCOMPARE(got, expected);
    }

    // A sale that fails is named with the reason and gives no invoice.
    void refusedSales_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < refusals().size(); ++i)
            QTest::newRow(refusals()[i].name) << int(i);
    }
    void refusedSales()
    {
        QFETCH(int, index);
        const Refusal &r = refusals()[size_t(index)];
        Seller s = seller();
        Sale sale = plainSale();
        QVERIFY(checkSale(s, sale).invoice);
        r.change(s, sale);
        const Checked c = checkSale(s, sale);
        QVERIFY(!c.invoice);
        QCOMPARE(c.refusal, QString::fromUtf8(r.refusal));
    }

    // VAT added with a header discount of 10 % over three lines: the
    // discount is shared so the tax bases add up to the stored DPP.
    void vatAddedSaleWithDiscounts()
    {
        Sale sale = plainSale();
        sale.discountPercent = Fixed4(10);
        sale.lines = {line("K1", "3", "1000", "50"), line("K2", "1", "2500"),
                      line("K3", "2", "333.33")};
        sale.dpp = amount("5414.99");
        sale.vat = amount("595.65");
        sale.brutto = amount("6010.64");
        const Checked c = checkSale(seller(), sale);
        QVERIFY2(c.invoice, qPrintable(c.refusal));
        const auto &g = c.invoice->goods;
        QCOMPARE(g.size(), size_t(3));
        QCOMPARE(amountsOf(g[0]),
                 (QStringList{"1000.00", "3.00", "435.00", "2565.00", "2351.25", "282.15"}));
        QCOMPARE(amountsOf(g[1]),
                 (QStringList{"2500.00", "1.00", "250.00", "2250.00", "2062.50", "247.50"}));
        QCOMPARE(amountsOf(g[2]),
                 (QStringList{"333.33", "2.00", "66.67", "599.99", "549.99", "66.00"}));
        Fixed4 taxBases;
        for (const GoodService &s : g)
            taxBases += s.amounts.taxBase;
        QCOMPARE(taxBases, sale.dpp);
    }

    // VAT included: each line's tax base and VAT add up to what the buyer
    // pays for it; the price is shown without VAT, rounded up to the cent.
    void vatIncludedSale()
    {
        Sale sale = plainSale();
        sale.vatMode = QStringLiteral("I");
        sale.lines = {line("K1", "1", "111000"), line("K2", "3", "1000"),
                      line("K3", "1", "12345.67")};
        sale.dpp = amount("113824.93");
        sale.vat = amount("12520.74");
        sale.brutto = amount("126345.67");
        const Checked c = checkSale(seller(), sale);
        QVERIFY2(c.invoice, qPrintable(c.refusal));
        const auto &g = c.invoice->goods;
        QCOMPARE(amountsOf(g[0]),
                 (QStringList{"100000.00", "1.00", "0.00", "100000.00", "91666.67", "11000.00"}));
        QCOMPARE(amountsOf(g[1]),
                 (QStringList{"900.91", "3.00", "0.03", "2702.70", "2477.48", "297.30"}));
        QCOMPARE(amountsOf(g[2]),
                 (QStringList{"11122.23", "1.00", "0.01", "11122.22", "10195.37", "1223.45"}));
        Fixed4 paid;
        for (const GoodService &s : g) {
            paid += s.amounts.taxBase + s.amounts.vat;
            QCOMPARE((s.price * s.quantity).rounded(2) - s.totalDiscount, s.amounts.taxBase);
        }
        QCOMPARE(paid, sale.brutto);
    }

    // The buyer's document decides the numbers the file names it by.
    void buyerByDocument_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("nitku");
        QTest::addColumn<QString>("tin");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("documentNumber");
        QTest::addColumn<QString>("idtku");
        const QString zeros16(16, u'0');
        QTest::newRow("npwp") << int(taxid::Kind::Npwp) << "0987654321012000"
                              << "0987654321012000000003"
                              << "0987654321012000"
                              << "TIN"
                              << ""
                              << "0987654321012000000003";
        QTest::newRow("nik") << int(taxid::Kind::Nik) << "3171010101010001"
                             << "" << zeros16 << "National ID"
                             << "3171010101010001"
                             << "3171010101010001000000";
        QTest::newRow("passport") << int(taxid::Kind::Passport) << "A1234567"
                                  << "" << zeros16 << "Passport"
                                  << "A1234567" << QString(22, u'0');
        QTest::newRow("other") << int(taxid::Kind::Other) << "KITAS-77"
                               << "" << zeros16 << "Other"
                               << "KITAS-77" << QString(22, u'0');
    }
    void buyerByDocument()
    {
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(QString, nitku);
        QFETCH(QString, tin);
        QFETCH(QString, document);
        QFETCH(QString, documentNumber);
        QFETCH(QString, idtku);
        Sale sale = plainSale();
        sale.buyer.kind = taxid::Kind(kind);
        sale.buyer.number = number;
        sale.buyer.nitku = nitku;
        const Checked c = checkSale(seller(), sale);
        QVERIFY2(c.invoice, qPrintable(c.refusal));
        QCOMPARE(c.invoice->buyerTin, tin);
        QCOMPARE(c.invoice->buyerDocument, document);
        QCOMPARE(c.invoice->buyerDocumentNumber, documentNumber);
        QCOMPARE(c.invoice->buyerIdtku, idtku);
    }

    void writesTheFile()
    {
        const Checked c = checkSale(seller(), plainSale());
        QVERIFY(c.invoice);
        QCOMPARE(written({*c.invoice}), plainFile());
    }

    // Texts from the database are escaped; what XML cannot carry goes.
    void escapesTexts()
    {
        Sale sale = plainSale();
        sale.buyerName = QStringLiteral("Toko <A&B> \"Jaya\"\x01");
        sale.lines[0].name = QStringLiteral("Kabel 2\"x3'\nMerah");
        const Checked c = checkSale(seller(), sale);
        QVERIFY(c.invoice);
        const QString file = written({*c.invoice});
        QVERIFY(file.contains(
            QStringLiteral("<BuyerName>Toko &lt;A&amp;B&gt; &quot;Jaya&quot;</BuyerName>")));
        QVERIFY(file.contains(QStringLiteral("<Name>Kabel 2&quot;x3' Merah</Name>")));
        QTemporaryDir dir;
        const test::Validation v =
            test::validateTaxInvoices(saveTemp(dir, QStringLiteral("f.xml"), file));
        QVERIFY2(v.valid, qPrintable(v.output));
    }

    // The schema takes every file the program writes, and refuses what the
    // tax office would: a TIN of 15 digits, a missing element, a wrong order.
    void schemaTakesTheFileAndRefusesBrokenOnes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("valid");
        QTest::newRow("as written") << ""
                                    << "" << true;
        QTest::newRow("TIN of 15 digits") << "<TIN>0012345678901000</TIN>"
                                          << "<TIN>012345678901000</TIN>" << false;
        QTest::newRow("buyer TIN of 15 digits") << "<BuyerTin>0987654321012000</BuyerTin>"
                                                << "<BuyerTin>987654321012000</BuyerTin>" << false;
        QTest::newRow("missing element") << "\t\t\t<FacilityStamp/>\n"
                                         << "" << false;
        QTest::newRow("wrong order")
            << "\t\t\t<RefDesc>0000001/03/RQ/2007</RefDesc>\n\t\t\t<FacilityStamp/>"
            << "\t\t\t<FacilityStamp/>\n\t\t\t<RefDesc>0000001/03/RQ/2007</RefDesc>" << false;
        QTest::newRow("amount without decimals") << "<Price>1000.00</Price>"
                                                 << "<Price>1000</Price>" << false;
        QTest::newRow("unknown transaction code") << "<TrxCode>04</TrxCode>"
                                                  << "<TrxCode>11</TrxCode>" << false;
        QTest::newRow("unit without its prefix") << "<Unit>UM.0021</Unit>"
                                                 << "<Unit>0021</Unit>" << false;
    }
    void schemaTakesTheFileAndRefusesBrokenOnes()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, valid);
        QString file = plainFile();
        if (!from.isEmpty()) {
            QVERIFY(file.contains(from));
            file.replace(from, to);
        }
        QTemporaryDir dir;
        const test::Validation v =
            test::validateTaxInvoices(saveTemp(dir, QStringLiteral("f.xml"), file));
        QVERIFY2(v.output.contains(QStringLiteral("validate")) ||
                     v.output.contains(QStringLiteral("element")),
                 qPrintable(v.output));
        QCOMPARE(v.valid, valid);
    }
};

QTEST_GUILESS_MAIN(TestCoretax)
#include "tst_coretax.moc"

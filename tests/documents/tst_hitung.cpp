/*
 * Checks the totals that Hitung derives from a subtotal, a discount percentage, a VAT mode and a
 * rate. vatModes_data lists each case with its expected discount, tax base (dpp), tax (pajak) and
 * grand total. vatModes builds every amount from its text, calls Hitung once per row and compares
 * each field of the returned Totals by its printed form. The rows show that "+" adds tax on top of
 * the discounted base and an empty mode adds none. "I" or any other text treats the subtotal as
 * already holding the tax. Results keep four decimals, with ties rounded to the even digit.
 */
#include "documents/hitung.h"

#include <QTest>

using namespace stok;
using stok::documents::Hitung;
using stok::documents::Totals;

namespace {

// Builds a Fixed4 from decimal text; every text the rows pass here is a plain decimal, so the
// parse result can be dereferenced.
Fixed4 amount(const char *text)
{
    return *Fixed4::parse(QString::fromLatin1(text));
}

} // namespace

class TestHitung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vatModes_data()
    {
        QTest::addColumn<QString>("subtotal");
        // A percentage, not an amount: 10 takes 100 off 1000 and 110 off 1100.
        QTest::addColumn<QString>("diskon");
        // The VAT mode text, handed to Hitung as it stands: "+", "I", empty or anything else.
        QTest::addColumn<QString>("ppn");
        QTest::addColumn<QString>("rate");
        // The expected amount taken off, as opposed to the percentage in diskon.
        QTest::addColumn<QString>("discount");
        // The expected tax base, after the discount and with any included tax split out.
        QTest::addColumn<QString>("dpp");
        QTest::addColumn<QString>("pajak");
        QTest::addColumn<QString>("grandTotal");

        // Tax inside the price: 1100 / 1.1 gives a base of 1000, and the remaining 100 is tax, so
        // the total stays 1100.
        QTest::newRow("included 10%") << "1100"
                                      << "0"
                                      << "I"
                                      << "0.1"
                                      << "0"
                                      << "1000"
                                      << "100"
                                      << "1100";
        // Tax on top: the base stays 1000, pajak is 1000 x 0.1 = 100, and the total is 1100.
        QTest::newRow("added 10%") << "1000"
                                   << "0"
                                   << "+"
                                   << "0.1"
                                   << "0"
                                   << "1000"
                                   << "100"
                                   << "1100";
        // An empty mode leaves pajak at 0 whatever the rate, so the total equals the base.
        QTest::newRow("none") << "1000"
                              << "0"
                              << ""
                              << "0.1"
                              << "0"
                              << "1000"
                              << "0"
                              << "1000";
        QTest::newRow("added on 2,500,000") << "2500000"
                                            << "0"
                                            << "+"
                                            << "0.1"
                                            << "0"
                                            << "2500000"
                                            << "250000"
                                            << "2750000";
        QTest::newRow("included 11%") << "1110"
                                      << "0"
                                      << "I"
                                      << "0.11"
                                      << "0"
                                      << "1000"
                                      << "110"
                                      << "1110";
        // The discount comes before the tax: 1000 - 100 = 900, then 900 x 0.1 = 90, for a total of
        // 990.
        QTest::newRow("discount then added") << "1000"
                                             << "10"
                                             << "+"
                                             << "0.1"
                                             << "100"
                                             << "900"
                                             << "90"
                                             << "990";
        // Discounted first, then split: 1100 - 110 = 990, and 990 / 1.1 gives a base of 900 and
        // tax of 90.
        QTest::newRow("discount then included") << "1100"
                                                << "10"
                                                << "I"
                                                << "0.1"
                                                << "110"
                                                << "900"
                                                << "90"
                                                << "990";
        // A mode other than "+" or empty splits the tax out as "I" does.
        QTest::newRow("other mode counts as included") << "1100"
                                                       << "0"
                                                       << "X"
                                                       << "0.1"
                                                       << "0"
                                                       << "1000"
                                                       << "100"
                                                       << "1100";
        // 100 / 1.1 = 90.909090...: the base is rounded to four decimals first.
        QTest::newRow("included, rounded base") << "100"
                                                << "0"
                                                << "I"
                                                << "0.1"
                                                << "0"
                                                << "90.9091"
                                                << "9.0909"
                                                << "100";
        // 0.0005 x 0.1 = 0.00005 and 0.0015 x 0.1 = 0.00015: half to the even digit.
        QTest::newRow("added, tie down to even") << "0.0005"
                                                 << "0"
                                                 << "+"
                                                 << "0.1"
                                                 << "0"
                                                 << "0.0005"
                                                 << "0"
                                                 << "0.0005";
        // 0.00015 rounds up to 0.0002 because 2 is the even digit, so the total is 0.0015 + 0.0002
        // = 0.0017.
        QTest::newRow("added, tie up to even") << "0.0015"
                                               << "0"
                                               << "+"
                                               << "0.1"
                                               << "0"
                                               << "0.0015"
                                               << "0.0002"
                                               << "0.0017";
    }
    void vatModes()
    {
        QFETCH(QString, subtotal);
        QFETCH(QString, diskon);
        QFETCH(QString, ppn);
        QFETCH(QString, rate);
        QFETCH(QString, discount);
        QFETCH(QString, dpp);
        QFETCH(QString, pajak);
        QFETCH(QString, grandTotal);
        // A single call gives the one Totals value that all five comparisons below check.
        const Totals t = Hitung(amount(qPrintable(subtotal)), amount(qPrintable(diskon)), ppn,
                                amount(qPrintable(rate)));
        // The subtotal is expected back unchanged, before any discount.
        QCOMPARE(t.subtotal.toString(), amount(qPrintable(subtotal)).toString());
        QCOMPARE(t.discount.toString(), amount(qPrintable(discount)).toString());
        QCOMPARE(t.dpp.toString(), amount(qPrintable(dpp)).toString());
        QCOMPARE(t.pajak.toString(), amount(qPrintable(pajak)).toString());
        QCOMPARE(t.grandTotal.toString(), amount(qPrintable(grandTotal)).toString());
    }
};

// Runs the test class under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestHitung)
#include "tst_hitung.moc"

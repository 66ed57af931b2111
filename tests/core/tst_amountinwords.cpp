#include "core/amountinwords.h"

#include <QTest>

#include <limits>

using namespace stok;

class TestAmountInWords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeAmounts_data()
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
        QTest::newRow("999 999 999 999")
            << qint64(999999999999)
            << "Sembilan Ratus Sembilan  Puluh Sembilan Milyard Sembilan Ratus "
               "Sembilan  Puluh Sembilan Juta Sembilan Ratus Sembilan  Puluh "
               "Sembilan Ribu Sembilan Ratus Sembilan  Puluh Sembilan Rupiah";
        QTest::newRow("200") << qint64(200) << "Dua Ratus Rupiah";
        QTest::newRow("300") << qint64(300) << "Tiga Ratus Rupiah";
        QTest::newRow("400") << qint64(400) << "Empat Ratus Rupiah";
        QTest::newRow("500") << qint64(500) << "Lima Ratus Rupiah";
        QTest::newRow("600") << qint64(600) << "Enam Ratus Rupiah";
        QTest::newRow("700") << qint64(700) << "Tujuh Ratus Rupiah";
        QTest::newRow("800") << qint64(800) << "Delapan Ratus Rupiah";
        QTest::newRow("900") << qint64(900) << "Sembilan Ratus Rupiah";
        QTest::newRow("1 000 000 000 000") << qint64(1000000000000) << "Satu Triliun Rupiah";
        QTest::newRow("1 000 000 001 000") << qint64(1000000001000) << "Satu Triliun Seribu Rupiah";
        QTest::newRow("1 001 000 000 000")
            << qint64(1001000000000) << "Satu Triliun Satu Milyard Rupiah";
        QTest::newRow("123 456 789 012 345")
            << qint64(123456789012345)
            << "Seratus Dua  Puluh Tiga Triliun Empat Ratus Lima  Puluh Enam Milyard "
               "Tujuh Ratus Delapan  Puluh Sembilan Juta Dua Belas Ribu Tiga Ratus "
               "Empat  Puluh Lima Rupiah";
        QTest::newRow("2 500 000 000 000 000")
            << qint64(2500000000000000) << "Dua Kuadriliun Lima Ratus Triliun Rupiah";
        QTest::newRow("-15") << qint64(-15) << "Minus Lima Belas Rupiah";
        QTest::newRow("-1 000") << qint64(-1000) << "Minus Seribu Rupiah";
        QTest::newRow("smallest")
            << std::numeric_limits<qint64>::min()
            << "Minus Sembilan Kuintiliun Dua Ratus Dua  Puluh Tiga Kuadriliun Tiga Ratus "
               "Tujuh  Puluh Dua Triliun Tiga  Puluh Enam Milyard Delapan Ratus Lima  Puluh "
               "Empat Juta Tujuh Ratus Tujuh  Puluh Lima Ribu Delapan Ratus Delapan Rupiah";
    }
    void wholeAmounts()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, words);
        QCOMPARE(amountInWords(amount), words);
    }

    void fixedAmounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("half to even") << "1500.5"
                                      << "Seribu Lima Ratus Rupiah";
        QTest::newRow("negative") << "-1500.6"
                                  << "Minus Seribu Lima Ratus Satu Rupiah";
        QTest::newRow("largest") << "922337203685477"
                                 << "Sembilan Ratus Dua  Puluh Dua Triliun Tiga Ratus Tiga  Puluh "
                                    "Tujuh Milyard Dua Ratus Tiga Juta Enam Ratus Delapan  Puluh "
                                    "Lima Ribu Empat Ratus Tujuh  Puluh Tujuh Rupiah";
    }
    void fixedAmounts()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(amountInWords(*Fixed4::parse(amount)), words);
    }
};

QTEST_GUILESS_MAIN(TestAmountInWords)
#include "tst_amountinwords.moc"

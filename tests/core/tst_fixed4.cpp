#include "core/fixed4.h"
#include "core/format.h"

#include <QTest>

using stok::Fixed4;

class TestFixed4 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("integer") << "12" << true << qint64(120000);
        QTest::newRow("fraction") << "-0.25" << true << qint64(-2500);
        QTest::newRow("thousands") << "1,234.5" << true << qint64(12345000);
        QTest::newRow("empty is zero") << "" << true << qint64(0);
        QTest::newRow("half to even down") << "0.00005" << true << qint64(0);
        QTest::newRow("half to even up") << "0.00015" << true << qint64(2);
        QTest::newRow("above half") << "0.000051" << true << qint64(1);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("too large") << "99999999999999999" << false << qint64(0);
        QTest::newRow("groups of three") << "-1,234,567.5" << true << qint64(-12345675000);
        QTest::newRow("comma before one digit") << "1,5" << false << qint64(0);
        QTest::newRow("leading comma") << ",5" << false << qint64(0);
        QTest::newRow("short inner group") << "12,34,567" << false << qint64(0);
        QTest::newRow("long last group") << "1,2345" << false << qint64(0);
        QTest::newRow("group before the point") << "1,23.5" << false << qint64(0);
        QTest::newRow("comma at the point") << "1,.5" << false << qint64(0);
        QTest::newRow("two commas") << "1,,234" << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, raw);
        const auto f = Fixed4::parse(text);
        QCOMPARE(f.has_value(), valid);
        if (valid)
            QCOMPARE(f->raw(), raw);
    }

    void roundingTiesToEven_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2.5 to 2") << "2.5" << 0 << "2";
        QTest::newRow("3.5 to 4") << "3.5" << 0 << "4";
        QTest::newRow("-2.5 to -2") << "-2.5" << 0 << "-2";
        QTest::newRow("1.005 to 1.00") << "1.005" << 2 << "1";
        QTest::newRow("1.015 to 1.02") << "1.015" << 2 << "1.02";
        QTest::newRow("1.0151 to 1.02") << "1.0151" << 2 << "1.02";
    }
    void roundingTiesToEven()
    {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(Fixed4::parse(value)->rounded(decimals).toString(), expected);
    }

    void arithmetic()
    {
        const Fixed4 price = *Fixed4::parse(u"1234.5678");
        const Fixed4 qnt = *Fixed4::parse(u"3");
        QCOMPARE((price * qnt).toString(), QStringLiteral("3703.7034"));
        QCOMPARE((Fixed4(10) / Fixed4(3)).toString(), QStringLiteral("3.3333"));
        QCOMPARE((Fixed4(2) / Fixed4(3)).toString(), QStringLiteral("0.6667"));
        // 0.00005 exactly half: the product 0.5 * 0.0001 rounds to even (0).
        QCOMPARE((*Fixed4::parse(u"0.5") * *Fixed4::parse(u"0.0001")).raw(), qint64(0));
        QCOMPARE((*Fixed4::parse(u"0.1") + *Fixed4::parse(u"0.2")).toString(2),
                 QStringLiteral("0.30"));
        QVERIFY_THROWS_EXCEPTION(std::domain_error, Fixed4(1) / Fixed4());
        // a x b / c in one step: the product is neither rounded first (the
        // two steps give 1.0000) nor limited to 64 bits.
        const Fixed4 half = *Fixed4::parse(u"0.5");
        QCOMPARE(Fixed4::mulDiv(*Fixed4::parse(u"1.0001"), half, half, 4).toString(),
                 QStringLiteral("1.0001"));
        QCOMPARE(Fixed4::mulDiv(Fixed4(3200), Fixed4(150), Fixed4(300), 2).toString(2),
                 QStringLiteral("1600.00"));
        QCOMPARE(Fixed4::mulDiv(Fixed4(10), Fixed4(1), Fixed4(3), 2).toString(2),
                 QStringLiteral("3.33"));
        QCOMPARE(Fixed4::mulDiv(Fixed4(-10), Fixed4(2), Fixed4(3), 2).toString(2),
                 QStringLiteral("-6.67"));
        QCOMPARE(Fixed4::mulDiv(*Fixed4::parse(u"900000000000"), Fixed4(150000), Fixed4(300000), 2)
                     .toString(2),
                 QStringLiteral("450000000000.00"));
        QVERIFY_THROWS_EXCEPTION(std::domain_error,
                                 Fixed4::mulDiv(Fixed4(1), Fixed4(1), Fixed4(), 2));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error,
                                 Fixed4::fromRaw(INT64_MAX) + Fixed4::fromRaw(1));
    }

    void fromVariantRoundsDatabaseValues()
    {
        // SQLite hands back REAL sums such as 0.30000000000000004.
        QCOMPARE(Fixed4::fromVariant(QVariant(0.1 + 0.2), 2).toString(2), QStringLiteral("0.30"));
        QCOMPARE(Fixed4::fromVariant(QVariant(QStringLiteral("123.455")), 2).toString(2),
                 QStringLiteral("123.46"));
        QCOMPARE(Fixed4::fromVariant(QVariant(qlonglong(42))).toString(), QStringLiteral("42"));
        QVERIFY(Fixed4::fromVariant(QVariant()).isZero());
    }

    void numberFormats_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow(",0.00") << "1234567.891"
                               << ",0.00"
                               << "1,234,567.89";
        // No decimals in the pattern: a fraction still shows, never rounded away.
        QTest::newRow(",0. keeps a half") << "1234.5"
                                          << ",0."
                                          << "1,234.5";
        QTest::newRow(",0. four decimals to two") << "1235.5678"
                                                  << ",0."
                                                  << "1,235.57";
        QTest::newRow(",0") << "999"
                            << ",0"
                            << "999";
        QTest::newRow("negative") << "-1234.5"
                                  << ",0.00"
                                  << "-1,234.50";
        QTest::newRow("zero") << "0"
                              << ",0.00"
                              << "0.00";
        QTest::newRow("plain") << "1234.5"
                               << "0.00"
                               << "1234.50";
    }
    void numberFormats()
    {
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(stok::format::number(*Fixed4::parse(value), pattern), expected);
    }

    void dateFormats_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dd/mm/yyyy") << "dd/mm/yyyy"
                                    << "05/03/2007";
        QTest::newRow("dd-mm-yyyy") << "dd-mm-yyyy"
                                    << "05-03-2007";
        QTest::newRow("dd mmm yyyy") << "dd mmm yyyy"
                                     << "05 Mar 2007";
        QTest::newRow("dd-mmm-yyyy") << "dd-mmm-yyyy"
                                     << "05-Mar-2007";
    }
    void dateFormats()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(stok::format::date(QDate(2007, 3, 5), pattern), expected);
        QCOMPARE(stok::format::date(QDate(2007, 8, 17), u"dd mmm yyyy"),
                 QStringLiteral("17 Agu 2007"));
    }
};

QTEST_GUILESS_MAIN(TestFixed4)
#include "tst_fixed4.moc"

#include "core/fixed4.h"
#include "core/format.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using stok::Fixed4;
namespace format = stok::format;

// Numbers shown and read in the program's locale.
class TestFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { format::setNumberLocale(QLocale::system()); }

    void parseNumber_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("value");
        struct Case
        {
            const char *name;
            const char *locale;
            const char *text;
            const char *value; // nullptr: refused
        };
        static const Case cases[] = {
            {"id decimal comma", "id_ID", "1,5", "1.5"},
            {"id leading comma", "id_ID", ",5", "0.5"},
            {"id grouped", "id_ID", "54.000,00", "54000"},
            {"id groups only", "id_ID", "1.234.567", "1234567"},
            {"id negative", "id_ID", "-1.234,5678", "-1234.5678"},
            {"id plain", "id_ID", "1234,5", "1234.5"},
            {"id dot before one digit", "id_ID", "1.5", nullptr},
            {"id short inner group", "id_ID", "1.23.4", nullptr},
            {"id two decimal commas", "id_ID", "1,5,0", nullptr},
            {"id group after the comma", "id_ID", "1,500.000", nullptr},
            {"id group at the comma", "id_ID", "1.234.,5", nullptr},
            {"en decimal point", "en_US", "1.5", "1.5"},
            {"en grouped", "en_US", "54,000.00", "54000"},
            {"en comma before one digit", "en_US", "1,5", nullptr},
            {"en leading comma", "en_US", ",5", nullptr},
            {"en short inner group", "en_US", "12,34,567", nullptr},
            {"en long last group", "en_US", "1,2345", nullptr},
            {"en plus sign", "en_US", "+3", "3"},
            {"en point first", "en_US", ".25", "0.25"},
            {"en half to even", "en_US", "0.00005", "0"},
            {"en Indian grouping", "en_IN", "12,34,567", nullptr},
            {"C as English", "C", "1,234.5", "1234.5"},
            {"C comma before one digit", "C", "1,5", nullptr},
            {"de like id", "de_DE", "1.234,5", "1234.5"},
            {"fr typed blank", "fr_FR", "1 234,5", "1234.5"},
            {"empty", "en_US", "", nullptr},
            {"sign only", "en_US", "-", nullptr},
            {"letters", "id_ID", "12a", nullptr},
            {"too large", "en_US", "99999999999999999", nullptr},
        };
        for (const Case &c : cases) {
            QTest::newRow(c.name) << QString::fromLatin1(c.locale) << QString::fromLatin1(c.text)
                                  << (c.value != nullptr) << QString::fromLatin1(c.value);
        }
    }
    void parseNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, value);
        const auto parsed = format::parseNumber(text, QLocale(locale));
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(parsed->toString(), value);
    }

    void number_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id ,0.00") << "id_ID"
                                  << "54000"
                                  << ",0.00"
                                  << "54.000,00";
        QTest::newRow("en ,0.00") << "en_US"
                                  << "54000"
                                  << ",0.00"
                                  << "54,000.00";
        QTest::newRow("C ,0.00") << "C"
                                 << "54000"
                                 << ",0.00"
                                 << "54,000.00";
        QTest::newRow("id negative") << "id_ID"
                                     << "-1234567.891"
                                     << ",0.00"
                                     << "-1.234.567,89";
        QTest::newRow("id ,0") << "id_ID"
                               << "1234567"
                               << ",0"
                               << "1.234.567";
        QTest::newRow("id 0.00") << "id_ID"
                                 << "1234.5"
                                 << "0.00"
                                 << "1234,50";
        // No decimals in the pattern: a fraction still shows, up to two decimals.
        struct Case
        {
            const char *name;
            const char *locale;
            const char *value;
            const char *pattern;
            const char *expected;
        };
        static const Case whole[] = {
            {"id ,0 whole", "id_ID", "10", ",0", "10"},
            {"id ,0 half", "id_ID", "1.5", ",0", "1,5"},
            {"id ,0 sum of halves", "id_ID", "13.5", ",0", "13,5"},
            {"id ,0 grouped fraction", "id_ID", "1234.25", ",0", "1.234,25"},
            {"id ,0 trailing zero dropped", "id_ID", "1234.50", ",0", "1.234,5"},
            {"id ,0. half", "id_ID", "2.5", ",0.", "2,5"},
            {"id 0 half", "id_ID", "1234.5", "0", "1234,5"},
            {"id ,0 four decimals", "id_ID", "1.2345", ",0", "1,23"},
            {"id ,0 rounds to whole", "id_ID", "1.004", ",0", "1"},
            {"id ,0 negative half", "id_ID", "-0.5", ",0", "-0,5"},
            {"id ,0 no negative zero", "id_ID", "-0.004", ",0", "0"},
            {"C ,0 half", "C", "1.5", ",0", "1.5"},
            {"C ,0. half to even was 2", "C", "2.5", ",0.", "2.5"},
            {"C ,0 grouped fraction", "C", "1234.25", ",0", "1,234.25"},
            {"C ,0.00 keeps two", "C", "1.5", ",0.00", "1.50"},
            {"C ,0.00 rounds four", "C", "1.2345", ",0.00", "1.23"},
        };
        for (const Case &c : whole)
            QTest::newRow(c.name) << QString::fromLatin1(c.locale) << QString::fromLatin1(c.value)
                                  << QString::fromLatin1(c.pattern)
                                  << QString::fromLatin1(c.expected);
    }
    void number()
    {
        QFETCH(QString, locale);
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(format::number(*Fixed4::parse(value), pattern, QLocale(locale)), expected);
    }

    // Money on the screen: the sign right before two decimals, the minus
    // before the sign; another sign from the settings takes its place.
    void money_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id_ID") << "id_ID"
                               << "Rp"
                               << "1234567.89"
                               << "Rp1.234.567,89";
        QTest::newRow("id_ID whole") << "id_ID"
                                     << "Rp"
                                     << "200000"
                                     << "Rp200.000,00";
        QTest::newRow("id_ID negative") << "id_ID"
                                        << "Rp"
                                        << "-250"
                                        << "-Rp250,00";
        QTest::newRow("C") << "C"
                           << "Rp"
                           << "1234.5"
                           << "Rp1,234.50";
        QTest::newRow("old sign") << "id_ID"
                                  << "Rp. "
                                  << "1500.5"
                                  << "Rp. 1.500,50";
    }
    void money()
    {
        QFETCH(QString, locale);
        QFETCH(QString, sign);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QString before = format::currencySign();
        format::setCurrencySign(sign);
        const QString shown = format::money(*Fixed4::parse(value), QLocale(locale));
        format::setCurrencySign(before);
        QCOMPARE(shown, expected);
    }

    // What is shown reads back as the same number, whatever the pattern.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name : {"id_ID", "en_US", "C", "de_DE", "fr_FR"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void roundTrip()
    {
        QFETCH(QString, locale);
        const QLocale l(locale);
        for (const char *text : {"0", "0.5", "-0.25", "999", "1000", "54000", "-1234567.89"}) {
            const Fixed4 value = *Fixed4::parse(QString::fromLatin1(text));
            for (const char *pattern : {",0.00", "0.00", ",0", ",0.", "0"}) {
                const QString shown = format::number(value, QString::fromLatin1(pattern), l);
                QCOMPARE(format::parseNumber(shown, l), std::optional<Fixed4>(value));
            }
        }
    }

    void programLocale()
    {
        format::setNumberLocale(QLocale(QStringLiteral("id_ID")));
        QCOMPARE(format::number(Fixed4(54000), u",0.00"), QStringLiteral("54.000,00"));
        QCOMPARE(format::parseNumber(u"1,5"), Fixed4::parse(u"1.5"));
        format::setNumberLocale(QLocale(QStringLiteral("en_US")));
        QCOMPARE(format::number(Fixed4(54000), u",0.00"), QStringLiteral("54,000.00"));
        QVERIFY(!format::parseNumber(u"1,5"));
    }

    void localeSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << ""
                               << "id_ID";
        QTest::newRow("system") << "system" << QLocale::system().name();
        QTest::newRow("Indonesian") << "id_ID"
                                    << "id_ID";
        QTest::newRow("English") << "en_US"
                                 << "en_US";
    }
    void localeSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QString, name);
        QCOMPARE(format::numberLocaleFromSetting(setting).name(), name);
    }

    void localeFromSettingsFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        {
            QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("stok"),
                               QStringLiteral("stok"));
            settings.setValue(QStringLiteral("format/locale"), QStringLiteral("id_ID"));
        }
        format::loadNumberLocale();
        QCOMPARE(format::numberLocale().name(), QStringLiteral("id_ID"));
        QCOMPARE(format::parseNumber(u"1.234,5"), Fixed4::parse(u"1234.5"));
    }
};

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"

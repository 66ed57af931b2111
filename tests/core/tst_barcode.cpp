#include "core/barcode.h"

#include <QTest>

using namespace stok;
using barcode::Symbology;

Q_DECLARE_METATYPE(stok::barcode::Symbology)

class TestBarcode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every text is read as one symbology; a refused one says why, and a
    // wrong check digit names the digit it should be.
    void check_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("problem");
        const auto ok = [](const char *name, const char *text, Symbology s) {
            QTest::newRow(name) << QString::fromLatin1(text) << s << QString();
        };
        ok("ean-13", "4006381333931", Symbology::Ean13);
        ok("ean-13 check digit 0", "8991234500010", Symbology::Ean13);
        ok("ean-8", "96385074", Symbology::Ean8);
        ok("upc-a", "036000291452", Symbology::UpcA);
        ok("upc-a starting 0", "012345678905", Symbology::UpcA);
        ok("digits of another length", "1234567", Symbology::Code128);
        ok("fourteen digits", "40063813339310", Symbology::Code128);
        ok("one character", "A", Symbology::Code128);
        ok("letters, signs and a blank", "KBL-0101/PCS #2 ~x", Symbology::Code128);
        ok("forty-eight characters", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuv",
           Symbology::Code128);
        QTest::newRow("ean-13 with a wrong check digit")
            << "4006381333932" << Symbology::Ean13
            << "Barcode EAN-13 4006381333932 salah: digit pemeriksanya 2, seharusnya 1 !";
        QTest::newRow("ean-8 with a wrong check digit")
            << "96385070" << Symbology::Ean8
            << "Barcode EAN-8 96385070 salah: digit pemeriksanya 0, seharusnya 4 !";
        QTest::newRow("upc-a with a wrong check digit")
            << "036000291459" << Symbology::UpcA
            << "Barcode UPC-A 036000291459 salah: digit pemeriksanya 9, seharusnya 2 !";
        QTest::newRow("empty") << "" << Symbology::Code128 << "Barcode kosong !";
        QTest::newRow("forty-nine characters")
            << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvw" << Symbology::Code128
            << "Barcode paling panjang 48 karakter !";
        const QString refused =
            QStringLiteral("Barcode hanya boleh berisi huruf, angka dan tanda baca ASCII !");
        QTest::newRow("a tab") << "ABC\t1" << Symbology::Code128 << refused;
        QTest::newRow("a letter beyond ASCII")
            << QStringLiteral("KAB\u00C9L") << Symbology::Code128 << refused;
        QTest::newRow("arabic-indic digits")
            << QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666"
                              "\u0667\u0668")
            << Symbology::Code128 << refused;
    }
    void check()
    {
        QFETCH(QString, text);
        QFETCH(Symbology, symbology);
        QFETCH(QString, problem);
        const barcode::Check c = barcode::check(text);
        QCOMPARE(c.problem, problem);
        QCOMPARE(c.ok(), problem.isEmpty());
        QCOMPARE(c.symbology, symbology);
    }

    // The GS1 digit over the digits before it, whatever their count.
    void checkDigit_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("expected");
        QTest::newRow("ean-13 body") << "400638133393" << 1;
        QTest::newRow("ean-8 body") << "9638507" << 4;
        QTest::newRow("upc-a body") << "03600029145" << 2;
        QTest::newRow("sum a multiple of ten") << "899123450001" << 0;
        QTest::newRow("none") << "" << 0;
    }
    void checkDigit()
    {
        QFETCH(QString, digits);
        QFETCH(int, expected);
        QCOMPARE(barcode::checkDigit(digits), expected);
    }
};

QTEST_APPLESS_MAIN(TestBarcode)
#include "tst_barcode.moc"

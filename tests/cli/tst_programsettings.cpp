/*
 * Starts the built stokctl binary as a separate process with its own configuration folder and
 * checks that the numbers in a PDF report follow the format/locale value in stok.ini. pdftotext
 * turns the PDF into text, so the whole test case is skipped when that tool is missing. For each
 * backend, three rows cover no setting, Indonesian and English. Each row formats the first goods
 * row's purchase price in the expected locale and in the other one, and requires the first text to
 * appear in the PDF and the second not to.
 */
#include "core/format.h"
#include "reports/layouts/masterbarang.h"

#include "testdatabase.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

// What the program stokctl prints, started as a user starts it: its settings
// file in its own configuration folder.
struct Program
{
    int code = -1;
    QString err;
};

// Both XDG folders point to configHome so the child sees only the test's settings, and
// STOK_DATABASE is removed so that only --database chooses the database. If the process has not
// finished after 120 seconds, the default Program is returned, with code -1 and empty err, which
// fails the caller's check.
Program runStokctl(const QString &configHome, const QStringList &args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("XDG_DATA_HOME"), configHome);
    env.remove(QStringLiteral("STOK_DATABASE"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(STOKCTL_PATH), args);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// -layout keeps the columns in place and - sends the text to standard output. A tool that cannot
// start, times out or fails gives an empty string, so the caller's contains check fails.
QString pdfText(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestProgramSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    // stokctl's reports write numbers in the format the settings file names,
    // Indonesian when it names none, as the desktop program shows them.
    void reportPdfFollowsTheFormatSetting_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("notShown");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray name = TestDatabase::name(b);
            // With no setting, no stok.ini is written at all, and Indonesian formatting is
            // expected.
            QTest::newRow(name + " no setting") << b << QString() << "id_ID"
                                                << "en_US";
            QTest::newRow(name + " Indonesian") << b << "id_ID"
                                                << "id_ID"
                                                << "en_US";
            QTest::newRow(name + " English") << b << "en_US"
                                             << "en_US"
                                             << "id_ID";
        }
    }
    void reportPdfFollowsTheFormatSetting()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, setting);
        QFETCH(QString, shown);
        QFETCH(QString, notShown);
        TestDatabase t(backend);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        if (!setting.isEmpty()) {
            // The settings object is destroyed at the end of the block, writing the file before
            // stokctl starts.
            QSettings settings(home.filePath(QStringLiteral("stok/stok.ini")),
                               QSettings::IniFormat);
            settings.setValue(QStringLiteral("format/locale"), setting);
        }
        const QString pdf = home.filePath(QStringLiteral("barang.pdf"));
        const Program p =
            runStokctl(home.path(),
                       {QStringLiteral("--database"), t.url().toString(), QStringLiteral("report"),
                        QStringLiteral("master-barang"), QStringLiteral("--pdf"), pdf});
        QVERIFY2(p.code == 0, qPrintable(p.err));

        const QString text = pdfText(pdf);
        // The expected number comes from the same report built in this process, from row 0's
        // hrgbeli_1, formatted with the ,0.00 pattern in each locale.
        const Fixed4 price = reports::masterBarangReport(t.db(), {}).rows.fixed(0, u"hrgbeli_1");
        const QString expected = format::number(price, u",0.00", QLocale(shown));
        const QString other = format::number(price, u",0.00", QLocale(notShown));
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));
        QVERIFY2(!text.contains(other), qPrintable(other));
    }
};

QTEST_GUILESS_MAIN(TestProgramSettings)
#include "tst_programsettings.moc"

#include "database/connectionurl.h"
#include "database/database.h"
#include "documents/documentkind.h"
#include "documents/documentwindow.h"
#include "recordingmessages.h"
#include "shell/menubuilder.h"
#include "shell/preferences.h"
#include "testdatabase.h"

#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

using namespace stok;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// The menu bar's titles and the first drop-down's entries, blanks trimmed.
QStringList menuTexts(const RowSet &rows)
{
    QWidget owner;
    const BuiltMenu built = buildMenuBar(rows, &owner, [](int) {});
    QStringList out;
    for (QAction *top : built.bar->actions())
        out.append(top->text());
    for (QAction *entry : built.bar->actions().constFirst()->menu()->actions())
        out.append(entry->text().trimmed());
    return out;
}

// The captions of a form's rows, top to bottom.
QStringList formLabels(const QWidget &window)
{
    QStringList out;
    for (const QFormLayout *form : window.findChildren<QFormLayout *>()) {
        for (int r = 0; r < form->rowCount(); ++r)
            if (const QLayoutItem *item = form->itemAt(r, QFormLayout::LabelRole))
                if (const auto *label = qobject_cast<const QLabel *>(item->widget()))
                    out.append(label->text());
    }
    return out;
}

QStringList gridTitles(const QWidget &window)
{
    const auto *grid = window.findChild<QTableWidget *>(QStringLiteral("wwDBGrid1"));
    QStringList out;
    for (int c = 0; grid && c < grid->columnCount(); ++c)
        out.append(grid->horizontalHeaderItem(c)->text());
    return out;
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { setLanguage(QStringLiteral("id")); }

    // The screens speak the chosen language; Indonesian shows the source
    // texts as they are, also after English was chosen.
    void screensSpeakTheChosenLanguage_data()
    {
        QTest::addColumn<QStringList>("languages"); // chosen one after the other
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("message");
        const QStringList id{
            "File",        "Master",     "Transaksi",     "Laporan",      "Informasi",
            "Window",      "Setup Menu", "Setup Periode", "Lock Periode", "Setup Perusahaan",
            "Backup Data", "",           "Login Ulang",   "Keluar"};
        const QStringList en{"File",         "Master",        "Transactions", "Reports",
                             "Information",  "Window",        "Menu Setup",   "Period Setup",
                             "Lock Period",  "Company Setup", "Back Up Data", "",
                             "Log In Again", "Exit"};
        QTest::newRow("Indonesian")
            << QStringList{"id"} << id << "Pembelian"
            << QStringList{"No. Bukti", "Tanggal", "Supplier", "No. Faktur", "Keterangan"}
            << QStringList{"Kode", "Deskripsi", "Sat", "Qnt", "Harga", "Jumlah"}
            << "Bukan URL database: mysql://db/stok";
        QTest::newRow("English") << QStringList{"en"} << en << "Purchases"
                                 << QStringList{"Document No.", "Date", "Supplier", "Invoice No.",
                                                "Description"}
                                 << QStringList{"Code", "Description", "Unit",
                                                "Qty",  "Price",       "Amount"}
                                 << "Not a database URL: mysql://db/stok";
        QTest::newRow("Indonesian after English")
            << QStringList{"en", "id"} << id << "Pembelian"
            << QStringList{"No. Bukti", "Tanggal", "Supplier", "No. Faktur", "Keterangan"}
            << QStringList{"Kode", "Deskripsi", "Sat", "Qnt", "Harga", "Jumlah"}
            << "Bukan URL database: mysql://db/stok";
    }
    void screensSpeakTheChosenLanguage()
    {
        QFETCH(QStringList, languages);
        QFETCH(QStringList, menu);
        QFETCH(QString, caption);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, titles);
        QFETCH(QString, message);
        for (const QString &language : languages)
            QVERIFY(setLanguage(language));

        TestDatabase t(Backend::SQLite);
        const RowSet rows =
            t->query(QStringLiteral("select * from dbFlmenu where Userid=:0 order by Userid,L1"),
                     {QStringLiteral("SA")});
        QCOMPARE(menuTexts(rows), menu);

        Session session;
        RecordingMessages messages;
        Env env{t.db(), session, messages};
        documents::DocumentWindow window(
            env, std::make_unique<documents::DocumentController>(env, documents::purchases()));
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(formLabels(window).mid(0, labels.size()), labels);
        QCOMPARE(gridTitles(window).mid(0, titles.size()), titles);

        QString problem;
        QVERIFY(!ConnectionUrl::parse(QStringLiteral("mysql://db/stok"), &problem));
        QVERIFY2(problem.startsWith(message), qPrintable(problem));
    }

    // Every text of the wrapped parts has its English; a context with no
    // text at all means its texts were no longer found.
    void englishHasEveryWrappedText()
    {
        QFile file(QStringLiteral(STOK_SOURCE_DIR "/translations/stok_en.ts"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QMap<QString, int> texts;
        QStringList unfinished;
        QString context;
        QString source;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"name") {
                context = xml.readElementText();
            } else if (xml.name() == u"source") {
                source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                ++texts[context];
            } else if (xml.name() == u"translation") {
                const bool open = xml.attributes().value(QLatin1String("type")) == u"unfinished";
                if (open || xml.readElementText(QXmlStreamReader::IncludeChildElements).isEmpty())
                    unfinished.append(context + QStringLiteral(": ") + source);
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        for (const char *wrapped :
             {"stok::Menu", "stok::BrowseKinds", "stok::Database", "stok::browse::TFrBrows",
              "stok::documents::DocumentKind", "stok::documents::DocumentWindow",
              "stok::documents::DocumentController", "stok::reports::TfmPreview"})
            QVERIFY2(texts.value(QString::fromLatin1(wrapped)) > 0, wrapped);
        QCOMPARE(unfinished, QStringList());
    }

    void unknownLanguageKeepsTheSourceTexts()
    {
        QVERIFY(setLanguage(QStringLiteral("en")));
        QVERIFY(!setLanguage(QStringLiteral("xx")));
        QString problem;
        ConnectionUrl::parse(QStringLiteral("mysql://db/stok"), &problem);
        QVERIFY2(problem.startsWith(QStringLiteral("Bukan URL database")), qPrintable(problem));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"

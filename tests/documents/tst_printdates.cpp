/*
 * Types a date into the date field of each of three sale print windows for one seeded sale, tabs
 * out, then presses Alt+C on "&Cetak". Desk seeds a SQLite firm with one sale dated 15 March 2007
 * and pins the clock. Its dialog hook records each dialog's class name and rejects the dialog, so
 * previews are counted rather than shown. An impossible date must keep focus and text and open
 * nothing, while a leap day must open exactly one preview with no message.
 */
#include "core/clock.h"
#include "documents/packinglist.h"
#include "documents/salesprint.h"
#include "documents/taxinvoice.h"
#include "guitest.h"
#include "recordingmessages.h"
#include "salerows.h"
#include "shell/dialogrunner.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"
#include "widgets/dateedit.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace stok;
using namespace stok::documents;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

const QString kSale = QStringLiteral("0000001/03/RQ/2007");

// A numbered sale of March 2007; the previews shown are counted.
struct Desk : test::Workstation
{
    Desk()
        : Workstation(Backend::SQLite, TestDatabase::Content::Firm)
    {
        // Pins the time that Clock reports for the whole test; the destructor clears it again.
        Clock::set([] { return QDateTime(QDate(2007, 3, 20), QTime(10, 0)); });
        test::addSaleGoods(t.db());
        test::addSale(t.db(), kSale, QDate(2007, 3, 15));
        test::addSaleLine(t.db(), kSale, 1, QStringLiteral("J1"), QStringLiteral("Barang Jadi"),
                          "5");
        // The update has no where clause, so every dbJual row gets these tax number fields and
        // ppn='+'.
        t->exec(QStringLiteral("update dbJual set noppn=1, nourutpajakdepan='010.000-07.', "
                               "nourutpajakbelakang='00000000', ppn='+'"));
        // The dialog is never executed, so a modal window cannot block the test; Rejected is
        // returned as if the user cancelled.
        DialogRunner::setHook([this](QDialog &d) {
            opened.append(QString::fromLatin1(d.metaObject()->className()));
            return int(QDialog::Rejected);
        });
    }
    ~Desk()
    {
        // Clears both process-wide hooks so later tests get the default dialog and clock behaviour
        // back.
        DialogRunner::setHook({});
        Clock::set({});
    }

    QStringList opened;
};

// Compares the exact caption, mnemonic ampersand included; qFatal aborts the run when no button
// matches, and the return only satisfies the compiler.
QPushButton *buttonOf(QWidget *window, const QString &caption)
{
    for (auto *b : window->findChildren<QPushButton *>()) {
        if (b->text() == caption)
            return b;
    }
    qFatal("no button %s", qPrintable(caption));
    return nullptr;
}

} // namespace

class TestPrintDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The date a printed sale document carries, typed: one that is no day
    // of the calendar is refused where it was typed and nothing is printed
    // with it; a leap day is taken and printed.
    void typedDates_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        for (const char *dialog : {"surat jalan", "packing list", "faktur pajak"}) {
            // 2026 is not a leap year and February never has 31 days, so this date is refused;
            // 2028 is a leap year, so 29 February is taken.
            QTest::addRow("%s 31/02/2026", dialog) << dialog << "31/02/2026" << false;
            QTest::addRow("%s 29/02/2028", dialog) << dialog << "29/02/2028" << true;
        }
    }
    void typedDates()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        Desk d;
        std::unique_ptr<QWidget> window;
        QWidget *field = nullptr;
        if (dialog == u"surat jalan") {
            auto *w = new TFrCetakJual(d.env, kSale);
            field = w->dateEdit();
            window.reset(w);
        } else if (dialog == u"packing list") {
            auto *w = new TFrPackingListJual(d.env, kSale);
            field = w->dateField();
            window.reset(w);
        } else {
            auto *w = new TFrCetakPPN(d.env);
            field = w->dateField();
            window.reset(w);
            // Makes the first grid cell current, so the window has a current row when Cetak is
            // pressed.
            w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
        }
        test::activate(window.get());
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, typed);
        // Checks that every keystroke reached the field unchanged before Tab triggers validation.
        QCOMPARE(field->property("text").toString(), typed);
        QTest::keyClick(field, Qt::Key_Tab);
        if (taken) {
            QVERIFY(test::focused() != field);
        } else {
            QCOMPARE(test::focused(), field);
            QCOMPARE(field->property("text").toString(), typed);
        }
        test::altKey(field, Qt::Key_C, buttonOf(window.get(), QStringLiteral("&Cetak")));
        if (taken) {
            QCOMPARE(d.messages.texts(), QStringList());
            QCOMPARE(d.opened, QStringList{"stok::reports::TfmPreview"});
            return;
        }
        // A refused date yields the invalid-date text exactly twice, opens no dialog, and leaves
        // focus on the field.
        QCOMPARE(d.messages.texts(), QStringList(2, QStringLiteral("Tanggal tidak valid !")));
        QCOMPARE(d.opened, QStringList());
        QCOMPARE(test::focused(), field);
    }
};

STOK_TEST_MAIN(TestPrintDates)
#include "tst_printdates.moc"

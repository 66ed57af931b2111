/*
 * Tests the tax invoice window TFrCetakPPN on every backend. Desk pins the clock to 20 March 2007,
 * seeds five sales and a customer, and hooks DialogRunner so that each modal dialog's title is
 * recorded and its result comes from an optional per-test script. Each test opens the window
 * through Desk::open, drives it with simulated clicks and keys, and checks grid columns, footer
 * cells, labels, stored rows and recorded messages. Desk's destructor clears the hook and the
 * clock, so later tests see neither.
 */
#include "core/clock.h"
#include "documents/taxinvoice.h"
#include "guitest.h"
#include "recordingmessages.h"
#include "salerows.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"
#include "widgets/dateedit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace stok;
using namespace stok::documents;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// Numbered and unnumbered sales around the working month March 2007.
struct Desk : test::Workstation
{
    explicit Desk(Backend backend)
        : Workstation(backend, TestDatabase::Content::Firm)
    {
        // The window's date field opens on this day, and the expected working month is March 2007.
        Clock::set([] { return QDateTime(QDate(2007, 3, 20), QTime(10, 0)); });
        Database &db = t.db();
        test::addSaleGoods(db);
        db.exec(
            QStringLiteral("insert into dbCustomer(KodeCust, NamaCust) values ('A7', 'Abadi')"));
        // The rows are inserted out of date order so that the grid's date ordering is exercised.
        // 0000002 has noppn 0, 0000001/04 falls in April and 0000009 falls in March 2006. Only
        // 0000001 and 0000003 are expected in the list.
        addSale("0000003/03/RQ/2007", QDate(2007, 3, 12), "C1", 3);
        addSale("0000001/03/RQ/2007", QDate(2007, 3, 5), "A7", 1);
        addSale("0000002/03/RQ/2007", QDate(2007, 3, 9), "C1", 0);
        addSale("0000001/04/RQ/2007", QDate(2007, 4, 2), "C1", 4);
        addSale("0000009/03/RQ/2006", QDate(2006, 3, 2), "C1", 9);
        // With no dialogScript set, every dialog is rejected at once, while its title is still
        // appended to opened.
        DialogRunner::setHook([this](QDialog &d) {
            opened.append(d.windowTitle());
            return dialogScript ? dialogScript(d) : int(QDialog::Rejected);
        });
    }
    ~Desk()
    {
        // This undoes the constructor's global settings so they do not leak into the next test.
        DialogRunner::setHook({});
        Clock::set({});
    }

    // Every sale gets the same front part '010.000-07.', back part '00000000' and amounts
    // 1110/1000/110, so only number, date, customer and noppn differ. The values bind to :0 to :3
    // by position. The grid is expected to show the series as front part plus noppn, e.g. noppn 3
    // gives 010.000-07.00000003.
    void addSale(const char *number, QDate date, const char *customer, int noppn)
    {
        t->exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, noppn, "
                               "nourutpajakdepan, nourutpajakbelakang, BRUTTO, DPP, PPnRp) "
                               "values (:0, :1, :2, :3, '010.000-07.', '00000000', 1110, 1000, "
                               "110)"),
                {QString::fromLatin1(number), QDateTime(date, QTime(0, 0)),
                 QString::fromLatin1(customer), noppn});
    }

    std::unique_ptr<TFrCetakPPN> open()
    {
        // The window is built from the Workstation's env. The caller owns it through the returned
        // pointer.
        auto w = std::make_unique<TFrCetakPPN>(env);
        // Activation gives the window focus, so typed keys and Escape reach its widgets.
        test::activate(w.get());
        return w;
    }

    QStringList opened;
    std::function<int(QDialog &)> dialogScript;
};

QStringList column(QTableView *grid, int c)
{
    QStringList out;
    // This reads each row's display text, i.e. the formatted value the user sees, such as
    // "05/03/2007".
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out.append(grid->model()->index(r, c).data().toString());
    return out;
}

void click(QWidget *parent, const QString &caption)
{
    // Captions are compared with their & mnemonic, e.g. "&Refresh". The first matching button is
    // clicked.
    for (auto *b : parent->findChildren<QPushButton *>()) {
        if (b->text() == caption) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    // If no button carries the caption, the test fails here instead of silently doing nothing.
    QFAIL(qPrintable(QStringLiteral("no button ") + caption));
}

} // namespace

class TestTaxInvoiceWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only the numbered sales of the working month, whatever the tax
    // invoice's date; in date order, with the series number.
    void listsNumberedSalesOfWorkingMonth_data() { test::addBackendRows(); }
    void listsNumberedSalesOfWorkingMonth()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Informasi Barang"));
        // The date field starts on the clock's day, not on any sale's date.
        QCOMPARE(w->dateField()->date(), QDate(2007, 3, 20));
        QCOMPARE(column(w->grid(), 1), (QStringList{QStringLiteral("0000001/03/RQ/2007"),
                                                    QStringLiteral("0000003/03/RQ/2007")}));
        QCOMPARE(column(w->grid(), 0),
                 (QStringList{QStringLiteral("05/03/2007"), QStringLiteral("12/03/2007")}));
        QCOMPARE(column(w->grid(), 2), (QStringList{QStringLiteral("010.000-07.00000001"),
                                                    QStringLiteral("010.000-07.00000003")}));
        QCOMPARE(column(w->grid(), 7),
                 (QStringList{QStringLiteral("1,000.00"), QStringLiteral("1,000.00")}));
        QCOMPARE(w->footerText(0), QStringLiteral("Periode"));
        QCOMPARE(w->footerText(1), QStringLiteral("03-2007"));
        QCOMPARE(w->searchLabel()->text(), QStringLiteral("Cari Data Berdasarkan [ Kode Cust. ]"));
        // Moving the date into April and refreshing must still list the two March sales, because
        // the list follows the working month, not this field.
        w->dateField()->setDate(QDate(2007, 4, 30));
        click(w.get(), QStringLiteral("&Refresh"));
        QCOMPARE(w->grid()->model()->rowCount(), 2);
        QCOMPARE(d.messages.texts(), QStringList());
    }

    // Typing moves to the first row whose search column starts with the
    // text; a title click sorts by its column and searches it.
    void searchAndTitleSort_data() { test::addBackendRows(); }
    void searchAndTitleSort()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.open();
        w->searchBox()->setFocus();
        // "c" matches customer code C1, so the current row moves to 0000003 rather than 0000001
        // (customer A7).
        QTest::keyClicks(w->searchBox(), QStringLiteral("c"));
        QCOMPARE(w->currentSale().value_or(QString()), QStringLiteral("0000003/03/RQ/2007"));
        // An emptied search text falls back to the first row.
        QTest::keyClick(w->searchBox(), Qt::Key_Backspace);
        QCOMPARE(w->currentSale().value_or(QString()), QStringLiteral("0000001/03/RQ/2007"));

        // This is a fixed grid column index; the header click and the name column check below both
        // rely on it.
        const int nameColumn = 4;
        // The click lands 5 pixels into the section, so it hits the title of column 4 and not a
        // neighbour's edge.
        QTest::mouseClick(
            w->grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
            QPoint(w->grid()->horizontalHeader()->sectionViewportPosition(nameColumn) + 5, 5));
        QCOMPARE(w->searchLabel()->text(), QStringLiteral("Cari Data Berdasarkan [ Nama Cust. ]"));
        QCOMPARE(test::focused(), w->searchBox());
        QCOMPARE(column(w->grid(), nameColumn),
                 (QStringList{QStringLiteral("Abadi"), QStringLiteral("Toko Sinar")}));
        // Upper-case "TOKO" still finds "Toko Sinar", so the search is expected to ignore case.
        QTest::keyClicks(w->searchBox(), QStringLiteral("TOKO"));
        QCOMPARE(w->currentSale().value_or(QString()), QStringLiteral("0000003/03/RQ/2007"));
        // Up typed in the search box moves the grid's current row, while focus stays in the box.
        QTest::keyClick(w->searchBox(), Qt::Key_Up);
        QCOMPARE(w->currentSale().value_or(QString()), QStringLiteral("0000001/03/RQ/2007"));
        QCOMPARE(test::focused(), w->searchBox());
    }

    // The settings dialog shows the stored row and keeps the running part
    // to digits; "&Simpan" stores all seven fields.
    void settingsDialogStoresRow_data() { test::addBackendRows(); }
    void settingsDialogStoresRow()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.open();
        QString shownFront;
        QString typedBack;
        // The script reads the shown front part, then types into the back part. "12a.4-5 " keeps
        // only the digits 1245, and Backspace removes the 5, leaving "124". It then sets the city
        // and saves through simpan(); the dialog's own result is returned to the hook.
        d.dialogScript = [&](QDialog &dialog) {
            auto *s = qobject_cast<TFrSubCetakPPN *>(&dialog);
            if (!s)
                return int(QDialog::Rejected);
            shownFront = s->field(QStringLiteral("nourutpajakdepan"))->text();
            QLineEdit *back = s->field(QStringLiteral("nourutpajakbelakang"));
            back->clear();
            QTest::keyClicks(back, QStringLiteral("12a.4-5 "));
            QTest::keyClick(back, Qt::Key_Backspace);
            typedBack = back->text();
            QLineEdit *city = s->field(QStringLiteral("kotapenandatangan"));
            city->setText(QStringLiteral("Bandung"));
            s->simpan();
            return s->result();
        };
        click(w.get(), QStringLiteral("&Setting Faktur Pajak"));
        QCOMPARE(d.opened, QStringList{QStringLiteral("Setting Faktur Pajak")});
        QCOMPARE(shownFront, QStringLiteral("010.000-00."));
        QCOMPARE(typedBack, QStringLiteral("124"));
        // Saving must update the single parameter row rather than add a second one.
        const RowSet rs = d.t->query(QStringLiteral("select * from dbparameterPPN"));
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.text(0, u"nourutpajakbelakang"), QStringLiteral("124"));
        QCOMPARE(rs.text(0, u"kotapenandatangan"), QStringLiteral("Bandung"));
        // The front part was not touched in the dialog, so it is stored back as it was shown.
        QCOMPARE(rs.text(0, u"nourutpajakdepan"), QStringLiteral("010.000-00."));
        QCOMPARE(d.messages.texts(), QStringList());
    }

    // The menu's access code 391 opens the window.
    void openedByAccessCode_data() { test::addBackendRows(); }
    void openedByAccessCode()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        // The registration must run before the lookup, or find would not see the entry.
        registerTaxInvoiceWindow();
        const WindowRegistry::Entry *entry = WindowRegistry::instance().find(Access::TaxInvoices);
        QVERIFY(entry && entry->create);
        // The entry is created with no parent, so the unique_ptr is its only owner.
        std::unique_ptr<QWidget> w(entry->create(d.env, nullptr));
        QVERIFY(qobject_cast<TFrCetakPPN *>(w.get()));
        QCOMPARE(w->objectName(), entry->className);
        QCOMPARE(w->windowTitle(), entry->caption());
    }

    // "&Cetak" previews the chosen sale's tax invoice; Escape closes the window.
    void printsChosenSale_data() { test::addBackendRows(); }
    void printsChosenSale()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        // This gives sale 0000003 a goods line before the window opens.
        test::addSaleLine(d.t.db(), QStringLiteral("0000003/03/RQ/2007"), 1, QStringLiteral("R1"),
                          QStringLiteral("Barang Rakit"), "2");
        auto w = d.open();
        // Row 1 is 0000003, because the grid lists 0000001 first by date.
        w->grid()->setCurrentIndex(w->grid()->model()->index(1, 0));
        click(w.get(), QStringLiteral("&Cetak"));
        // The preview's title is recorded and the hook rejects it, so the test continues without a
        // visible dialog.
        QCOMPARE(d.opened, QStringList{QStringLiteral("Pratinjau Cetak")});
        QCOMPARE(d.messages.texts(), QStringList());
        w->grid()->setFocus();
        // Escape on the grid hides the window.
        QTest::keyClick(w->grid(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
};

STOK_TEST_MAIN(TestTaxInvoiceWindow)
#include "tst_taxinvoicewindow.moc"

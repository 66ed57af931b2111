/*
 * Drives the receivables windows end to end on each database backend: the customer list of open
 * credit sales with its payment dialog, the ledger and statement window, and the ageing window.
 * Each test builds a Firm, which seeds two customers and four credit sales, then opens a window,
 * drives it with keys, clicks or direct calls, and checks the grids, the stored payments and the
 * recorded messages. Dialogs run through DialogRunner are caught by a hook that reads them and
 * returns a result at once, so no test waits for a user. The number locale and the hook are
 * process-wide, so cleanup resets both after every test.
 */
#include "core/clock.h"
#include "core/format.h"
#include "database/procedures.h"
#include "guitest.h"
#include "numberlocale.h"
#include "receivables/ageingwindow.h"
#include "receivables/duewindow.h"
#include "receivables/ledgerwindow.h"
#include "recordingmessages.h"
#include "reports/engine/paginator.h"
#include "reports/preview/tfmpreview.h"
#include "shell/dialogrunner.h"
#include "shell/session.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"
#include "widgets/barrier.h"
#include "widgets/codefield.h"
#include "widgets/dateedit.h"
#include "widgets/numberedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>

using namespace stok;
using receivables::TFrJatuhTempoCust;
using receivables::TFrReportJatuhTempoCust;
using receivables::TFrReportUmurPiutang;
using receivables::TFrSubJatuhTempoCust;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// Midnight of the given day in 2007, March unless a month is given; day(5, 4) is 5 April 2007.
QDateTime day(int d, int m = 3)
{
    return QDateTime(QDate(2007, m, d), QTime(0, 0));
}

// Two customers owing on credit sales of March 2007; Toko Sinar also has a
// sale in April.
struct Firm : test::Workstation
{
    // Seeds the fixture every test counts on: sale A 1000 on 1 March for 30 days and B 2000 on 5
    // March for 7 days for C1, E 500 on 2 March for 14 days for C2, and F 700 on 5 April for C1.
    // On 31 March C1 therefore owes 3000 and C2 500, and once the date passes 5 April C1 owes
    // 3700.
    explicit Firm(Backend backend)
        : Workstation(backend, TestDatabase::Content::Firm, Session{QStringLiteral("SA")})
    {
        Database &db = t.db();
        db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, Alamat, Plafond) "
                               "values ('C1', 'Toko Sinar', 'Jl. Mangga 12', 10000), "
                               "('C2', 'Toko Bulan', 'Jl. Apel 3', 5000)"));
        sale("A", "C1", day(1), 30, "1000");
        sale("B", "C1", day(5), 7, "2000");
        sale("E", "C2", day(2), 14, "500");
        sale("F", "C1", day(5, 4), 7, "700");
        // The print and preview tests look for this text, so the firm name must be set before any
        // window prints.
        session.firmTexts[1] = QStringLiteral("PT Uji Coba");
    }

    // Every row is a credit sale of type 'K'; HARI is the number of days to pay, so B falls due 12
    // March, E 16 March and A 31 March. The amount is passed as text and bound in the order of :0
    // to :4.
    void sale(const char *number, const char *customer, const QDateTime &date, int days,
              const char *brutto)
    {
        t.db().exec(
            QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, TIPE, HARI, BRUTTO) "
                           "values (:0, :1, :2, 'K', :3, :4)"),
            {QString::fromLatin1(number), date, QString::fromLatin1(customer), days,
             QString::fromLatin1(brutto)});
    }

    // Records one cash payment through the stored procedure, which spreads it over the customer's
    // sales. The tests expect the earliest due sale to be paid first: 400 from C1 goes to B, not
    // A.
    void pay(const char *customer, const QDateTime &date, const char *amount)
    {
        ProcedureArgs a(u"sp_JatuhTempo");
        a.set(u"kodecust", QString::fromLatin1(customer))
            .set(u"Tanggal", date)
            .set(u"PembayaranK", QString::fromLatin1(amount))
            .set(u"Carabayar", QStringLiteral("Tunai"));
        t.db().call(a);
    }

    // Reads what has been paid on one sale as a fixed-point number with two decimals and no
    // grouping, such as "1500.00", so the check is independent of the number locale.
    QString paid(const char *sale)
    {
        return t.db()
            .query(QStringLiteral("select pembayarank from dbJual where NOBUKTI=:0"),
                   {QString::fromLatin1(sale)})
            .fixed(0, u"pembayarank")
            .toString(2);
    }

    // Counts rows in dbjatuhtempodet; the tests take this as the number of payments recorded, so 0
    // after a refused or cancelled payment.
    int payments()
    {
        return int(t.db()
                       .query(QStringLiteral("select count(*) as n from dbjatuhtempodet"))
                       .integer(0, u"n"));
    }
};

// The list window as of 31 March 2007.
std::unique_ptr<TFrJatuhTempoCust> listWindow(Firm &f, const QDate &date = QDate(2007, 3, 31))
{
    // The date has to be set before refresh, because the list reads it only then;
    // listFollowsTheDate changes the date and refreshes again.
    auto w = std::make_unique<TFrJatuhTempoCust>(f.env);
    w->dateEdit()->setDate(date);
    w->refresh();
    return w;
}

// Column 1 of the customer model holds the name, and the list keeps the model's row order, so
// comparisons here also check the sort.
QStringList names(const TFrJatuhTempoCust &w)
{
    QStringList out;
    for (int r = 0; r < w.customerModel()->rowCount(); ++r)
        out << w.customerModel()->index(r, 1).data().toString();
    return out;
}

int rowOf(const TFrJatuhTempoCust &w, const QString &name)
{
    // Returns -1 when the name is not listed; the cast narrows the qsizetype that indexOf returns.
    return int(names(w).indexOf(name));
}

void makeCurrent(TFrJatuhTempoCust &w, const QString &name)
{
    // Setting the grid's current index is what makes a customer current, so paymentDialog and
    // cancelPayment act on that customer.
    w.customerGrid()->setCurrentIndex(w.customerModel()->index(rowOf(w, name), 1));
}

// The texts of each page the action previews.
QList<QStringList> previewPages(const std::function<void()> &action)
{
    QList<QStringList> pages;
    // The hook runs for each dialog passed to DialogRunner during the action; only preview dialogs
    // are read, and returning Rejected lets the action go on without a user.
    DialogRunner::setHook([&](QDialog &d) {
        if (auto *preview = qobject_cast<reports::TfmPreview *>(&d)) {
            for (const reports::Page &page : preview->document().pages)
                pages << page.texts();
        }
        return int(QDialog::Rejected);
    });
    action();
    // Cleared at once so later dialogs in the same test are not swallowed; cleanup clears it again
    // if the action fails part-way.
    DialogRunner::setHook({});
    return pages;
}

QStringList previewTexts(const std::function<void()> &action)
{
    QStringList texts;
    // Flattens every page into one list, so callers can check that a text appears but not on which
    // page or how often.
    for (const QStringList &page : previewPages(action))
        texts << page;
    return texts;
}

} // namespace

// One Qt test object; most test slots take their backend from a matching _data slot, and
// typedDates and ledgerPeriodBackwards run on SQLite alone.
class TestReceivableWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // savePayment and other tests change the number locale, so it is set back to the system
        // locale after each test to keep the next one's formatting unaffected.
        format::setNumberLocale(QLocale::system());
        DialogRunner::setHook({});
    }

    // Customers by name with their open amounts; a sale after the list date
    // comes in when the date moves past it.
    void listFollowsTheDate_data() { test::addBackendRows(); }
    void listFollowsTheDate()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        auto w = listWindow(f);
        // Sorted by name, so Toko Bulan comes before Toko Sinar.
        QCOMPARE(names(*w), (QStringList{"Toko Bulan", "Toko Sinar"}));
        QCOMPARE(w->customerFooter()->text(), QStringLiteral("Record 2"));
        const int sinar = rowOf(*w, QStringLiteral("Toko Sinar"));
        // Column 6 is the open amount: A 1000 plus B 2000, with F not yet in on 31 March.
        QCOMPARE(w->customerModel()->index(sinar, 6).data().toString(), QStringLiteral("3,000.00"));
        w->setExpanded(sinar, true);
        // salesGrid gives a grid only for an expanded customer, hence the null check before
        // counting its rows A and B.
        QTableView *sales = w->salesGrid(sinar);
        QVERIFY(sales);
        QCOMPARE(sales->model()->rowCount(), 2);
        w->dateEdit()->setDate(QDate(2007, 4, 30));
        w->refresh();
        // On 30 April F's 700 is added: 3000 + 700 = 3700.
        QCOMPARE(w->customerModel()->index(sinar, 6).data().toString(), QStringLiteral("3,700.00"));
        // The customer open before the refresh is open after it.
        QVERIFY(w->salesGrid(sinar));
        QCOMPARE(w->salesGrid(sinar)->model()->rowCount(), 3);
    }

    // The list opens with its first customer current, so "&Bayar" (Alt+B)
    // and "B&atal Bayar" (Alt+A) act at once, before any row is chosen.
    void firstCustomerCurrent_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("message");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Alt+B should open the payment dialog for Toko Bulan, the first row, and show no
            // message.
            QTest::addRow("%s Alt+B pays", n) << b << int(Qt::Key_B) << "Toko Bulan"
                                              << "";
            // Alt+A has nothing to cancel, because no payments are seeded, so it should open no
            // dialog and only say so.
            QTest::addRow("%s Alt+A cancels", n) << b << int(Qt::Key_A) << ""
                                                 << "Tidak ada transaksi untuk dibatalkan !";
        }
    }
    void firstCustomerCurrent()
    {
        QFETCH(Backend, backend);
        QFETCH(int, key);
        QFETCH(QString, dialog);
        QFETCH(QString, message);
        Firm f(backend);
        auto w = listWindow(f);
        test::activate(w.get());
        // Row 0 is Toko Bulan; nothing has been clicked yet.
        QCOMPARE(w->currentCustomer(), 0);
        QString shown;
        DialogRunner::setHook([&](QDialog &d) {
            // The payment dialog shows the customer's name in the line edit named "Nama"; an empty
            // string means no such dialog ran.
            if (auto *name = d.findChild<QLineEdit *>(QStringLiteral("Nama")))
                shown = name->text();
            return int(QDialog::Rejected);
        });
        // A button's Alt+letter clicks it a moment later, as a click shows.
        test::key(Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(shown, dialog);
        // Waited for like the dialog, since the message also comes only after the delayed click.
        QTRY_COMPARE(f.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Enter in the dialog moves on and never saves; Escape closes it saving
    // nothing; "Lainnya" alone opens the other-way text.
    void paymentDialogKeys_data() { test::addBackendRows(); }
    void paymentDialogKeys()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        auto w = listWindow(f);
        makeCurrent(*w, QStringLiteral("Toko Sinar"));
        QPointer<TFrSubJatuhTempoCust> dialog = w->paymentDialog();
        QVERIFY(dialog);
        // The dialog is for the current customer, Toko Sinar, whose open amount is 3000 on 31
        // March.
        QCOMPARE(dialog->openAmount()->text(), QStringLiteral("3,000.00"));
        test::activate(dialog);
        dialog->amount()->setFocus();
        QTest::keyClicks(dialog->amount(), QStringLiteral("100"));
        QTest::keyClick(dialog->amount(), Qt::Key_Return);
        // Return only moves focus on; the dialog stays open and nothing is stored.
        QVERIFY(test::focused() != dialog->amount());
        QVERIFY(dialog->isVisible());
        QCOMPARE(f.payments(), 0);
        // The text for another way of paying is enabled only while way 2 is checked, and checking
        // way 1 disables it again.
        QVERIFY(!dialog->otherWay()->isEnabled());
        dialog->way(2)->setChecked(true);
        QVERIFY(dialog->otherWay()->isEnabled());
        dialog->way(1)->setChecked(true);
        QVERIFY(!dialog->otherWay()->isEnabled());
        test::key(Qt::Key_Escape);
        // QPointer is used because closing may delete the dialog, and then isNull is enough to
        // pass.
        QVERIFY(QTest::qWaitFor([&] { return dialog.isNull() || !dialog->isVisible(); }));
        QCOMPARE(f.payments(), 0);
        // No part of the typed 100 reached sale B.
        QCOMPARE(f.paid("B"), QStringLiteral("0.00"));
    }

    // A refused payment keeps the dialog open with the reason, its amounts
    // written as the user's numbers are; a payment of the whole rest removes
    // the customer and leaves the other current. The amount is typed in the
    // user's number format.
    void savePayment_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("refusal");
        const QStringList both{"Toko Bulan", "Toko Sinar"};
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // "1,500" in the C locale and "1.500" in id_ID both read as 1500.
            QTest::addRow("%s part", n) << b << "C"
                                        << "1,500" << true << both << "";
            QTest::addRow("%s part id", n) << b << "id_ID"
                                           << "1.500" << true << both << "";
            // 3000 is Toko Sinar's whole open amount, so the customer drops off the list.
            QTest::addRow("%s whole rest", n) << b << "C"
                                              << "3000" << true << QStringList{"Toko Bulan"} << "";
            // One cent over the 3000 open is refused, and both amounts in the message follow the
            // user's locale.
            QTest::addRow("%s too much", n)
                << b << "C"
                << "3000.01" << false << both
                << "Pembayaran Rp3,000.01 melebihi sisa piutang C1 sebesar Rp3,000.00";
            QTest::addRow("%s too much id", n)
                << b << "id_ID"
                << "3.000,01" << false << both
                << "Pembayaran Rp3.000,01 melebihi sisa piutang C1 sebesar Rp3.000,00";
            QTest::addRow("%s zero", n)
                << b << "C"
                << "0" << false << both
                << "Pembayaran harus lebih dari 0. Sisa piutang C1 adalah Rp3,000.00";
        }
    }
    void savePayment()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, locale);
        QFETCH(QString, amount);
        QFETCH(bool, accepted);
        QFETCH(QStringList, listed);
        QFETCH(QString, refusal);
        Firm f(backend);
        format::setNumberLocale(QLocale(locale));
        auto w = listWindow(f);
        makeCurrent(*w, QStringLiteral("Toko Sinar"));
        QPointer<TFrSubJatuhTempoCust> dialog = w->paymentDialog();
        QVERIFY(dialog);
        dialog->amount()->setText(amount);
        // The result of save, run through guarded with the recorded messages, must match whether
        // the row expects the payment to be taken.
        QCOMPARE(guarded(f.messages, [&] { dialog->save(); }), accepted);
        QCOMPARE(names(*w), listed);
        QCOMPARE(f.payments(), accepted ? 1 : 0);
        if (!accepted) {
            QVERIFY(!dialog.isNull());
            QCOMPARE(f.messages.last(), refusal);
            // A refused payment leaves the dialog open, so the test deletes it itself.
            delete dialog;
        } else if (listed.size() == 2) {
            QCOMPARE(w->currentCustomer(), rowOf(*w, QStringLiteral("Toko Sinar")));
            // The 1500 goes to B, due 12 March, before A, due 31 March.
            QCOMPARE(f.paid("B"), QStringLiteral("1500.00"));
        }
    }

    // The amount paid is read in the user's number locale: a text that does
    // not read there is refused on leaving the field and on saving, and
    // nothing is paid until it reads.
    void paymentReadInNumberLocale_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("message");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Each row types the other locale's form first, then the form that reads in the chosen
            // locale.
            QTest::addRow("%s C", n) << b << "C"
                                     << "1.500,50"
                                     << "1,500.50"
                                     << "Gunakan format 1,234.50";
            QTest::addRow("%s id_ID", n) << b << "id_ID"
                                         << "1,500.50"
                                         << "1.500,50"
                                         << "Gunakan format 1.234,50";
        }
    }
    void paymentReadInNumberLocale()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, locale);
        QFETCH(QString, bad);
        QFETCH(QString, good);
        QFETCH(QString, message);
        const test::NumberLocale numbers(locale);
        Firm f(backend);
        auto w = listWindow(f);
        makeCurrent(*w, QStringLiteral("Toko Sinar"));
        QPointer<TFrSubJatuhTempoCust> dialog = w->paymentDialog();
        QVERIFY(dialog);
        test::activate(dialog);
        dialog->amount()->setFocus();
        QTest::keyClicks(dialog->amount(), bad);
        QTest::keyClick(dialog->amount(), Qt::Key_Return);
        // Leaving the field by Return reports the expected format once and keeps focus and the
        // typed text in the field.
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(test::focused(), dialog->amount());
        QCOMPARE(dialog->amount()->text(), bad);
        QVERIFY(!dialog->save());
        // Saving the same text repeats the message, so two identical entries, and stores nothing.
        QCOMPARE(f.messages.texts(), QStringList(2, message));
        QCOMPARE(f.payments(), 0);
        // Selecting all makes the good text replace the bad one instead of being appended to it.
        dialog->amount()->selectAll();
        QTest::keyClicks(dialog->amount(), good);
        QVERIFY(dialog->save());
        QCOMPARE(f.payments(), 1);
        // 1500.50 spread over C1's sales sums back to exactly 1500.5.
        QCOMPARE(f.t->query(QStringLiteral("select sum(pembayarank) as paid from dbJual "
                                           "where KODECUST='C1'"))
                     .fixed(0, u"paid"),
                 *Fixed4::parse(u"1500.5"));
    }

    // A double click on a customer opens the payment dialog for that
    // customer; saving there refreshes the list.
    void doubleClickPays_data() { test::addBackendRows(); }
    void doubleClickPays()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        auto w = listWindow(f);
        test::activate(w.get());
        const int bulan = rowOf(*w, QStringLiteral("Toko Bulan"));
        QString shownOpen;
        DialogRunner::setHook([&](QDialog &d) {
            // The cast assumes that the only dialog run during the double click is the payment
            // dialog.
            auto &dialog = static_cast<TFrSubJatuhTempoCust &>(d);
            shownOpen = dialog.openAmount()->text();
            dialog.amount()->setText(QStringLiteral("200"));
            // Saving from inside the hook stands in for the user; Accepted then lets the list
            // refresh.
            return dialog.save() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        const QRect cell = w->customerGrid()->visualRect(w->customerModel()->index(bulan, 1));
        // An item view takes a double click only on the row the press chose.
        QTest::mouseClick(w->customerGrid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w->customerGrid()->viewport(), Qt::LeftButton, {}, cell.center());
        DialogRunner::setHook({});
        // Toko Bulan owes only E, so 500 is shown before the 200 is paid.
        QCOMPARE(shownOpen, QStringLiteral("500.00"));
        QCOMPARE(f.paid("E"), QStringLiteral("200.00"));
        QCOMPARE(
            w->customerModel()->index(rowOf(*w, QStringLiteral("Toko Bulan")), 6).data().toString(),
            QStringLiteral("300.00"));
        QCOMPARE(w->currentCustomer(), rowOf(*w, QStringLiteral("Toko Bulan")));
    }

    // "B&atal Bayar" asks about the latest payment by record time; No keeps
    // it, Yes cancels exactly it; with none left it says so.
    void cancelPayment_data() { test::addBackendRows(); }
    void cancelPayment()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        f.pay("C1", day(20), "2500");
        // The 2500 pays all of B (2000) and 500 of A; the 300 is the latest recorded, though it is
        // the earlier date.
        f.pay("C1", day(10), "300"); // recorded later, dated earlier
        auto w = listWindow(f);
        makeCurrent(*w, QStringLiteral("Toko Sinar"));
        // The next question is answered No.
        f.messages.answer(false);
        w->cancelPayment();
        QCOMPARE(f.messages.entries().last().caption, QStringLiteral("Peringatan"));
        // The question names the 300 of 10 March, so the choice goes by record time, not by
        // payment date.
        QCOMPARE(f.messages.last(), QStringLiteral("Anda yakin pembayaran Rp300.00 \nPada tanggal "
                                                   "10/03/2007 \nAtas nama Toko Sinar\n"
                                                   "dibatalkan ?"));
        QCOMPARE(f.payments(), 2);
        f.messages.answer(true);
        w->cancelPayment();
        QCOMPARE(f.payments(), 1);
        // With the 300 cancelled, only the 2500 is left: B paid in full and 500 on A.
        QCOMPARE(f.paid("A"), QStringLiteral("500.00"));
        QCOMPARE(f.paid("B"), QStringLiteral("2000.00"));
        QCOMPARE(w->currentCustomer(), rowOf(*w, QStringLiteral("Toko Sinar")));
        f.messages.answer(true);
        w->cancelPayment();
        QCOMPARE(f.payments(), 0);
        // Clearing makes last() the message of the final call alone.
        f.messages.clear();
        w->cancelPayment();
        QCOMPARE(f.messages.last(), QStringLiteral("Tidak ada transaksi untuk dibatalkan !"));
    }

    // Printing while a customer is open prints every customer and leaves
    // the grids as they were.
    void printWhileExpanded_data() { test::addBackendRows(); }
    void printWhileExpanded()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        auto w = listWindow(f);
        const int sinar = rowOf(*w, QStringLiteral("Toko Sinar"));
        w->setExpanded(sinar, true);
        const QStringList texts = previewTexts([&] { w->print(); });
        // E, A and B are in print although only Toko Sinar was expanded; F, dated in April, is
        // not.
        for (const char *expected :
             {"Toko Bulan", "Toko Sinar", "E", "A", "B", "PT Uji Coba", "s/d tanggal : 31-03-2007"})
            QVERIFY2(texts.contains(QString::fromLatin1(expected)), expected);
        QVERIFY(!texts.contains(QStringLiteral("F")));
        // Printing leaves Toko Sinar expanded with its two sales and Toko Bulan closed.
        QVERIFY(w->salesGrid(sinar));
        QCOMPARE(w->salesGrid(sinar)->model()->rowCount(), 2);
        QVERIFY(!w->salesGrid(rowOf(*w, QStringLiteral("Toko Bulan"))));
    }

    // Escape anywhere in the list window closes it.
    void escapeCloses_data() { test::addBackendRows(); }
    void escapeCloses()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        auto w = listWindow(f);
        test::activate(w.get());
        // The list opens with focus on its date field, so Escape here comes from that field.
        QCOMPARE(test::focused(), static_cast<QWidget *>(w->dateEdit()));
        test::key(Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // Enter walks Awal, Akhir, "Dari Customer"; the ledger's running balance
    // starts again for every customer.
    void ledgerWindow_data() { test::addBackendRows(); }
    void ledgerWindow()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        f.pay("C1", day(10), "400");
        auto *w = new TFrReportJatuhTempoCust(f.env);
        test::activate(w);
        // The from date, then the to date, then the first customer field take focus in turn on
        // Return.
        QCOMPARE(test::focused(), static_cast<QWidget *>(w->from()));
        QTest::keyClick(w->from(), Qt::Key_Return);
        QCOMPARE(test::focused(), static_cast<QWidget *>(w->to()));
        QTest::keyClick(w->to(), Qt::Key_Return);
        QCOMPARE(test::focused(), static_cast<QWidget *>(w->customerField(0)));
        // Starting on 2 March puts sale A of 1 March into the opening balance, while E, dated 2
        // March, falls in the period.
        w->from()->setDate(QDate(2007, 3, 2));
        w->to()->setDate(QDate(2007, 3, 31));
        const QStringList texts = previewTexts([&] { w->preview(); });
        // Toko Sinar: opening 1,000.00, sale 2,000.00, payment 400: 3,000.00 then 2,600.00.
        for (const char *expected :
             {"Saldo Awal", "1,000.00", "3,000.00", "2,600.00", "Periode = 02/03/2007 - 31/03/2007",
              "Saldo Piutang Hingga Tanggal 31/03/2007", "Toko Bulan"})
            QVERIFY2(texts.contains(QString::fromLatin1(expected)), expected);
        // Toko Bulan's balance is its own sale, not added to Toko Sinar's.
        QVERIFY(texts.contains(QStringLiteral("500.00")));
        // 3,100.00 would be 2600 + 500, shown only if Toko Bulan's balance were carried on from
        // Toko Sinar's.
        QVERIFY(!texts.contains(QStringLiteral("3,100.00")));
        delete w;
    }

    // "&Rekening Piutang" (Alt+R) shows each customer's statement on a page
    // of its own: the opening balance, the entries with the running balance,
    // the closing balance and the same amount by age at the period's end.
    void statementFromLedgerWindow_data() { test::addBackendRows(); }
    void statementFromLedgerWindow()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        f.pay("C1", day(10), "400");
        auto *w = new TFrReportJatuhTempoCust(f.env);
        test::activate(w);
        w->from()->setDate(QDate(2007, 3, 2));
        w->to()->setDate(QDate(2007, 3, 31));
        QCOMPARE(w->statementButton()->text(), QStringLiteral("&Rekening Piutang"));
        const QList<QStringList> pages =
            previewPages([&] { test::altKey(w->from(), Qt::Key_R, w->statementButton()); });
        // One page per customer: Toko Sinar first, then Toko Bulan.
        QCOMPARE(pages.size(), 2);
        // Toko Sinar: opening 1,000.00 (sale A), sale B 2,000.00, payment 400
        // paying B (due first): A not yet due, B 19 days overdue.
        for (const char *expected :
             {"REKENING PIUTANG CUSTOMER", "Toko Sinar", "Saldo Awal", "1,000.00", "3,000.00",
              "2,600.00", "Saldo Akhir per 31/03/2007", "Umur Piutang per 31/03/2007",
              "Belum Jatuh Tempo", "1,600.00"})
            QVERIFY2(pages[0].contains(QString::fromLatin1(expected)), expected);
        QVERIFY(!pages[0].contains(QStringLiteral("Toko Bulan")));
        QVERIFY(pages[1].contains(QStringLiteral("Toko Bulan")));
        // The sale, the balance after it, the closing balance, 1-30 days and the total.
        QCOMPARE(pages[1].count(QStringLiteral("500.00")), 5);
        delete w;
    }

    // The ageing window (44): Enter walks the day, the customer range and
    // "&Preview"; the customers' open amounts by days overdue with the
    // grand totals.
    void ageingWindow_data() { test::addBackendRows(); }
    void ageingWindow()
    {
        QFETCH(Backend, backend);
        Firm f(backend);
        f.pay("C1", day(10), "400");
        auto *w = new TFrReportUmurPiutang(f.env);
        test::activate(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Laporan Umur Piutang"));
        QCOMPARE(test::focused(), static_cast<QWidget *>(w->dateEdit()));
        // The date starts at Clock's today, before the test moves it to 31 March.
        QCOMPARE(w->dateEdit()->date(), Clock::today());
        w->dateEdit()->setDate(QDate(2007, 3, 31));
        QTest::keyClick(w->dateEdit(), Qt::Key_Return);
        QCOMPARE(test::focused(), static_cast<QWidget *>(w->customerField(0)));
        const QStringList texts =
            previewTexts([&] { test::altKey(test::focused(), Qt::Key_P, w->previewButton()); });
        // Toko Sinar: A 1,000.00 not due, B 1,600.00 19 days over; Toko Bulan:
        // E 500.00 15 days over; F (April) is not in.
        for (const char *expected : {"LAPORAN UMUR PIUTANG CUSTOMER", "Per tanggal : 31/03/2007",
                                     "Toko Sinar", "Toko Bulan", "1,000.00", "1,600.00", "2,600.00",
                                     "500.00", "2,100.00", "3,100.00", "GRAND TOTAL"})
            QVERIFY2(texts.contains(QString::fromLatin1(expected)), expected);
        // 700 would come only from F, dated after the report day.
        QVERIFY(!texts.contains(QStringLiteral("700.00")));
        delete w;
    }

    // A typed date that is no day of the calendar is refused where it was
    // typed, and nothing reads it: no list, no payment, no preview. A leap
    // day is taken.
    void typedDates_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        for (const char *window : {"list", "ledger"}) {
            // 31 February is no real date and must be refused; 29 February 2008 is a leap day and
            // must be taken.
            QTest::addRow("%s 31/02/2026", window) << window << "31/02/2026" << false;
            QTest::addRow("%s 29/02/2008", window) << window << "29/02/2008" << true;
        }
    }
    void typedDates()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        // Only SQLite is used, as the date check happens before any database work.
        Firm f(Backend::SQLite);
        std::unique_ptr<QWidget> w;
        QWidget *field = nullptr;
        if (window == u"list") {
            auto list = listWindow(f);
            makeCurrent(*list, QStringLiteral("Toko Sinar"));
            field = list->dateEdit();
            w = std::move(list);
        } else {
            auto *ledger = new TFrReportJatuhTempoCust(f.env);
            // The unique_ptr owns the ledger window, so closing must not delete it as well.
            ledger->setAttribute(Qt::WA_DeleteOnClose, false);
            field = ledger->from();
            w.reset(ledger);
        }
        test::activate(w.get());
        QCOMPARE(test::focused(), field);
        QTest::keyClicks(field, typed);
        // The field keeps the text as typed, before leaving it checks the date.
        QCOMPARE(field->property("text").toString(), typed);
        QTest::keyClick(field, Qt::Key_Tab);
        if (taken) {
            QCOMPARE(f.messages.texts(), QStringList());
            QVERIFY(test::focused() != field);
            return;
        }
        QCOMPARE(f.messages.texts(), QStringList{"Tanggal tidak valid !"});
        QCOMPARE(test::focused(), field);
        QCOMPARE(field->property("text").toString(), typed);
        const auto button = [&w](const char *name) {
            return w->findChild<QPushButton *>(QString::fromLatin1(name));
        };
        const QStringList printed = previewTexts([&] {
            if (window == u"list") {
                // Refresh, Bayar and Cetak are pressed in turn; each must refuse the bad date
                // instead of using it.
                test::altKey(field, Qt::Key_R, button("Refresh"));
                test::altKey(field, Qt::Key_B, button("Bayar"));
                test::altKey(field, Qt::Key_C, button("Cetak"));
            } else {
                test::altKey(field, Qt::Key_P, button("Preview"));
            }
        });
        QCOMPARE(printed, QStringList());
        const QStringList said = f.messages.texts();
        // The list counts the Tab message plus three from its buttons (4); the ledger counts Tab
        // plus Preview (2).
        QCOMPARE(said.size(), window == u"list" ? 4 : 2);
        QCOMPARE(said, QStringList(said.size(), QStringLiteral("Tanggal tidak valid !")));
        QCOMPARE(test::focused(), field);
        QCOMPARE(f.payments(), 0);
    }

    // A ledger whose end is before its start is said at the end instead of
    // previewed.
    void ledgerPeriodBackwards()
    {
        Firm f(Backend::SQLite);
        f.pay("C1", day(10), "400");
        TFrReportJatuhTempoCust w(f.env);
        // The window lives on the stack, so closing must not delete it.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        test::activate(&w);
        QTest::keyClicks(w.from(), QStringLiteral("31/03/2007"));
        QTest::keyClick(w.from(), Qt::Key_Return);
        QTest::keyClicks(w.to(), QStringLiteral("02/03/2007"));
        QTest::keyClick(w.to(), Qt::Key_Return);
        // Walking past the two dates with Return gives no message; the order is checked only when
        // previewing.
        QCOMPARE(f.messages.texts(), QStringList());
        const QStringList printed =
            previewTexts([&] { test::altKey(test::focused(), Qt::Key_P, w.previewButton()); });
        QCOMPARE(printed, QStringList());
        QCOMPARE(f.messages.texts(), QStringList{"Tanggal akhir sebelum tanggal awal !"});
        // Focus is put back on the end date, where the message says the fault lies.
        QCOMPARE(test::focused(), static_cast<QWidget *>(w.to()));
    }
};

STOK_TEST_MAIN(TestReceivableWindows)
#include "tst_receivablewindows.moc"

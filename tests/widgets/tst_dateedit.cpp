#include "guitest.h"
#include "recordingmessages.h"
#include "testmain.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace stok;
using namespace stok::widgets;
using stok::test::activate;
using stok::test::focused;
using stok::test::RecordingMessages;

namespace {

const QString kInvalid = QStringLiteral("Tanggal tidak valid !");
const QString kReversed = QStringLiteral("Tanggal akhir sebelum tanggal awal !");

// A form of two dates, a period, a field after them and a button that
// reports the period when it reads; Enter moves on as Tab.
struct Form
{
    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        exits = new FieldExit(messages, &window);
        first = new DateEdit(messages, exits, &window);
        last = new DateEdit(messages, exits, &window);
        after = new QLineEdit(&window);
        run = new QPushButton(QStringLiteral("&Proses"), &window);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(last),
                           static_cast<QWidget *>(after), static_cast<QWidget *>(run)})
            layout->addWidget(w);
        first->setDate(QDate(2026, 1, 15));
        last->setDate(QDate(2026, 3, 15));
        QObject::connect(run, &QPushButton::clicked, &window, [this] {
            if (DateEdit::checkPeriod(first, last))
                ++runs;
        });
        enterMovesFocus(&window);
    }

    QWidget window;
    RecordingMessages messages;
    FieldExit *exits;
    DateEdit *first;
    DateEdit *last;
    QLineEdit *after;
    QPushButton *run;
    int runs = 0;
};

} // namespace

class TestDateEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What is typed stays as typed while the field has the caret; leaving
    // it takes a day of the calendar and refuses anything else there.
    void typedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // with the blanks left out
        QTest::addColumn<QString>("leave"); // tab, enter, click
        QTest::addColumn<QDate>("taken");   // invalid: refused
        const auto row = [](const char *name, const char *typed, const char *shown,
                            const char *leave, QDate taken) {
            QTest::newRow(name) << QString::fromLatin1(typed) << QString::fromLatin1(shown)
                                << QString::fromLatin1(leave) << taken;
        };
        row("31 February, Enter", "31/02/2026", "31/02/2026", "enter", {});
        row("31 February, Tab", "31/02/2026", "31/02/2026", "tab", {});
        row("31 February, click", "31/02/2026", "31/02/2026", "click", {});
        row("29 February of a common year", "29/02/2027", "29/02/2027", "enter", {});
        row("31 April", "31/04/2026", "31/04/2026", "tab", {});
        row("month 13", "15/13/2026", "15/13/2026", "enter", {});
        row("day 0", "00/03/2026", "00/03/2026", "enter", {});
        row("year 0", "15/03/0000", "15/03/0000", "enter", {});
        row("half typed", "12/0", "12/0/", "enter", {});
        row("29 February of a leap year", "29/02/2028", "29/02/2028", "enter", {2028, 2, 29});
        row("31 December, Tab", "31/12/2026", "31/12/2026", "tab", {2026, 12, 31});
        row("without the slashes", "01052026", "01/05/2026", "enter", {2026, 5, 1});
    }
    void typedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, leave);
        QFETCH(QDate, taken);
        Form f;
        activate(&f.window);
        f.first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.first, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.first, Qt::Key_Delete);
        QTest::keyClicks(f.first, typed);
        QCOMPARE(f.first->displayText().remove(u'_'), shown);
        if (leave == u"tab")
            QTest::keyClick(f.first, Qt::Key_Tab);
        else if (leave == u"enter")
            QTest::keyClick(f.first, Qt::Key_Return);
        else
            QTest::mouseClick(f.after, Qt::LeftButton);
        QCOMPARE(f.first->date(), taken);
        if (taken.isValid()) {
            QCOMPARE(f.messages.texts(), QStringList());
            QCOMPARE(focused(), f.last);
            return;
        }
        QCOMPARE(f.messages.texts(), QStringList{kInvalid});
        QCOMPARE(f.messages.entries().first().icon, Messages::Icon::Warning);
        QCOMPARE(focused(), f.first);
        QCOMPARE(f.first->displayText().remove(u'_'), shown);
        // Nothing that reads the date runs while it reads none.
        test::altKey(f.first, Qt::Key_P, f.run);
        QCOMPARE(f.runs, 0);
        QCOMPARE(f.messages.texts(), (QStringList{kInvalid, kInvalid}));
        QCOMPARE(focused(), f.first);
    }

    // A period whose end is before its start is said, at the end's field.
    void periods_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("caret"); // the field at fault
        QTest::newRow("forward") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << QString()
                                 << QString();
        QTest::newRow("one day") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << QString()
                                 << QString();
        QTest::newRow("backward") << QDate(2026, 3, 31) << QDate(2026, 3, 1) << kReversed << "last";
        QTest::newRow("no first") << QDate() << QDate(2026, 3, 1) << kInvalid << "first";
        QTest::newRow("no last") << QDate(2026, 3, 1) << QDate() << kInvalid << "last";
    }
    void periods()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, said);
        QFETCH(QString, caret);
        Form f;
        activate(&f.window);
        f.first->setDate(first);
        f.last->setDate(last);
        f.after->setFocus();
        test::altKey(f.after, Qt::Key_P, f.run);
        QCOMPARE(f.runs, said.isEmpty() ? 1 : 0);
        QCOMPARE(f.messages.texts(), said.isEmpty() ? QStringList() : QStringList{said});
        if (!caret.isEmpty())
            QCOMPARE(focused(), caret == u"first" ? f.first : f.last);
    }

    // Up and Down step a date that reads by a day, across months and years;
    // every change of the date it reads is signalled once.
    void stepsByADay()
    {
        Form f;
        activate(&f.window);
        f.first->setDate(QDate(2026, 12, 31));
        QSignalSpy changed(f.first, &DateEdit::dateChanged);
        f.first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.first, Qt::Key_Up);
        QCOMPARE(f.first->text(), QStringLiteral("01/01/2027"));
        QTest::keyClick(f.first, Qt::Key_Down);
        QTest::keyClick(f.first, Qt::Key_Down);
        QCOMPARE(f.first->date(), QDate(2026, 12, 30));
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.last().first().toDate(), QDate(2026, 12, 30));
        // A month the day is not in reads nothing: no step, no signal.
        f.first->setCursorPosition(3);
        QTest::keyClicks(f.first, QStringLiteral("02"));
        QTest::keyClick(f.first, Qt::Key_Up);
        QCOMPARE(f.first->text(), QStringLiteral("30/02/2026"));
        QCOMPARE(changed.size(), 3);
        QCOMPARE(focused(), f.first);
    }

    // Alt+Down opens a calendar on the date; Enter there takes the day
    // chosen, Escape leaves the field as it was.
    void calendarPicksADay_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("date");
        QTest::newRow("enter") << int(Qt::Key_Return) << QDate(2026, 1, 16);
        QTest::newRow("escape") << int(Qt::Key_Escape) << QDate(2026, 1, 15);
    }
    void calendarPicksADay()
    {
        QFETCH(int, key);
        QFETCH(QDate, date);
        Form f;
        activate(&f.window);
        f.first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.first, Qt::Key_Down, Qt::AltModifier);
        auto *calendar = f.first->findChild<QCalendarWidget *>();
        QVERIFY(calendar && calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2026, 1, 15));
        QWidget *days = calendar->focusWidget();
        QVERIFY(days);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key(key));
        QVERIFY(!calendar->isVisible());
        QCOMPARE(f.first->date(), date);
        QCOMPARE(f.messages.texts(), QStringList());
    }
};

STOK_TEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"

#include "database/databaseerror.h"
#include "guitest.h"
#include "numberlocale.h"
#include "recordingmessages.h"
#include "testdatabase.h"
#include "testmain.h"
#include "widgets/barrier.h"
#include "widgets/closewindow.h"
#include "widgets/codefield.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/guardedapplication.h"
#include "widgets/numberedit.h"

#include "core/format.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

using namespace stok;
using namespace stok::widgets;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

using stok::test::activate;
using stok::test::focused;

namespace {

// A form of two fields, a label whose Alt+N takes the caret to the second,
// and a button pressed by Alt+S. The first field's exit check is watched.
struct Form
{
    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        first = new QLineEdit(&window);
        auto *label = new QLabel(QStringLiteral("&Nama"), &window);
        second = new QLineEdit(&window);
        label->setBuddy(second);
        save = new QPushButton(QStringLiteral("&Simpan"), &window);
        layout->addWidget(first);
        layout->addWidget(label);
        layout->addWidget(second);
        layout->addWidget(save);
        QObject::connect(save, &QPushButton::clicked, &window, [this] { ++saves; });
        enterMovesFocus(&window);
        exits = new FieldExit(messages, &window);
        exits->watch(first, [this] {
            ++checks;
            if (throws)
                throw DatabaseError(QStringLiteral("no such table: dbgroup"));
            return passes;
        });
    }

    QWidget window;
    QLineEdit *first;
    QLineEdit *second;
    QPushButton *save;
    RecordingMessages messages;
    FieldExit *exits;
    int checks = 0;
    int saves = 0;
    bool passes = true;
    bool throws = false;
};

struct Thrower final : QObject
{
    std::function<void()> toThrow;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            toThrow();
        return QObject::event(e);
    }
};

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The error box always says something: the reason, or what failed.
    void barrierText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("database reason") << 0 << "no such table: dbgroup";
        QTest::newRow("standard error") << 1 << "angka terlalu besar";
        QTest::newRow("empty reason") << 2 << "Membaca daftar gagal: kesalahan tanpa keterangan.";
        QTest::newRow("not a standard error")
            << 3 << "Membaca daftar gagal: kesalahan tanpa keterangan.";
    }
    void barrierText()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        RecordingMessages messages;
        const bool done = guarded(
            messages,
            [kind] {
                switch (kind) {
                case 0:
                    throw DatabaseError(QStringLiteral("no such table: dbgroup"));
                case 1:
                    throw std::overflow_error("angka terlalu besar");
                case 2:
                    throw std::runtime_error("");
                default:
                    throw 42;
                }
            },
            QStringLiteral("Membaca daftar"));
        QVERIFY(!done);
        QCOMPARE(messages.texts(), QStringList{shown});
        QCOMPARE(messages.entries().first().icon, Messages::Icon::Error);
    }

    // A guarded connection hands the slot the signal's arguments it takes,
    // and shows what it throws, named after its work, instead of letting it
    // reach the event loop.
    void guardedConnection()
    {
        RecordingMessages messages;
        QLineEdit edit;
        QStringList seen;
        int changes = 0;
        connectGuarded(&edit, &QLineEdit::textChanged, &edit, messages,
                       [&seen](const QString &text) { seen << text; });
        connectGuarded(&edit, &QLineEdit::textChanged, &edit, messages, [&changes] { ++changes; });
        connectGuarded(
            &edit, &QLineEdit::textChanged, &edit, messages,
            [](const QString &text) {
                if (text == u"x")
                    throw std::runtime_error("");
            },
            QStringLiteral("Mencari data"));
        edit.setText(QStringLiteral("a"));
        edit.setText(QStringLiteral("x"));
        QCOMPARE(seen, (QStringList{"a", "x"}));
        QCOMPARE(changes, 2);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Mencari data gagal: kesalahan tanpa keterangan.")});
    }

    // A child window closes with its MDI frame, not leaving the frame empty;
    // plain Escape closes it, Escape with a modifier and other keys do not.
    void childWindowCloses()
    {
        QMdiArea area;
        auto *window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QMdiSubWindow> frame = area.addSubWindow(window);
        area.show();
        QKeyEvent other(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(!widgets::closeOnEscape(window, &other));
        QVERIFY(!widgets::closeOnEscape(window, &shifted));
        QVERIFY(!widgets::closeOnEscape(window, &release));
        QCOMPARE(area.subWindowList().size(), 1);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(widgets::closeOnEscape(window, &escape));
        QTRY_VERIFY(frame.isNull());
        QVERIFY(area.subWindowList().isEmpty());

        QWidget alone;
        alone.show();
        QVERIFY(widgets::closeWindow(&alone));
        QVERIFY(!alone.isVisible());
    }

    // A number field reads what is typed in the program's locale. Left by
    // Tab, a text that reads is shown again with separators; one that does
    // not stays as typed, is refused with the form a number takes there, and
    // keeps the caret: it is never read as the number the field held before.
    void numberField_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value"); // empty: refused
        QTest::addColumn<QString>("shown");
        struct Case
        {
            const char *name;
            const char *locale;
            int decimals;
            const char *typed;
            const char *value;
            const char *shown;
        };
        static const Case cases[] = {
            {"id decimal comma", "id_ID", 2, "1,5", "1.5", "1,50"},
            {"id leading comma", "id_ID", 2, ",5", "0.5", "0,50"},
            {"id groups", "id_ID", 2, "54.000,25", "54000.25", "54.000,25"},
            {"id four decimals stay", "id_ID", 2, "1,2345", "1.2345", "1,2345"},
            {"id wrong group", "id_ID", 2, "1.23.4", "", "1.23.4"},
            {"id point before one digit", "id_ID", 0, "1.5", "", "1.5"},
            {"id price with a point", "id_ID", 2, "2500.75", "", "2500.75"},
            {"id whole field, fraction", "id_ID", 0, "1,5", "1.5", "1,5"},
            {"id whole field, grouped fraction", "id_ID", 0, "1234,5", "1234.5", "1.234,5"},
            {"id whole field, whole", "id_ID", 0, "1234", "1234", "1.234"},
            {"en groups", "en_US", 2, "54,000.25", "54000.25", "54,000.25"},
            {"en comma is no decimal", "en_US", 2, "1,5", "", "1,5"},
            {"en empty", "en_US", 2, "", "0", "0.00"},
            {"C as English", "C", 2, "-1,234.5", "-1234.5", "-1,234.50"},
            {"C comma in a whole field", "C", 0, "1,5", "", "1,5"},
            {"C whole field, fraction", "C", 0, "1.5", "1.5", "1.5"},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << QString::fromLatin1(c.locale) << c.decimals
                                  << QString::fromLatin1(c.typed) << QString::fromLatin1(c.value)
                                  << QString::fromLatin1(c.shown);
    }
    void numberField()
    {
        QFETCH(QString, locale);
        QFETCH(int, decimals);
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        const test::NumberLocale numbers(locale);
        Form f;
        auto *number = new NumberEdit(decimals, &f.window);
        f.window.layout()->addWidget(number);
        f.exits->watchNumbers(&f.window);
        number->setValue(Fixed4(7));
        activate(&f.window);
        number->setFocus();
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Backspace);
        QTest::keyClicks(number, typed);
        QCOMPARE(number->text(), typed);
        QTest::keyClick(number, Qt::Key_Tab);
        QCOMPARE(number->text(), shown);
        if (value.isEmpty()) {
            QCOMPARE(focused(), number);
            QVERIFY(!number->reads());
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, number->value());
            const QString form =
                locale == u"id_ID" ? QStringLiteral("1.234,50") : QStringLiteral("1,234.50");
            QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Gunakan format ") + form});
        } else {
            QVERIFY(focused() != number);
            QCOMPARE(number->value(), *Fixed4::parse(value));
            QVERIFY(f.messages.texts().isEmpty());
        }
        // Letters never get in.
        number->setFocus();
        QTest::keyClicks(number, QStringLiteral("x"));
        QCOMPARE(number->text(), shown);
    }

    // A field of no decimals shows the fraction a value has, up to two.
    void wholeNumberFieldShowsFraction_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("id half") << "id_ID"
                                 << "1.5"
                                 << "1,5";
        QTest::newRow("C half to even was 2") << "C"
                                              << "2.5"
                                              << "2.5";
        QTest::newRow("id four decimals") << "id_ID"
                                          << "1234.5678"
                                          << "1.234,57";
        QTest::newRow("C whole") << "C"
                                 << "10"
                                 << "10";
    }
    void wholeNumberFieldShowsFraction()
    {
        QFETCH(QString, locale);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        const test::NumberLocale numbers(locale);
        NumberEdit number(0);
        number.setValue(*Fixed4::parse(value));
        QCOMPARE(number.text(), shown);
        QCOMPARE(number.value(), Fixed4::parse(value)->rounded(2));
    }

    // A save asks the fields first: the first that does not read is named,
    // with the caret put in it.
    void numbersReadBeforeSaving()
    {
        const test::NumberLocale numbers(QStringLiteral("C"));
        Form f;
        auto *good = new NumberEdit(2, &f.window);
        auto *bad = new NumberEdit(2, &f.window);
        f.window.layout()->addWidget(good);
        f.window.layout()->addWidget(bad);
        activate(&f.window);
        f.second->setFocus();
        bad->setText(QStringLiteral("1,5,0"));
        QVERIFY(!numbersRead({good, nullptr, bad}, f.messages));
        QCOMPARE(focused(), bad);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Gunakan format 1,234.50")});
        bad->setText(QStringLiteral("1,500"));
        QVERIFY(numbersRead({good, nullptr, bad}, f.messages));
        QCOMPARE(f.messages.texts().size(), 1);
    }

    // The one field-exit rule, by the way the field is left.
    void fieldExit_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("checks");
        QTest::newRow("Tab") << "tab" << 1;
        QTest::newRow("Shift+Tab") << "backtab" << 1;
        QTest::newRow("Enter") << "enter" << 1;
        QTest::newRow("click elsewhere") << "click" << 1;
        QTest::newRow("label's Alt+letter") << "label" << 1;
        QTest::newRow("button's Alt+letter") << "button" << 0;
        QTest::newRow("Escape, then Tab") << "escape" << 0;
        QTest::newRow("moved by the program") << "program" << 0;
    }
    void fieldExit()
    {
        QFETCH(QString, how);
        QFETCH(int, checks);
        Form f;
        activate(&f.window);
        f.first->setFocus();
        QTest::keyClicks(f.first, QStringLiteral("x"));
        if (how == u"tab")
            QTest::keyClick(f.first, Qt::Key_Tab);
        else if (how == u"backtab")
            QTest::keyClick(f.first, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (how == u"enter")
            QTest::keyClick(f.first, Qt::Key_Return);
        else if (how == u"click")
            QTest::mouseClick(f.second, Qt::LeftButton);
        else if (how == u"label")
            QTest::keyClick(f.first, Qt::Key_N, Qt::AltModifier);
        else if (how == u"button")
            QTest::keyClick(f.first, Qt::Key_S, Qt::AltModifier);
        else if (how == u"escape") {
            QTest::keyClick(f.first, Qt::Key_Escape);
            QTest::keyClick(f.first, Qt::Key_Tab);
        } else
            f.second->setFocus();
        QCOMPARE(f.checks, checks);
        if (how == u"button")
            QVERIFY(QTest::qWaitFor([&f] { return f.saves == 1; }));
        if (how != u"button")
            QVERIFY(focused() != f.first);
        // Entered again, the field is checked again.
        if (how == u"escape") {
            f.first->setFocus();
            QTest::keyClick(f.first, Qt::Key_Tab);
            QCOMPARE(f.checks, 1);
        }
        QVERIFY(f.messages.entries().isEmpty());
    }

    // A failed or throwing check keeps the caret in the field; the next
    // leaving checks again.
    void failedExit_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("refused") << false;
        QTest::newRow("error") << true;
    }
    void failedExit()
    {
        QFETCH(bool, throws);
        Form f;
        f.passes = false;
        f.throws = throws;
        activate(&f.window);
        f.first->setFocus();
        QTest::keyClick(f.first, Qt::Key_Tab);
        QCOMPARE(f.checks, 1);
        QCOMPARE(focused(), f.first);
        QCOMPARE(f.messages.texts(),
                 throws ? QStringList{QStringLiteral("no such table: dbgroup")} : QStringList());
        f.throws = false;
        f.passes = true;
        QTest::keyClick(f.first, Qt::Key_Tab);
        QCOMPARE(f.checks, 2);
        QCOMPARE(focused(), f.second);
    }

    // A code field: found as typed, else chosen in the browse window.
    void codeField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("picks");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("browsed");
        QTest::addColumn<bool>("emptyAllowed");
        QTest::newRow("found as typed") << "elk" << int(Qt::Key_Tab) << false << true << "ELK"
                                        << "Elektronik" << QStringList() << false;
        QTest::newRow("not found, picked") << "zz" << int(Qt::Key_Tab) << true << true << "ATK"
                                           << "Alat Tulis" << QStringList{"ZZ", "x"} << false;
        QTest::newRow("not found, cancelled") << "zz" << int(Qt::Key_Tab) << false << false << "ZZ"
                                              << QString() << QStringList{"ZZ", "x"} << false;
        QTest::newRow("empty, picked") << "" << int(Qt::Key_Tab) << true << true << "ATK"
                                       << "Alat Tulis" << QStringList{"", "x"} << false;
        // A range's "from" field may stay empty: it passes without a list.
        QTest::newRow("empty, allowed")
            << "" << int(Qt::Key_Tab) << true << true << "" << QString() << QStringList() << true;
        QTest::newRow("F2 opens the list") << "elk" << int(Qt::Key_F2) << true << true << "ATK"
                                           << "Alat Tulis" << QStringList{"ELK", "x"} << true;
    }
    void codeField()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(bool, picks);
        QFETCH(bool, passes);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QStringList, browsed);
        QFETCH(bool, emptyAllowed);
        TestDatabase t(Backend::SQLite);
        Session session;
        RecordingMessages messages;
        Env env{t.db(), session, messages};
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        FieldExit exits(messages, &window);
        QStringList asked;
        int kind = 0;
        const BrowseOpener opener = [&](int k, const QVariantList &params, QWidget *) {
            kind = k;
            for (const QVariant &p : params)
                asked.append(p.toString());
            if (!picks)
                return std::optional<RowSet>();
            return std::optional<RowSet>(
                RowSet({QStringLiteral("Kodegrp"), QStringLiteral("Namagrp")},
                       {{QStringLiteral("ATK"), QStringLiteral("Alat Tulis")}}));
        };
        auto *field = new CodeField(env,
                                    {.table = QStringLiteral("dbgroup"),
                                     .codeColumn = QStringLiteral("kodegrp"),
                                     .nameColumn = QStringLiteral("NamaGrp"),
                                     .browseKind = 2,
                                     .emptyAllowed = emptyAllowed},
                                    opener, &exits, &window);
        field->setBrowseParams({QStringLiteral("x")});
        auto *next = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(next);
        QStringList chosen;
        connect(field, &CodeField::chosen, this, [&](const QString &c, const QString &n) {
            chosen = {c, n};
        });
        activate(&window);
        field->setFocus();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(asked, browsed);
        if (!browsed.isEmpty())
            QCOMPARE(kind, 2);
        QCOMPARE(field->text(), code);
        const QStringList expected =
            passes && !code.isEmpty() ? QStringList{code, name} : QStringList();
        QCOMPARE(chosen, expected);
        if (key == Qt::Key_Tab)
            QCOMPARE(focused(), passes ? static_cast<QWidget *>(next) : field);
        QVERIFY(messages.entries().isEmpty());
    }

    // The last guard: an exception that reaches the application object is
    // shown and the program goes on.
    void applicationGuard_data()
    {
        QTest::addColumn<bool>("posted");
        QTest::newRow("sent") << false;
        QTest::newRow("posted") << true;
    }
    void applicationGuard()
    {
        QFETCH(bool, posted);
        auto *app = qobject_cast<GuardedApplication *>(QCoreApplication::instance());
        QVERIFY(app);
        RecordingMessages messages;
        app->setMessages(&messages);
        Thrower thrower;
        thrower.toThrow = [] { throw std::runtime_error(""); };
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("uncaught exception at .*")));
        if (posted) {
            QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
            QCoreApplication::processEvents();
        } else {
            QEvent event(QEvent::User);
            QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));
        }
        app->setMessages(nullptr);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Proses gagal: kesalahan tanpa keterangan.")});
    }
};

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    TestWidgets test;
    return stok::test::exec(&test, argc, argv);
}

#include "tst_widgets.moc"

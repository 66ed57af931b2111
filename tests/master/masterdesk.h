#pragma once

#include "master/masterlistwindow.h"
#include "recordingmessages.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "testdatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

// Driving master windows from tests: keys to whatever has the focus, scripted
// modal dialogs, and a workstation on a fresh demo database.
namespace stok::test {

inline void activate(QWidget *w)
{
    w->show();
    w->activateWindow();
    // A dialog counts as active with its parent; wait until it has the keyboard itself.
    if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }))
        qWarning("window %s did not become active", qPrintable(w->objectName()));
}

inline QWidget *focused()
{
    return QApplication::focusWidget();
}

inline void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), Qt::Key(k), modifiers);
}

inline void type(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

// Alt+letter clicks its button a moment later, as a mnemonic does: wait for the click.
inline void mnemonic(int k)
{
    QPointer<QWidget> window = focused()->window();
    key(k, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([&] {
        if (!window)
            return true;
        const auto buttons = window->findChildren<QAbstractButton *>();
        return std::none_of(buttons.begin(), buttons.end(),
                            [](QAbstractButton *b) { return b->isDown(); });
    }));
}

// Scripts the modal dialogs in the order they open; a dialog without a
// script is cancelled and remembered.
class Dialogs final
{
public:
    using Script = std::function<void(QDialog &)>;

    Dialogs()
    {
        DialogRunner::setHook([this](QDialog &d) {
            opened.append(QString::fromLatin1(d.metaObject()->className()));
            if (m_scripts.isEmpty())
                return int(QDialog::Rejected);
            const Script script = m_scripts.takeFirst();
            QPointer<QWidget> previous = QApplication::activeWindow();
            activate(&d);
            script(d);
            d.hide();
            // As a window manager would, the window below becomes active again.
            if (previous)
                activate(previous);
            return d.result();
        });
    }
    ~Dialogs() { DialogRunner::setHook({}); }
    void then(Script script) { m_scripts.append(std::move(script)); }
    bool allRun() const { return m_scripts.isEmpty(); }

    QStringList opened;

private:
    QList<Script> m_scripts;
};

// One workstation: a fresh demo database, SA's login context in March 2007.
struct Desk
{
    explicit Desk(Backend backend)
        : t(backend)
        , env{t.db(), session, messages}
    {
        session.userAktif = QStringLiteral("SA");
        session.bulanAktif = QStringLiteral("03");
        session.tahunAktif = QStringLiteral("2007");
        session.tglAwalPeriode = QDate(2007, 3, 1);
        session.koneksi[1] = QStringLiteral("PT Uji Coba");
    }

    template <class W = master::MasterListWindow> std::unique_ptr<W> open(int access)
    {
        QWidget *w = WindowRegistry::instance().find(access)->create(env, nullptr);
        auto *window = qobject_cast<W *>(w);
        if (!window)
            qFatal("access %d did not open the expected window", access);
        activate(window);
        return std::unique_ptr<W>(window);
    }

    int count(const QString &sql, const QVariantList &args = {})
    {
        return int(t->query(sql, args).integer(0, u"n"));
    }

    TestDatabase t;
    Session session;
    RecordingMessages messages;
    Env env;
};

} // namespace stok::test

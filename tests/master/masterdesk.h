#pragma once

#include "guitest.h"
#include "master/masterlistwindow.h"
#include "recordingmessages.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "testdatabase.h"
#include "workstation.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

// Driving master windows from tests: scripted modal dialogs and a
// workstation on a fresh demo database.
namespace stok::test {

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
struct Desk : Workstation
{
    explicit Desk(Backend backend)
        : Workstation(backend)
    {
        session.firmTexts[1] = QStringLiteral("PT Uji Coba");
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
};

} // namespace stok::test

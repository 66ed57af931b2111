#pragma once

#include "shell/routines.h"
#include "shell/shellhost.h"
#include "shell/windowregistry.h"

#include <QList>
#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;

namespace stok {

// The main window: an MDI frame whose menu bar is built per user at login,
// with the user and the working period in its status bar.
class TFrUtama final : public QMainWindow, public ShellHost
{
    Q_OBJECT
public:
    explicit TFrUtama(Env &env, QWidget *parent = nullptr);
    ~TFrUtama() override;

    // The login: asks until a user gets in (true) or the dialog is cancelled
    // (false, and quitRequested() is emitted). Showing the window runs it once.
    bool FormShow();
    // Loads the working period of the logged-in user into the session and
    // the status bar.
    void CekUser();
    // Opens the window of an access code; 3 logs in again, 4 closes the program.
    void MyAppHandler(int access);

    QString panelText(int panel) const;
    QMdiArea *mdiArea() const { return m_mdi; }
    QMenu *windowMenu() const { return m_windowMenu; }

    void showPeriode(const QString &text) override;
    void closeChildWindows() override;

Q_SIGNALS:
    void quitRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Builds the user's menu bar; answers the access codes the user has.
    QList<int> buildMenu();
    // The windows a login opens by itself, for the user's access codes.
    void openLoginWindows(const QList<int> &granted);
    // "Koneksi Database" in a user's File menu, before "Login Ulang": the
    // database is the workstation's setting, not a right of the firm's menu.
    void addConnectionEntry(QMenuBar *bar);
    void openWindow(const WindowRegistry::Entry &entry);
    void showChild(QWidget *window, const QString &caption);
    void listChildWindows();

    Env &m_env;
    QMdiArea *m_mdi;
    std::array<QLabel *, 3> m_panels{};
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_childWindowActions;
    bool m_shown = false;
    bool m_ending = false;
};

} // namespace stok

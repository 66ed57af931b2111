/*
 * Runs the program's main MDI frame. When the frame is first shown it runs the login loop. A
 * successful login builds the menu bar from the user's menu rows, adds the connection and
 * preferences entries to File, loads the working period into the status bar and opens the windows
 * marked to open at login. Menu actions reach MyAppHandler with an access code, which logs in
 * again, closes the program, or opens the registered window as a modal dialog or as a maximized
 * MDI child. The Window menu's list of children is rebuilt when a child is activated or destroyed
 * and when the menu is about to show.
 */
#include "shell/mainwindow.h"

#include "data/accountsdata.h"
#include "database/database.h"
#include "shell/artwork.h"
#include "shell/connectiondialog.h"
#include "shell/preferencesdialog.h"
#include "shell/dialogrunner.h"
#include "shell/logindialog.h"
#include "shell/menubuilder.h"
#include "shell/placeholderwindow.h"
#include "widgets/barrier.h"
#include "widgets/formkeys.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace stok {

namespace {

// The empty frame shows the mark and the firm's name on a light ground.
class FrameArea final : public QMdiArea
{
public:
    FrameArea(const Session &session, QWidget *parent)
        : QMdiArea(parent)
        , m_session(session)
    {
        setBackground(QColor(0xee, 0xf2, 0xf7));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QMdiArea::paintEvent(event);
        QPainter p(viewport());
        const QRect area = viewport()->rect();
        // The logo is a quarter of the shorter side and sits a little above the centre. An 800×600
        // viewport gives a 150-pixel square whose top is 112 pixels above the centre, and the name
        // starts 18 pixels below the logo.
        const int side = qMin(area.width(), area.height()) / 4;
        const QRect logo(area.center().x() - side / 2, area.center().y() - side * 3 / 4, side,
                         side);
        p.setOpacity(0.85);
        drawLogo(p, logo);
        QFont font = p.font();
        // The name's font grows with the logo but never drops below 14 pixels; a side of 150 gives
        // 25.
        font.setPixelSize(qMax(14, side / 6));
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0x4a, 0x5d, 0x78));
        // When the second firm text is empty, the word stok is drawn instead.
        const QString firm =
            m_session.firmTexts[1].isEmpty() ? QStringLiteral("stok") : m_session.firmTexts[1];
        p.drawText(QRect(area.left(), logo.bottom() + side / 8, area.width(), side / 2),
                   Qt::AlignHCenter | Qt::AlignTop, firm);
    }

private:
    // The firm text is read on every paint, so a change to the session shows at the next repaint.
    const Session &m_session;
};

} // namespace

TFrUtama::TFrUtama(Env &env, QWidget *parent)
    : QMainWindow(parent)
    , m_env(env)
    , m_mdi(new FrameArea(env.session, this))
{
    setObjectName(QStringLiteral("FrUtama"));
    setWindowTitle(m_env.session.firmTexts[1]);
    resize(1125, 650);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    // A native menu bar (a desktop's global menu) shows no empty menu, so
    // the "Window" menu cannot wait to be asked: its list follows every
    // change of the children.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TFrUtama::listChildWindows);

    // Panel 1 receives the user name after login and panel 2 the period; panelText reads them by
    // the same index.
    const std::array<int, 3> widths{100, 200, 200};
    const std::array<QString, 3> texts{QString(), tr("Username"), tr("Periode")};
    for (size_t i = 0; i < m_panels.size(); ++i) {
        auto *panel = new QLabel(texts[i], this);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(panel);
        m_panels[i] = panel;
    }
    statusBar()->setSizeGripEnabled(true);
}

TFrUtama::~TFrUtama()
{
    // The children go after this part of the window: what they signal then
    // must not reach the window list.
    m_mdi->disconnect(this);
    // Each child subwindow is disconnected too, because its destroyed signal is queued to
    // listChildWindows.
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
    for (QMdiSubWindow *window : windows)
        window->disconnect(this);
}

QString TFrUtama::panelText(int panel) const
{
    // at() checks the index and throws std::out_of_range for a panel outside the array.
    return m_panels.at(size_t(panel))->text();
}

void TFrUtama::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shown limits the centring and the login to the first show; later shows only pass through
    // to the base class.
    if (m_shown)
        return;
    m_shown = true;
    centreOnScreen(this);
    // The login runs once the frame is on the screen behind it.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

bool TFrUtama::FormShow()
{
    // Loops until a login succeeds or the dialog is cancelled. Cancelling sets m_ending, so
    // closeEvent will not ask for confirmation, and emits quitRequested.
    for (;;) {
        setWindowTitle(m_env.session.firmTexts[1]);
        TfrLogin login(this);
        if (DialogRunner::exec(login) != QDialog::Accepted) {
            m_ending = true;
            Q_EMIT quitRequested();
            return false;
        }
        // The name is upper-cased again here, so the name that is checked and stored does not
        // depend on the edit's validator.
        const QString user = login.namaUser().toUpper();
        bool ok = false;
        QList<int> granted;
        // guarded turns an exception into an error message and returns false, and then only that
        // message is shown. A login rejected without an exception shows the info message and the
        // dialog comes back.
        const bool reached = guarded(m_env.messages, [&] {
            ok = checkLogin(m_env.db, user, login.kunci());
            if (!ok)
                return;
            m_env.session.userName = user;
            granted = buildMenu();
            m_panels[1]->setText(tr("Username : %1").arg(user));
            CekUser();
        });
        if (ok) {
            // After the period: the windows read it.
            openLoginWindows(granted);
            return true;
        }
        if (reached)
            m_env.messages.info(tr("User/Password Tidak Lengkap..."));
    }
}

void TFrUtama::CekUser()
{
    Session &s = m_env.session;
    // When no period loads, the period panel and periodStart keep their earlier values.
    if (!loadWorkingPeriod(m_env.db, s, s.userName))
        return;
    showPeriode(tr("Periode %1/%2").arg(s.workingMonth, s.workingYear));
    // The period starts on day 1 of the working month; the month and year are held as text and
    // converted with toInt.
    s.periodStart = QDate(s.workingYear.toInt(), s.workingMonth.toInt(), 1);
}

QList<int> TFrUtama::buildMenu()
{
    const RowSet rows = data::menuRows(m_env.db, m_env.session.userName);
    QList<int> granted;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // Only rows with a nonzero HasAccess grant their access code; the returned list decides
        // which login windows open.
        if (rows.integer(r, u"HasAccess") != 0)
            granted.append(int(rows.integer(r, u"Access")));
    }
    const BuiltMenu built = buildMenuBar(rows, this, [this](int access) { MyAppHandler(access); });
    // The new bar takes the old one's place; QMainWindow deletes the old one.
    addConnectionEntry(built.bar);
    setMenuBar(built.bar);
    // Cleared without deleting: these actions belong to the old Window menu, which goes with the
    // old bar, so listChildWindows must not touch them.
    m_childWindowActions.clear();
    m_windowMenu = built.windowMenu;
    listChildWindows();
    // Titles may have changed since.
    if (m_windowMenu)
        connect(m_windowMenu, &QMenu::aboutToShow, this, &TFrUtama::listChildWindows);
    return granted;
}

void TFrUtama::openLoginWindows(const QList<int> &granted)
{
    // A window opens at login only if its entry is flagged atLogin, has a factory, and its access
    // code was granted.
    for (const auto &[access, entry] : WindowRegistry::instance().entries()) {
        // A window not built yet is no greeting.
        if (entry.atLogin && entry.create && granted.contains(access))
            MyAppHandler(access);
    }
}

void TFrUtama::addConnectionEntry(QMenuBar *bar)
{
    QMenu *file = nullptr;
    // File is found by its untranslated text "File"; without such a menu, neither entry is added.
    for (QAction *top : bar->actions())
        if (top->menu() && top->text() == u"File")
            file = top->menu();
    if (!file)
        return;
    QAction *before = nullptr; // the end, unless "Login Ulang" is there
    // The last matching entry wins; if there is none, before stays null and insertAction appends
    // to the end.
    for (QAction *entry : file->actions())
        if (!entry->menu() && !entry->isSeparator() &&
            entry->data().toInt() == code(Access::LoginAgain))
            before = entry;
    const auto add = [&](const char *caption, const QString &name, auto open) {
        auto *entry = new QAction(entryCaption(QString::fromUtf8(caption)), file);
        entry->setObjectName(name);
        file->insertAction(before, entry);
        connectGuarded(entry, &QAction::triggered, this, m_env.messages, [open] { open(); });
    };
    add(QT_TRANSLATE_NOOP("stok::Menu", "Koneksi Database"), QStringLiteral("KoneksiDatabase"),
        [this] {
            // The current connection's URL fills the fields when the settings hold no choice yet.
            ConnectionDialog dialog(m_env.messages, m_env.db.url(), this);
            DialogRunner::exec(dialog);
        });
    add(QT_TRANSLATE_NOOP("stok::Menu", "Bahasa dan Format"), QStringLiteral("BahasaFormat"),
        [this] {
            PreferencesDialog dialog(m_env.messages, this);
            DialogRunner::exec(dialog);
        });
}

void TFrUtama::listChildWindows()
{
    if (!m_windowMenu)
        return;
    // Each rebuild deletes the previous list entries and their separator before adding new ones,
    // so the menu's own entries remain.
    for (QAction *action : std::as_const(m_childWindowActions)) {
        m_windowMenu->removeAction(action);
        delete action;
    }
    m_childWindowActions.clear();
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
    if (windows.isEmpty())
        return;
    // A separator divides the list from the menu's own entries only when the menu has some.
    if (!m_windowMenu->isEmpty())
        m_childWindowActions.append(m_windowMenu->addSeparator());
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        ++number;
        QAction *action = m_windowMenu->addAction(
            QStringLiteral("&%1 %2").arg(number).arg(window->windowTitle()));
        action->setCheckable(true);
        action->setChecked(window == m_mdi->activeSubWindow());
        // QPointer covers a child closed before the list is next rebuilt; triggering its entry
        // then does nothing.
        QPointer<QMdiSubWindow> target(window);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target)
                m_mdi->setActiveSubWindow(target);
        });
        m_childWindowActions.append(action);
    }
}

void TFrUtama::MyAppHandler(int access)
{
    // Logging in again and closing the program are handled before the registry lookup; an unknown
    // code does nothing.
    if (access == code(Access::LoginAgain)) {
        FormShow();
        return;
    }
    if (access == code(Access::CloseProgram)) {
        close();
        return;
    }
    const WindowRegistry::Entry *entry = WindowRegistry::instance().find(access);
    if (!entry)
        return;
    guarded(m_env.messages, [&] { openWindow(*entry); });
}

void TFrUtama::openWindow(const WindowRegistry::Entry &entry)
{
    // For entries marked once, an existing child whose object name equals the entry's class name
    // is brought forward instead of opening a second one.
    if (entry.once) {
        const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
        for (QMdiSubWindow *open : windows) {
            QWidget *child = open->widget();
            if (child && child->objectName() == entry.className) {
                m_mdi->setActiveSubWindow(open);
                // The caret goes where the window puts it when it opens.
                child->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    // An entry without a factory opens a placeholder child that shows its access code, class name
    // and caption.
    if (!entry.create) {
        showChild(new PlaceholderWindow(code(entry.access), entry.className, entry.caption()),
                  entry.caption());
        return;
    }
    QWidget *window = entry.create(m_env, this);
    if (!window)
        return;
    if (entry.kind == WindowRegistry::Kind::Dialog) {
        if (auto *dialog = qobject_cast<QDialog *>(window)) {
            // The dialog may delete itself during exec; the QPointer is then null and the delete
            // does nothing, otherwise the dialog is deleted here.
            QPointer<QDialog> alive(dialog);
            DialogRunner::exec(*dialog);
            delete alive.data();
            return;
        }
    }
    showChild(window, entry.caption());
}

void TFrUtama::showChild(QWidget *window, const QString &caption)
{
    if (window->windowTitle().isEmpty())
        window->setWindowTitle(caption);
    // Closing the child deletes it, which ends its subwindow and fires the destroyed signal
    // connected below.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(window);
    // A child that closes while another stays active activates nothing.
    connect(sub, &QObject::destroyed, this, &TFrUtama::listChildWindows, Qt::QueuedConnection);
    sub->showMaximized();
    window->setFocus(Qt::OtherFocusReason);
}

void TFrUtama::showPeriode(const QString &text)
{
    m_panels[2]->setText(text);
}

void TFrUtama::closeChildWindows()
{
    // Deleted, not closed: a child's close question must not keep it open
    // (its cleanup belongs in its destructor).
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
    // Deleting a subwindow deletes the widget inside it, and no closeEvent is sent.
    for (QMdiSubWindow *window : windows)
        delete window;
}

void TFrUtama::closeEvent(QCloseEvent *event)
{
    // m_ending skips the question after a cancelled login or an exit already confirmed, so the
    // frame closes without asking.
    if (m_ending || m_env.messages.ask(tr("Anda mau keluar Program ?"), tr("Peringatan"),
                                       Messages::Icon::Stop)) {
        m_ending = true;
        event->accept();
        return;
    }
    event->ignore();
}

} // namespace stok

/*
 * Two user dialogs. TFrSetupMenu lists user names, keeps the chosen user selected across reloads
 * and turns off edit and delete for the template user. Its add and edit buttons run a modal
 * TFrTambahMenu, whose saved signal re-reads the list on the saved name. TFrTambahMenu shows the
 * menu rows as a two-level tree. Each item keeps its row's fields in data roles so entryOf can
 * rebuild the row. Checking a child also checks the entries it hangs under, and m_filling
 * suppresses that reaction while the code sets check states itself. Saving validates the name and
 * passwords, then passes the checked rows, in tree order, to saveUser.
 */
#include "admin/users.h"

#include "data/admindata.h"
#include "shell/dialogrunner.h"
#include "widgets/barrier.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/passwordedit.h"
#include "shell/useraccounts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stok::admin {

namespace {

// What a tree entry remembers of the menu row it shows.
enum Role { L1Role = Qt::UserRole, L0Role, AccessRole, HasAccessRole, CaptionRole };

// Top-level items each followed by their children, which is the order fillTree received the rows
// in. This lets an index into this list be used as an index into the menu rows.
QList<QTreeWidgetItem *> entriesInOrder(QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        out.append(top);
        for (int c = 0; c < top->childCount(); ++c)
            out.append(top->child(c));
    }
    return out;
}

// The menu row a tree entry shows.
MenuEntry entryOf(const QTreeWidgetItem *item)
{
    // Rebuilt from the data roles. The caption is the stored untranslated one, not the translated
    // text shown in the tree.
    return {item->data(0, L0Role).toInt(), item->data(0, L1Role).toString(),
            item->data(0, CaptionRole).toString(), item->data(0, AccessRole).toInt(),
            item->data(0, HasAccessRole).toInt()};
}

} // namespace

TFrSetupMenu::TFrSetupMenu(Env &env, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_grid(new QTableWidget(0, 1, this))
    , m_tambah(new QPushButton(tr("&Tambah"), this))
    , m_edit(new QPushButton(tr("&Koreksi"), this))
    , m_delete(new QPushButton(tr("&Hapus"), this))
    // Alt+K belongs to "&Koreksi"; the close button answers to Alt+E (and Escape).
    , m_close(new QPushButton(tr("K&eluar"), this))
{
    setObjectName(QStringLiteral("FrSetupMenu"));
    setWindowTitle(tr("Set Up Menu"));
    resize(360, 380);

    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setHorizontalHeaderLabels({tr("NAMA USER")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With tab navigation off, Tab leaves the grid for the buttons instead of moving between
    // cells.
    m_grid->setTabKeyNavigation(false);

    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { currentChanged(); });
    connect(m_tambah, &QPushButton::clicked, this, [this] { tambahClick(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { koreksiClick(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { hapusClick(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_tambah, m_edit, m_delete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    enterMovesFocus(this);

    // On an empty grid there is no current user yet, so refresh selects the first row.
    refresh();
}

void TFrSetupMenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void TFrSetupMenu::refresh(const QString &user)
{
    // With no name given, the current selection is kept. The match ignores case: a saved "budi"
    // selects the row "BUDI". Without a match the first row is chosen, and an empty list leaves no
    // current cell (-1).
    const QString keep = user.isEmpty() ? currentUser() : user;
    const QStringList names = data::userNames(m_env.db);
    m_grid->setRowCount(int(names.size()));
    int current = names.isEmpty() ? -1 : 0;
    for (int r = 0; r < names.size(); ++r) {
        m_grid->setItem(r, 0, new QTableWidgetItem(names[r]));
        if (names[r].compare(keep, Qt::CaseInsensitive) == 0)
            current = r;
    }
    m_grid->setCurrentCell(current, 0);
    // Called directly as well, because setCurrentCell does not signal when the cell stays the
    // same, and the buttons must still match the user.
    currentChanged();
}

QString TFrSetupMenu::currentUser() const
{
    const QTableWidgetItem *item = m_grid->item(m_grid->currentRow(), 0);
    return item ? item->text() : QString();
}

void TFrSetupMenu::currentChanged()
{
    // Edit and delete are disabled only while the template user is current. The click handlers
    // check again before acting.
    const bool editable = currentUser() != templateUser;
    m_edit->setEnabled(editable);
    m_delete->setEnabled(editable);
}

void TFrSetupMenu::tambahClick()
{
    openUser(false, {});
}

void TFrSetupMenu::koreksiClick()
{
    const QString user = currentUser();
    if (user.isEmpty() || user == templateUser)
        return;
    openUser(true, user);
}

void TFrSetupMenu::openUser(bool edit, const QString &user)
{
    // The dialog lives on the stack for the modal run. It is built inside guarded, so a failure
    // while reading menu rows in its constructor is reported instead of escaping. saved is
    // connected before exec, so the list is refreshed while the dialog is still closing.
    guarded(m_env.messages, [&] {
        TFrTambahMenu dialog(
            m_env, edit ? TFrTambahMenu::Mode::Koreksi : TFrTambahMenu::Mode::Tambah, user, this);
        connectGuarded(&dialog, &TFrTambahMenu::saved, this, m_env.messages,
                       [this](const QString &saved) { refresh(saved); });
        DialogRunner::exec(dialog);
    });
}

void TFrSetupMenu::hapusClick()
{
    // The empty-list message comes before any selection is read.
    if (m_grid->rowCount() == 0) {
        m_env.messages.info(tr("Daftar User sudah kosong"), tr("Informasi"));
        return;
    }
    const QString user = currentUser();
    if (user.isEmpty() || user == templateUser)
        return;
    if (!m_env.messages.ask(tr("Anda yakin User : %1 dihapus ?").arg(user), tr("Peringatan"),
                            Messages::Icon::Warning))
        return;
    // The delete and the reload are guarded separately, so the list is re-read even when the
    // delete fails.
    guarded(m_env.messages, [&] { data::deleteUser(m_env.db, user); });
    guarded(m_env.messages, [&] { refresh(); });
}

TFrTambahMenu::TFrTambahMenu(Env &env, Mode mode, const QString &user, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_mode(mode)
    , m_name(new QLineEdit(this))
    , m_pass(new QLineEdit(this))
    , m_newPass(new QLineEdit(this))
    , m_tree(new QTreeWidget(this))
    , m_pilihSemua(new QCheckBox(tr("Pilih Semua"), this))
    , m_resetMenu(new QPushButton(tr("Reset Menu"), this))
    , m_progress(new QProgressBar(this))
    , m_save(new QPushButton(tr("&Simpan"), this))
{
    setObjectName(QStringLiteral("FrTambahMenu"));
    setWindowTitle(mode == Mode::Tambah ? tr("Tambah User") : tr("Koreksi User"));
    resize(460, 560);

    m_name->setObjectName(QStringLiteral("Nama"));
    m_name->setMaxLength(20);
    m_pass->setObjectName(QStringLiteral("Pass"));
    m_newPass->setObjectName(QStringLiteral("NewPass"));
    useStarForPassword(m_pass);
    useStarForPassword(m_newPass);
    m_tree->setObjectName(QStringLiteral("fcTreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_progress->setRange(0, 100);
    m_progress->hide();

    auto *fields = new QFormLayout;
    fields->addRow(tr("Nama User"), m_name);
    fields->addRow(tr("Password"), m_pass);
    fields->addRow(tr("Ulangi Password"), m_newPass);
    auto *below = new QHBoxLayout;
    below->addWidget(m_pilihSemua);
    below->addStretch();
    below->addWidget(m_resetMenu);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addStretch();
    bottom->addWidget(m_save);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_tree, 1);
    layout->addLayout(below);
    layout->addLayout(bottom);

    setTabOrder(m_name, m_pass);
    setTabOrder(m_pass, m_newPass);
    setTabOrder(m_newPass, m_tree);
    setTabOrder(m_tree, m_pilihSemua);
    setTabOrder(m_pilihSemua, m_resetMenu);
    setTabOrder(m_resetMenu, m_save);

    enterMovesFocus(this);
    // This filter watches the three fields for Escape; see eventFilter.
    for (QLineEdit *edit : {m_name, m_pass, m_newPass})
        edit->installEventFilter(this);
    auto *exits = new widgets::FieldExit(m_env.messages, this);
    // The name is checked when its field is left only when adding; when editing, the name field is
    // disabled.
    if (m_mode == Mode::Tambah)
        exits->watch(m_name, [this] { return checkNama(); });
    exits->watch(m_newPass, [this] { return checkNewPass(); });

    connect(m_tree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item) { entryChanged(item); });
    connect(m_pilihSemua, &QCheckBox::toggled, this, [this](bool on) { setAllChecked(on); });
    connectGuarded(m_resetMenu, &QPushButton::clicked, this, m_env.messages,
                   [this] { resetMenu(); });
    connect(m_save, &QPushButton::clicked, this, [this] { simpan(); });

    if (mode == Mode::Koreksi) {
        // The stored password is a hash: both fields start empty, and empty
        // keeps it.
        m_name->setText(user);
        m_name->setEnabled(false);
        // Editing shows the user's own rows, all checked.
        fillTree(user, true);
    } else {
        // Adding starts from the rows returned for the still-empty name, all unchecked.
        fillTree(m_name->text(), false);
    }
}

void TFrTambahMenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    (m_mode == Mode::Tambah ? m_name : m_pass)->setFocus(Qt::OtherFocusReason);
}

void TFrTambahMenu::fillTree(const QString &user, bool checked)
{
    const std::vector<MenuEntry> entries = menuEntries(m_env.db, user);
    // m_filling blocks entryChanged while items are created and checked. Rows nest under the
    // latest level-0 row: levels 0,1,1,0,1 give two top entries with two children and one child.
    m_filling = true;
    m_tree->clear();
    QTreeWidgetItem *top = nullptr;
    for (const MenuEntry &e : entries) {
        // Shown in the program's language, as the menu bar shows it; a
        // caption the firm typed itself has no translation and shows as typed.
        auto *item = new QTreeWidgetItem({shownCaption(
            QCoreApplication::translate("stok::Menu", e.caption.toUtf8().constData()))});
        item->setData(0, CaptionRole, e.caption);
        item->setData(0, L1Role, e.l1);
        item->setData(0, L0Role, e.level);
        item->setData(0, AccessRole, e.access);
        item->setData(0, HasAccessRole, e.hasAccess);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        // A row saved without its top entry stands on its own at the top.
        if (e.level == 0 || !top) {
            m_tree->addTopLevelItem(item);
            if (e.level == 0)
                top = item;
        } else {
            top->addChild(item);
        }
    }
    m_tree->expandAll();
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    m_filling = false;
}

void TFrTambahMenu::resetMenu()
{
    // Refills from the rows of "Sa", all unchecked. Unchecking Pilih Semua runs
    // setAllChecked(false) only when the box was checked, which changes nothing further.
    fillTree(QStringLiteral("Sa"), false);
    m_pilihSemua->setChecked(false);
}

void TFrTambahMenu::setAllChecked(bool checked)
{
    // Each setCheckState would otherwise run entryChanged once per item.
    m_filling = true;
    for (QTreeWidgetItem *item : entriesInOrder(m_tree))
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
}

void TFrTambahMenu::entryChanged(QTreeWidgetItem *item)
{
    // Only checking an entry that has a parent has an effect; unchecking and top-level entries are
    // left alone.
    if (m_filling || !item->parent() || item->checkState(0) != Qt::Checked)
        return;
    m_filling = true;
    // A deeper entry also needs the entries it hangs under, or the menu
    // would have no place for it.
    const QList<QTreeWidgetItem *> entries = entriesInOrder(m_tree);
    // The whole tree is turned back into rows in tree order, so the item's index in the list is
    // its index for entriesAbove. The checks made here are guarded by m_filling so they do not
    // recurse.
    std::vector<MenuEntry> menu;
    for (QTreeWidgetItem *e : entries)
        menu.push_back(entryOf(e));
    for (const size_t above : entriesAbove(menu, size_t(entries.indexOf(item))))
        entries[qsizetype(above)]->setCheckState(0, Qt::Checked);
    m_filling = false;
}

bool TFrTambahMenu::eventFilter(QObject *watched, QEvent *event)
{
    const bool field = watched == m_name || watched == m_pass || watched == m_newPass;
    // Everything but Escape in the three fields goes on to the normal handling.
    if (!field || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return QDialog::eventFilter(watched, event);
    // Escape leaves the field without its check (widgets::FieldExit).
    if (watched == m_name || m_mode == Mode::Koreksi) {
        reject();
    } else {
        m_pass->clear();
        m_newPass->clear();
        m_name->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

bool TFrTambahMenu::checkNama()
{
    QString message;
    // Both failures leave focus on the name field. The lookup runs only when a name was typed.
    if (m_name->text().isEmpty())
        message = tr("Nama User harus di isi !");
    else if (bool exists = false;
             guarded(m_env.messages, [&] { exists = userExists(m_env.db, m_name->text()); }) &&
             exists)
        message = tr("User yang Anda masukkan sudah terdaftar !");
    if (!message.isEmpty()) {
        m_env.messages.info(message);
        m_name->setFocus(Qt::OtherFocusReason);
    }
    return message.isEmpty();
}

bool TFrTambahMenu::checkNewPass()
{
    // Two empty fields match. When editing, that keeps the stored password, as the constructor
    // notes.
    if (m_newPass->text() == m_pass->text())
        return true;
    m_env.messages.info(tr("Password yang Anda masukkan tidak sama dengan pertama !"));
    m_newPass->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFrTambahMenu::simpan()
{
    // The checks run in the order name, then repeat, then a required password. A password is
    // required only when adding.
    if (m_mode == Mode::Tambah && !checkNama())
        return;
    if (!checkNewPass())
        return;
    if (m_mode == Mode::Tambah && m_pass->text().isEmpty()) {
        m_env.messages.info(tr("Password harus di isi !"));
        m_pass->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString user = m_name->text();
    const bool ok = guarded(m_env.messages, [&] { save(user); });
    // The progress bar is reset and hidden whether or not the save succeeded.
    m_progress->reset();
    m_progress->hide();
    if (!ok)
        return;
    // saved is emitted before accept, so the list refreshes on this user while the dialog is still
    // open.
    Q_EMIT saved(user);
    accept();
}

void TFrTambahMenu::save(const QString &user)
{
    // Only checked entries are kept, in tree order, which for each child still includes the
    // entries above it that entryChanged checked.
    std::vector<MenuEntry> entries;
    for (QTreeWidgetItem *item : entriesInOrder(m_tree)) {
        if (item->checkState(0) == Qt::Checked)
            entries.push_back(entryOf(item));
    }
    m_progress->setValue(0);
    m_progress->show();
    // The callback turns counts into a percentage: 3 of 12 done gives 3 * 100 / 12 = 25.
    saveUser(m_env.db, user, m_pass->text(), entries,
             [this](int done, int total) { m_progress->setValue(done * 100 / total); });
}

} // namespace stok::admin

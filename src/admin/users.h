#pragma once

#include "shell/routines.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace stok::admin {

// The user list ("Set Up Menu"): add, edit and delete users; "SA", the
// template of every menu, can be neither edited nor deleted.
class TFrSetupMenu final : public QDialog
{
    Q_OBJECT
public:
    TFrSetupMenu(Env &env, QWidget *parent = nullptr);

    // Re-reads the list and stays on `user` when it is still there.
    void refresh(const QString &user = {});
    QString currentUser() const;

    QTableWidget *grid() const { return m_grid; }
    QPushButton *tambahButton() const { return m_tambah; }
    QPushButton *editButton() const { return m_edit; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *closeButton() const { return m_close; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tambahClick();
    void koreksiClick();
    // The user dialog, adding or editing `user`; a save reads the list again.
    void openUser(bool edit, const QString &user);
    void hapusClick();
    void currentChanged();

    Env &m_env;
    QTableWidget *m_grid;
    QPushButton *m_tambah;
    QPushButton *m_edit;
    QPushButton *m_delete;
    QPushButton *m_close;
};

// One user ("Tambah User" / "Koreksi User"): name, password twice and the
// tree of menu rights, whose entries are the template's rows.
class TFrTambahMenu final : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Tambah, Koreksi };

    TFrTambahMenu(Env &env, Mode mode, const QString &user = {}, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *pass() const { return m_pass; }
    QLineEdit *newPass() const { return m_newPass; }
    QTreeWidget *tree() const { return m_tree; }
    QCheckBox *pilihSemua() const { return m_pilihSemua; }
    QPushButton *resetMenuButton() const { return m_resetMenu; }
    QPushButton *saveButton() const { return m_save; }
    QProgressBar *progressBar() const { return m_progress; }

Q_SIGNALS:
    void saved(const QString &user);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fillTree(const QString &user, bool checked);
    void resetMenu();
    void setAllChecked(bool checked);
    void entryChanged(QTreeWidgetItem *item);
    bool checkNama();
    bool checkNewPass();
    void simpan();
    void save(const QString &user);

    Env &m_env;
    Mode m_mode;
    QLineEdit *m_name;
    QLineEdit *m_pass;
    QLineEdit *m_newPass;
    QTreeWidget *m_tree;
    QCheckBox *m_pilihSemua;
    QPushButton *m_resetMenu;
    QProgressBar *m_progress;
    QPushButton *m_save;
    bool m_filling = false;
};

} // namespace stok::admin

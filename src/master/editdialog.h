#pragma once

#include "master/masterlistwindow.h"

#include <QDialog>

#include <functional>

class QBoxLayout;
class QPushButton;

namespace stok::master {

// What every add/edit dialog of a master list shares: its mode, the checks
// made when a field is left, and saving through the list. In add mode a
// save keeps the dialog open and empty for the next record; in edit mode it
// closes with OK and hands the code back.
class EditDialog : public QDialog
{
    Q_OBJECT

public:
    EditDialog(MasterListWindow &list, EditMode mode);

    EditMode mode() const { return m_mode; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QString savedCode() const { return m_savedCode; }
    // Fills the fields from the list's current row (edit mode).
    virtual void load(const RowSet &row) = 0;

    void done(int result) override;

protected:
    MasterListWindow &list() { return m_list; }
    Env &env() { return m_list.env(); }

    // `check` runs when the user leaves `field` (Tab, Enter, a click
    // elsewhere), not when the dialog closes nor on a button's Alt+letter;
    // false puts the focus back.
    void checkOnLeave(QWidget *field, std::function<bool()> check);
    // Saves with the list's procedure; afterwards, in add mode, makes `code`
    // current in the list and calls `clear`; in edit mode closes with OK.
    // False when the procedure refused.
    bool save(const QVariantList &args, const QString &code)
    {
        return save(QList<QVariantList>{args}, code);
    }
    bool save(const QList<QVariantList> &calls, const QString &code);
    // Empties every field for the next record (add mode).
    virtual void clear() = 0;
    // "&Ambil Data", "&Simpan" and "&Batal" (which closes the dialog) at the
    // bottom of `layout`; then Enter moves to the next field.
    void finishLayout(QBoxLayout *layout);

private:
    MasterListWindow &m_list;
    EditMode m_mode;
    QString m_savedCode;
    bool m_closing = false;
    QPushButton *m_copy = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace stok::master

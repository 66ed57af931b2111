#pragma once

#include "master/masterlistwindow.h"
#include "widgets/barrier.h"
#include "widgets/fieldexit.h"

#include <QAbstractButton>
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

    // `check` runs when the user leaves `field`, under the program's one
    // field-exit rule (widgets::FieldExit); false puts the focus back.
    void checkOnLeave(QWidget *field, std::function<bool()> check);
    widgets::FieldExit &fieldExit() { return *m_exits; }
    // Whether every number field reads as a number; else the user is told
    // the form a number takes and the caret goes to the first that does not.
    bool numbersRead();
    // A button's work behind the exception barrier: an error is shown and
    // the dialog stays open.
    template <class Work> void onClicked(QAbstractButton *button, Work work)
    {
        connect(button, &QAbstractButton::clicked, this, [this, button, work] {
            guarded(env().messages, work, button->text().remove(u'&'));
        });
    }
    // Saves with the list's procedure; afterwards, in add mode, makes `code`
    // current in the list and calls `clear`; in edit mode closes with OK.
    // False when the procedure refused.
    bool save(const ProcedureArgs &args, const QString &code)
    {
        return save(QList<ProcedureArgs>{args}, code);
    }
    // The refusal of a call of `worded` is shown in the procedure's words.
    bool save(const QList<ProcedureArgs> &calls, const QString &code,
              const QList<ProcedureArgs> &worded = {});
    // Empties every field for the next record (add mode).
    virtual void clear() = 0;
    // "&Ambil Data", "&Simpan" and "&Batal" (which closes the dialog) at the
    // bottom of `layout`; then Enter moves to the next field.
    void finishLayout(QBoxLayout *layout);

private:
    MasterListWindow &m_list;
    EditMode m_mode;
    // After a successful write: locate and clear, or close with OK.
    void saved(const QString &code);

    QString m_savedCode;
    widgets::FieldExit *m_exits;
    QPushButton *m_copy = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace stok::master

/*
 * Implements the shared base of the master add/edit dialogs. The constructor parents the dialog to
 * the list window and creates the field-exit watcher. save passes the calls to the list's
 * updateData, and only on success calls saved, which either locates and clears (add mode) or
 * stores the code and accepts (edit mode). finishLayout adds the button row.
 */
#include "master/editdialog.h"

#include "widgets/formkeys.h"
#include "widgets/numberedit.h"

#include <QBoxLayout>
#include <QPushButton>

namespace stok::master {

EditDialog::EditDialog(MasterListWindow &list, EditMode mode)
    : QDialog(&list)
    , m_list(list)
    , m_mode(mode)
    , m_exits(new widgets::FieldExit(list.env().messages, this))
{}

void EditDialog::done(int result)
{
    // The field-exit checks are stopped before QDialog::done closes the dialog.
    m_exits->stop();
    QDialog::done(result);
}

void EditDialog::checkOnLeave(QWidget *field, std::function<bool()> check)
{
    m_exits->watch(field, std::move(check));
}

bool EditDialog::numbersRead()
{
    return widgets::numbersRead(findChildren<widgets::NumberEdit *>(), env().messages);
}

bool EditDialog::save(const QList<ProcedureArgs> &calls, const QString &code,
                      const QList<ProcedureArgs> &worded)
{
    // On refusal, saved is skipped, so the fields stay filled and the dialog stays open.
    if (!m_list.updateData(calls, worded))
        return false;
    saved(code);
    return true;
}

void EditDialog::saved(const QString &code)
{
    if (m_mode == EditMode::Add) {
        m_list.locate(code);
        clear();
    } else {
        // The code is stored before accept, so a caller that reads savedCode after the dialog
        // returns Accepted finds it.
        m_savedCode = code;
        accept();
    }
}

void EditDialog::finishLayout(QBoxLayout *layout)
{
    auto *buttons = new QHBoxLayout;
    m_copy = new QPushButton(tr("&Ambil Data"), this);
    m_save = new QPushButton(tr("&Simpan"), this);
    m_cancel = new QPushButton(tr("&Batal"), this);
    for (QPushButton *b : {m_copy, m_save, m_cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // Only "&Batal" is connected here; the other two buttons are left for the subclass to wire.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    enterMovesFocus(this);
    m_exits->watchNumbers(this);
}

} // namespace stok::master

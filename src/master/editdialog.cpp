#include "master/editdialog.h"

#include "shell/formkeys.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QPushButton>

namespace stok::master {

namespace {

// Runs a field's check when the user moves away from it with Tab, Enter or
// a click. Focus that the program moves (after a failed check, when a dialog
// opens or closes) does not count, so one check cannot set off the next
// field's; nor does a button's Alt+letter, which presses it without leaving.
class LeaveCheck final : public QObject
{
public:
    LeaveCheck(QWidget *field, std::function<bool()> check, std::function<bool()> active)
        : QObject(field)
        , m_field(field)
        , m_check(std::move(check))
        , m_active(std::move(active))
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field || event->type() != QEvent::FocusOut || !m_active())
            return false;
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
            if (!m_check())
                m_field->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_field;
    std::function<bool()> m_check;
    std::function<bool()> m_active;
};

} // namespace

EditDialog::EditDialog(MasterListWindow &list, EditMode mode)
    : QDialog(&list)
    , m_list(list)
    , m_mode(mode)
{}

void EditDialog::done(int result)
{
    m_closing = true;
    QDialog::done(result);
}

void EditDialog::checkOnLeave(QWidget *field, std::function<bool()> check)
{
    new LeaveCheck(field, std::move(check), [this] { return !m_closing && isVisible(); });
}

bool EditDialog::save(const QList<QVariantList> &calls, const QString &code)
{
    if (!m_list.updateData(calls))
        return false;
    if (m_mode == EditMode::Add) {
        m_list.locate(code);
        clear();
    } else {
        m_savedCode = code;
        accept();
    }
    return true;
}

void EditDialog::finishLayout(QBoxLayout *layout)
{
    auto *buttons = new QHBoxLayout;
    m_copy = new QPushButton(QStringLiteral("&Ambil Data"), this);
    m_save = new QPushButton(QStringLiteral("&Simpan"), this);
    m_cancel = new QPushButton(QStringLiteral("&Batal"), this);
    for (QPushButton *b : {m_copy, m_save, m_cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    enterMovesFocus(this);
}

} // namespace stok::master

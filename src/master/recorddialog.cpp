/*
 * Builds an add/edit dialog from a RecordDialogSpec: one widget per spec field, kept in m_edits in
 * the same order, so index i names the same field in both lists. Values come in through setValue,
 * which is used by the initial values, load, clear, setText and the "Ambil Data" copy. Values go
 * out through text and valueOf, which argsOf turns into procedure arguments. The first field is
 * the code: it can be edited only when adding, and checkCode checks it when the caret leaves it.
 * simpan runs the spec's check, then passes the list's procedure and any further calls to save.
 */
#include "master/recorddialog.h"

#include "browse/browse.h"
#include "data/lookupdata.h"
#include "database/database.h"
#include "widgets/numberedit.h"
#include "widgets/uppercase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace stok::master {

RecordDialog::RecordDialog(MasterListWindow &list, EditMode mode, RecordDialogSpec spec)
    : EditDialog(list, mode)
    , m_spec(std::move(spec))
{
    setObjectName(m_spec.className);
    setWindowTitle(m_spec.caption);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Each kind gets its own widget: Whole is a NumberEdit with 0 decimals, Amount one with 2,
    // Code a line edit kept in upper case, and Choice a combo box.
    for (const RecordField &f : std::as_const(m_spec.fields)) {
        QWidget *field = nullptr;
        QLineEdit *edit = nullptr;
        switch (f.kind) {
        case RecordField::Kind::Whole:
            edit = new widgets::NumberEdit(0, this);
            break;
        case RecordField::Kind::Amount:
            edit = new widgets::NumberEdit(2, this);
            break;
        case RecordField::Kind::Code:
            edit = new QLineEdit(this);
            keepUpperCase(edit);
            break;
        case RecordField::Kind::Text:
            edit = new QLineEdit(this);
            break;
        case RecordField::Kind::Choice: {
            auto *combo = new QComboBox(this);
            // Each caption is shown with its stored value as the item data, which text() returns
            // and setValue searches for.
            for (const auto &[value, caption] : f.choices)
                combo->addItem(caption, value);
            field = combo;
            break;
        }
        }
        if (edit) {
            // A maxLength of 0 leaves the edit's own limit; for Text it also means a width of
            // sixty characters. With an average character width of 7, a maxLength of 30 gives
            // 7*30+12 = 222 pixels, while 0 or 100 give 7*60+12 = 432.
            if (f.maxLength > 0)
                edit->setMaxLength(f.maxLength);
            // Texts show up to sixty characters at once, so an address reads
            // on one line; the form gives the other fields the same width.
            if (f.kind == RecordField::Kind::Text)
                edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() *
                                          std::min(f.maxLength > 0 ? f.maxLength : 60, 60) +
                                      12);
            field = edit;
        }
        // A hidden field still gets a named widget and a slot in m_edits, so the indices stay
        // aligned with m_spec.fields.
        field->setObjectName(f.column);
        if (f.shown)
            form->addRow(f.label, field);
        else
            field->hide();
        m_edits.append(field);
    }
    layout->addLayout(form);

    finishLayout(layout);
    // The button shows only when a browse kind is set; ambilData checks the kind again.
    copyButton()->setVisible(m_spec.copyBrowseKind != 0);
    onClicked(copyButton(), [this] { ambilData(); });
    onClicked(saveButton(), [this] { simpan(); });

    // The spec needs at least one field, because first() is taken here and in clear, checkCode and
    // simpan.
    QWidget *code = m_edits.first();
    code->setEnabled(mode == EditMode::Add);
    checkOnLeave(code, [this] { return checkCode(); });
    for (int i = 0; i < m_spec.fields.size(); ++i) {
        const auto &leave = m_spec.fields[i].onLeave;
        if (!leave)
            continue;
        // leave is captured by copy, so the check keeps its own std::function. An empty message
        // passes; any other message is shown as a warning and the check fails.
        checkOnLeave(m_edits[i], [this, leave] {
            const QString message = leave(*this);
            if (message.isEmpty())
                return true;
            env().messages.warning(message);
            return false;
        });
    }
    // Initial values are set after the checks are connected. Adding puts the caret on the code.
    // Editing puts it on the second field, or on the code when the spec has only one field.
    for (int i = 0; i < m_spec.fields.size(); ++i) {
        if (!m_spec.fields[i].initial.isEmpty())
            setValue(i, m_spec.fields[i].initial);
    }
    (mode == EditMode::Add ? code : m_edits.value(1, code))->setFocus();
}

// Columns match without regard to case, and the first match wins; an unknown column gives nullptr.
QWidget *RecordDialog::widget(const QString &column) const
{
    for (int i = 0; i < m_spec.fields.size(); ++i) {
        if (m_spec.fields[i].column.compare(column, Qt::CaseInsensitive) == 0)
            return m_edits[i];
    }
    return nullptr;
}

QLineEdit *RecordDialog::field(const QString &column) const
{
    // NumberEdit fields count as line edits here; a Choice column gives nullptr.
    return qobject_cast<QLineEdit *>(widget(column));
}

QComboBox *RecordDialog::choice(const QString &column) const
{
    return qobject_cast<QComboBox *>(widget(column));
}

// A choice gives its stored value rather than its caption, and a line edit gives its trimmed text;
// an unknown column gives an empty string.
QString RecordDialog::text(const QString &column) const
{
    if (const QComboBox *combo = choice(column))
        return combo->currentData().toString();
    const QLineEdit *edit = field(column);
    return edit ? edit->text().trimmed() : QString();
}

// Unlike widget(), this sets every field whose column matches, not only the first one.
void RecordDialog::setText(const QString &column, const QString &text)
{
    for (int i = 0; i < m_spec.fields.size(); ++i) {
        if (m_spec.fields[i].column.compare(column, Qt::CaseInsensitive) == 0)
            setValue(i, text);
    }
}

void RecordDialog::setValue(int i, const QVariant &value)
{
    if (auto *number = qobject_cast<widgets::NumberEdit *>(m_edits[i])) {
        // Number fields read the value with 2 decimals, whatever their own decimals are.
        number->setValue(Fixed4::fromVariant(value, 2));
    } else if (auto *combo = qobject_cast<QComboBox *>(m_edits[i])) {
        // A stored value the list does not offer shows as the first choice.
        combo->setCurrentIndex(std::max(0, combo->findData(sqlvalue::toText(value).trimmed(),
                                                           Qt::UserRole, Qt::MatchFixedString)));
    } else if (auto *edit = qobject_cast<QLineEdit *>(m_edits[i])) {
        // Line edits take the text untrimmed; a null QVariant sets whatever sqlvalue::toText gives
        // for it.
        edit->setText(sqlvalue::toText(value));
    }
}

// Only row 0 is read, and only for columns the row has; fields without a column in the row keep
// their value.
void RecordDialog::load(const RowSet &row)
{
    for (int i = 0; i < m_spec.fields.size(); ++i) {
        if (row.hasColumn(m_spec.fields[i].column) && !row.isEmpty())
            setValue(i, row.value(0, m_spec.fields[i].column));
    }
}

void RecordDialog::clear()
{
    // m_edits and m_spec.fields have the same size, so i indexes both; fields without an initial
    // value get a null QVariant.
    for (int i = 0; i < m_edits.size(); ++i)
        setValue(i, m_spec.fields[i].initial.isEmpty() ? QVariant()
                                                       : QVariant(m_spec.fields[i].initial));
    m_edits.first()->setFocus();
}

bool RecordDialog::checkCode()
{
    const QString code = text(m_spec.fields.first().column);
    if (code.isEmpty()) {
        env().messages.warning(m_spec.emptyCodeMessage);
        return false;
    }
    // A code found in the lookup table already exists, so a new record with it is refused.
    if (data::findCode(env().db, m_spec.lookupTable, m_spec.lookupColumn, code)) {
        env().messages.warning(m_spec.duplicateMessage);
        return false;
    }
    return true;
}

// Whole numbers come back as qint64 and amounts as Fixed4; every other field comes back as its
// text(), so a choice gives its stored value.
QVariant RecordDialog::valueOf(const QString &column) const
{
    if (auto *number = qobject_cast<widgets::NumberEdit *>(field(column))) {
        const Fixed4 v = number->value();
        // A whole number keeps only the whole part of what was typed.
        if (number->decimals() == 0)
            return qint64(v.raw() / Fixed4::Scale);
        return QVariant::fromValue(v);
    }
    return text(column);
}

ProcedureArgs RecordDialog::argsOf(const QString &procedure, const QList<RecordArg> &list) const
{
    // Arguments are set in the order of the list; a Choice source sends "I" when adding and "U"
    // when editing.
    ProcedureArgs args(procedure);
    for (const RecordArg &a : list) {
        switch (a.source) {
        case RecordArg::Source::Choice:
            args.set(a.param, mode() == EditMode::Add ? QStringLiteral("I") : QStringLiteral("U"));
            break;
        case RecordArg::Source::Field:
            args.set(a.param, valueOf(a.column));
            break;
        case RecordArg::Source::Fixed:
            args.set(a.param, a.value);
            break;
        }
    }
    return args;
}

void RecordDialog::simpan()
{
    const QString code = text(m_spec.fields.first().column);
    // An empty code, or numbers that numbersRead rejects, end the save without a message from
    // here.
    if (code.isEmpty() || !numbersRead())
        return;
    if (m_spec.check) {
        if (const RecordProblem problem = m_spec.check(*this)) {
            env().messages.warning(problem->second);
            // A problem naming an unknown column still shows its message, but no widget gets the
            // focus.
            if (QWidget *w = widget(problem->first))
                w->setFocus();
            return;
        }
    }
    // The list's own procedure comes first, then each RecordCall in spec order, all passed to save
    // along with the code.
    QList<ProcedureArgs> calls{argsOf(list().description().procedure, m_spec.args)};
    for (const RecordCall &c : std::as_const(m_spec.moreCalls))
        calls.append(argsOf(c.procedure, c.args));
    save(calls, code);
}

void RecordDialog::ambilData()
{
    if (m_spec.copyBrowseKind == 0)
        return;
    const std::optional<RowSet> chosen = browse::Browse(env(), m_spec.copyBrowseKind, {}, this);
    if (!chosen || chosen->isEmpty())
        return;
    RowSet source = *chosen;
    // With copyReadsRecord, the record is read again from the lookup table by the code in the
    // chosen row's copyCodeColumn; a code that gives no row copies nothing.
    if (m_spec.copyReadsRecord)
        source = data::codeRow(env().db, m_spec.lookupTable, m_spec.lookupColumn,
                               chosen->text(0, m_spec.copyCodeColumn));
    if (source.isEmpty())
        return;
    for (int i = 0; i < m_spec.fields.size(); ++i) {
        // Only copyColumns are copied, matched without regard to case, from the first row of the
        // source.
        if (m_spec.copyColumns.contains(m_spec.fields[i].column, Qt::CaseInsensitive))
            setValue(i, source.value(0, m_spec.fields[i].column));
    }
}

} // namespace stok::master

/*
 * A line edit for codes that keeps its text upper case and checks it on exit through FieldExit. A
 * code not found, an empty field that must be filled, or F2 fetches a row through the injected
 * browse opener. Both a found code and a chosen row set the text and emit chosen with the code and
 * name.
 */
#include "widgets/codefield.h"

#include "data/lookupdata.h"
#include "widgets/barrier.h"
#include "widgets/fieldexit.h"
#include "widgets/uppercase.h"

#include <QKeyEvent>

namespace stok::widgets {

CodeField::CodeField(Env &env, CodeLookup lookup, BrowseOpener browse, FieldExit *exits,
                     QWidget *parent)
    : QLineEdit(parent)
    , m_env(env)
    , m_lookup(std::move(lookup))
    , m_browse(std::move(browse))
{
    keepUpperCase(this);
    if (exits)
        exits->watch(this, [this] { return lookUp(); });
}

bool CodeField::lookUp()
{
    const QString typed = text().trimmed();
    // An allowed empty field passes without a database read and emits nothing.
    if (typed.isEmpty() && m_lookup.emptyAllowed)
        return true;
    if (!typed.isEmpty()) {
        if (const auto found =
                data::findCode(m_env.db, m_lookup.table, m_lookup.codeColumn, typed)) {
            setText(found->code);
            Q_EMIT chosen(found->code, found->name);
            return true;
        }
    }
    // Reached for an empty field that must be filled and for a code not found.
    return browse();
}

bool CodeField::browse()
{
    QVariantList params = m_lookup.browseParams;
    // The typed text goes first, before the fixed browse inputs.
    params.prepend(text().trimmed());
    const std::optional<RowSet> row = m_browse(m_lookup.browseKind, params, window());
    // On cancel or an empty result the field keeps what was typed.
    if (!row || row->isEmpty())
        return false;
    const QString code = row->text(0, m_lookup.codeColumn);
    const QString name = row->text(0, m_lookup.nameColumn);
    setText(code);
    Q_EMIT chosen(code, name);
    return true;
}

QString CodeField::storedName() const
{
    // Reads the database on every call; nothing is kept.
    const auto found =
        data::findCode(m_env.db, m_lookup.table, m_lookup.codeColumn, text().trimmed());
    return found ? found->name : QString();
}

void CodeField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        // Through the barrier, a database error from the browse becomes a box instead of reaching
        // the event loop; the F2 press is not passed on.
        guarded(
            m_env.messages, [this] { browse(); }, tr("Membuka daftar"));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace stok::widgets

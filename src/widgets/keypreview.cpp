#include "widgets/keypreview.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

namespace stok::widgets {

KeyPreview::KeyPreview(QAbstractItemView *grid, QList<int> keys)
    : m_grid(grid)
    , m_keys(std::move(keys))
{}

bool KeyPreview::handle(QObject *watched, QKeyEvent *key)
{
    const bool atGrid = watched == m_grid || watched == m_grid->viewport();
    // Ctrl+End goes to the list's last row, not to the last one read so far.
    if (atGrid && key->key() == Qt::Key_End && key->type() == QEvent::KeyPress &&
        key->modifiers().testFlag(Qt::ControlModifier))
        readToTheEnd();
    if (!m_keys.contains(key->key()))
        return false;
    if (atGrid)
        return false; // the grid moves itself, also with the copy handed on below
    // That copy, left unused by the grid, rises to the window: it ends there.
    if (m_forwarding)
        return true;
    // A key that reaches an ancestor of the grid was left there by the grid.
    if (const auto *w = qobject_cast<const QWidget *>(watched); w && w->isAncestorOf(m_grid))
        return true;
    m_forwarding = true;
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(m_grid, &copy);
    m_forwarding = false;
    return true;
}

void KeyPreview::readToTheEnd()
{
    QAbstractItemModel *model = m_grid->model();
    if (!model)
        return;
    // A read that brings nothing ends it too, so a model that keeps saying
    // "more" cannot hold the key for ever.
    for (int rows = -1; model->canFetchMore({}) && model->rowCount() != rows;) {
        rows = model->rowCount();
        model->fetchMore({});
    }
}

} // namespace stok::widgets

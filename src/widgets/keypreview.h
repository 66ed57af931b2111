#pragma once

#include <QList>

class QAbstractItemView;
class QKeyEvent;
class QObject;

namespace stok::widgets {

// The keys a window hands to its grid wherever the focus is (the arrows
// and paging keys of a list window or the browse window), so the caret can
// stay in the search box while the selection moves. A key the grid cannot
// use (Up on the first row, Page Down on the last, Left in the first
// column, any arrow on an empty list) is consumed and does nothing: the
// grid leaves it to its parents, and it is never handed back to the grid.
class KeyPreview final
{
public:
    KeyPreview(QAbstractItemView *grid, QList<int> keys);

    // Called by the window's key filter for a key seen at `watched`; true
    // when the key was the grid's and is done with.
    bool handle(QObject *watched, QKeyEvent *key);

private:
    void readToTheEnd();

    QAbstractItemView *m_grid;
    QList<int> m_keys;
    bool m_forwarding = false;
};

} // namespace stok::widgets

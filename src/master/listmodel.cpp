/*
 * A table model over one master list that reads rows a page at a time. setQuery() recomputes the
 * lookup gaps and refills. Search and order changes refill, and only a change in the effective
 * search drops the row count. Later pages are read by keyset, after the last row's sort value and
 * key. The total is counted separately: on the same connection inside a transaction, otherwise on
 * a RowCounter. A generation number discards stale results, and totalCount() settles a pending
 * count, waiting for it if needed.
 */
#include "master/listmodel.h"

#include "core/format.h"
#include "database/database.h"
#include "master/rowcounter.h"
#include "widgets/barrier.h"

#include <utility>

namespace stok::master {

ListModel::ListModel(Database &db, QList<ListColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_db(db)
    , m_columns(std::move(columns))
{}

ListModel::~ListModel() = default;

void ListModel::setQuery(ListQuery query)
{
    m_query = std::move(query);
    reload();
}

void ListModel::setSearch(int column, const QString &text)
{
    // The count is dropped only when the effective search changes. Searching a date column gives
    // -1 before and after, so the count is kept.
    const int before = searchedColumn();
    const QString beforeText = m_searchText;
    m_searchColumn = column;
    m_searchText = text;
    const int now = searchedColumn();
    if (now != before || (now >= 0 && text != beforeText))
        m_counted = false;
    refill();
}

void ListModel::setOrder(int column, bool ascending)
{
    m_orderColumn = column;
    m_ascending = ascending;
    refill(); // the order leaves the count as it is
}

void ListModel::reload()
{
    // The lookup gaps depend only on the query, so only a new query recomputes them.
    m_lookupGaps = data::listLookupGaps(m_db, m_query);
    m_counted = false;
    refill();
}

int ListModel::searchedColumn() const
{
    // -1 means no search: the column is out of range or the text is empty.
    if (m_searchColumn < 0 || m_searchColumn >= m_columns.size() || m_searchText.isEmpty())
        return -1;
    // Dates are not searched: their text is not what the grid shows.
    return m_columns[m_searchColumn].kind == ListColumn::Kind::Date ? -1 : m_searchColumn;
}

data::ListRead ListModel::read() const
{
    data::ListRead r;
    r.query = m_query;
    for (const ListColumn &c : m_columns)
        r.fields.append({c.field, c.expr, c.kind == ListColumn::Kind::Number, c.letterPairs});
    r.searchColumn = searchedColumn();
    r.searchText = m_searchText;
    r.orderColumn = m_orderColumn;
    r.ascending = m_ascending;
    r.lookupGaps = m_lookupGaps;
    return r;
}

void ListModel::refill()
{
    // A count of rows no longer listed is never shown, nor its failure.
    if (!m_counted) {
        // Bumping the generation makes the queued check at the end of startCount() ignore any
        // count still running.
        m_pending = {};
        ++m_countGeneration;
    }
    beginResetModel();
    m_rows.clear();
    m_atEnd = true;
    // Rows are already empty and m_atEnd is true, so after a failed read the reset still ends and
    // the grid asks for nothing more.
    try {
        readFirstPage();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void ListModel::readFirstPage()
{
    const data::ListStart start = data::listFirstRows(m_db, read(), PageSize);
    // The first read may bring its own count, in which case no separate count starts.
    if (start.count) {
        m_total = *start.count;
        m_counted = true;
    }
    setFields(start.rows);
    // A page shorter than asked means the list has no more rows.
    m_atEnd = start.rows.size() < PageSize;
    m_rows = start.rows.rows();
    if (!m_counted)
        startCount();
}

void ListModel::startCount()
{
    // The read is copied so later search or order changes don't alter what is counted. m_counted
    // is set at once so further refills don't start another count.
    m_countRead = read();
    m_counted = true;
    const int generation = ++m_countGeneration;
    // Inside a transaction only this connection sees what it wrote.
    if (m_db.inTransaction()) {
        m_pending = {};
        m_total = data::listCount(m_db, m_countRead);
        return;
    }
    // The counter is made on the first count outside a transaction, from this database's URL.
    if (!m_counter)
        m_counter = std::make_unique<RowCounter>(m_db.url());
    m_pending =
        m_counter->count([read = m_countRead](Database &db) { return data::listCount(db, read); },
                         [this, generation] {
                             // The completion is posted as a queued call on this object, and the
                             // result is settled only if no newer count or refill has replaced it.
                             QMetaObject::invokeMethod(
                                 this,
                                 [this, generation] {
                                     if (generation == m_countGeneration)
                                         settleCount();
                                 },
                                 Qt::QueuedConnection);
                         });
}

void ListModel::settleCount()
{
    // With no count pending, the total stays as it is.
    if (!m_pending.valid())
        return;
    // Taking the future out ensures each count is settled once.
    const std::shared_future<qint64> pending = std::exchange(m_pending, {});
    try {
        try {
            // shared_future::get waits until the count finishes, so totalCount() can block on a
            // running count.
            m_total = int(pending.get());
        } catch (const std::exception &) {
            // The other connection could not count (it may not open where
            // the password was typed): this one counts instead.
            m_total = data::listCount(m_db, m_countRead);
        }
    } catch (const std::exception &e) {
        // A count that fails on both connections shows 0 and reports failed(). counted() is
        // emitted in every case.
        m_total = 0;
        Q_EMIT failed(errorText(&e, tr("Menghitung daftar")));
    } catch (...) {
        m_total = 0;
        Q_EMIT failed(errorText(nullptr, tr("Menghitung daftar")));
    }
    Q_EMIT counted();
}

int ListModel::totalCount()
{
    settleCount();
    return m_total;
}

void ListModel::fetch(int limit)
{
    const data::ListRead r = read();
    RowSet more;
    if (m_rows.isEmpty()) {
        more = data::listFirstRows(m_db, r, limit).rows;
    } else {
        const QVariantList &last = m_rows.last();
        // Keyset paging sorts by the order column's value with the key as tie-breaker. With no
        // order column, the key alone is used.
        const int sortIndex = m_orderColumn < 0 ? m_keyIndex : m_columnIndex[m_orderColumn];
        more = data::listRowsAfter(m_db, r, last.value(sortIndex), last.value(m_keyIndex), limit);
    }
    m_atEnd = more.size() < limit;
    if (more.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + more.size() - 1));
    m_rows.append(more.rows());
    endInsertRows();
}

void ListModel::setFields(const RowSet &page)
{
    m_fields = page.columns();
    // Both the key column and every listed column must be present in the page, or the read throws.
    m_keyIndex = page.indexOf(m_query.keyField);
    if (m_keyIndex < 0)
        throw DatabaseError(QStringLiteral("the list has no column %1").arg(m_query.keyField));
    m_columnIndex.clear();
    for (const ListColumn &c : std::as_const(m_columns)) {
        const int i = page.indexOf(c.field);
        if (i < 0)
            throw DatabaseError(QStringLiteral("the list has no column %1").arg(c.field));
        m_columnIndex.append(i);
    }
}

QVariant ListModel::value(int row, QStringView field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // The row is wrapped in a one-row RowSet so the field can be looked up by name.
    return rowAt(row).value(0, field);
}

RowSet ListModel::rowAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return RowSet(m_fields, {});
    return RowSet(m_fields, {m_rows[row]});
}

int ListModel::locate(const QString &code)
{
    if (code.isEmpty())
        return -1;
    const std::optional<int> place = data::listPlaceOf(m_db, read(), code);
    if (!place)
        return -1;
    // The rank is the code's 0-based place under the current search and order. With 150 rows
    // loaded and rank 400, it fetches 251 + PageSize rows. It returns -1 if the rank is still
    // beyond the loaded rows.
    const int rank = *place;
    if (rank >= m_rows.size() && !m_atEnd)
        fetch(rank + 1 - int(m_rows.size()) + PageSize);
    return rank < m_rows.size() ? rank : -1;
}

RowSet ListModel::allRows(int order, bool ascending)
{
    // Reads every row in the given order without changing the model's own order or rows.
    data::ListRead r = read();
    r.orderColumn = order;
    r.ascending = ascending;
    return data::listRows(m_db, r);
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString ListModel::display(int row, int column) const
{
    // A column with no index gives -1, whose value is a null QVariant, so it displays as empty.
    const QVariant v = m_rows[row].value(m_columnIndex.value(column, -1));
    if (v.isNull())
        return {};
    const ListColumn &c = m_columns[column];
    switch (c.kind) {
    case ListColumn::Kind::Number: {
        const Fixed4 f = Fixed4::fromVariant(v, 2);
        // Number columns use "0" when no format is given, and date columns use "dd/mm/yyyy".
        return format::number(f, c.format.isEmpty() ? QStringLiteral("0") : c.format);
    }
    case ListColumn::Kind::Date:
        return format::date(sqlvalue::toDateTime(v).date(),
                            c.format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : c.format);
    case ListColumn::Kind::Text:
        break;
    }
    return sqlvalue::toText(v);
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return display(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[index.column()].kind == ListColumn::Kind::Number
                                       ? Qt::AlignRight | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void ListModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    // The grid asks from inside its event handling, where an exception must not go.
    try {
        fetch(PageSize);
    } catch (const std::exception &e) {
        // Marking the end stops the grid from asking again after a failed page.
        m_atEnd = true;
        Q_EMIT failed(errorText(&e, tr("Membaca daftar")));
    } catch (...) {
        m_atEnd = true;
        Q_EMIT failed(errorText(nullptr, tr("Membaca daftar")));
    }
}

} // namespace stok::master

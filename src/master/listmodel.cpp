#include "master/listmodel.h"

#include "core/format.h"
#include "database/database.h"
#include "database/likefilter.h"
#include "master/rowcounter.h"
#include "widgets/barrier.h"

#include <utility>

namespace stok::master {

namespace {

QString whereOf(const ListQuery &q)
{
    return q.where.isEmpty() ? QString() : QStringLiteral(" where ") + q.where;
}

// Joins a lookup: its table and the condition that the code names its row.
void join(ListQuery &q, const ListLookup &lookup)
{
    q.from += QStringLiteral(",") + lookup.table;
    q.require(QStringLiteral("%1=%2").arg(lookup.code, lookup.key));
}

} // namespace

QString ListQuery::bind(const QVariant &value)
{
    values.append(value);
    return QStringLiteral(":%1").arg(values.size() - 1);
}

void ListQuery::require(const QString &condition)
{
    where = where.isEmpty() ? condition : QStringLiteral("(%1) and %2").arg(where, condition);
}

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
    checkLookups();
    m_counted = false;
    refill();
}

int ListModel::searchedColumn() const
{
    if (m_searchColumn < 0 || m_searchColumn >= m_columns.size() || m_searchText.isEmpty())
        return -1;
    // Dates are not searched: their text is not what the grid shows.
    return m_columns[m_searchColumn].kind == ListColumn::Kind::Date ? -1 : m_searchColumn;
}

void ListModel::addSearch(ListQuery &st, bool counting) const
{
    const int column = searchedColumn();
    if (column < 0)
        return;
    const ListColumn &c = m_columns[column];
    QString text = m_searchText;
    QString expr = c.sqlExpr();
    // Numbers are shown with thousands separators but stored without.
    if (c.kind == ListColumn::Kind::Number) {
        text.remove(u',');
        expr = QStringLiteral("cast(%1 as varchar(40))").arg(expr);
    }
    const QString pattern = containsPattern(text);
    QString condition = likeCondition(m_db.backend(), expr, st.bind(pattern), pattern);
    if (const auto pair = letterPair(text);
        pair && counting && c.letterPairs && m_db.backend() == Backend::PostgreSQL)
        condition =
            letterPairsCondition(expr, st.bind(*pair)) + QStringLiteral(" and ") + condition;
    // SQLite tests the conditions in the order written: the search comes
    // first, so the rest of a row that does not match is never decoded.
    st.where =
        st.where.isEmpty() ? condition : QStringLiteral("%1 and (%2)").arg(condition, st.where);
}

bool ListModel::fromLookup(const ListLookup &lookup, int column) const
{
    return column >= 0 && lookup.fields.contains(m_columns[column].field, Qt::CaseInsensitive);
}

ListQuery ListModel::statement() const
{
    ListQuery st = m_query;
    st.lookups.clear();
    for (const ListLookup &l : m_query.lookups)
        join(st, l);
    addSearch(st, false);
    return st;
}

ListQuery ListModel::countStatement(int sortColumn) const
{
    ListQuery st = m_query;
    st.lookups.clear();
    for (qsizetype i = 0; i < m_query.lookups.size(); ++i) {
        const ListLookup &l = m_query.lookups[i];
        if (fromLookup(l, searchedColumn()) || fromLookup(l, sortColumn))
            join(st, l);
        else if (m_lookupGaps.value(i, true))
            st.require(QStringLiteral("exists (select 1 from %1 where %2=%3)")
                           .arg(l.table, l.key, l.code));
        else
            st.require(l.code + QStringLiteral(" is not null"));
    }
    addSearch(st, true);
    return st;
}

void ListModel::checkLookups()
{
    m_lookupGaps.clear();
    // The codes in use are walked one distinct value at a time along the
    // code's index, so the check costs a probe per code, not a scan.
    for (const ListLookup &l : std::as_const(m_query.lookups)) {
        const RowSet gaps = m_db.query(
            QStringLiteral("with recursive codes(code) as (select min(%1) from %2 union all "
                           "select (select min(%1) from %2 where %1 > codes.code) from codes "
                           "where codes.code is not null) "
                           "select count(*) as n from codes where codes.code is not null and "
                           "not exists (select 1 from %3 where %4 = codes.code)")
                .arg(l.code, m_query.from, l.table, l.key));
        m_lookupGaps.append(gaps.integer(0, u"n") > 0);
    }
}

int ListModel::count(const ListQuery &st) const
{
    return int(
        m_db.query(QStringLiteral("select count(*) as n from ") + st.from + whereOf(st), st.values)
            .integer(0, u"n"));
}

QString ListModel::sortExpr(int column) const
{
    return column < 0 ? m_query.key : m_columns[column].sqlExpr();
}

QString ListModel::orderBy(int column, bool ascending) const
{
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString sort = sortExpr(column);
    if (sort.compare(m_query.key, Qt::CaseInsensitive) == 0)
        return sort + direction;
    // The key breaks ties, so that every row has one place in the order.
    return sort + direction + QStringLiteral(", ") + m_query.key + direction;
}

QString ListModel::beyond(ListQuery &st, int column, bool ascending, const QVariant &sortValue,
                          const QVariant &keyValue) const
{
    const QString op = ascending ? QStringLiteral(">") : QStringLiteral("<");
    const QString key = m_query.key;
    const QString k = st.bind(keyValue);
    const QString sort = sortExpr(column);
    if (sort.compare(key, Qt::CaseInsensitive) == 0)
        return QStringLiteral("%1 %2 %3").arg(key, op, k);
    const bool first = nullsFirst(ascending);
    if (sortValue.isNull())
        return first ? QStringLiteral("((%1 is null and %2 %3 %4) or %1 is not null)")
                           .arg(sort, key, op, k)
                     : QStringLiteral("(%1 is null and %2 %3 %4)").arg(sort, key, op, k);
    const QString s = st.bind(sortValue);
    // With the nulls behind, the rows from the value on are one range of the
    // order's index, which the first condition tells the database.
    return first
               ? QStringLiteral("%1 %6= %3 and (%1 %2 %3 or %4 %2 %5)").arg(sort, op, s, key, k, op)
               : QStringLiteral("(%1 %2 %3 or %1 is null or (%1 = %3 and %4 %2 %5))")
                     .arg(sort, op, s, key, k);
}

void ListModel::refill()
{
    // A count of rows no longer listed is never shown, nor its failure.
    if (!m_counted) {
        m_pending = {};
        ++m_countGeneration;
    }
    beginResetModel();
    m_rows.clear();
    m_atEnd = true;
    try {
        readFirstPage();
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

bool ListModel::nullsFirst(bool ascending) const
{
    // SQLite sorts nulls before every value, PostgreSQL after.
    return ascending == (m_db.backend() == Backend::SQLite);
}

RowSet ListModel::page(const ListQuery &st, int limit) const
{
    return m_db.query(QStringLiteral("select %1 from %2%3 order by %4 limit %5")
                          .arg(m_query.columns, st.from, whereOf(st),
                               orderBy(m_orderColumn, m_ascending), QString::number(limit)),
                      st.values);
}

void ListModel::readFirstPage()
{
    ListQuery st = statement();
    // PostgreSQL tests a search far slower than SQLite while it walks the
    // order's index, and a few matching rows may lie anywhere along it: with
    // two or more characters one scan, which a trigram index may serve,
    // counts them and finds the first, and the page is read from that match.
    // SQLite walks the index to the first page faster than it counts.
    const bool scanFirst =
        m_db.backend() == Backend::PostgreSQL && searchedColumn() >= 0 && m_searchText.size() > 1;
    if (scanFirst) {
        const QString sort = sortExpr(m_orderColumn);
        const ListQuery cs = countStatement(m_orderColumn);
        const RowSet first =
            m_db.query(QStringLiteral("select count(*) as n, count(%1) as v, %2(%1) as f from %3%4")
                           .arg(sort, m_ascending ? QStringLiteral("min") : QStringLiteral("max"),
                                cs.from, whereOf(cs)),
                       cs.values);
        m_total = int(first.integer(0, u"n"));
        m_counted = true;
        const qint64 valued = first.integer(0, u"v");
        const QVariant from = first.value(0, u"f");
        // Nulls in front of the values leave no range to start from; nulls
        // behind them belong to the first page when it has room for them.
        if (!from.isNull() && !(nullsFirst(m_ascending) && valued < m_total)) {
            const QString op = m_ascending ? QStringLiteral(">=") : QStringLiteral("<=");
            const QString value = st.bind(from);
            st.require(!nullsFirst(m_ascending) && valued < PageSize
                           ? QStringLiteral("(%1 %2 %3 or %1 is null)").arg(sort, op, value)
                           : QStringLiteral("%1 %2 %3").arg(sort, op, value));
        }
    }
    const RowSet rows = page(st, PageSize);
    setFields(rows);
    m_atEnd = rows.size() < PageSize;
    m_rows = rows.rows();
    if (!m_counted)
        startCount();
}

void ListModel::startCount()
{
    m_countStatement = countStatement(-1);
    m_counted = true;
    const int generation = ++m_countGeneration;
    // Inside a transaction only this connection sees what it wrote.
    if (m_db.inTransaction()) {
        m_pending = {};
        m_total = count(m_countStatement);
        return;
    }
    if (!m_counter)
        m_counter = std::make_unique<RowCounter>(m_db.url());
    m_pending = m_counter->count(QStringLiteral("select count(*) as n from ") +
                                     m_countStatement.from + whereOf(m_countStatement),
                                 m_countStatement.values, [this, generation] {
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
    if (!m_pending.valid())
        return;
    const std::shared_future<qint64> pending = std::exchange(m_pending, {});
    try {
        try {
            m_total = int(pending.get());
        } catch (const std::exception &) {
            // The other connection could not count (it may not open where
            // the password was typed): this one counts instead.
            m_total = count(m_countStatement);
        }
    } catch (const std::exception &e) {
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
    ListQuery st = statement();
    if (!m_rows.isEmpty()) {
        const QVariantList &last = m_rows.last();
        const int sortIndex = m_orderColumn < 0 ? m_keyIndex : m_columnIndex[m_orderColumn];
        st.require(
            beyond(st, m_orderColumn, m_ascending, last.value(sortIndex), last.value(m_keyIndex)));
    }
    const RowSet more = page(st, limit);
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
    ListQuery st = statement();
    const QString pattern = likeLiteral(code) + u'%';
    st.require(likeCondition(m_db.backend(), m_query.key, st.bind(pattern), pattern));
    const RowSet target = m_db.query(
        QStringLiteral("select %1 from %2%3 order by %4 limit 1")
            .arg(m_query.columns, st.from, whereOf(st), orderBy(m_orderColumn, m_ascending)),
        st.values);
    if (target.isEmpty())
        return -1;
    const QVariant sortValue =
        target.value(0, m_orderColumn < 0 ? m_query.keyField : m_columns[m_orderColumn].field);
    ListQuery before = countStatement(m_orderColumn);
    before.require(
        beyond(before, m_orderColumn, !m_ascending, sortValue, target.value(0, m_query.keyField)));
    const int rank = count(before);
    if (rank >= m_rows.size() && !m_atEnd)
        fetch(rank + 1 - int(m_rows.size()) + PageSize);
    return rank < m_rows.size() ? rank : -1;
}

RowSet ListModel::allRows(int order, bool ascending)
{
    const ListQuery st = statement();
    return m_db.query(QStringLiteral("select %1 from %2%3 order by %4")
                          .arg(m_query.columns, st.from, whereOf(st), orderBy(order, ascending)),
                      st.values);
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
    const QVariant v = m_rows[row].value(m_columnIndex.value(column, -1));
    if (v.isNull())
        return {};
    const ListColumn &c = m_columns[column];
    switch (c.kind) {
    case ListColumn::Kind::Number: {
        const Fixed4 f = Fixed4::fromVariant(v, 2);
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
        m_atEnd = true;
        Q_EMIT failed(errorText(&e, tr("Membaca daftar")));
    } catch (...) {
        m_atEnd = true;
        Q_EMIT failed(errorText(nullptr, tr("Membaca daftar")));
    }
}

} // namespace stok::master

#include "master/listmodel.h"

#include "core/format.h"
#include "database/database.h"

namespace stok::master {

namespace {

// The text as a LIKE pattern that matches it literally, for `escape '\'`.
QString literalPattern(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'%', QStringLiteral("\\%"));
    text.replace(u'_', QStringLiteral("\\_"));
    return text;
}

QString whereOf(const ListQuery &q)
{
    return q.where.isEmpty() ? QString() : QStringLiteral(" where ") + q.where;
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

void ListModel::setQuery(ListQuery query)
{
    m_query = std::move(query);
    reload();
}

void ListModel::setSearch(int column, const QString &text)
{
    m_searchColumn = column;
    m_searchText = text;
    reload();
}

void ListModel::setOrder(int column, bool ascending)
{
    m_orderColumn = column;
    m_ascending = ascending;
    reload();
}

ListQuery ListModel::statement() const
{
    ListQuery st = m_query;
    if (m_searchColumn < 0 || m_searchColumn >= m_columns.size() || m_searchText.isEmpty())
        return st;
    const ListColumn &c = m_columns[m_searchColumn];
    QString text = m_searchText;
    // Numbers are shown with thousands separators but stored without.
    if (c.kind == ListColumn::Kind::Number)
        text.remove(u',');
    const QString pattern = QStringLiteral("%") + text + QStringLiteral("%");
    // Dates are not searched: their text is not what the grid shows.
    if (c.kind == ListColumn::Kind::Text)
        st.require(QStringLiteral("%1 like %2").arg(c.sqlExpr(), st.bind(pattern)));
    else if (c.kind == ListColumn::Kind::Number)
        st.require(
            QStringLiteral("cast(%1 as varchar(40)) like %2").arg(c.sqlExpr(), st.bind(pattern)));
    return st;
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
    // SQLite sorts nulls before every value, PostgreSQL after.
    const bool nullsSmallest = m_db.backend() == Backend::SQLite;
    const bool nullsFirst = ascending == nullsSmallest;
    if (sortValue.isNull())
        return nullsFirst ? QStringLiteral("((%1 is null and %2 %3 %4) or %1 is not null)")
                                .arg(sort, key, op, k)
                          : QStringLiteral("(%1 is null and %2 %3 %4)").arg(sort, key, op, k);
    const QString s = st.bind(sortValue);
    return nullsFirst
               ? QStringLiteral("(%1 %2 %3 or (%1 = %3 and %4 %2 %5))").arg(sort, op, s, key, k)
               : QStringLiteral("(%1 %2 %3 or %1 is null or (%1 = %3 and %4 %2 %5))")
                     .arg(sort, op, s, key, k);
}

void ListModel::reload()
{
    beginResetModel();
    m_rows.clear();
    m_atEnd = false;
    const ListQuery st = statement();
    m_total =
        int(m_db.query(QStringLiteral("select count(*) as n from ") + m_query.from + whereOf(st),
                       st.values)
                .integer(0, u"n"));
    endResetModel();
    fetch(PageSize);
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
    const RowSet page =
        m_db.query(QStringLiteral("select %1 from %2%3 order by %4 limit %5")
                       .arg(m_query.columns, m_query.from, whereOf(st),
                            orderBy(m_orderColumn, m_ascending), QString::number(limit)),
                   st.values);
    if (m_rows.isEmpty())
        setFields(page);
    m_atEnd = page.size() < limit;
    if (page.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
    m_rows.append(page.rows());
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
    st.require(QStringLiteral("%1 like %2 escape '\\'")
                   .arg(m_query.key, st.bind(literalPattern(code) + QStringLiteral("%"))));
    const RowSet target = m_db.query(
        QStringLiteral("select %1 from %2%3 order by %4 limit 1")
            .arg(m_query.columns, m_query.from, whereOf(st), orderBy(m_orderColumn, m_ascending)),
        st.values);
    if (target.isEmpty())
        return -1;
    const QVariant sortValue =
        target.value(0, m_orderColumn < 0 ? m_query.keyField : m_columns[m_orderColumn].field);
    ListQuery before = statement();
    before.require(
        beyond(before, m_orderColumn, !m_ascending, sortValue, target.value(0, m_query.keyField)));
    const int rank = int(
        m_db.query(QStringLiteral("select count(*) as n from ") + m_query.from + whereOf(before),
                   before.values)
            .integer(0, u"n"));
    if (rank >= m_rows.size() && !m_atEnd)
        fetch(rank + 1 - int(m_rows.size()) + PageSize);
    return rank < m_rows.size() ? rank : -1;
}

RowSet ListModel::allRows(int order, bool ascending)
{
    const ListQuery st = statement();
    return m_db.query(
        QStringLiteral("select %1 from %2%3 order by %4")
            .arg(m_query.columns, m_query.from, whereOf(st), orderBy(order, ascending)),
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
        return c.format.isEmpty() ? f.toString() : format::number(f, c.format);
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
        Q_EMIT failed(QString::fromUtf8(e.what()));
    }
}

} // namespace stok::master

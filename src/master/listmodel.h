#pragma once

#include "data/masterdata.h"
#include "database/rowset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <future>
#include <memory>

namespace stok {
class Database;
}

namespace stok::master {

class RowCounter;

// One grid column of a list: the result column it shows, its title, its
// width in characters and how its values are written.
struct ListColumn
{
    enum class Kind { Text, Number, Date };

    QString field;
    QString title;
    int width = 10;
    Kind kind = Kind::Text;
    // Number patterns (",0.", ",0.00") or date patterns ("dd-mm-yyyy"); empty
    // writes numbers with as few decimals as they need.
    QString format;
    // The expression that sorts and searches the column; empty: the field.
    QString expr;
    // PostgreSQL indexes the column by its letter pairs (likefilter.h).
    bool letterPairs = false;
};

// A list's statement in parts: made by its named list in src/data.
using ListLookup = data::ListLookup;
using ListQuery = data::ListQuery;

// The rows of a list, read a page at a time: the grid asks for more as it
// scrolls, so a list of any length opens at once on both backends. Pages
// follow each other by the last row's sort value and key (keyset paging).
// The rows are counted on a connection of the model's own while the first
// page is shown: a count reads the whole list, the first page does not.
class ListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PageSize = 200;

    ListModel(Database &db, QList<ListColumn> columns, QObject *parent = nullptr);
    ~ListModel() override;

    const QList<ListColumn> &columns() const { return m_columns; }
    const ListQuery &query() const { return m_query; }

    // Each of these reads the list again from its first row; only a new
    // query or a reload counts the rows again when the search stays the same.
    void setQuery(ListQuery query);
    // Rows whose column contains `text` anywhere, letters compared without
    // regard to case; an empty text or a date column shows every row.
    void setSearch(int column, const QString &text);
    // column -1 orders by the key.
    void setOrder(int column, bool ascending);
    // After the rows may have changed.
    void reload();

    int orderColumn() const { return m_orderColumn; }
    bool ascending() const { return m_ascending; }

    // Rows of the list with the search applied, not only those read so far;
    // waits for a count that is still running.
    int totalCount();
    // True while the count of the rows as they are now listed runs.
    bool counting() const { return m_pending.valid(); }
    // The row's value of any result column, or a one-row set of all of them.
    QVariant value(int row, QStringView field) const;
    RowSet rowAt(int row) const;
    // The first row, in the list's order, whose key starts with `code`
    // (without regard to case); reads up to it. -1 when there is none.
    int locate(const QString &code);
    // The whole list as searched, in `order` (a column index, -1 for the key)
    // and direction, for printing.
    RowSet allRows(int order, bool ascending);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

Q_SIGNALS:
    // Reading more rows for the grid, or counting them, failed; the list
    // stops where it is.
    void failed(const QString &reason);
    // The count of the listed rows is in (totalCount() answers at once).
    void counted();

private:
    // The list as it is read now: searched and ordered as the grid shows it.
    data::ListRead read() const;
    // The search column when a search is in force, else -1.
    int searchedColumn() const;
    // Starts counting the list as searched, in the background.
    void startCount();
    // Takes the running count's result, waiting for it; a count the other
    // connection could not make is made on the list's own.
    void settleCount();
    // Reads the list from its first row; counts it unless the count stands.
    void refill();
    void readFirstPage();
    void fetch(int limit);
    void setFields(const RowSet &page);
    QString display(int row, int column) const;

    Database &m_db;
    QList<ListColumn> m_columns;
    ListQuery m_query;
    int m_searchColumn = -1;
    QString m_searchText;
    int m_orderColumn = -1;
    bool m_ascending = true;

    QStringList m_fields;
    int m_keyIndex = -1;
    QList<int> m_columnIndex; // grid column -> result column
    QList<QVariantList> m_rows;
    bool m_atEnd = true;
    int m_total = 0;
    bool m_counted = false;
    QList<bool> m_lookupGaps; // per lookup: some code names no row
    data::ListRead m_countRead;
    std::shared_future<qint64> m_pending;
    int m_countGeneration = 0;
    // Last: its thread stops before the rest of the model goes.
    std::unique_ptr<RowCounter> m_counter;
};

} // namespace stok::master

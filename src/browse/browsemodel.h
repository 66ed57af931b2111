#pragma once

#include "data/browsedata.h"
#include "database/rowset.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace stok {
class Database;
}

namespace stok::browse {

// The rows of a browse list, fetched a page at a time as the grid scrolls
// (data::BrowseRows), so that a list of a hundred thousand goods shows its
// first screen at once.
class BrowseModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PageSize = 100;

    explicit BrowseModel(Database &db, QObject *parent = nullptr);

    // The shown columns; the statement may have more, which are kept for the
    // chosen row but not shown.
    void setColumns(QList<data::BrowseColumn> columns);
    // Reads the list's first page. Throws DatabaseError.
    void open(const data::BrowseRequest &request);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The statement's column names as the database reports them.
    const QStringList &columnNames() const { return m_names; }
    // -1 when the statement has no such column (compared without regard to case).
    int columnIndex(QStringView name) const;
    // One row as a one-row set with every column of the statement; a row of
    // empty values for a row that does not exist.
    RowSet rowSet(int row) const;
    // The row the grid's indicator marks.
    void setCurrentRow(int row);

Q_SIGNALS:
    // A page could not be read while the grid scrolled.
    void fetchFailed(const QString &message);

private:
    QList<QVariantList> readPage(); // throws DatabaseError
    QString display(const QVariant &value, int column) const;

    Database &m_db;
    QList<data::BrowseColumn> m_columns;
    std::optional<data::BrowseRows> m_reader;
    QStringList m_names;
    QList<bool> m_decimal;
    QList<QVariantList> m_rows;
    int m_current = -1;
};

} // namespace stok::browse

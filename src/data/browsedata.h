#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace stok {
class Database;
}

// The browse window's kinds, by number: what each one shows and the one
// named query its rows are read through. The statements stay here; the
// window knows columns and titles only.
namespace stok::data {

// One grid column of a browse kind: its title, its width in characters and
// how its values are shown (a number pattern such as ",0.00", a date pattern
// such as "dd/mm/yyyy", or empty for the value as it stands).
struct BrowseColumn
{
    QString title;
    int width = 10;
    QString format;
};

// What the window shows of one kind. The rows' columns come first in title
// order; columns past the titles are only there to order the list.
struct BrowseKind
{
    QString caption;
    // The column the typed text searches; empty means the first column.
    QString searchColumn;
    QList<BrowseColumn> columns;
};

// The description of one kind for the caller's inputs (see browse/browse.h
// for what `params` holds per kind), its titles in the language of the
// moment. Throws std::invalid_argument for a kind or a goods kind that has
// no list.
BrowseKind browseKind(int kind, const QVariantList &params);

// Every kind that browseKind accepts, for the 502 lists each goods kind.
struct KindAndInputs
{
    int jenisBrows;
    QString goodsKind;
};
QList<KindAndInputs> browseKinds();

// One read of a kind's list.
struct BrowseRequest
{
    int kind = 0;
    QVariantList params;
    // The working month and year, for the lists of a period.
    int month = 0;
    int year = 0;
    // The typed text, matched literally anywhere in the column of this name
    // (as the rows name it); empty: no filter. In a list of goods a whole
    // barcode finds its item too.
    QString filterColumn;
    QString filterText;
    // The shown column (from 0) the list is sorted by first; -1: the kind's order.
    int sortColumn = -1;
};

// The rows of one read, a page at a time, so that a list of a hundred
// thousand goods shows its first screen at once. On SQLite one forward
// cursor feeds the pages; the PostgreSQL driver would read a whole result,
// so there every page is a query of its own (`limit`/`offset` over an order
// completed with every shown column, so that no two pages overlap).
class BrowseRows
{
public:
    // The next `size` rows; fewer at the end. The first call runs the
    // statement. Throws DatabaseError.
    QList<QVariantList> nextPage(int size);
    bool atEnd() const { return m_atEnd; }
    // Known once the first page is read: the columns' names as the database
    // reports them, and which of them hold decimals.
    const QStringList &columnNames() const { return m_names; }
    const QList<bool> &decimalColumns() const { return m_decimal; }

private:
    friend BrowseRows browseRows(Database &db, const BrowseRequest &request);
    BrowseRows(Database &db, QString sql, QVariantList values);

    Database *m_db;
    QString m_sql;
    QVariantList m_values;
    QSqlQuery m_cursor;
    QStringList m_names;
    QList<bool> m_decimal;
    int m_read = 0;
    bool m_atEnd = false;
};

// The rows of one kind's list, filtered and ordered as `request` asks.
// Throws std::invalid_argument for a kind that has no list; the statement
// runs with the first page.
BrowseRows browseRows(Database &db, const BrowseRequest &request);

} // namespace stok::data

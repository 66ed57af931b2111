#pragma once

#include "core/fixed4.h"
#include "core/goodskinds.h"
#include "database/rowset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace stok {
class Database;
}

// What the master windows read, by name. A master list is a statement in
// parts (`ListQuery`), made here by the list's own function and read only
// through the list reads below, which add the search, the order and the page.
namespace stok::data {

// A table joined to a list for the names it shows (a goods item's group
// name): every row of the list has at most one row there, and a row whose
// code is empty or names no row there is left out of the list.
struct ListLookup
{
    QString table;      // with its alias: "dbgroup b"
    QString code;       // the listed table's column that names the row, indexed: "a.kodegrp"
    QString key;        // the table's unique key: "b.kodegrp"
    QStringList fields; // the list's result columns that come from the table: "namagrp"
};

// A list statement in parts, so that a search, an order and a page limit can be added.
struct ListQuery
{
    QString columns = QStringLiteral("*");
    QString from; // with lookups, the listed table alone ("dbBarang a")
    // Conditions over `values` as :0, :1, ...; may be empty. With lookups they
    // name columns of the tables in `from` only.
    QString where;
    QVariantList values;
    QString key;      // a unique, not null expression ("a.KODEBRG")
    QString keyField; // the result column of the key
    // Joined to `from` for the rows; the row count does without them as long
    // as every code names a row, so it scans the listed table alone.
    QList<ListLookup> lookups;

    // Adds a value and returns its placeholder.
    QString bind(const QVariant &value);
    // Adds a condition that every row must also meet.
    void require(const QString &condition);
};

// The master lists.

// Every row of a master table, by its code column.
ListQuery tableList(const QString &table, const QString &code);
// The goods of `kind`, alias `a`, by code. Base goods are listed only when
// their group and subgroup exist, with the names as namagrp and namasubgrp.
ListQuery goodsList(GoodsKind kind);
// Keeps the goods of a goods list that are active, or with `inactive` those
// that are not.
void requireActive(ListQuery &goods, bool inactive);
// Keeps the base goods of `subGroup` whose category is 0.
void requireSubGroup(ListQuery &goods, const QString &subGroup);
// The opening stock rows (month 1 of `year`) of an item in a stock table,
// by warehouse (KODEGDG).
ListQuery openingStockList(const QString &table, const QString &itemColumn, const QString &item,
                           int year);
// The active goods of `kind` a bill of materials may take, under the same
// names whatever the master calls them: KODEBRG, NAMABRG, HRGBELI_1,
// HRGJUAL_1, so that a search, a count and an order work on every kind.
ListQuery componentCandidates(GoodsKind kind);
// The same list with no rows: its columns stand, nothing is read.
ListQuery withoutRows(ListQuery query);

// How a list column is sorted and searched.
struct ListField
{
    QString field;       // the result column
    QString expr;        // the expression that sorts and searches it; empty: the field
    bool number = false; // searched as text, typed without thousands separators
    // PostgreSQL indexes the column by its letter pairs (likefilter.h).
    bool letterPairs = false;
};

// One reading of a list: its statement, the columns as they sort and search,
// the search in force and the order.
struct ListRead
{
    ListQuery query;
    QList<ListField> fields;
    int searchColumn = -1; // -1: no search
    QString searchText;
    int orderColumn = -1; // -1: the key
    bool ascending = true;
    // Per lookup: some code of the listed rows names no row there (from
    // listLookupGaps); a lookup not checked counts as having gaps.
    QList<bool> lookupGaps;
};

// Per lookup of `query`: whether a code in use names no row there.
QList<bool> listLookupGaps(Database &db, const ListQuery &query);
// The rows the list holds as searched.
int listCount(Database &db, const ListRead &read);
// The list's first `limit` rows; with the count when it came with them (a
// search that scans once for the count and the first match).
struct ListStart
{
    RowSet rows;
    std::optional<int> count;
};
ListStart listFirstRows(Database &db, const ListRead &read, int limit);
// The `limit` rows that follow the row with `sortValue` and `keyValue` in
// the list's order.
RowSet listRowsAfter(Database &db, const ListRead &read, const QVariant &sortValue,
                     const QVariant &keyValue, int limit);
// The place (from 0) of the first row whose key starts with `code`, letters
// compared without regard to case; none when there is no such row.
std::optional<int> listPlaceOf(Database &db, const ListRead &read, const QString &code);
// Every row of the list as searched, in its order.
RowSet listRows(Database &db, const ListRead &read);

// The single reads of the master windows.

// Every subgroup (KODESUBGRP, NAMASUBGRP), by code.
RowSet subGroups(Database &db);
// The barcodes (Satuan, Barcode) of an item of `kind`, by barcode.
RowSet goodsBarcodes(Database &db, GoodsKind kind, const QString &item);
// The warehouses in which a base item still has stock at the end of the
// month of `date`, over every movement of the stock table (production output
// and material use included).
QStringList warehousesWithStock(Database &db, const QString &item, const QDate &date);
// The component lines of a composite item of `kind`, by component kind and
// code: TipeKodeBrg, KodeBrg, the component's name as namabrg, Qnt,
// HRGBELI_1 and HRGJUAL_1.
RowSet componentLines(Database &db, GoodsKind kind, const QString &item);
// What the lines of a composite item cost and sell for, each line's price
// times its quantity.
struct ComponentTotals
{
    Fixed4 buy;
    Fixed4 sell;
};
ComponentTotals componentTotals(Database &db, GoodsKind kind, const QString &item);

} // namespace stok::data

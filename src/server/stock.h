#pragma once

#include "core/fixed4.h"

#include <QString>

namespace stok {
class Database;
}

namespace stok::server {

// Where one goods kind is kept: its master with the code column, and its
// monthly stock table with the goods column.
struct StockTables
{
    QString master;     // dbBarang
    QString masterCode; // KODEBRG
    QString stock;      // dbStock
    QString stockGoods; // KODEBRG
};

// The key of one stock row: one item in one warehouse in one month.
struct StockKey
{
    QString item;
    QString warehouse; // empty: the first dbGudang row by code
    int month = 0;
    int year = 0;
};

// The movements of a stock row, each a quantity column and its value column.
enum class Movement {
    Opening,        // QNTAWL / HRGAWL
    Purchase,       // QNTPBL / HRGPBL
    PurchaseReturn, // QNTRPB / HRGRPB
    Sale,           // QNTPNJ / HRGPNJ
    SalesReturn,    // QNTRPJ / HRGRPJ
    AdjustmentIn,   // QNTADI / HRGADI
    AdjustmentOut,  // QNTADO / HRGADO
    TransferIn,     // QNTTRI / HRGTRI
    TransferOut,    // QNTTRO / HRGTRO
    OtherIn,        // QNTUKI / HRGUKI
    OtherOut,       // QNTUKO / HRGUKO
    Production,     // QNTPRO / HRGPRO
    Material,       // QNTBHN / HRGBHN
    Cost,           // QNTBIAYA / HRGBIAYA
};

struct MovementColumns
{
    const char *quantity;
    const char *value;
    int sign; // +1 adds to the balance, -1 takes from it
};
MovementColumns columnsOf(Movement movement);

// The warehouse a posting uses: `code` when dbGudang has it, the first
// warehouse by code when `code` is empty. Throws DatabaseError otherwise.
QString resolveWarehouse(Database &db, const QString &code);

// Locks the item's master row until the transaction ends, so two postings of
// one item run one after the other (PostgreSQL `for update`; SQLite's
// immediate transaction already holds the write lock). False when the item
// does not exist.
bool lockGoods(Database &db, const StockTables &tables, const QString &item);

// Adds `quantity` and `value` to one movement of the row of `key`, making
// the row when it is missing: one statement, so concurrent postings of the
// same row never lose an addition. Runs in the caller's transaction.
void addMovement(Database &db, const StockTables &tables, const StockKey &key, Movement movement,
                 Fixed4 quantity, Fixed4 value);

// Makes the month-1 row of the year, which holds the year's opening stock,
// when it is missing; an existing row is left as it is.
void ensureYearRow(Database &db, const StockTables &tables, const QString &item,
                   const QString &warehouse, int year);

} // namespace stok::server

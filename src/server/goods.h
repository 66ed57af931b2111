#pragma once

#include "core/goodskinds.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace stok {
class Database;
}

namespace stok::server {

// True when the select returns a row; the statement reads one row at most.
bool exists(Database &db, const QString &sql, const QVariantList &args);

// The one rule for every master key a procedure takes: stored and compared
// trimmed; an empty code or one with control characters inside is refused.
QString codeArgument(const QVariant &value);

// Refuses a code that the kind's master does not hold; on PostgreSQL the
// row is held (for key share) until the caller's transaction ends.
void requireGoods(Database &db, GoodsKind kind, const QString &code);

// True when any document line, packing list, bill of materials or stock
// movement (anything but an empty opening row) refers to the item.
bool isGoodsInUse(Database &db, GoodsKind kind, const QString &code);

// Removes the item's stock rows that hold nothing (opening rows made by the
// opening-stock window), so a deleted item leaves no trace.
void deleteEmptyStockRows(Database &db, GoodsKind kind, const QString &code);

// The columns that name the kind's units: three for base goods, one for composites.
QStringList unitColumns(GoodsKind kind);

// Removes the item's barcodes of units it no longer has, all of them once
// the item itself is gone. Called after the item's row is written or deleted.
void dropStaleBarcodes(Database &db, GoodsKind kind, const QString &code);

void registerOpeningStock();
// sp_SimpanBarcode.
void registerBarcodes();
// The composite goods of each kind, and sp_KomponenBarang beside them.
void registerComposites();

} // namespace stok::server

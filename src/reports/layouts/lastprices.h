#pragma once

#include "reports/engine/registry.h"

#include <QDate>

namespace stok::reports {

// What the last price list is asked for: base goods bought from suppliers
// (sp_DaftarHargaTerakhir's Urutan 0, partners 2) or finished goods sold to
// customers (1, partners 3).
struct LastPriceQuery
{
    bool finished = false;
    QString from; // partner codes; empty: no bound
    QString to;
    QDate first;
    QDate last;
};

// Urutan 0 or 1: the price rows, by partner and then item.
RowSet lastPriceRows(Database &db, const LastPriceQuery &query);
// Urutan 2 or 3: the partners of those rows.
RowSet lastPricePartners(Database &db, const LastPriceQuery &query);

// The printout: one page run per partner, headed by "Supplier :" or
// "Customer :"; an item's code and name print on its first row of a page only.
// The text elements "firmName" and "period" are the window's to fill.
Layout lastPriceLayout(bool finished, const QString &firmName, const QString &period);

QString lastPriceTitle(bool finished);
// "Periode : 01/03/2007 s/d 31/03/2007"
QString lastPricePeriod(const QDate &first, const QDate &last);

// Arguments: 0 (base goods) or 1 (finished goods), the first and the last date
// (yyyy-MM-dd), and optionally the first and the last partner code.
Report lastPriceReport(Database &db, const QStringList &args);

} // namespace stok::reports

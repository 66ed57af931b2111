#pragma once

#include "server/sales.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace stok {
class Database;
}

namespace stok::server {

// Receivables: the customers and sales still open as of a date
// (sp_selectjatuhtempo, sp_selectjatuhtempodet), payments and their undo
// (sp_JatuhTempo, sp_UndoJatuhTempo), the ledger (sp_reportjatuhtempo) and
// the customer statement (sp_rekeningpiutang).
void registerReceivables();

// A credit sale with its term: due on its date plus `days`.
struct TermSale
{
    CreditSale sale;
    QString order;
    int days = 0;
    QDate due() const { return sale.date.addDays(days); }
};

// creditSales() with each sale's term and order number, by date and number.
std::vector<TermSale> termSales(Database &db, const QString &customer, const QDate &until);

// A customer code range; an empty bound is open, codes compare ignoring case.
struct CustomerRange
{
    QString first;
    QString last;
    bool contains(const QString &code) const;
};

struct CustomerRecord
{
    QString code;
    QString name;
    QString address;
    Fixed4 limit;
};

// The customers by customerKey() of their code.
QHash<QString, CustomerRecord> customerRecords(Database &db);
QString customerKey(const QString &code);

} // namespace stok::server

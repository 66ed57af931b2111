#pragma once

#include "reports/engine/registry.h"

#include <QDate>

namespace stok::reports {

// The open credit sales up to a day (sp_selectjatuhtempodet) and the customers
// owing (sp_selectjatuhtempo), as the receivables window lists them.
RowSet dueSales(Database &db, const QDate &until);
RowSet dueCustomers(Database &db, const QDate &until);

// The due-date list: one run per customer name, the open sales under it.
// The text elements "firmName" and "period" are the window's to fill.
Layout dueListLayout(const QString &firmName, const QString &period);
// "s/d tanggal : 31-03-2007"
QString dueListPeriod(const QDate &until);

// The customer range and period of the ledger; empty codes are open bounds.
struct LedgerQuery
{
    QDate from;
    QDate to;
    QString firstCustomer;
    QString lastCustomer;
};

RowSet ledgerRows(Database &db, const LedgerQuery &query);
// One page run per customer, the running balance (sum of `sisa`) per row and
// the customer's totals under "Saldo Piutang Hingga Tanggal " + the end date
// (the element "balanceUntil").
Layout ledgerLayout(const QString &firmName, const LedgerQuery &query);
// "Periode = 01/03/2007 - 31/03/2007"
QString ledgerPeriod(const LedgerQuery &query);

// The ageing at a day (sp_umurpiutang): one row per customer in the range.
RowSet ageingRows(Database &db, const QDate &asOf, const QString &firstCustomer = {},
                  const QString &lastCustomer = {});
// A line per customer, its open amounts in the five buckets and their total,
// and the grand totals.
Layout ageingLayout(const QString &firmName, const QDate &asOf);

// The customer statement of the ledger's period and customer range
// (sp_rekeningpiutang).
RowSet statementRows(Database &db, const LedgerQuery &query);
// One customer a page: the opening balance, the sales, returns and payments
// by date with the running balance, the closing balance and its ageing at the
// end of the period.
Layout statementLayout(const QString &firmName, const LedgerQuery &query);
Report statementReport(Database &db, const QString &firmName, const LedgerQuery &query);

// "jatuh-tempo DATE", "saldo-piutang FROM TO [CUST1 CUST2]" (yyyy-MM-dd),
// "ageing --as-of DATE" and "statement --customer CODE --from DATE --to DATE".
void registerReceivableReports(ReportRegistry &registry);

} // namespace stok::reports

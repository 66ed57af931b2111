#pragma once

#include "core/fixed4.h"

#include <QDate>
#include <QString>

#include <vector>

namespace stok {
class Database;
}

namespace stok::server {

// Sales, sales returns and sales orders (sp_Jlr, sp_SO), the header totals
// (sp_TotalJual), the order and credit checks (sp_cekQntSO,
// sp_GetSisaPlafond) and the tax invoice number, which a VAT sale takes in
// the call that first stores it with VAT (Sp_getnoppn asks for it outright).
void registerSales();

// The VAT rate of sales (0.11) and of sales returns as their window shows
// them (0.10).
Fixed4 salesVatRate();
Fixed4 salesReturnVatRate();

// What a customer still owes on one credit sale (TIPE "K"): the stored grand
// total, less the sales returns that name the sale valued as the sale values
// its lines (its header discount and VAT mode at the sales rate), less what
// was paid (`pembayarank`). The one definition the credit limit and the
// receivables share.
struct CreditSale
{
    QString number;
    QString customer;
    QDate date;
    Fixed4 brutto;
    Fixed4 returned;
    Fixed4 paid;
    Fixed4 open;
};

// The credit sales of `customer` (every customer when empty) dated on or
// before `until` (any date when invalid), by date and number.
std::vector<CreditSale> creditSales(Database &db, const QString &customer, const QDate &until);

// What `customer` owes on those credit sales: their open amounts above 0.
Fixed4 openCredit(Database &db, const QString &customer, const QDate &until);

} // namespace stok::server

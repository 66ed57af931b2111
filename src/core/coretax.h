#pragma once

#include "core/fixed4.h"
#include "core/taxidentity.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class QIODevice;

namespace stok::coretax {

// Output tax invoices for the tax office's bulk upload (TaxInvoice.xsd):
// the amounts of each line, the check of a sale before it goes into the
// file, and the file itself. Pure: the caller reads the sales.

// The VAT rate the file states (12 %) on a tax base of 11/12 of the price
// ("DPP nilai lain"); together 11 % of the price, the rate a sale's header
// holds (headerVatRate()).
constexpr int kVatRate = 12;
Fixed4 headerVatRate();

// 11/12 of a tax base, to the cent.
Fixed4 otherTaxBase(Fixed4 taxBase);
// 12 % of the other tax base, to the cent.
Fixed4 vatOn(Fixed4 otherTaxBase);

struct Amounts
{
    Fixed4 taxBase;
    Fixed4 otherTaxBase;
    Fixed4 vat;
    friend bool operator==(const Amounts &, const Amounts &) = default;
};
// VAT on top of a tax base.
Amounts vatAdded(Fixed4 taxBase);
// An amount with the VAT in it, split so that tax base + VAT is the amount
// to the cent: the largest tax base whose VAT fits, and the VAT the rest
// (12 % of the other tax base, or one cent more where none fits exactly).
Amounts vatIncluded(Fixed4 amount);

// `whole` shared out in proportion to `parts`, each share to the cent and
// the shares adding up to `whole` exactly: the cents that rounding leaves
// go to the largest part (the first of equal ones).
std::vector<Fixed4> shares(Fixed4 whole, const std::vector<Fixed4> &parts);

// The tax office's units of measure ("UM." and four digits) with their names.
struct UnitCode
{
    const char *code;
    const char *name;
};
const std::vector<UnitCode> &unitCodes();

// One line of a sale as it is stored, with the tax codes of its goods and unit.
struct SaleLine
{
    QString item;
    QString name; // empty: the item is not in its kind's master
    QString unit;
    QString unitCode;  // the tax office's code of the unit; empty: none mapped
    QString goodsCode; // six digits
    QString opt;       // "A" goods, "B" services
    Fixed4 quantity;
    Fixed4 price;
    Fixed4 unitDiscount; // DISCRP, per unit
};

// A sale as its header stores it, with its customer and lines.
struct Sale
{
    QString number;
    QDate date;
    QString vatMode; // "+", "I" or empty
    Fixed4 discountPercent;
    Fixed4 brutto; // the stored totals
    Fixed4 dpp;
    Fixed4 vat;
    QString customer;
    bool customerFound = false;
    QString buyerName;
    QString buyerAddress;
    taxid::Identity buyer;
    std::vector<SaleLine> lines;
};

struct Seller
{
    QString npwp;
    QString nitku;
};

struct GoodService
{
    QString opt;
    QString code;
    QString name;
    QString unit;
    Fixed4 price;
    Fixed4 quantity;
    Fixed4 totalDiscount;
    Amounts amounts;
};

struct TaxInvoice
{
    QDate date;
    QString transactionCode;
    QString reference; // the sale's number
    QString sellerIdtku;
    QString buyerTin;
    QString buyerDocument;
    QString buyerCountry;
    QString buyerDocumentNumber;
    QString buyerName;
    QString buyerAddress;
    QString buyerEmail;
    QString buyerIdtku;
    std::vector<GoodService> goods;
};

// The invoice of one sale, or why the sale cannot go into the file.
struct Checked
{
    std::optional<TaxInvoice> invoice;
    QString refusal;
};
Checked checkSale(const Seller &seller, const Sale &sale);

// The upload file of `invoices`, UTF-8, one tab per level. Texts are
// escaped; characters XML cannot carry become blanks.
void writeTaxInvoices(QIODevice &device, const QString &sellerTin,
                      const std::vector<TaxInvoice> &invoices);

} // namespace stok::coretax

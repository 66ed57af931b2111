#pragma once

#include "core/access.h"
#include "core/goodskinds.h"
#include "reports/engine/registry.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace stok::reports {

// The shape of one layout of a period report.
enum class PeriodShape { PerDocument, PerItem, PerPartner, PerDate, PerController };

// What the rows carry besides the goods: amounts (price, quantity, line
// amount), a quantity only, or a quantity in and a quantity out.
enum class Quantities { Amounts, Quantity, InAndOut };

// The documents a report reads: the four trade documents, sales orders, or
// production and corrections (whose procedures take the tagged codes).
enum class PeriodFamily { Trade, SalesOrder, Stock };

// One page of a report window: a report kind, its layout and its code range.
// Its texts are marked in ReportTexts' context and pass through
// ReportTexts::shown() where shown.
struct PeriodKind
{
    PeriodShape shape;
    QString page;   // "No Bukti"
    QString suffix; // " PER NO BUKTI"
    // The range line's label ("No Bukti : "); empty: the period's dates.
    QString rangeLabel;
    // What the code fields are named after ("No Bukti"), or the goods kind's
    // text when `goods` is set.
    QString codesName;
    std::optional<GoodsKind> goods;
    // What the code fields look up: the document table, the goods or partner
    // master; with the browse kind that lists them.
    enum class Codes { None, Documents, Goods, Partners, Controllers } codes = Codes::None;
};

// The labels of a kind's code fields, "Dari No Bukti" and "Sampai No Bukti",
// in the language of the moment.
QString fromLabel(const PeriodKind &kind);
QString toLabel(const PeriodKind &kind);

struct PeriodRequest;

// One report window and the layouts of its kinds.
struct PeriodReport
{
    QString name;    // as typed after "stokctl report"
    Access access{}; // the menu entry that opens it
    QString caption; // "Laporan Penjualan", marked as the kinds' texts are
    QString procedure;
    PeriodFamily family = PeriodFamily::Trade;
    Quantities quantities = Quantities::Amounts;
    bool customers = true; // the partner: customers, else suppliers
    // The document's own reference shown in place of `keterangan` in the
    // per-item, per-partner and per-date layouts, and added to the
    // per-document header: the column and its head.
    QString reference;
    QString referenceHead;
    // The per-date detail shows the partner's code instead of its name.
    bool partnerCodePerDate = false;
    // Look-ups of the code fields.
    QString documentTable; // "dbJual"
    int documentBrowse = 0;
    QString goodsTable; // "dbBarangjadi"
    QString goodsColumn;
    QString goodsNameColumn;
    int goodsBrowse = 0;
    QString goodsKindText; // browse kind 502's goods kind; empty for the others
    std::vector<PeriodKind> kinds;
    // A report of a period whose rows and layout are its own, not one of the
    // document shapes above: what periodReport() runs for it.
    Report (*own)(Database &db, const PeriodRequest &request) = nullptr;
};

// Every period report, in menu order.
const std::vector<PeriodReport> &periodReports();
const PeriodReport *findPeriodReport(QStringView name);

// The partner's code and name columns and its head ("Customer", "Supplier").
QString partnerCodeColumn(const PeriodReport &report);
QString partnerNameColumn(const PeriodReport &report);
QString partnerHead(const PeriodReport &report);

// The title block as the window fills it at print time.
struct PeriodHeading
{
    QString firmName;
    QString title; // the caption in capitals, the kind's suffix, the status
    QDate from;
    QDate to;
    QString code1;
    QString code2;
};

// The range line of a kind: "No Bukti : A S/d B", or the period's dates.
QString rangeLine(const PeriodKind &kind, const PeriodHeading &heading);

// The layout of one kind, built from its shape and the report's description.
Layout periodLayout(const PeriodReport &report, int kind, const PeriodHeading &heading);

// The title of a kind: the caption in capitals and the kind's suffix; the
// sales order report adds " (" + the status text + ")".
QString periodTitle(const PeriodReport &report, int kind, int status = -1);

// "Outstanding", "Sudah terproses", "Semua", marked as the kinds' texts are.
const QStringList &salesOrderStatuses();

// What one run asks for: a kind, the period, the codes and, for sales
// orders, the status.
struct PeriodRequest
{
    int kind = 0;
    QDate from;
    QDate to;
    QString code1;
    QString code2;
    int status = 0;
};

// Calls the report's procedure with the request's parameters bound as the
// window binds them, and returns the layout with its rows; a report of its
// own runs its own.
Report periodReport(Database &db, const PeriodReport &report, const PeriodRequest &request);

// Adds every period report; their arguments are "--from DATE --to DATE
// [--kind K] [--code1 A --code2 B] [--status S]".
void registerPeriodReports(ReportRegistry &registry);

// Reads those arguments; throws std::invalid_argument on a wrong one.
PeriodRequest parsePeriodArguments(const PeriodReport &report, const QStringList &args);

} // namespace stok::reports

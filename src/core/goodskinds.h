#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace stok {

// The four kinds of goods: base goods and the three composite kinds.
enum class GoodsKind { Dasar, Rakit1, Rakit2, Jadi };

// Where one kind of goods is kept, how lines name it and how it is browsed.
// Every table and text of a kind is spelled here and nowhere else.
struct GoodsKindInfo
{
    GoodsKind kind;
    // What a line names the kind by (JENISBRG, TipeKodeBrg of finished goods).
    const char *text;
    // Purchase, sales, return and order lines and packing lists may hold it.
    bool onTradeLines;
    const char *master; // the master table
    const char *code;   // its code column
    const char *name;   // its name column
    const char *unit;   // its first unit's name column
    const char *stock;  // the monthly stock table
    // The goods column of the stock rows and of production and correction lines.
    const char *stockCode;
    const char *production;   // production line table; nullptr: not produced
    const char *correction;   // correction line table
    int browseKind;           // browse list of these goods; 502 takes `text`
    int copyBrowseKind;       // the list "&Ambil Data" of the master dialog copies from
    const char *procedure;    // writes the master records
    const char *openingCheck; // makes the item's month-1 stock rows
    const char *openingSet;   // stores one opening stock row
};

// In the order of the enum.
const std::vector<GoodsKindInfo> &goodsKinds();
const GoodsKindInfo &goodsKind(GoodsKind kind);

// The kind a trade line's text names (case ignored); none for any other text.
std::optional<GoodsKind> tradeLineKind(QStringView text);

// One kind a bill of materials may name, with the text its lines store.
struct ComponentKind
{
    GoodsKind kind;
    QString text;
    // Offered by the kind chooser; otherwise only read from lines made elsewhere.
    bool offered = true;
};

// The bill of materials of a composite kind: its line table (keyed by the
// owner's code column and KodeBrg) and the kinds it holds, in the chooser's order.
struct BillOfMaterials
{
    GoodsKind owner;
    const char *lines;
    std::vector<ComponentKind> components;
};

const std::vector<BillOfMaterials> &billsOfMaterials();
// Throws std::invalid_argument for base goods, which have none.
const BillOfMaterials &billOfMaterials(GoodsKind owner);
// The component kind a line text names in this list (case ignored), or nullptr.
const ComponentKind *componentKind(const BillOfMaterials &bom, QStringView text);

// The goods of lines whose kind text stands in a column: one outer join per
// kind onto its master, and CASE expressions that take a column from the
// join the line's text names. Both go into one statement over the lines.
class LineGoodsSql final
{
public:
    // Trade lines: `line`.`codeColumn` in the master that `line`.JENISBRG names.
    static LineGoodsSql tradeLines(const QString &line, const QString &codeColumn);
    // Component lines: `line`.KodeBrg in the master that `line`.TipeKodeBrg names.
    static LineGoodsSql components(const BillOfMaterials &bom, const QString &line);

    QString joins() const;
    // The item's name.
    QString name() const;
    // A column every master of the kinds has (hrgavg).
    QString column(QStringView masterColumn) const;

private:
    struct Named
    {
        GoodsKind kind;
        QString text;
    };
    QString alias(GoodsKind kind) const;
    template <typename Pick> QString caseOver(Pick pick) const;

    QString m_line;
    QString m_codeColumn;
    QString m_kindColumn;
    std::vector<Named> m_kinds;
};

// Every quantity and value column of a stock row (all four stock tables).
const QStringList &stockColumns();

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
    Movement movement;
    const char *quantity;
    const char *value;
    int sign; // +1 adds to the balance, -1 takes from it
};

// Every movement, in the order of the enum.
const std::vector<MovementColumns> &movements();
const MovementColumns &movementColumns(Movement movement);

// The balance of stock rows: the inflows less the outflows, production
// output in, material use and other costs out. `alias` qualifies the columns.
QString stockBalance(const QString &alias = {});
// Their value, summed as stockBalance() sums the quantities.
QString stockValueBalance(const QString &alias = {});

} // namespace stok

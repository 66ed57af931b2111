#include "core/documentkinds.h"

#include <QLatin1String>

#include <stdexcept>

namespace stok {

namespace {

constexpr LineMovement kPurchase[] = {{Movement::Purchase, "QNT", "STOKQNT", "STOKNILAI"}};
constexpr LineMovement kPurchaseReturn[] = {
    {Movement::PurchaseReturn, "QNT", "STOKQNT", "STOKNILAI"}};
constexpr LineMovement kSale[] = {{Movement::Sale, "QNT", "STOKQNT", "STOKNILAI"}};
constexpr LineMovement kSalesReturn[] = {{Movement::SalesReturn, "QNT", "STOKQNT", "STOKNILAI"}};
constexpr LineMovement kProduction[] = {{Movement::Production, "QNT", "STOKQNT", "STOKNILAI"}};
// A correction's in and out, each counted and recorded in columns of its own.
constexpr LineMovement kCorrection[] = {
    {Movement::AdjustmentIn, "QntIn", "STOKQNTIN", "STOKNILAIIN"},
    {Movement::AdjustmentOut, "QntOut", "STOKQNTOUT", "STOKNILAIOUT"}};

// The columns and procedure of a correction or production of one goods kind.
struct StockDocument
{
    DocumentType type;
    const char *typeCode;
    Access access;
    const char *window;
    const char *header;
    const char *lines;
    const char *itemColumn;
    const char *procedure;
    const char *itemArgument;
    GoodsKind goods;
};

DocumentTypeInfo ofGoods(const StockDocument &d)
{
    return {.type = d.type,
            .typeCode = d.typeCode,
            .access = d.access,
            .window = d.window,
            .header = d.header,
            .lines = d.lines,
            .itemColumn = d.itemColumn,
            .procedure = d.procedure,
            .itemArgument = d.itemArgument,
            .goods = d.goods};
}

// A stock correction: in and out at the adjustment price.
DocumentTypeInfo correction(const StockDocument &d)
{
    DocumentTypeInfo t = ofGoods(d);
    t.moves = kCorrection;
    t.rule = CostRule::Adjustment;
    return t;
}

// A production: the product in at the value of the material its bill takes
// out. Its header keeps a customer and a controller, as a sale's does.
DocumentTypeInfo production(const StockDocument &d)
{
    DocumentTypeInfo t = ofGoods(d);
    t.lineCode = "BL";
    t.partnerColumn = "KODECUST";
    t.namesController = true;
    t.linkColumn = "NOPNJ";
    t.moves = kProduction;
    t.rule = CostRule::OwnCost;
    t.consumesMaterial = true;
    return t;
}

} // namespace

const std::vector<DocumentTypeInfo> &documentTypes()
{
    using T = DocumentType;
    static const std::vector<DocumentTypeInfo> types = {
        {.type = T::Purchase,
         .typeCode = "PBL",
         .access = Access::Purchases,
         .window = "TFrBeli",
         .header = "dbBeli",
         .lines = "dbBelidet",
         .itemColumn = "KODEBRG",
         .procedure = "sp_Blr",
         .itemArgument = "KodeBrg",
         .lineCode = "BL",
         .partnerColumn = "KODESUPP",
         .namesController = true,
         .linkColumn = "NoPBL",
         .kindOnLine = true,
         .moves = kPurchase,
         .rule = CostRule::OwnCost},
        // Purchase returns carry base goods only.
        {.type = T::PurchaseReturn,
         .typeCode = "RBL",
         .access = Access::PurchaseReturns,
         .window = "TFrRBeli",
         .header = "dbRBeli",
         .lines = "dbRBelidet",
         .itemColumn = "KODEBRG",
         .procedure = "sp_Blr",
         .itemArgument = "KodeBrg",
         .lineCode = "BR",
         .partnerColumn = "KODESUPP",
         .namesController = true,
         .linkColumn = "NoPBL",
         .kindOnLine = true,
         .goods = GoodsKind::Dasar,
         .moves = kPurchaseReturn,
         .rule = CostRule::Outflow,
         .returnsFrom = T::Purchase},
        {.type = T::Sale,
         .typeCode = "PNJ",
         .access = Access::Sales,
         .window = "TFrJual",
         .header = "dbJual",
         .lines = "dbJualdet",
         .itemColumn = "KODEBRGJADI",
         .procedure = "sp_Jlr",
         .itemArgument = "KodeBrgJadi",
         .lineCode = "BL",
         .infix = "/RQ/",
         .partnerColumn = "KODECUST",
         .namesController = true,
         .linkColumn = "NOPNJ",
         .kindOnLine = true,
         .moves = kSale,
         .rule = CostRule::Outflow},
        {.type = T::SalesReturn,
         .typeCode = "RPJ",
         .access = Access::SalesReturns,
         .window = "TFrRJual",
         .header = "dbRJual",
         .lines = "dbRJualdet",
         .itemColumn = "KODEBRGJADI",
         .procedure = "sp_Jlr",
         .itemArgument = "KodeBrgJadi",
         .lineCode = "BR",
         .partnerColumn = "KODECUST",
         .namesController = true,
         .linkColumn = "NOPNJ",
         .kindOnLine = true,
         .moves = kSalesReturn,
         .rule = CostRule::SalesReturn,
         .returnsFrom = T::Sale},
        // An order holds quantities only.
        {.type = T::SalesOrder,
         .typeCode = "SO",
         .access = Access::SalesOrders,
         .window = "TFrSO",
         .header = "dbSO",
         .lines = "dbSODet",
         .itemColumn = "KODEBRGJADI",
         .procedure = "sp_SO",
         .itemArgument = "KodeBrgJadi",
         .lineCode = "BL",
         .infix = "/SO/",
         .partnerColumn = "KODECUST",
         .namesController = true,
         .linkColumn = "NOPNJ",
         .kindOnLine = true},
        correction({T::BaseCorrection, "KRD", Access::BaseCorrection, "TFrKoreksiBarangDasar",
                    "dbKoreksi", "dbKoreksidet", "KODEBRG", "sp_Koreksi", "KodeBrg",
                    GoodsKind::Dasar}),
        correction({T::Assembly1Correction, "KR1", Access::Assembly1Correction,
                    "TFrKoreksiBarangRakit1", "dbKoreksiBarangRakit1", "dbKoreksiBarangRakit1det",
                    "KODEBRGRAKIT1", "sp_KoreksiBarangRakit1", "KodeBrgRakit1", GoodsKind::Rakit1}),
        correction({T::Assembly2Correction, "KR2", Access::Assembly2Correction,
                    "TFrKoreksiBarangRakit2", "dbKoreksiBarangRakit2", "dbKoreksiBarangRakit2det",
                    "KODEBRGRAKIT2", "sp_KoreksiBarangRakit2", "KodeBrgRakit2", GoodsKind::Rakit2}),
        correction({T::FinishedCorrection, "KRJ", Access::FinishedCorrection,
                    "TFrKoreksiBarangJadi", "dbKoreksiBarangJadi", "dbKoreksiBarangJadidet",
                    "KODEBRGJADI", "sp_KoreksiBarangJadi", "KodeBrgJadi", GoodsKind::Jadi}),
        production({T::FinishedProduction, "PRD", Access::FinishedProduction,
                    "TFrProduksiBarangJadi", "dbPrdBarangjadi", "dbPrdBarangjadiDet", "KODEBRGJADI",
                    "sp_PrdBarangJadi", "KodeBrgJadi", GoodsKind::Jadi}),
        production({T::Assembly1Production, "PR1", Access::Assembly1Production,
                    "TFrProduksiBarangRakit1", "dbPrdBarangRakit1", "dbPrdBarangRakit1Det",
                    "KODEBRGRAKIT1", "sp_PrdBarangRakit1", "KodeBrgRakit1", GoodsKind::Rakit1}),
        production({T::Assembly2Production, "PR2", Access::Assembly2Production,
                    "TFrProduksiBarangRakit2", "dbPrdBarangRakit2", "dbPrdBarangRakit2Det",
                    "KODEBRGRAKIT2", "sp_PrdBarangRakit2", "KodeBrgRakit2", GoodsKind::Rakit2}),
    };
    return types;
}

const DocumentTypeInfo &documentType(DocumentType type)
{
    return documentTypes().at(size_t(type));
}

const DocumentTypeInfo *documentTypeOfCode(QStringView typeCode)
{
    for (const DocumentTypeInfo &t : documentTypes()) {
        if (typeCode.compare(QLatin1String(t.typeCode), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const DocumentTypeInfo *productionOf(GoodsKind goods)
{
    for (const DocumentTypeInfo &t : documentTypes()) {
        if (t.consumesMaterial && t.goods == goods)
            return &t;
    }
    return nullptr;
}

const DocumentTypeInfo &correctionOf(GoodsKind goods)
{
    for (const DocumentTypeInfo &t : documentTypes()) {
        if (t.rule == CostRule::Adjustment && t.goods == goods)
            return t;
    }
    throw std::invalid_argument("every goods kind has a stock correction");
}

} // namespace stok

#include "core/goodskinds.h"

#include "core/documentkinds.h"

#include <QtGlobal>

#include <stdexcept>

namespace stok {

namespace {

QString literal(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString qualified(const QString &alias, const char *column)
{
    const QString name = QString::fromLatin1(column);
    return alias.isEmpty() ? name : alias + u'.' + name;
}

// The kind's production and correction lines, as the document catalogue names them.
const char *productionLines(GoodsKind kind)
{
    const DocumentTypeInfo *production = productionOf(kind);
    return production ? production->lines : nullptr;
}

const char *correctionLines(GoodsKind kind)
{
    return correctionOf(kind).lines;
}

} // namespace

const std::vector<GoodsKindInfo> &goodsKinds()
{
    static const std::vector<GoodsKindInfo> kinds = {
        {.kind = GoodsKind::Dasar,
         .text = QT_TRANSLATE_NOOP("stok::GoodsKinds", "Barang Dasar"),
         .onTradeLines = true,
         .master = "dbBarang",
         .code = "KODEBRG",
         .name = "NAMABRG",
         .unit = "SAT_1",
         .stock = "dbStock",
         .stockCode = "KODEBRG",
         .production = productionLines(GoodsKind::Dasar),
         .correction = correctionLines(GoodsKind::Dasar),
         .browseKind = 501,
         .copyBrowseKind = 701,
         .procedure = "sp_barang",
         .openingCheck = "sp_cekstockawal",
         .openingSet = "Sp_SetQnt"},
        {.kind = GoodsKind::Rakit1,
         .text = QT_TRANSLATE_NOOP("stok::GoodsKinds", "Barang Rakit"),
         .onTradeLines = true,
         .master = "dbBarangRakit1",
         .code = "KodeBrgRakit1",
         .name = "NamaBrgRakit1",
         .unit = "SAT1",
         .stock = "dbStockbarangRakit1",
         .stockCode = "KODEBRGRAKIT1",
         .production = productionLines(GoodsKind::Rakit1),
         .correction = correctionLines(GoodsKind::Rakit1),
         .browseKind = 503,
         .copyBrowseKind = 707,
         .procedure = "sp_barangRakit1",
         .openingCheck = "sp_cekstockawalBarangRakit1",
         .openingSet = "Sp_SetQntBarangRakit1"},
        {.kind = GoodsKind::Rakit2,
         .text = QT_TRANSLATE_NOOP("stok::GoodsKinds", "Barang Rakit II"),
         .onTradeLines = false,
         .master = "dbBarangRakit2",
         .code = "KodeBrgRakit2",
         .name = "NamaBrgRakit2",
         .unit = "SAT1",
         .stock = "dbStockBarangRakit2",
         .stockCode = "KODEBRGRAKIT2",
         .production = productionLines(GoodsKind::Rakit2),
         .correction = correctionLines(GoodsKind::Rakit2),
         .browseKind = 504,
         .copyBrowseKind = 708,
         .procedure = "sp_barangRakit2",
         .openingCheck = "sp_cekstockawalBarangRakit2",
         .openingSet = "Sp_SetQntBarangRakit2"},
        {.kind = GoodsKind::Jadi,
         .text = QT_TRANSLATE_NOOP("stok::GoodsKinds", "Barang Jadi"),
         .onTradeLines = true,
         .master = "dbBarangJadi",
         .code = "KodeBrgJadi",
         .name = "NamaBrgJadi",
         .unit = "SAT1",
         .stock = "dbStockbarangjadi",
         .stockCode = "KODEBRGJADI",
         .production = productionLines(GoodsKind::Jadi),
         .correction = correctionLines(GoodsKind::Jadi),
         .browseKind = 502,
         .copyBrowseKind = 706,
         .procedure = "sp_barangJadi",
         .openingCheck = "sp_cekstockawalBarangJadi",
         .openingSet = "Sp_SetQntBarangJadi"},
    };
    return kinds;
}

const GoodsKindInfo &goodsKind(GoodsKind kind)
{
    return goodsKinds().at(size_t(kind));
}

std::optional<GoodsKind> tradeLineKind(QStringView text)
{
    for (const GoodsKindInfo &k : goodsKinds()) {
        if (k.onTradeLines && text.compare(QLatin1String(k.text), Qt::CaseInsensitive) == 0)
            return k.kind;
    }
    return std::nullopt;
}

const std::vector<BillOfMaterials> &billsOfMaterials()
{
    const auto own = [](GoodsKind kind) { return QString::fromLatin1(goodsKind(kind).text); };
    // A level-I item is "Barang Rakit" in finished goods' lists (as on trade
    // lines) but "Barang Rakit I" in level-II lists. Finished goods are not
    // made of level-II goods; lines made elsewhere may still name them.
    static const std::vector<BillOfMaterials> lists = {
        {.owner = GoodsKind::Jadi,
         .lines = "dbBarangJadidet",
         .components = {{.kind = GoodsKind::Rakit1, .text = own(GoodsKind::Rakit1)},
                        {.kind = GoodsKind::Dasar, .text = own(GoodsKind::Dasar)},
                        {.kind = GoodsKind::Rakit2,
                         .text = own(GoodsKind::Rakit2),
                         .offered = false}}},
        {.owner = GoodsKind::Rakit1,
         .lines = "dbBarangRakit1det",
         .components = {{.kind = GoodsKind::Dasar, .text = own(GoodsKind::Dasar)}}},
        {.owner = GoodsKind::Rakit2,
         .lines = "dbBarangRakit2det",
         .components = {{.kind = GoodsKind::Rakit1,
                         .text = QStringLiteral(
                             QT_TRANSLATE_NOOP("stok::GoodsKinds", "Barang Rakit I"))},
                        {.kind = GoodsKind::Dasar, .text = own(GoodsKind::Dasar)}}},
    };
    return lists;
}

const BillOfMaterials &billOfMaterials(GoodsKind owner)
{
    for (const BillOfMaterials &b : billsOfMaterials()) {
        if (b.owner == owner)
            return b;
    }
    throw std::invalid_argument("base goods have no bill of materials");
}

const ComponentKind *componentKind(const BillOfMaterials &bom, QStringView text)
{
    for (const ComponentKind &c : bom.components) {
        if (text.compare(c.text, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

LineGoodsSql LineGoodsSql::tradeLines(const QString &line, const QString &codeColumn)
{
    LineGoodsSql s;
    s.m_line = line;
    s.m_codeColumn = codeColumn;
    s.m_kindColumn = QStringLiteral("JENISBRG");
    for (const GoodsKindInfo &k : goodsKinds()) {
        if (k.onTradeLines)
            s.m_kinds.push_back({k.kind, QString::fromLatin1(k.text)});
    }
    return s;
}

LineGoodsSql LineGoodsSql::components(const BillOfMaterials &bom, const QString &line)
{
    LineGoodsSql s;
    s.m_line = line;
    s.m_codeColumn = QStringLiteral("KodeBrg");
    s.m_kindColumn = QStringLiteral("TipeKodeBrg");
    for (const ComponentKind &c : bom.components)
        s.m_kinds.push_back({c.kind, c.text});
    return s;
}

QString LineGoodsSql::alias(GoodsKind kind) const
{
    return m_line + u'_' + QString::fromLatin1(goodsKind(kind).master).toLower();
}

QString LineGoodsSql::joins() const
{
    QStringList parts;
    for (const Named &n : m_kinds) {
        const GoodsKindInfo &k = goodsKind(n.kind);
        parts.append(QStringLiteral("left outer join %1 %2 on %2.%3=%4.%5")
                         .arg(QLatin1String(k.master), alias(n.kind), QLatin1String(k.code), m_line,
                              m_codeColumn));
    }
    return parts.join(u' ');
}

template <typename Pick> QString LineGoodsSql::caseOver(Pick pick) const
{
    QString sql = QStringLiteral("(case");
    for (const Named &n : m_kinds)
        sql += QStringLiteral(" when %1.%2=%3 then %4.%5")
                   .arg(m_line, m_kindColumn, literal(n.text), alias(n.kind), pick(n.kind));
    return sql + QStringLiteral(" end)");
}

QString LineGoodsSql::name() const
{
    return caseOver([](GoodsKind kind) { return QString::fromLatin1(goodsKind(kind).name); });
}

QString LineGoodsSql::column(QStringView masterColumn) const
{
    return caseOver([masterColumn](GoodsKind) { return masterColumn.toString(); });
}

const QStringList &stockColumns()
{
    static const QStringList columns =
        QStringLiteral("QNTAWL,QNTPBL,QNTRPB,QNTPNJ,QNTRPJ,QNTUKI,QNTUKO,"
                       "QNTTRI,QNTTRO,QNTADI,QNTADO,QNTBHN,QNTPRO,QNTBIAYA,"
                       "QNTNSC,QNTNB,QNTNJB,QNTLAIN,XQNTAWL,HRGAWL,HRGPBL,"
                       "HRGRPB,HRGPNJ,HRGRPJ,HRGUKI,HRGUKO,HRGTRI,HRGTRO,"
                       "HRGADI,HRGADO,HRGBHN,HRGPRO,HRGBIAYA,HRGNSC,HRGNB,"
                       "HRGNJB,HRGLAIN,XHRGAWL")
            .split(u',');
    return columns;
}

const std::vector<MovementColumns> &movements()
{
    static const std::vector<MovementColumns> all{
        {Movement::Opening, "QNTAWL", "HRGAWL", +1},
        {Movement::Purchase, "QNTPBL", "HRGPBL", +1},
        {Movement::PurchaseReturn, "QNTRPB", "HRGRPB", -1},
        {Movement::Sale, "QNTPNJ", "HRGPNJ", -1},
        {Movement::SalesReturn, "QNTRPJ", "HRGRPJ", +1},
        {Movement::AdjustmentIn, "QNTADI", "HRGADI", +1},
        {Movement::AdjustmentOut, "QNTADO", "HRGADO", -1},
        {Movement::TransferIn, "QNTTRI", "HRGTRI", +1},
        {Movement::TransferOut, "QNTTRO", "HRGTRO", -1},
        {Movement::OtherIn, "QNTUKI", "HRGUKI", +1},
        {Movement::OtherOut, "QNTUKO", "HRGUKO", -1},
        {Movement::Production, "QNTPRO", "HRGPRO", +1},
        {Movement::Material, "QNTBHN", "HRGBHN", -1},
        {Movement::Cost, "QNTBIAYA", "HRGBIAYA", -1},
    };
    return all;
}

const MovementColumns &movementColumns(Movement movement)
{
    return movements().at(size_t(movement));
}

namespace {

// The signed sum of one column of each movement, inflows less outflows.
QString signedSum(const QString &alias, const char *MovementColumns::*column)
{
    QString sql;
    for (const MovementColumns &m : movements()) {
        if (m.sign < 0)
            sql += u'-';
        else if (!sql.isEmpty())
            sql += u'+';
        sql += qualified(alias, m.*column);
    }
    return sql;
}

} // namespace

QString stockBalance(const QString &alias)
{
    return signedSum(alias, &MovementColumns::quantity);
}

QString stockValueBalance(const QString &alias)
{
    return signedSum(alias, &MovementColumns::value);
}

} // namespace stok

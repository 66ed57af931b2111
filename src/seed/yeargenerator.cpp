/*
 * Writes a synthetic year of stock documents for measurements, straight into the tables and inside
 * one transaction. generateYear reads the base goods and the first warehouse, adds composite goods
 * of three kinds with their bills of materials, then spreads documents evenly over the year,
 * picking each document's type with a random roll. Every table is filled through an Inserter,
 * which buffers rows and writes them as multi-row inserts. Each Inserter must be flushed at the
 * end, because rows still in its buffer are not written otherwise. The generator is seeded from
 * the year and the line count, so the same options on the same goods give the same rows.
 */
#include "seed/yeargenerator.h"

#include "core/goodskinds.h"
#include "database/database.h"
#include "database/sqlname.h"

#include <QRandomGenerator>

#include <memory>
#include <vector>

namespace stok {

namespace {

// Rows of one table inserted many to a statement.
class Inserter final
{
public:
    // Builds the statement head once. The column count fixes how many values every row passed to
    // add must carry.
    Inserter(Database &db, const QString &table, const QStringList &columns)
        : m_db(db)
        , m_head(QStringLiteral("insert into %1(%2) values ").arg(table, columns.join(u", ")))
        , m_columns(int(columns.size()))
    {}
    Inserter(const Inserter &) = delete;
    Inserter &operator=(const Inserter &) = delete;
    ~Inserter() = default;

    // A row must hold exactly m_columns values, in column order. The buffer is written once the
    // bound parameters reach kParameters: with 6 columns that is after 40 rows, with 10 after 24,
    // and with 7 after 35 (34 rows give only 238).
    void add(const QVariantList &row)
    {
        m_values.append(row);
        if (++m_rows * m_columns >= kParameters)
            flush();
    }

    // Placeholders are numbered through all the rows, so the flat value list binds by position:
    // two rows of three columns give "(:0, :1, :2), (:3, :4, :5)". An empty buffer does nothing,
    // so flushing twice is harmless.
    void flush()
    {
        if (m_rows == 0)
            return;
        QString sql = m_head;
        int n = 0;
        for (int r = 0; r < m_rows; ++r) {
            sql += r == 0 ? u"(" : u", (";
            for (int c = 0; c < m_columns; ++c, ++n)
                sql += (c == 0 ? QStringLiteral(":%1") : QStringLiteral(", :%1")).arg(n);
            sql += u')';
        }
        m_db.exec(sql, m_values);
        m_values.clear();
        m_rows = 0;
    }

private:
    // Qt's SQLite driver binds in time growing with the square of the parameters.
    static constexpr int kParameters = 240;
    Database &m_db;
    QString m_head;
    int m_columns;
    // Values of every buffered row, laid end to end.
    QVariantList m_values;
    int m_rows = 0;
};

enum class DocType { Purchase, PurchaseReturn, Sale, SalesReturn, Correction, Production };

struct Item
{
    GoodsKind kind;
    QString code;
};

// Documents are cut into blocks of this many lines; the last block of the year can be shorter.
constexpr int kLinesPerDocument = 20;

} // namespace

GeneratedYear generateYear(Database &db, const YearOptions &options)
{
    // QDate, used below, needs a year it can represent.
    if (options.year < 1 || options.year > 9999)
        throw DatabaseError(QStringLiteral("year %1 is not a calendar year").arg(options.year));
    // The seed depends only on the year and the line count, which keeps runs repeatable.
    QRandomGenerator random(quint32(options.year) * 7919u + quint32(options.lines));
    const RowSet baseRows =
        db.query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG"));
    if (baseRows.isEmpty())
        throw DatabaseError(QStringLiteral("there are no goods: run generate --goods first"));
    const QString warehouse =
        db.query(QStringLiteral("select KodeGdg from dbGudang order by KodeGdg limit 1"))
            .text(0, u"KodeGdg");
    std::vector<QString> base;
    for (qsizetype i = 0; i < baseRows.size(); ++i)
        base.push_back(baseRows.text(i, u"KODEBRG"));
    // Returns a uniformly chosen index into base.
    const auto anyBase = [&] { return int(random.bounded(int(base.size()))); };

    Database::Transaction tx(db);
    GeneratedYear result;
    // Composite goods and their bills of materials: level I of two base
    // goods, level II of a level-I and a base item, finished goods of a
    // level-I item and two base goods.
    std::vector<Item> made[3];
    // One line of a bill: a component and the quantity used per unit made.
    struct Part
    {
        GoodsKind kind;
        QString code;
        int qnt;
    };
    QHash<QString, std::vector<Part>> billOf;
    // Composites in proportion to the base goods. For example, 100 base goods give 5 level-I, 2
    // level-II and 5 finished goods; with fewer than 20 each kind still gets one. Level-I goods
    // are made first (k = 0), so made[0] is never empty when level-II and finished goods draw from
    // it.
    const int counts[3] = {std::max(1, int(base.size()) / 20), std::max(1, int(base.size()) / 40),
                           std::max(1, int(base.size()) / 20)};
    const GoodsKind kinds[3] = {GoodsKind::Rakit1, GoodsKind::Rakit2, GoodsKind::Jadi};
    const char *prefixes[3] = {"GR1", "GR2", "GJ"};
    for (int k = 0; k < 3; ++k) {
        const GoodsKindInfo &info = goodsKind(kinds[k]);
        const BillOfMaterials &bom = billOfMaterials(kinds[k]);
        Inserter goods(db, name(info.master),
                       {name(info.code), name(info.name), QStringLiteral("HRGBELI_1"),
                        QStringLiteral("SAT1"), QStringLiteral("Aktif")});
        Inserter parts(db, name(bom.lines),
                       {name(info.code), QStringLiteral("KodeBrg"), QStringLiteral("TipeKodeBrg"),
                        QStringLiteral("Qnt"), QStringLiteral("isSave")});
        // Text for the TipeKodeBrg column: the first offered component entry of that kind in this
        // bill-of-materials definition, otherwise the kind's own text.
        const auto componentText = [&bom](GoodsKind kind) {
            for (const ComponentKind &c : bom.components) {
                if (c.kind == kind && c.offered)
                    return c.text;
            }
            return name(goodsKind(kind).text);
        };
        for (int i = 0; i < counts[k]; ++i) {
            // Prefix plus a six-digit zero-padded index; for example, the fifth level-I item is
            // "GR1000004".
            const QString code = QStringLiteral("%1%2")
                                     .arg(QLatin1String(prefixes[k]))
                                     .arg(i, 6, 10, QLatin1Char('0'));
            std::vector<Part> bill;
            const int first = anyBase();
            bill.push_back({GoodsKind::Dasar, base[size_t(first)], 1 + int(random.bounded(3))});
            // Only level-I and finished goods take a second base item. A repeat of the first draw
            // is skipped rather than doubled, so such a bill can hold a single base line.
            if (kinds[k] == GoodsKind::Rakit1 || kinds[k] == GoodsKind::Jadi) {
                const int second = anyBase();
                if (second != first)
                    bill.push_back(
                        {GoodsKind::Dasar, base[size_t(second)], 1 + int(random.bounded(2))});
            }
            // Level-II and finished goods each take one level-I item at quantity 1.
            if (kinds[k] != GoodsKind::Rakit1)
                bill.push_back({GoodsKind::Rakit1,
                                made[0][size_t(random.bounded(int(made[0].size())))].code, 1});
            // The purchase price falls in 5000 to 24999. The last value fills the Aktif column.
            goods.add({code, QStringLiteral("Rakitan %1").arg(code),
                       5000 + int(random.bounded(20000)), QStringLiteral("SET"), 0});
            for (const Part &p : bill)
                parts.add({code, p.code, componentText(p.kind), p.qnt, QStringLiteral("Y")});
            // The bill is kept so that production documents can write their consumption.
            billOf.insert(code, bill);
            made[k].push_back({kinds[k], code});
            ++result.composites;
        }
        // The destructor does not flush, so both buffers must be written before this kind's
        // inserters go out of scope.
        goods.flush();
        parts.flush();
    }

    // Document tables.
    const QStringList tradeHeader{QStringLiteral("NOBUKTI"), QStringLiteral("TANGGAL"),
                                  QStringLiteral("KODEGDG"), QStringLiteral("NOPNJ"),
                                  QStringLiteral("PPN"),     QStringLiteral("PEMAKAI")};
    const QStringList tradeLine{QStringLiteral("NOBUKTI"),  QStringLiteral("URUT"),
                                QStringLiteral("ITEM"),     QStringLiteral("JENISBRG"),
                                QStringLiteral("NOSAT"),    QStringLiteral("ISI"),
                                QStringLiteral("QNT"),      QStringLiteral("HARGA"),
                                QStringLiteral("TGLINPUT"), QStringLiteral("PEMAKAI")};
    // Replaces the third column (ITEM) with the table's own item column: KODEBRG for purchases and
    // KODEBRGJADI for sales.
    const auto withItem = [](QStringList columns, const char *item) {
        columns.replace(2, name(item));
        return columns;
    };
    Inserter beli(db, QStringLiteral("dbBeli"), tradeHeader);
    Inserter beliLines(db, QStringLiteral("dbBelidet"), withItem(tradeLine, "KODEBRG"));
    Inserter rbeli(db, QStringLiteral("dbRBeli"), tradeHeader);
    Inserter rbeliLines(db, QStringLiteral("dbRBelidet"), withItem(tradeLine, "KODEBRG"));
    Inserter jual(db, QStringLiteral("dbJual"), tradeHeader);
    Inserter jualLines(db, QStringLiteral("dbJualdet"), withItem(tradeLine, "KODEBRGJADI"));
    Inserter rjual(db, QStringLiteral("dbRJual"), tradeHeader);
    Inserter rjualLines(db, QStringLiteral("dbRJualdet"), withItem(tradeLine, "KODEBRGJADI"));
    Inserter pakai(db, QStringLiteral("dbPrdPakai"),
                   {QStringLiteral("JENISPRD"), QStringLiteral("NOBUKTI"), QStringLiteral("URUT"),
                    QStringLiteral("JENISBRG"), QStringLiteral("KODEBRG"), QStringLiteral("QNT")});
    // These vectors are indexed like goodsKinds(). A kind without production gets null entries so
    // that later kinds keep their index.
    std::vector<std::unique_ptr<Inserter>> correctionHeaders, correctionLines, productionHeaders,
        productionLines;
    for (const GoodsKindInfo &k : goodsKinds()) {
        QString header = name(k.correction);
        header.chop(3); // the header of dbKoreksidet is dbKoreksi, and so on
        correctionHeaders.push_back(std::make_unique<Inserter>(
            db, header,
            QStringList{QStringLiteral("NOBUKTI"), QStringLiteral("TANGGAL"),
                        QStringLiteral("KODEGDG")}));
        correctionLines.push_back(std::make_unique<Inserter>(
            db, name(k.correction),
            QStringList{QStringLiteral("NOBUKTI"), QStringLiteral("URUT"), name(k.stockCode),
                        QStringLiteral("NOSAT"), QStringLiteral("ISI"), QStringLiteral("QntIn"),
                        QStringLiteral("QntOut"), QStringLiteral("TGLINPUT")}));
        if (!k.production) {
            productionHeaders.push_back(nullptr);
            productionLines.push_back(nullptr);
            continue;
        }
        header = name(k.production);
        header.chop(3);
        productionHeaders.push_back(std::make_unique<Inserter>(
            db, header,
            QStringList{QStringLiteral("NOBUKTI"), QStringLiteral("TANGGAL"),
                        QStringLiteral("KODEGDG")}));
        productionLines.push_back(std::make_unique<Inserter>(
            db, name(k.production),
            QStringList{QStringLiteral("NOBUKTI"), QStringLiteral("URUT"), name(k.stockCode),
                        QStringLiteral("NOSAT"), QStringLiteral("ISI"), QStringLiteral("QNT"),
                        QStringLiteral("TGLINPUT")}));
    }

    const QDate first(options.year, 1, 1);
    const int days = first.daysInYear();
    // The number of documents is lines divided by 20, rounded up, and at least 1. 1000 lines give
    // 50 documents; 1001 give 51, the last with one line. With 0 lines the loop below never runs.
    const int documents = std::max(1, (options.lines + kLinesPerDocument - 1) / kLinesPerDocument);
    std::vector<QString> sales;
    int linesLeft = options.lines;
    // Rolls 0 to 79 give a base item, 80 to 89 a level-I item and 90 to 99 a finished item.
    const auto tradeItem = [&](int roll) -> Item {
        if (roll < 80)
            return {GoodsKind::Dasar, base[size_t(anyBase())]};
        const std::vector<Item> &from = roll < 90 ? made[0] : made[2];
        return from[size_t(random.bounded(int(from.size())))];
    };
    for (int d = 0; d < documents && linesLeft > 0; ++d) {
        // Dates never decrease, so documents come in date order. With 365 days and 50 documents,
        // document 49 falls on day 49*365/50 = 357. qint64 keeps d*days from overflowing.
        const QDate date = first.addDays(qint64(d) * days / documents);
        const QDateTime at(date, QTime(8, 0));
        // Of every 100 rolls, 40 give purchases, 4 purchase returns, 36 sales, 4 sales returns, 4
        // corrections and 12 production runs.
        const int roll = int(random.bounded(100));
        const DocType type = roll < 40   ? DocType::Purchase
                             : roll < 44 ? DocType::PurchaseReturn
                             : roll < 80 ? DocType::Sale
                             : roll < 84 ? DocType::SalesReturn
                             : roll < 88 ? DocType::Correction
                                         : DocType::Production;
        const int count = std::min(kLinesPerDocument, linesLeft);
        linesLeft -= count;
        // Document 12 in March is numbered "G0000012/03/" followed by the year.
        const QString number = QStringLiteral("G%1/%2/%3")
                                   .arg(d, 7, 10, QLatin1Char('0'))
                                   .arg(date.month(), 2, 10, QLatin1Char('0'))
                                   .arg(options.year);
        ++result.documents;
        result.lines += count;
        if (type == DocType::Correction || type == DocType::Production) {
            // One goods kind per document; base goods are not produced.
            const int kind =
                type == DocType::Correction ? int(random.bounded(4)) : 1 + int(random.bounded(3));
            const GoodsKind goods = goodsKinds()[size_t(kind)].kind;
            auto &headers = type == DocType::Correction ? correctionHeaders : productionHeaders;
            auto &lines = type == DocType::Correction ? correctionLines : productionLines;
            headers[size_t(kind)]->add({number, at, warehouse});
            for (int u = 1; u <= count; ++u) {
                const QString code =
                    goods == GoodsKind::Dasar
                        ? base[size_t(anyBase())]
                        : made[kind - 1][size_t(random.bounded(int(made[kind - 1].size())))].code;
                // Each line's input time is one second later than the previous one.
                const QDateTime entry = at.addSecs(u);
                if (type == DocType::Correction) {
                    // A correction line moves stock either in or out, by 1 to 5.
                    const bool in = random.bounded(2) == 0;
                    const int qnt = 1 + int(random.bounded(5));
                    lines[size_t(kind)]->add(
                        {number, u, code, 1, 1, in ? qnt : 0, in ? 0 : qnt, entry});
                    continue;
                }
                // A production line makes 1 to 10 units. Each part of its bill is written to
                // dbPrdPakai as qnt times the part's quantity; for example, 4 units with a part
                // used 3 per unit consume 12. These consumption rows are not counted in
                // result.lines.
                const int qnt = 1 + int(random.bounded(10));
                lines[size_t(kind)]->add({number, u, code, 1, 1, qnt, entry});
                for (const Part &p : billOf.value(code))
                    pakai.add({name(goodsKind(goods).text), number, u, name(goodsKind(p.kind).text),
                               p.code, qnt * p.qnt});
            }
            continue;
        }
        Inserter *header = nullptr, *lines = nullptr;
        QString sale;
        switch (type) {
        case DocType::Purchase:
            header = &beli;
            lines = &beliLines;
            break;
        case DocType::PurchaseReturn:
            header = &rbeli;
            lines = &rbeliLines;
            break;
        case DocType::Sale:
            header = &jual;
            lines = &jualLines;
            sales.push_back(number);
            break;
        // Sales return. Half the time, if a sale already exists, it refers to an earlier sale
        // number through NOPNJ; otherwise NOPNJ stays empty.
        default:
            header = &rjual;
            lines = &rjualLines;
            if (!sales.empty() && random.bounded(2) == 0)
                sale = sales[size_t(random.bounded(int(sales.size())))];
            break;
        }
        // The PPN column is written as an empty string, and the user is SA.
        header->add({number, at, warehouse, sale, QStringLiteral(""), QStringLiteral("SA")});
        for (int u = 1; u <= count; ++u) {
            // Purchase returns use only base goods; other trade documents use tradeItem, so
            // purchases can include composites as well.
            const Item item = type == DocType::PurchaseReturn
                                  ? Item{GoodsKind::Dasar, base[size_t(anyBase())]}
                                  : tradeItem(int(random.bounded(100)));
            // Purchases take 1 to 40 units and other documents 1 to 10; every price falls in 500
            // to 20499.
            const int qnt = 1 + int(random.bounded(type == DocType::Purchase ? 40 : 10));
            const int price = 500 + int(random.bounded(20000));
            lines->add({number, u, item.code, name(goodsKind(item.kind).text), 1, 1, qnt, price,
                        at.addSecs(u), QStringLiteral("SA")});
        }
    }
    // Writes whatever each buffer still holds.
    for (Inserter *i :
         {&beli, &beliLines, &rbeli, &rbeliLines, &jual, &jualLines, &rjual, &rjualLines, &pakai})
        i->flush();
    for (auto *list :
         {&correctionHeaders, &correctionLines, &productionHeaders, &productionLines}) {
        for (const auto &i : *list) {
            // Null entries stand for kinds without production.
            if (i)
                i->flush();
        }
    }
    // Nothing the generator writes is kept until this commit.
    tx.commit();
    return result;
}

} // namespace stok

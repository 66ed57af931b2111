#include "server/inquiry.h"

#include "core/documentkinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "server/stock.h"

#include <QStringList>

namespace stok::server {

namespace {

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// The goods kinds the item information lists, by the number the window sends.
struct InfoKind
{
    int number;
    GoodsKind kind;
    const char *codeColumn; // the names the rows carry
    const char *nameColumn;
};

constexpr InfoKind kInfoKinds[] = {
    {1, GoodsKind::Dasar, "Kodebrg", "namabrg"},
    {2, GoodsKind::Rakit1, "KodebrgRakit1", "namabrgRakit1"},
    {3, GoodsKind::Rakit2, "KodebrgRakit2", "namabrgRakit2"},
    {4, GoodsKind::Jadi, "Kodebrgjadi", "namabrgjadi"},
};

const InfoKind &infoKind(qint64 number)
{
    for (const InfoKind &k : kInfoKinds) {
        if (k.number == number)
            return k;
    }
    throw DatabaseError(QStringLiteral("Jenis barang %1 tidak dikenal").arg(number));
}

// The signed sum of the movement columns `pick` chooses, quantity or value.
template <typename Pick> QString signedSum(Pick pick)
{
    QString sql;
    for (const MovementColumns &m : movements()) {
        const QString column = pick(m);
        if (column.isEmpty())
            continue;
        sql += (m.sign < 0 ? u'-' : u'+') + column;
    }
    return sql.isEmpty() ? QStringLiteral("0") : sql;
}

} // namespace

ItemFigures itemFigures(Database &db, GoodsKind kind, int month, int year)
{
    if (month < 1 || month > 12)
        throw DatabaseError(QStringLiteral("Bulan %1 tidak ada").arg(month));
    const GoodsKindInfo &k = goodsKind(kind);
    const QString opening = latin(movementColumns(Movement::Opening).quantity);
    const QString in = signedSum([&](const MovementColumns &m) {
        return m.sign > 0 && m.movement != Movement::Opening ? latin(m.quantity) : QString();
    });
    const QString out = signedSum(
        [](const MovementColumns &m) { return m.sign < 0 ? latin(m.quantity) : QString(); });
    const QString value = signedSum([](const MovementColumns &m) { return latin(m.value); });

    // PostgreSQL compares CITEXT codes by lowering both sides at each
    // comparison, which made grouping and ordering 20,000 items most of the
    // call. Their lower-case text groups and sorts the same (the same lower
    // case, the same collation), lowered once per row.
    const QString key = db.backend() == Backend::PostgreSQL ? QStringLiteral("lower(%1::text)")
                                                            : QStringLiteral("%1");
    const QString masterKey = key.arg(QStringLiteral("m.") + latin(k.code));
    const bool open = yearHasRows(db, kind, year);
    const QString figures =
        open ? QStringLiteral(
                   "select %1 as item, "
                   "sum(case when BULAN<:0 then %2 else 0 end)+sum(case when BULAN=:0 then %3 "
                   "else 0 end) as awal, "
                   "sum(case when BULAN=:0 then %4 else 0 end) as masuk, "
                   "sum(case when BULAN=:0 then -(%5) else 0 end) as keluar, "
                   "sum(%6) as nilai "
                   "from %7 where TAHUN=:1 and BULAN<=:0 group by %1")
                   .arg(key.arg(latin(k.stockCode)), stockBalance(), opening, in, out, value,
                        latin(k.stock))
             : QStringLiteral("select %1 as item, sum(k.qnt) as awal, 0 as masuk, 0 as keluar, "
                              "sum(k.nilai) as nilai from (%2) k group by %1")
                   .arg(key.arg(QStringLiteral("k.item")),
                        carriedSql(db.backend(), kind, CarriedItems::OnMaster));
    const QString sql =
        QStringLiteral("select m.%1 as code, m.%2 as name, %3 as grp, m.%4 as unit, "
                       "coalesce(s.awal, 0) as awal, coalesce(s.masuk, 0) as masuk, "
                       "coalesce(s.keluar, 0) as keluar, coalesce(s.nilai, 0) as nilai "
                       "from %5 m left outer join (%6) s on s.item=%7 "
                       "where m.AKTIF<>1")
            .arg(latin(k.code), latin(k.name),
                 kind == GoodsKind::Dasar ? QStringLiteral("m.KODEGRP") : QStringLiteral("''"),
                 latin(k.unit), latin(k.master), figures, masterKey);
    // carriedSql() takes the year as :0.
    return {.sql = sql,
            .order = masterKey,
            .args = open ? QVariantList{month, year} : QVariantList{year},
            .carried = !open};
}

RowSet queryItemFigures(Database &db, const ItemFigures &f, const QString &sql)
{
    return f.carried ? withoutJit(db, [&] { return db.query(sql, f.args); })
                     : db.query(sql, f.args);
}

namespace {

// Opening, in, out and closing quantity and the closing value of every item
// of the kind for one month, over all warehouses (itemFigures()).
RowSet itemInformation(ProcedureCall &c)
{
    const InfoKind &info = infoKind(c.integer(u"nosat"));
    const bool base = info.kind == GoodsKind::Dasar;
    const ItemFigures f =
        itemFigures(c.db(), info.kind, int(c.integer(u"Bulan")), int(c.integer(u"Tahun")));
    const RowSet rs = queryItemFigures(c.db(), f, f.sql + QStringLiteral(" order by ") + f.order);

    QStringList columns{latin(info.codeColumn), latin(info.nameColumn)};
    if (base)
        columns << QStringLiteral("kodegrp") << QStringLiteral("kodegdg");
    columns << QStringLiteral("Awal") << QStringLiteral("Masuk") << QStringLiteral("Keluar")
            << QStringLiteral("Akhir") << QStringLiteral("satuan") << QStringLiteral("HrgBeli_1")
            << QStringLiteral("AkhirBeli");
    RowSet rows(columns, {});
    // The columns by their place in the select above.
    enum { Code, Name, Grp, Unit, Awal, Masuk, Keluar, Nilai };
    for (const QVariantList &v : rs.rows()) {
        const Fixed4 awal = Fixed4::fromVariant(v[Awal], 2);
        const Fixed4 masuk = Fixed4::fromVariant(v[Masuk], 2);
        const Fixed4 keluar = Fixed4::fromVariant(v[Keluar], 2);
        const Fixed4 akhir = awal + masuk - keluar;
        const Fixed4 nilai = Fixed4::fromVariant(v[Nilai], 2);
        // The average of what is in stock; nothing in stock has no average.
        const Fixed4 average = akhir > Fixed4() ? (nilai / akhir).rounded(2) : Fixed4();
        QVariantList row{sqlvalue::toText(v[Code]), sqlvalue::toText(v[Name])};
        if (base)
            // The figures cover every warehouse, so the row names none.
            row << sqlvalue::toText(v[Grp]) << QString();
        row << QVariant::fromValue(awal) << QVariant::fromValue(masuk)
            << QVariant::fromValue(keluar) << QVariant::fromValue(akhir)
            << sqlvalue::toText(v[Unit]) << QVariant::fromValue(average)
            << QVariant::fromValue(nilai);
        rows.append(std::move(row));
    }
    return rows;
}

// Where the last prices of a list come from: base goods bought from
// suppliers, finished goods sold to customers.
struct PriceSource
{
    DocumentType type;
    const char *partnerTable;
    const char *partnerCode;
    const char *partnerName;
    GoodsKind kind;
};

constexpr PriceSource kPurchases{DocumentType::Purchase, "dbSupplier", "KodeSupp", "NamaSupp",
                                 GoodsKind::Dasar};
constexpr PriceSource kSales{DocumentType::Sale, "dbCustomer", "KodeCust", "NamaCust",
                             GoodsKind::Jadi};

// For each partner in the range and each item, the price of the latest line
// of the period: the latest document date, then the line entered last, then
// the higher document number and line. Ordered by partner, then item.
RowSet lastPrices(Database &db, const PriceSource &s, const QString &from, const QString &to,
                  const QDate &first, const QDate &last)
{
    const GoodsKindInfo &k = goodsKind(s.kind);
    const DocumentTypeInfo &t = documentType(s.type);
    // Base goods are also what a line with no kind holds.
    const QString kindText = latin(k.text);
    QString kindCondition = QStringLiteral("d.JENISBRG=:0");
    if (s.kind == GoodsKind::Dasar)
        kindCondition = QStringLiteral("(d.JENISBRG=:0 or d.JENISBRG is null or d.JENISBRG='')");
    QVariantList args{kindText, QDateTime(first, QTime(0, 0)),
                      QDateTime(last.addDays(1), QTime(0, 0))};
    QString range;
    if (!from.isEmpty()) {
        range += QStringLiteral(" and h.%1>=:%2").arg(latin(t.partnerColumn)).arg(args.size());
        args << from;
    }
    if (!to.isEmpty()) {
        range += QStringLiteral(" and h.%1<=:%2").arg(latin(t.partnerColumn)).arg(args.size());
        args << to;
    }
    const QString sql =
        QStringLiteral(
            "select kodebrg, namabrg, tanggal, harga, kodesupp, namasupp from ("
            "select d.%1 as kodebrg, g.%2 as namabrg, h.TANGGAL as tanggal, d.HARGA as harga, "
            "h.%3 as kodesupp, p.%4 as namasupp, "
            "row_number() over (partition by h.%3, d.%1 order by h.TANGGAL desc, "
            "coalesce(d.TGLINPUT, h.TANGGAL) desc, h.NOBUKTI desc, d.URUT desc) as latest "
            "from %5 d join %6 h on h.NOBUKTI=d.NOBUKTI "
            "left outer join %7 g on g.%8=d.%1 "
            "left outer join %9 p on p.%10=h.%3 "
            "where %11 and h.TANGGAL>=:1 and h.TANGGAL<:2%12) prices "
            "where latest=1 order by kodesupp, kodebrg")
            .arg(latin(t.itemColumn), latin(k.name), latin(t.partnerColumn), latin(s.partnerName),
                 latin(t.lines), latin(t.header), latin(k.master), latin(k.code),
                 latin(s.partnerTable))
            .arg(latin(s.partnerCode), kindCondition, range);
    const RowSet rs = db.query(sql, args);

    RowSet rows({QStringLiteral("kodebrg"), QStringLiteral("namabrg"), QStringLiteral("tanggal"),
                 QStringLiteral("harga"), QStringLiteral("kodesupp"), QStringLiteral("namasupp")},
                {});
    for (qsizetype r = 0; r < rs.size(); ++r)
        rows.append({rs.text(r, u"kodebrg"), rs.text(r, u"namabrg"), rs.date(r, u"tanggal"),
                     QVariant::fromValue(rs.fixed(r, u"harga")), rs.text(r, u"kodesupp"),
                     rs.text(r, u"namasupp")});
    return rows;
}

// The partners of price rows, once each, in their order.
RowSet partnersOf(const RowSet &prices)
{
    RowSet rows({QStringLiteral("kodesupp"), QStringLiteral("namasupp")}, {});
    QString previous;
    for (qsizetype r = 0; r < prices.size(); ++r) {
        const QString code = prices.text(r, u"kodesupp");
        if (r > 0 && code.compare(previous, Qt::CaseInsensitive) == 0)
            continue;
        previous = code;
        rows.append({code, prices.text(r, u"namasupp")});
    }
    return rows;
}

// Urutan 0 and 1: the price rows of base and finished goods; 2 and 3: their partners.
RowSet lastPriceList(ProcedureCall &c)
{
    const qint64 use = c.integer(u"Urutan");
    if (use < 0 || use > 3)
        throw DatabaseError(QStringLiteral("Urutan %1 tidak dikenal").arg(use));
    const QDate first = c.dateTime(u"Tgl1").date();
    const QDate last = c.dateTime(u"Tgl2").date();
    if (!first.isValid() || !last.isValid())
        throw DatabaseError(QStringLiteral("Periode belum diisi"));
    const PriceSource &source = use % 2 == 0 ? kPurchases : kSales;
    const RowSet prices = lastPrices(c.db(), source, c.text(u"Code1").trimmed(),
                                     c.text(u"Code2").trimmed(), first, last);
    return use < 2 ? prices : partnersOf(prices);
}

} // namespace

void registerInquiries()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"Sp_info", itemInformation);
    registry.setBody(u"sp_DaftarHargaTerakhir", lastPriceList);
}

} // namespace stok::server

#include "server/reports.h"

#include "core/goodskinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "database/rowreader.h"

#include <QHash>

#include <bit>
#include <optional>
#include <vector>

namespace stok::server {

namespace {

// How a result column is handed on: the same value on both backends, so an
// export is the same file whichever database the report ran on.
enum class Shape { Text, Date, Amount };

struct Column
{
    QString name; // as the layouts read it
    QString expression;
    Shape shape = Shape::Text;
};

// The date of a date or date-time value; null when it holds none. SQLite's
// "yyyy-MM-dd HH:mm:ss" is read without the local time zone look-up a
// QDateTime costs.
QVariant dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        const QDate date = QDate::fromString(QStringView(text).left(10), Qt::ISODate);
        if (date.isValid() &&
            (text.size() == 10 ||
             (text.size() == 19 && text[10] == u' ' &&
              QTime::fromString(QStringView(text).mid(11), Qt::ISODate).isValid())))
            return date;
    }
    const QDateTime when = sqlvalue::toDateTime(v);
    return when.isValid() ? QVariant(when.date()) : QVariant();
}

// One report's statement: its columns, the rest of the select and its
// arguments, and whether the rows carry the net line amount.
struct Selection
{
    std::vector<Column> columns;
    QString rest;
    QVariantList args;
    bool lineAmount = false;
    // The last date read and its value.
    mutable std::pair<QVariant, QVariant> lastDate;
    // Amounts as read and as handed on: a year's lines repeat a few hundred
    // prices, quantities and line amounts, and converting one costs a text
    // each way.
    mutable QHash<quint64, Fixed4> amounts;
    mutable QHash<qint64, QVariant> amountValues;
    // Where the line amount's quantity and price are, found at the first row.
    static constexpr int kUnknown = -2;
    mutable int quantityColumn = kUnknown;
    mutable int priceColumn = kUnknown;

    // PostgreSQL hands dates on as text: the Qt driver's QDateTime of each
    // row looked the local time zone up, a good part of reading a long report.
    QString sql(Backend backend) const
    {
        QStringList select;
        for (size_t i = 0; i < columns.size(); ++i) {
            const Column &c = columns[i];
            const QString value =
                c.shape == Shape::Date && backend == Backend::PostgreSQL
                    ? QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(c.expression)
                    : c.expression;
            select.append(QStringLiteral("%1 as c%2").arg(value).arg(i));
        }
        if (lineAmount)
            select.append(QStringLiteral("b.DISCRP as c%1").arg(columns.size()));
        return QStringLiteral("select ") + select.join(u',') + u' ' + rest;
    }

    QStringList names() const
    {
        QStringList out;
        for (const Column &c : columns)
            out.append(c.name);
        if (lineAmount)
            out.append(QStringLiteral("Jumlah"));
        return out;
    }

    Fixed4 amountOf(const QVariant &v) const
    {
        if (v.typeId() != QMetaType::Double)
            return Fixed4::fromVariant(v, 2);
        const quint64 bits = std::bit_cast<quint64>(v.toDouble());
        if (const auto it = amounts.constFind(bits); it != amounts.constEnd())
            return *it;
        if (amounts.size() >= 4096)
            amounts.clear();
        return *amounts.insert(bits, Fixed4::fromVariant(v, 2));
    }

    QVariant valueOf(Fixed4 amount) const
    {
        if (const auto it = amountValues.constFind(amount.raw()); it != amountValues.constEnd())
            return *it;
        if (amountValues.size() >= 4096)
            amountValues.clear();
        return *amountValues.insert(amount.raw(), amount.toVariant());
    }

    // A row as read, named and shaped as declared. The line amount is
    // computed here from quantity, price and line discount, so it is exact on
    // SQLite too.
    QVariantList shape(const QVariantList &row) const
    {
        if (quantityColumn == kUnknown) {
            const auto find = [this](QStringView name) {
                for (size_t i = 0; i < columns.size(); ++i) {
                    if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                        return int(i);
                }
                return -1;
            };
            quantityColumn = find(u"QNT");
            priceColumn = find(u"HARGA");
        }
        QVariantList values;
        values.reserve(qsizetype(columns.size()) + 1);
        Fixed4 qnt;
        Fixed4 harga;
        for (size_t i = 0; i < columns.size(); ++i) {
            const QVariant &v = row[qsizetype(i)];
            switch (columns[i].shape) {
            case Shape::Text:
                if (v.typeId() == QMetaType::QString && !v.isNull())
                    values.append(v);
                else
                    values.append(v.isNull() ? QVariant() : QVariant(sqlvalue::toText(v)));
                break;
            case Shape::Date:
                // Rows come in runs of one date; reading it is costly.
                if (v != lastDate.first)
                    lastDate = {v, dateOf(v)};
                values.append(lastDate.second);
                break;
            case Shape::Amount: {
                const Fixed4 amount = amountOf(v);
                if (int(i) == quantityColumn)
                    qnt = amount;
                else if (int(i) == priceColumn)
                    harga = amount;
                values.append(valueOf(amount));
                break;
            }
            }
        }
        if (lineAmount) {
            const Fixed4 perUnit = amountOf(row[qsizetype(columns.size())]);
            values.append(valueOf(qnt * harga - qnt * perUnit));
        }
        return values;
    }
};

RowSet selectRows(Database &db, const Selection &s)
{
    const RowSet raw = db.query(s.sql(db.backend()), s.args);
    RowSet out(s.names(), {});
    for (const QVariantList &row : raw.rows())
        out.append(s.shape(row));
    return out;
}

// The period as whole days: from the first day's start to the end of the last.
struct Period
{
    QDateTime from;
    QDateTime untilBefore;
};

Period periodOf(const ProcedureCall &c)
{
    const QDateTime from = c.dateTime(u"Tgl1");
    const QDateTime to = c.dateTime(u"Tgl2");
    if (!from.isValid() || !to.isValid())
        throw DatabaseError(QStringLiteral("Periode laporan belum diisi"));
    return {from.date().startOfDay(), to.date().addDays(1).startOfDay()};
}

// The period, then the code range on `column`: an empty first code is "from
// the first", an empty second code "to the last". Appends the arguments.
QString periodAndRange(const QString &dateColumn, const Period &period, const QString &column,
                       const QString &code1, const QString &code2, QVariantList &args)
{
    args = {period.from, period.untilBefore};
    QString where = QStringLiteral(" where %1 >= :0 and %1 < :1").arg(dateColumn);
    if (column.isEmpty())
        return where;
    if (!code1.isEmpty()) {
        where += QStringLiteral(" and %1 >= :%2").arg(column).arg(args.size());
        args.append(code1);
    }
    if (!code2.isEmpty()) {
        where += QStringLiteral(" and %1 <= :%2").arg(column).arg(args.size());
        args.append(code2);
    }
    return where;
}

// A code column as the rows are ordered by it. PostgreSQL compares CITEXT
// by lowering both sides at each comparison, which made sorting a year's lines
// most of a long report's wait there; the lower-case text sorts the same (the
// same lower case, the same collation), lowered once per row.
QString byCode(const ProcedureCall &c, const QString &column)
{
    return c.db().backend() == Backend::PostgreSQL ? QStringLiteral("lower(%1::text)").arg(column)
                                                   : column;
}

// The name of a trade line's goods from the master its kind names; purchase
// lines without a kind hold base goods.
QString tradeGoodsName(const LineGoodsSql &goods, const QString &codeColumn)
{
    return QStringLiteral("(case when coalesce(b.JENISBRG,'')='' then (select n.%1 from %2 n "
                          "where n.%3=b.%4) else %5 end)")
        .arg(QLatin1String(goodsKind(GoodsKind::Dasar).name),
             QLatin1String(goodsKind(GoodsKind::Dasar).master),
             QLatin1String(goodsKind(GoodsKind::Dasar).code), codeColumn, goods.name());
}

// One of the four trade reports.
struct TradeReport
{
    const char *procedure;
    const char *header;
    const char *lines;
    const char *lineCode; // the goods column of the lines
    bool customers;       // customers, else suppliers
    // The document's own reference the per-item, per-partner and per-date
    // layouts show: the header column and its result name.
    const char *referenceColumn;
    const char *referenceName;
};

const TradeReport kTradeReports[] = {
    {.procedure = "sp_reportJual",
     .header = "dbJual",
     .lines = "dbJualdet",
     .lineCode = "KODEBRGJADI",
     .customers = true,
     .referenceColumn = nullptr,
     .referenceName = nullptr},
    {.procedure = "sp_reportReturJual",
     .header = "dbRJual",
     .lines = "dbRJualdet",
     .lineCode = "KODEBRGJADI",
     .customers = true,
     .referenceColumn = "NOPNJ",
     .referenceName = "nopnj"},
    {.procedure = "sp_reportBeli",
     .header = "dbBeli",
     .lines = "dbBelidet",
     .lineCode = "KODEBRG",
     .customers = false,
     .referenceColumn = "NoFaktur",
     .referenceName = "Nofaktur"},
    {.procedure = "sp_reportReturBeli",
     .header = "dbRBeli",
     .lines = "dbRBelidet",
     .lineCode = "KODEBRG",
     .customers = false,
     .referenceColumn = "NoPBL",
     .referenceName = "NoPBL"},
};

int reportKind(const ProcedureCall &c, int kinds)
{
    const qint64 kind = c.integer(u"Urutan");
    if (c.isNull(u"Urutan") || kind < 0 || kind >= kinds)
        throw DatabaseError(QStringLiteral("Jenis laporan %1 tidak dikenal").arg(kind));
    return int(kind);
}

Selection tradeReport(const TradeReport &r, const ProcedureCall &c)
{
    const int kind = reportKind(c, 4);
    const QString lineCode = QStringLiteral("b.") + QLatin1String(r.lineCode);
    const QString partnerTable =
        r.customers ? QStringLiteral("dbCustomer") : QStringLiteral("dbSupplier");
    const QString partnerCode =
        r.customers ? QStringLiteral("KODECUST") : QStringLiteral("KODESUPP");
    const QString partnerName =
        r.customers ? QStringLiteral("NamaCust") : QStringLiteral("NamaSupp");
    const LineGoodsSql goods =
        LineGoodsSql::tradeLines(QStringLiteral("b"), QLatin1String(r.lineCode));

    std::vector<Column> columns = {
        {QStringLiteral("NOBUKTI"), QStringLiteral("a.NOBUKTI")},
        {QStringLiteral("Tanggal"), QStringLiteral("a.TANGGAL"), Shape::Date},
        {QStringLiteral("keterangan"), QStringLiteral("a.KETERANGAN")},
    };
    if (r.referenceColumn)
        columns.push_back({QLatin1String(r.referenceName),
                           QStringLiteral("a.") + QLatin1String(r.referenceColumn)});
    columns.insert(columns.end(),
                   {{r.customers ? QStringLiteral("Kodecust") : QStringLiteral("Kodesupp"),
                     QStringLiteral("a.") + partnerCode},
                    {r.customers ? QStringLiteral("Namacust") : QStringLiteral("NamaSupp"),
                     QStringLiteral("p.") + partnerName},
                    {QStringLiteral("KODEBRG"), lineCode},
                    {QStringLiteral("NamaBrg"), tradeGoodsName(goods, QLatin1String(r.lineCode))},
                    {QStringLiteral("SATUAN"), QStringLiteral("b.SATUAN")},
                    {QStringLiteral("HARGA"), QStringLiteral("b.HARGA"), Shape::Amount},
                    {QStringLiteral("QNT"), QStringLiteral("b.QNT"), Shape::Amount}});

    const QString rangeColumn[] = {QStringLiteral("a.NOBUKTI"), lineCode,
                                   QStringLiteral("a.") + partnerCode, QString()};
    const QString number = byCode(c, QStringLiteral("a.NOBUKTI"));
    const QString order[] = {
        number + QStringLiteral(", b.URUT"),
        QStringLiteral("%1, a.TANGGAL, %2, b.URUT").arg(byCode(c, lineCode), number),
        QStringLiteral("%1, a.TANGGAL, %2, b.URUT")
            .arg(byCode(c, QStringLiteral("a.") + partnerCode), number),
        QStringLiteral("a.TANGGAL, %1, b.URUT").arg(number),
    };
    QVariantList args;
    const QString where =
        periodAndRange(QStringLiteral("a.TANGGAL"), periodOf(c), rangeColumn[kind],
                       c.text(u"Code").trimmed(), c.text(u"Code2").trimmed(), args);
    // The partner is joined to the header before its lines, so SQLite looks
    // it up once per document, not once per line.
    const QString rest = QStringLiteral("from %1 a left outer join %3 p on p.%4=a.%4 "
                                        "join %2 b on b.NOBUKTI=a.NOBUKTI %5%6 order by %7")
                             .arg(QLatin1String(r.header), QLatin1String(r.lines), partnerTable,
                                  partnerCode, goods.joins(), where, order[kind]);
    return {columns, rest, args, true};
}

// Status of sp_reportSO: an order line is outstanding while the open
// quantity of its goods on the order (ordered less delivered plus returned,
// in base units) is above 0, and processed once it is 0 or less.
QString openQuantity()
{
    const QString moved = QStringLiteral("coalesce((select sum(d.QNT*d.ISI) from %1 d join %2 h on "
                                         "h.NOBUKTI=d.NOBUKTI where h.NOSO=b.NOBUKTI and "
                                         "d.KODEBRGJADI=b.KODEBRGJADI),0)");
    return QStringLiteral("round((select sum(o.QNT*o.ISI) from dbSODet o where "
                          "o.NOBUKTI=b.NOBUKTI and o.KODEBRGJADI=b.KODEBRGJADI) - %1 + %2, 4)")
        .arg(moved.arg(QStringLiteral("dbJualdet"), QStringLiteral("dbJual")),
             moved.arg(QStringLiteral("dbRJualdet"), QStringLiteral("dbRJual")));
}

Selection salesOrderReport(const ProcedureCall &c)
{
    const int kind = reportKind(c, 5);
    const qint64 status = c.integer(u"status");
    if (c.isNull(u"status") || status < 0 || status > 2)
        throw DatabaseError(QStringLiteral("Status laporan SO %1 tidak dikenal").arg(status));
    const LineGoodsSql goods =
        LineGoodsSql::tradeLines(QStringLiteral("b"), QStringLiteral("KODEBRGJADI"));
    const std::vector<Column> columns = {
        {QStringLiteral("NOBUKTI"), QStringLiteral("a.NOBUKTI")},
        {QStringLiteral("Tanggal"), QStringLiteral("a.TANGGAL"), Shape::Date},
        {QStringLiteral("keterangan"), QStringLiteral("a.KETERANGAN")},
        {QStringLiteral("Kodecust"), QStringLiteral("a.KODECUST")},
        {QStringLiteral("Namacust"), QStringLiteral("p.NamaCust")},
        {QStringLiteral("kodeController"), QStringLiteral("a.KodeController")},
        {QStringLiteral("NamaController"), QStringLiteral("k.NamaController")},
        {QStringLiteral("KODEBRG"), QStringLiteral("b.KODEBRGJADI")},
        {QStringLiteral("NamaBrg"), tradeGoodsName(goods, QStringLiteral("KODEBRGJADI"))},
        {QStringLiteral("SATUAN"), QStringLiteral("b.SATUAN")},
        {QStringLiteral("QNT"), QStringLiteral("b.QNT"), Shape::Amount},
    };
    const QString rangeColumn[] = {QStringLiteral("a.NOBUKTI"), QStringLiteral("b.KODEBRGJADI"),
                                   QStringLiteral("a.KODECUST"), QString(),
                                   QStringLiteral("a.KodeController")};
    const QString number = byCode(c, QStringLiteral("a.NOBUKTI"));
    const QString order[] = {
        number + QStringLiteral(", b.URUT"),
        QStringLiteral("%1, a.TANGGAL, %2, b.URUT")
            .arg(byCode(c, QStringLiteral("b.KODEBRGJADI")), number),
        QStringLiteral("%1, a.TANGGAL, %2, b.URUT")
            .arg(byCode(c, QStringLiteral("a.KODECUST")), number),
        QStringLiteral("a.TANGGAL, %1, b.URUT").arg(number),
        QStringLiteral("%1, %2, b.URUT").arg(byCode(c, QStringLiteral("a.KodeController")), number),
    };
    QVariantList args;
    QString where = periodAndRange(QStringLiteral("a.TANGGAL"), periodOf(c), rangeColumn[kind],
                                   c.text(u"Code").trimmed(), c.text(u"Code2").trimmed(), args);
    if (status == 0)
        where += QStringLiteral(" and ") + openQuantity() + QStringLiteral(" > 0");
    else if (status == 1)
        where += QStringLiteral(" and ") + openQuantity() + QStringLiteral(" <= 0");
    const QString rest =
        QStringLiteral("from dbSO a left outer join dbCustomer p on p.KODECUST=a.KODECUST "
                       "left outer join dbController k on k.KodeController=a.KodeController "
                       "join dbSODet b on b.NOBUKTI=a.NOBUKTI %1%2 order by %3")
            .arg(goods.joins(), where, order[kind]);
    return {columns, rest, args, false};
}

// The production and correction reports: one goods kind each, the report
// kind told by a tag in front of the first code.
struct StockReport
{
    const char *procedure;
    GoodsKind kind;
    bool correction;
};

const StockReport kStockReports[] = {
    {"Proc_LapPrdBarangjadi", GoodsKind::Jadi, false},
    {"Proc_LapPrdBarangRakit1", GoodsKind::Rakit1, false},
    {"Proc_LapPrdBarangRakit2", GoodsKind::Rakit2, false},
    {"Proc_LapKoreksi", GoodsKind::Dasar, true},
    {"Proc_LapKoreksiBarangJadi", GoodsKind::Jadi, true},
    {"Proc_LapKoreksiBarangRakit1", GoodsKind::Rakit1, true},
    {"Proc_LapKoreksiBarangRakit2", GoodsKind::Rakit2, true},
};

// A document's header table is its line table without the "det" at the end.
QString headerOf(const char *lines)
{
    QString table = QLatin1String(lines);
    table.chop(3);
    return table;
}

Selection stockReport(const StockReport &r, const ProcedureCall &c)
{
    static const QString tags[] = {QStringLiteral("@N@"), QStringLiteral("@B@"),
                                   QStringLiteral("@X@")};
    const QString code = c.text(u"Code");
    int kind = -1;
    for (int k = 0; k < 3; ++k) {
        if (code.startsWith(tags[k], Qt::CaseInsensitive))
            kind = k;
    }
    if (kind < 0)
        throw DatabaseError(QStringLiteral("Kode laporan harus diawali @N@, @B@ atau @X@"));

    const GoodsKindInfo &goods = goodsKind(r.kind);
    const char *lines = r.correction ? goods.correction : goods.production;
    const QString itemCode = QStringLiteral("b.") + QLatin1String(goods.stockCode);
    std::vector<Column> columns = {
        {QStringLiteral("NOBUKTI"), QStringLiteral("a.NOBUKTI")},
        {QStringLiteral("Tanggal"), QStringLiteral("a.TANGGAL"), Shape::Date},
        {QStringLiteral("KODEBRG"), itemCode},
        {QStringLiteral("NamaBrg"), QStringLiteral("g.") + QLatin1String(goods.name)},
        {QStringLiteral("SATUAN"), QStringLiteral("b.SATUAN")},
    };
    if (r.correction) {
        columns.push_back({QStringLiteral("qntin"), QStringLiteral("b.QntIn"), Shape::Amount});
        columns.push_back({QStringLiteral("qntout"), QStringLiteral("b.QntOut"), Shape::Amount});
    } else {
        columns.push_back({QStringLiteral("QNT"), QStringLiteral("b.QNT"), Shape::Amount});
    }
    const QString rangeColumn[] = {QStringLiteral("a.NOBUKTI"), itemCode, QString()};
    const QString number = byCode(c, QStringLiteral("a.NOBUKTI"));
    const QString order[] = {
        number + QStringLiteral(", b.URUT"),
        QStringLiteral("%1, a.TANGGAL, %2, b.URUT").arg(byCode(c, itemCode), number),
        QStringLiteral("a.TANGGAL, %1, b.URUT").arg(number),
    };
    // The per-date kind never reads the second code: the window leaves it unbound.
    const QString code2 = kind == 2 ? QString() : c.text(u"Code2").trimmed();
    QVariantList args;
    const QString where = periodAndRange(QStringLiteral("a.TANGGAL"), periodOf(c),
                                         rangeColumn[kind], code.mid(3).trimmed(), code2, args);
    const QString rest =
        QStringLiteral("from %1 a join %2 b on b.NOBUKTI=a.NOBUKTI "
                       "left outer join %3 g on g.%4=%5%6 order by %7")
            .arg(headerOf(lines), QLatin1String(lines), QLatin1String(goods.master),
                 QLatin1String(goods.code), itemCode, where, order[kind]);
    return {columns, rest, args, false};
}

// The statement of a report procedure's call; nothing when it is not one.
std::optional<Selection> selectionOf(const ProcedureCall &c)
{
    const QString &name = c.spec().name;
    for (const TradeReport &r : kTradeReports) {
        if (name.compare(QLatin1String(r.procedure), Qt::CaseInsensitive) == 0)
            return tradeReport(r, c);
    }
    if (name.compare(u"sp_reportSO", Qt::CaseInsensitive) == 0)
        return salesOrderReport(c);
    for (const StockReport &r : kStockReports) {
        if (name.compare(QLatin1String(r.procedure), Qt::CaseInsensitive) == 0)
            return stockReport(r, c);
    }
    return std::nullopt;
}

} // namespace

void registerReportProcedures()
{
    auto &registry = ProcedureRegistry::instance();
    const auto body = [](ProcedureCall &c) { return selectRows(c.db(), *selectionOf(c)); };
    for (const TradeReport &r : kTradeReports)
        registry.setBody(QString::fromLatin1(r.procedure), body);
    registry.setBody(u"sp_reportSO", body);
    for (const StockReport &r : kStockReports)
        registry.setBody(QString::fromLatin1(r.procedure), body);
}

struct ReportCursor::Private
{
    Selection selection;
    // The rows come one at a time; the values are those query() gives, so
    // the shaping is the same.
    std::unique_ptr<RowReader> rows;
};

ReportCursor::ReportCursor(Database &db, const ProcedureArgs &args)
{
    const ProcedureCall call(db, args.spec(),
                             ProcedureRegistry::coerce(args.spec(), args.values()));
    std::optional<Selection> selection = selectionOf(call);
    if (!selection)
        throw DatabaseError(QStringLiteral("%1 is not a report procedure").arg(args.spec().name));
    d = std::make_unique<Private>();
    d->selection = std::move(*selection);
    d->rows = db.rows(d->selection.sql(db.backend()), d->selection.args);
}

ReportCursor::~ReportCursor() = default;

QStringList ReportCursor::columns() const
{
    return d->selection.names();
}

bool ReportCursor::next(QVariantList &row)
{
    const QVariantList *raw = d->rows->next();
    if (!raw)
        return false;
    row = d->selection.shape(*raw);
    return true;
}

} // namespace stok::server

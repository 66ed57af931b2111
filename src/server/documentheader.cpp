/*
 * Writes and reads the header rows that a document's lines post against. insertDocumentHeader
 * builds a new header from the first line's call arguments and leaves any header already stored
 * under that number as it is. On PostgreSQL it also holds the customer, supplier or controller the
 * header names, in the same batch as the insert. findDocumentHeader and findTradeHeader read a
 * header's date and resolved warehouse. The trade reader can also hold a goods row and read that
 * item's position in the same round trip, using the key that positionAhead prepares from the call.
 */
#include "server/documentheader.h"

#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "server/posting.h"

namespace stok::server {

TradeFamily tradeMember(DocumentType type, const char *headerColumns)
{
    const DocumentTypeInfo &t = documentType(type);
    // A member posts the first move of its type, and inflow follows that movement's column sign: a
    // sign of +1 makes it true.
    const Movement movement = t.moves.front().movement;
    return {&t, movement, movementColumns(movement).sign > 0, headerColumns};
}

const TradeFamily &tradeFamily(std::span<const TradeFamily> family, const QString &code)
{
    // The code is trimmed and compared without regard to letter case, so trailing blanks or lower
    // case still find the member; the first match in the span wins.
    for (const TradeFamily &f : family) {
        if (code.trimmed().compare(QLatin1String(f.type->lineCode), Qt::CaseInsensitive) == 0)
            return f;
    }
    throw DatabaseError(QStringLiteral("Kode transaksi %1 tidak dikenal").arg(code));
}

namespace {

// The masters a header names by code. A new header holds each one it names
// until its line's transaction ends, so a workstation deleting that master
// meanwhile waits and then finds it in use (PostgreSQL; SQLite runs one
// writer at a time).
struct NamedMaster
{
    const char *column;
    const char *table;
    const char *code;
};

constexpr NamedMaster kNamedMasters[] = {
    {"KODECUST", "dbCustomer", "KodeCust"},
    {"KODESUPP", "dbSupplier", "KodeSupp"},
    {"KodeController", "dbController", "KodeController"},
};

// Returns null for every column that names no master, such as KODEGDG, so that column takes no
// hold.
const NamedMaster *namedMaster(const QString &column)
{
    for (const NamedMaster &m : kNamedMasters) {
        if (column.compare(QLatin1String(m.column), Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

} // namespace

void insertDocumentHeader(ProcedureCall &c, const QString &number, const HeaderInsert &h)
{
    // Only the date part is stored: TANGGAL is written at midnight, so any time of day the call
    // sends is dropped.
    const QDateTime date = c.dateTime(u"Tanggal");
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
    // Both an empty order number and "-" are stored as "-".
    const QString order = c.text(u"NoSo").trimmed();
    const QString tipe = c.text(u"tipe").trimmed();
    std::vector<std::pair<QString, QVariant>> columns = {
        {QStringLiteral("NOBUKTI"), number},
        {QStringLiteral("TANGGAL"), QDateTime(date.date(), QTime(0, 0))},
        {QStringLiteral("KETERANGAN"), c.value(u"Keterangan")},
        {h.linkColumn, c.value(h.linkArgument)},
        {QStringLiteral("NOSO"), order.isEmpty() || order == u"-" ? QStringLiteral("-") : order},
        {h.partnerColumn, c.value(u"kodeCust")},
        {QStringLiteral("KODEGDG"), h.warehouse},
        {QStringLiteral("KODEVLS"), c.value(u"KodeVls")},
        {QStringLiteral("KURS"), orDefault(c.value(u"kurs"), h.defaultRate)},
        {QStringLiteral("PPN"), c.text(u"ppn").trimmed()},
        {QStringLiteral("TIPE"), tipe.isEmpty() ? QStringLiteral("T") : tipe},
        {QStringLiteral("HARI"), orDefault(c.value(u"hari"), 0)},
        {QStringLiteral("DISC"), orDefault(c.value(u"disc"), 0)},
        {QStringLiteral("NOSJLN"), c.value(u"NOsjln")},
        {QStringLiteral("TGLTERIMA"), c.value(u"Tglterima")},
        {QStringLiteral("TGLFPJ"), c.value(u"Tglfpj")},
        {QStringLiteral("NOSERI"), c.value(u"noSeri")},
        {QStringLiteral("BULANFPJ"), c.value(u"bulanfpj")},
        {QStringLiteral("KODESLS"), c.value(u"kodesls")},
        {QStringLiteral("TGLINPUT"), c.value(u"TglInput")},
        {QStringLiteral("PEMAKAI"), c.value(u"Pemakai")},
    };
    // The family columns come after the shared ones, so their placeholders are numbered after
    // them.
    columns.insert(columns.end(), h.extra.begin(), h.extra.end());
    // Holds are taken only on PostgreSQL; on other backends namedMaster is never consulted.
    const bool holds = c.db().backend() == Backend::PostgreSQL;
    std::vector<Database::Statement> batch;
    QStringList names, marks;
    QVariantList values;
    for (const auto &[column, value] : columns) {
        // Placeholders follow list order, so the third column gets :2, and names, marks and values
        // stay aligned.
        const QString mark = QStringLiteral(":%1").arg(names.size());
        // PPN is not null: an empty VAT mode is stored as empty text.
        marks.append(column == u"PPN" ? QStringLiteral("coalesce(%1, '')").arg(mark) : mark);
        names.append(column);
        values.append(value);
        const NamedMaster *master = holds ? namedMaster(column) : nullptr;
        // A blank code takes no hold. Each hold statement binds its own :0 to the trimmed code,
        // separately from the insert's numbering.
        if (master && !value.toString().trimmed().isEmpty())
            batch.push_back({QStringLiteral("select %2 from %1 where %2=:0 for key share")
                                 .arg(QLatin1String(master->table), QLatin1String(master->code)),
                             {value.toString().trimmed()}});
    }
    // One round trip for the holds and the insert.
    batch.push_back(
        {QStringLiteral("insert into %1(%2) values (%3) on conflict (NOBUKTI) do nothing")
             .arg(h.table, names.join(u", "), marks.join(u", ")),
         values});
    // The holds sit ahead of the insert in the batch, so each master is locked before the header
    // that names it is written. "on conflict do nothing" keeps an existing header, so a second
    // first line changes nothing.
    c.db().queries(batch);
}

std::optional<DocumentHeader> findDocumentHeader(Database &db, const QString &table,
                                                 const QString &number)
{
    const RowSet rs = db.query(
        QStringLiteral("select TANGGAL, KODEGDG from %1 where NOBUKTI=:0").arg(table), {number});
    // No row means the document has no header yet, which is not an error here; readDocumentHeader
    // is the caller that refuses it.
    if (rs.isEmpty())
        return std::nullopt;
    DocumentHeader h;
    h.date = rs.date(0, u"TANGGAL");
    if (!h.date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
    // The stored code goes through postingWarehouse, which turns a header that names no warehouse
    // into the one its lines post to.
    h.warehouse = postingWarehouse(db, rs.text(0, u"KODEGDG"));
    return h;
}

DocumentHeader readDocumentHeader(Database &db, const QString &table, const QString &number)
{
    if (auto h = findDocumentHeader(db, table, number))
        return *h;
    throw DatabaseError(QStringLiteral("Dokumen %1 tidak ada").arg(number));
}

std::optional<TradeHeader> findTradeHeader(Database &db, const TradeFamily &f,
                                           const QString &number,
                                           const std::optional<HeldGoods> &goods,
                                           PositionRead *ahead)
{
    // The date alone: a date and time would be read through the local time zone.
    const QString held =
        goods ? QStringLiteral(", %1 as held").arg(heldGoodsSql(db, goods->kind, 1)) : QString();
    const QString sql =
        QStringLiteral("select date(h.TANGGAL) as TANGGAL, %2, %3 as gudang%4 from %1 h "
                       "where h.NOBUKTI=:0")
            .arg(QLatin1String(f.type->header), QLatin1String(f.headerColumns),
                 postingWarehouseSql(QStringLiteral("h.KODEGDG")), held);
    QVariantList args{number};
    if (goods)
        args << goods->item;
    std::vector<Database::Statement> batch{{sql, args}};
    // The position statement is added only when goods are held; without goods, ahead is left
    // untouched even when it is given.
    if (goods && ahead)
        batch.push_back(positionStatement(ahead->key));
    std::vector<RowSet> read = db.queries(batch);
    if (read.front().isEmpty())
        return std::nullopt;
    // The position rows are moved into ahead only after a header was found; with no header,
    // ahead->rows stays empty.
    if (batch.size() > 1)
        ahead->rows = std::move(read.back());
    TradeHeader h;
    h.row = std::move(read.front());
    // A null held column means the item row does not exist, and the line is refused even though
    // the header does.
    if (goods && h.row.value(0, u"held").isNull())
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(goods->item));
    h.date = h.row.date(0, u"TANGGAL");
    if (!h.date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
    h.warehouse = h.row.text(0, u"gudang");
    // An empty result from postingWarehouseSql means no warehouse exists to post to.
    if (h.warehouse.isEmpty())
        throw DatabaseError(QStringLiteral("Gudang belum ada"));
    return h;
}

TradeHeader readTradeHeader(Database &db, const TradeFamily &f, const QString &number,
                            const std::optional<HeldGoods> &goods)
{
    if (auto h = findTradeHeader(db, f, number, goods))
        return std::move(*h);
    throw DatabaseError(QStringLiteral("Dokumen %1 tidak ada").arg(number));
}

std::optional<PositionRead> positionAhead(const ProcedureCall &c, const HeldGoods &goods)
{
    // Only the date part of Tanggal counts; a missing or invalid date gives no read-ahead.
    const QDate sent = c.dateTime(u"Tanggal").date();
    if (!sent.isValid())
        return std::nullopt;
    PositionRead ahead;
    // The month and year come from the sent date, so a date in March gives month 3 of that date's
    // year.
    ahead.key = {goods.kind, goods.item, QString(), sent.month(), sent.year(), false};
    return ahead;
}

} // namespace stok::server

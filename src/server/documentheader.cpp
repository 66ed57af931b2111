#include "server/documentheader.h"

#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "server/posting.h"

namespace stok::server {

const TradeFamily &tradeFamily(std::span<const TradeFamily> family, const QString &code)
{
    for (const TradeFamily &f : family) {
        if (code.trimmed().compare(QLatin1String(f.code), Qt::CaseInsensitive) == 0)
            return f;
    }
    throw DatabaseError(QStringLiteral("Kode transaksi %1 tidak dikenal").arg(code));
}

void insertDocumentHeader(ProcedureCall &c, const QString &number, const HeaderInsert &h)
{
    const QDateTime date = c.dateTime(u"Tanggal");
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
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
    columns.insert(columns.end(), h.extra.begin(), h.extra.end());
    QStringList names, marks;
    QVariantList values;
    for (const auto &[column, value] : columns) {
        const QString mark = QStringLiteral(":%1").arg(names.size());
        // PPN is not null: an empty VAT mode is stored as empty text.
        marks.append(column == u"PPN" ? QStringLiteral("coalesce(%1, '')").arg(mark) : mark);
        names.append(column);
        values.append(value);
    }
    c.db().exec(QStringLiteral("insert into %1(%2) values (%3) on conflict (NOBUKTI) do nothing")
                    .arg(h.table, names.join(u", "), marks.join(u", ")),
                values);
}

std::optional<DocumentHeader> findDocumentHeader(Database &db, const QString &table,
                                                 const QString &number)
{
    const RowSet rs = db.query(
        QStringLiteral("select TANGGAL, KODEGDG from %1 where NOBUKTI=:0").arg(table), {number});
    if (rs.isEmpty())
        return std::nullopt;
    DocumentHeader h;
    h.date = rs.date(0, u"TANGGAL");
    if (!h.date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
    h.warehouse = postingWarehouse(db, rs.text(0, u"KODEGDG"));
    return h;
}

DocumentHeader readDocumentHeader(Database &db, const QString &table, const QString &number)
{
    if (auto h = findDocumentHeader(db, table, number))
        return *h;
    throw DatabaseError(QStringLiteral("Dokumen %1 tidak ada").arg(number));
}

} // namespace stok::server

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

QString storedLineInsert(const QString &table, const QStringList &leading, int first)
{
    static const QStringList stored = {
        QStringLiteral("NOSAT"),     QStringLiteral("SATUAN"),    QStringLiteral("ISI"),
        QStringLiteral("QNT"),       QStringLiteral("HARGA"),     QStringLiteral("DISCP"),
        QStringLiteral("DISCRP"),    QStringLiteral("HPP"),       QStringLiteral("ONGKOS"),
        QStringLiteral("LAIN2"),     QStringLiteral("PERKIRAAN"), QStringLiteral("HargaCustom"),
        QStringLiteral("TGLINPUT"),  QStringLiteral("PEMAKAI"),   QStringLiteral("STOKQNT"),
        QStringLiteral("STOKNILAI"), QStringLiteral("STOKGDG"),   QStringLiteral("STOKBULAN"),
        QStringLiteral("STOKTAHUN")};
    const QStringList columns = leading + stored;
    QStringList values;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString value = QStringLiteral(":%1").arg(first + i);
        // The window sends no custom price for most lines; the column holds ''.
        values.append(columns[i] == u"HargaCustom" ? QStringLiteral("coalesce(%1, '')").arg(value)
                                                   : value);
    }
    return QStringLiteral("insert into %1(%2) values (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QVariantList storedLineValues(const ProcedureCall &c, Fixed4 factor, Fixed4 hpp,
                              const Posting &posted)
{
    return {orDefault(c.value(u"Nosat"), 1),
            c.value(u"Satuan"),
            QVariant::fromValue(factor),
            QVariant::fromValue(c.decimal(u"Qnt")),
            QVariant::fromValue(c.decimal(u"Harga")),
            QVariant::fromValue(c.decimal(u"DiscP")),
            QVariant::fromValue(c.decimal(u"DiscRP")),
            QVariant::fromValue(hpp),
            QVariant::fromValue(c.decimal(u"Ongkos")),
            QVariant::fromValue(c.decimal(u"Lain")),
            c.value(u"perkiraan"),
            c.text(u"HargaCustom"),
            c.value(u"TglInput"),
            c.value(u"Pemakai"),
            QVariant::fromValue(posted.quantity),
            QVariant::fromValue(posted.value),
            posted.key.warehouse,
            posted.key.month,
            posted.key.year};
}

} // namespace stok::server

#include "server/documentheaderupdate.h"

#include "core/documentkinds.h"
#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"

#include <QStringList>

#include <vector>

namespace stok::server {

namespace {

// What one document window's header save writes, and what follows from it.
// A column is written from the parameter of its name.
struct HeaderSave
{
    const DocumentTypeInfo *type; // its number kind is the call's document
    std::vector<const char *> columns;
    // Moves the postings of the lines after a new date or warehouse; none:
    // nothing posted follows the header.
    const char *repost = nullptr;
    // Stores the header's totals again after a new discount or VAT mode.
    const char *totals = nullptr;
    // Credit days saved on a credit sale become the customer's terms.
    bool customerTerms = false;
    // The header's remark column: the parameter takes the widest kind's.
    qsizetype remarkWidth = 40;
};

std::vector<const char *> trade(std::vector<const char *> more = {})
{
    std::vector<const char *> columns{"Tanggal", "Disc", "Tipe",       "Hari",
                                      "KodeVls", "Kurs", "Keterangan", "PPn"};
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

// The trade columns with the delivery note and tax invoice ones and `more`.
std::vector<const char *> delivered(std::vector<const char *> more = {})
{
    std::vector<const char *> columns =
        trade({"NoSJLN", "TglTerima", "TglFPJ", "NoSeri", "BulanFPJ"});
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

const std::vector<HeaderSave> &headerSaves()
{
    static const std::vector<HeaderSave> saves = [] {
        using T = DocumentType;
        const auto of = [](T type) { return &documentType(type); };
        std::vector<HeaderSave> out{
            {.type = of(T::Purchase),
             .columns = delivered({"NoFaktur"}),
             .repost = "sp_RepostBeli"},
            {.type = of(T::Sale),
             .columns = delivered(),
             .totals = "sp_TotalJual",
             .customerTerms = true},
            // The customer may change until the first line; the controller always.
            {.type = of(T::SalesOrder), .columns = delivered({"KodeCust", "KodeController"})},
            {.type = of(T::PurchaseReturn), .columns = trade(), .repost = "sp_RepostBeli"},
            {.type = of(T::SalesReturn), .columns = trade(), .totals = "sp_TotalJual"},
        };
        for (const DocumentTypeInfo &t : documentTypes()) {
            if (t.consumesMaterial)
                out.push_back({.type = &t, .columns = delivered()});
            else if (t.rule == CostRule::Adjustment)
                out.push_back(
                    {.type = &t, .columns = {"Tanggal", "Keterangan"}, .remarkWidth = 100});
        }
        return out;
    }();
    return saves;
}

const HeaderSave &headerSave(const QString &document)
{
    for (const HeaderSave &s : headerSaves()) {
        if (document.trimmed().compare(QLatin1String(s.type->typeCode), Qt::CaseInsensitive) == 0)
            return s;
    }
    throw DatabaseError(QStringLiteral("Dokumen %1 tidak dikenal").arg(document));
}

// The header columns of the document's kind from the call; then the lines
// follow it, its totals are stored again and a credit sale's days become
// the customer's, all in the call's transaction.
RowSet saveDocumentHeader(ProcedureCall &c)
{
    Database &db = c.db();
    const HeaderSave &s = headerSave(c.text(u"Dokumen"));
    const QVariant number = c.value(u"NoBukti");
    if (c.isNull(u"Tanggal"))
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number.toString()));
    if (c.text(u"Keterangan").toUcs4().size() > s.remarkWidth)
        throw DatabaseError(QStringLiteral("sp_SimpanHeader: value for Keterangan is longer than "
                                           "%1 characters")
                                .arg(s.remarkWidth));
    QStringList sets;
    QVariantList values;
    for (const char *column : s.columns) {
        sets.append(QStringLiteral("%1=:%2").arg(QLatin1String(column)).arg(values.size()));
        values.append(c.value(QString::fromLatin1(column)));
    }
    const QString mark = QStringLiteral(":%1").arg(values.size());
    values.append(number);
    db.exec(QStringLiteral("update %1 set %2 where NOBUKTI=%3")
                .arg(QLatin1String(s.type->header), sets.join(u','), mark),
            values);
    const QVariantList document{number, QString::fromLatin1(s.type->lineCode)};
    if (s.repost && !db.query(QStringLiteral("select 1 from %1 where NOBUKTI=:0 limit 1")
                                  .arg(QLatin1String(s.type->lines)),
                              {number})
                         .isEmpty())
        db.call(QString::fromLatin1(s.repost), document);
    if (s.totals)
        db.call(QString::fromLatin1(s.totals), document);
    if (s.customerTerms && c.text(u"Tipe").compare(u"K", Qt::CaseInsensitive) == 0)
        db.exec(QStringLiteral("update dbCustomer set JatuhTempo=:0 where KodeCust=:1"),
                {c.value(u"Hari"), c.value(u"KodeCust")});
    return RowSet();
}

} // namespace

void registerDocumentHeaders()
{
    ProcedureRegistry::instance().setBody(u"sp_SimpanHeader", saveDocumentHeader);
}

} // namespace stok::server

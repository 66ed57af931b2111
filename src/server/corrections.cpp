/*
 * Registers the line procedures of every document type whose cost rule is Adjustment. Each one
 * starts from the generic lineDocument() and gets a header writer, a column map and a figures
 * callback. On a call, the header is made sure to exist first. The quantities in and out are then
 * checked to be at least 0 and turned into pieces by the unit's factor, and kStored says where
 * each stored column takes its value from.
 */
#include "server/corrections.h"

#include "database/database.h"
#include "database/procedures.h"
#include "database/sqlname.h"
#include "server/documentheader.h"
#include "server/goods.h"
#include "server/lineengine.h"
#include "server/lineguard.h"
#include "server/posting.h"

#include <optional>
#include <vector>

namespace stok::server {

namespace {

// Only the first line of a document creates its header; later calls find the number taken and
// change nothing, so the date, warehouse and remark stay as the first call set them. The date is
// required and its time is dropped, so 14:30 is stored as 00:00 of the same day.
void createHeader(ProcedureCall &c, const LineDocument &d, const QString &number)
{
    const QDateTime date = c.dateTime(u"Tanggal");
    if (!date.isValid())
        throw DatabaseError(QStringLiteral("Tanggal dokumen %1 kosong").arg(number));
    Database &db = c.db();
    db.exec(QStringLiteral("insert into %1(NOBUKTI, TANGGAL, KODEGDG, Keterangan, TGLINPUT, "
                           "PEMAKAI) values (:0, :1, :2, :3, :4, :5) "
                           "on conflict (NOBUKTI) do nothing")
                .arg(d.header),
            {number, QDateTime(date.date(), QTime(0, 0)), lineWarehouse(db, c.text(u"Kodegdg")),
             c.value(u"Keterangan"), c.value(u"TglInput"), c.value(u"Pemakai")});
}

// A quantity to add or take away, never below 0; a refusal names the field
// by the caption the clerk typed it under.
Fixed4 quantityArgument(ProcedureCall &c, QStringView param, const char *caption)
{
    // Zero is accepted; only a value below 0 is refused.
    const Fixed4 q = c.decimal(param);
    if (q < Fixed4())
        throw DatabaseError(
            QStringLiteral("%1 tidak boleh kurang dari 0").arg(QLatin1String(caption)));
    return q;
}

LineFigures figuresOf(const LineCall &call, const LineDocument &, const TradeHeader &,
                      const HeldGoods &goods)
{
    ProcedureCall &c = call.c;
    const Fixed4 qntIn = quantityArgument(c, u"qntIn", "Qnt Masuk");
    const Fixed4 qntOut = quantityArgument(c, u"qntOut", "Qnt Keluar");
    // Without Nosat the first unit is used.
    const int unit = c.isNull(u"Nosat") ? 1 : int(c.integer(u"Nosat"));
    // The factor turns the typed unit into pieces. Example: 2.5 in a unit with factor 12 gives 30
    // pieces.
    const Fixed4 factor = unitFactor(c.db(), goods.kind, goods.item, unit, c.decimal(u"Isi"));
    // Unrounded, as the recalculation reads them: a part of a few tenths of
    // a cent moves no piece but still sets the line's HPP.
    return {factor, {qntIn * factor, qntOut * factor, {}, {}}};
}

// Each entry pairs a stored column with the LineValue it takes, plus the call parameter it reads
// for Argument and Amount columns.
constexpr StoredColumn kStored[] = {
    {u"NOSAT", LineValue::Unit},
    {u"SATUAN", LineValue::Argument, u"Satuan"},
    {u"ISI", LineValue::Factor},
    {u"QntIn", LineValue::Amount, u"qntIn"},
    {u"QntOut", LineValue::Amount, u"qntOut"},
    {u"HARGA", LineValue::Amount, u"Harga"},
    {u"HPP", LineValue::Hpp},
    {u"TGLINPUT", LineValue::Argument, u"TglInput"},
    {u"PEMAKAI", LineValue::Argument, u"Pemakai"},
    {u"STOK", LineValue::Posting},
};

LineDocument describe(const DocumentTypeInfo &type)
{
    LineDocument d = lineDocument(type);
    d.createHeader = createHeader;
    d.stored = kStored;
    d.figures = figuresOf;
    return d;
}

} // namespace

void registerCorrections()
{
    // Only types with CostRule::Adjustment get these procedures, and describe builds each type's
    // LineDocument.
    registerLineProcedures([](const DocumentTypeInfo &t) { return t.rule == CostRule::Adjustment; },
                           describe);
}

} // namespace stok::server

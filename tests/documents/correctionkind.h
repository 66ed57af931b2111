/*
 * Gives the tests a stock correction document kind, plus a line procedure body that writes to the
 * dbKoreksi and dbKoreksidet tables. The body reads its parameters by the names in the kind's
 * arguments list, so renaming an entry there, such as qntIn, must be matched in
 * correctionLineBody. Each call may first create the header row, then inserts, updates or deletes
 * one detail row keyed by NoBukti and Urut.
 */
#pragma once

#include "database/database.h"
#include "database/procedures.h"
#include "documents/documentkind.h"

namespace stok::test {

// A stock correction window told as data: no partner, base goods fixed by
// the window, two quantity columns with their sums, no amounts, and its own
// procedure with fifteen parameters.
inline documents::DocumentKind correctionKind()
{
    using namespace documents;
    // Prices are hidden, yet Harga is still passed as an argument and is stored on insert. The
    // qntIn and qntOut arguments take the same values (Qnt and QntOut) as the two quantity grid
    // columns.
    return DocumentKind{
        .className = "TFrKoreksiBarangDasar",
        .caption = "Koreksi Stock Barang Dasar",
        .typeCode = "KRD",
        .headerTable = "dbKoreksi",
        .lineTable = "dbKoreksidet",
        .lineProcedure = "sp_Koreksi",
        .lineCode = "",
        .arguments =
            {
                {"Choice", Value::Choice},
                {"NoBukti", Value::NoBukti},
                {"Urut", Value::Urut},
                {"KodeBrg", Value::KodeBrg},
                {"Harga", Value::Harga},
                {"Satuan", Value::Satuan},
                {"Nosat", Value::NoSat},
                {"Isi", Value::Isi},
                {"TglInput", Value::TglInput},
                {"Pemakai", Value::Pemakai},
                {"Tanggal", Value::Tanggal, When::FirstLine},
                {"Keterangan", Value::Keterangan, When::FirstLine},
                {"Kodegdg", Value::EmptyText, When::FirstLine},
                {"qntIn", Value::Qnt},
                {"qntOut", Value::QntOut},
            },
        .partner = PartnerKind::None,
        .goods = GoodsKind::Dasar,
        .quantityColumns = {{"QntIn", "Qnt Masuk"}, {"QntOut", "Qnt Keluar"}},
        .quantityDecimals = 2,
        .priceShown = false,
        .priceRule = PriceRule::List,
        .gridColumns =
            {
                {LineField::Kode, "Kode", 20},
                {LineField::Nama, "Deskripsi", 45},
                {LineField::Satuan, "Satuan", 8},
                {LineField::Qnt, "Qnt Masuk", 15},
                {LineField::QntOut, "Qnt Keluar", 15},
            },
        .footer = Footer::QuantitySums,
        .headerFields = {Value::Keterangan},
        .headerSaveOn = {Value::Tanggal, Value::Keterangan},
        .vatRateSource = VatRateSource::None,
    };
}

// What the correction tests rely on after a line call: the header from the
// first line's values, the line written, changed or gone.
inline RowSet correctionLineBody(ProcedureCall &call)
{
    Database &db = call.db();
    const QString choice = call.text(u"Choice");
    const QVariant noBukti = call.value(u"NoBukti");
    // The header is written only when Tanggal is not null and no header with this NoBukti exists
    // yet. For example, a first line with a date creates the header, while later lines with a null
    // Tanggal skip it. A repeated call with a date does not add a second header.
    if (!call.isNull(u"Tanggal") &&
        db.query(QStringLiteral("select 1 from dbKoreksi where NOBUKTI=:0"), {noBukti}).isEmpty())
        db.exec(QStringLiteral("insert into dbKoreksi(NOBUKTI, TANGGAL, Keterangan) "
                               "values (:0, :1, :2)"),
                {noBukti, call.value(u"Tanggal"), call.value(u"Keterangan")});
    if (choice == u"I")
        db.exec(QStringLiteral("insert into dbKoreksidet(NOBUKTI, URUT, KODEBRG, SATUAN, QntIn, "
                               "QntOut, HARGA) values (:0, :1, :2, :3, :4, :5, :6)"),
                {noBukti, call.value(u"Urut"), call.value(u"KodeBrg"), call.value(u"Satuan"),
                 call.value(u"qntIn"), call.value(u"qntOut"), call.value(u"Harga")});
    else if (choice == u"U")
        db.exec(QStringLiteral("update dbKoreksidet set QntIn=:0, QntOut=:1 where NOBUKTI=:2 and "
                               "URUT=:3"),
                {call.value(u"qntIn"), call.value(u"qntOut"), noBukti, call.value(u"Urut")});
    else
        db.exec(QStringLiteral("delete from dbKoreksidet where NOBUKTI=:0 and URUT=:1"),
                {noBukti, call.value(u"Urut")});
    // The body always returns an empty row set, so callers get no rows back from any choice.
    return {};
}

} // namespace stok::test

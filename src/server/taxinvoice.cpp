#include "server/taxinvoice.h"

#include "core/goodskinds.h"
#include "core/taxidentity.h"
#include "database/database.h"
#include "database/procedures.h"
#include "server/goods.h"
#include "server/production.h"

#include <QRegularExpression>

#include <array>

namespace stok::server {

namespace {

constexpr std::array<const char *, 7> kSettings = {"namaprsh",
                                                   "alamat",
                                                   "npwp",
                                                   "namapenandatangan",
                                                   "kotapenandatangan",
                                                   "nourutpajakdepan",
                                                   "nourutpajakbelakang"};

// The running part of the series is counted up by the numbering, so it
// holds digits only; empty leaves the series unset.
void checkRunningPart(const QString &text)
{
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            throw DatabaseError(
                QStringLiteral("Digit Belakang hanya boleh berisi angka 0 sampai 9: %1").arg(text));
    }
}

// Stores the one settings row: replaces it, or makes it when the table is
// empty. The table is locked first on PostgreSQL, so two workstations saving
// at once cannot both find it empty and leave two rows (SQLite's immediate
// transaction already serialises them).
RowSet storeSettings(ProcedureCall &c)
{
    Database &db = c.db();
    checkRunningPart(c.text(u"nourutpajakbelakang").trimmed());
    if (db.backend() == Backend::PostgreSQL)
        db.exec(QStringLiteral("lock table dbparameterPPN in share row exclusive mode"));
    QVariantList values;
    for (const char *param : kSettings)
        values.append(c.text(QString::fromLatin1(param)).trimmed());
    db.exec(QStringLiteral("delete from dbparameterPPN"));
    db.exec(QStringLiteral("insert into dbparameterPPN(namaprsh, alamat, npwp, "
                           "namapenandatangan, kotapenandatangan, nourutpajakdepan, "
                           "nourutpajakbelakang) values (:0, :1, :2, :3, :4, :5, :6)"),
            values);
    return RowSet();
}

QString lockFor(const Database &db)
{
    return db.backend() == Backend::PostgreSQL ? QStringLiteral(" for update") : QString();
}

// A customer's tax identity, tidied (an old NPWP of 15 digits made 16) and
// refused with the clerk's message when incomplete for its kind.
RowSet storeCustomerIdentity(ProcedureCall &c)
{
    const QString customer = codeArgument(c.value(u"KodeCust"));
    const std::optional<taxid::Kind> kind = taxid::kindOfWord(c.text(u"JENISID"));
    if (!kind)
        throw DatabaseError(
            QStringLiteral("Jenis identitas %1 tidak dikenal").arg(c.text(u"JENISID")));
    const taxid::Identity id =
        taxid::tidied({*kind, c.text(u"NOID"), c.text(u"NITKU"), c.text(u"EMAIL"),
                       c.text(u"KODENEGARA"), c.text(u"KODETRX")});
    if (const auto problem = taxid::problemOf(id))
        throw DatabaseError(problem->message);
    // An argument not given is an empty text, never SQL's null.
    const auto text = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    if (c.db().exec(QStringLiteral("update dbCustomer set JENISID=:0, NOID=:1, NITKU=:2, "
                                   "EMAIL=:3, KODENEGARA=:4, KODETRX=:5 where KodeCust=:6"),
                    {text(taxid::kindWord(id.kind)), text(id.number), text(id.nitku),
                     text(id.email), id.country, id.transactionCode, customer}) == 0)
        throw DatabaseError(QStringLiteral("Customer %1 tidak ada").arg(customer));
    return RowSet();
}

// The goods and services code and the goods (A) or service (B) mark of an
// item of any kind, named as its master dialog names the kind.
RowSet storeGoodsCode(ProcedureCall &c)
{
    const QString kindText = c.text(u"JenisBrg").trimmed();
    const std::optional<GoodsKind> named = goodsKindOfText(kindText);
    if (!named)
        throw DatabaseError(QStringLiteral("Jenis barang %1 tidak dikenal").arg(kindText));
    const GoodsKindInfo *kind = &goodsKind(*named);
    const QString item = codeArgument(c.value(u"KodeBrg"));
    const QString code = c.text(u"KODEPAJAK").trimmed();
    const QString opt = c.text(u"OPTPAJAK").trimmed().toUpper();
    if (!taxid::isDigits(code, 6))
        throw DatabaseError(taxid::goodsCodeMessage());
    if (opt != u"A" && opt != u"B")
        throw DatabaseError(QStringLiteral("Pilih A untuk barang atau B untuk jasa !"));
    if (c.db().exec(QStringLiteral("update %1 set KODEPAJAK=:0, OPTPAJAK=:1 where %2=:2")
                        .arg(QLatin1String(kind->master), QLatin1String(kind->code)),
                    {code, opt, item}) == 0)
        throw DatabaseError(QStringLiteral("Barang %1 tidak ada").arg(item));
    return RowSet();
}

// The tax office's code of one unit name; an empty code forgets the unit.
RowSet storeUnitCode(ProcedureCall &c)
{
    Database &db = c.db();
    const QString unit = codeArgument(c.value(u"SATUAN"));
    const QString code = c.text(u"KODESATUAN").trimmed().toUpper();
    if (code.isEmpty()) {
        db.exec(QStringLiteral("delete from dbSatuanPajak where SATUAN=:0"), {unit});
        return RowSet();
    }
    static const QRegularExpression pattern(QStringLiteral("^UM\\.[0-9]{4}$"));
    if (!pattern.match(code).hasMatch())
        throw DatabaseError(QStringLiteral("Kode satuan pajak harus UM. dan 4 angka, misalnya "
                                           "UM.0021 !"));
    db.exec(QStringLiteral("insert into dbSatuanPajak(SATUAN, KODESATUAN) values (:0, :1) "
                           "on conflict (SATUAN) do update set KODESATUAN=excluded.KODESATUAN"),
            {unit, code});
    return RowSet();
}

// The number the tax office gave a sale's invoice: 17 digits (dots, dashes
// and blanks between them dropped), one sale's only; empty clears it. Only
// a sale with VAT, or numbered in the old series, has a tax invoice.
RowSet storeInvoiceNumber(ProcedureCall &c)
{
    Database &db = c.db();
    const QString sale = codeArgument(c.value(u"NoBukti"));
    const std::optional<QString> typed = taxid::invoiceNumber(c.text(u"NOFAKTURPAJAK"));
    if (!typed)
        throw DatabaseError(taxid::invoiceNumberMessage());
    const QString number = *typed;
    const RowSet row = db.query(
        QStringLiteral("select PPN, noppn from dbJual where NOBUKTI=:0") + lockFor(db), {sale});
    if (row.isEmpty())
        throw DatabaseError(QStringLiteral("Penjualan %1 tidak ada").arg(sale));
    if (row.text(0, u"PPN").trimmed().isEmpty() && row.integer(0, u"noppn") <= 0)
        throw DatabaseError(QStringLiteral("Penjualan %1 tanpa PPN").arg(sale));
    if (!number.isEmpty()) {
        const RowSet other =
            db.query(QStringLiteral("select NOBUKTI from dbJual where NOFAKTURPAJAK=:0 and "
                                    "NOBUKTI<>:1"),
                     {number, sale});
        if (!other.isEmpty())
            throw DatabaseError(QStringLiteral("Nomor faktur pajak %1 sudah dipakai penjualan %2")
                                    .arg(number, other.text(0, u"NOBUKTI")));
    }
    db.exec(QStringLiteral("update dbJual set NOFAKTURPAJAK=:0 where NOBUKTI=:1"), {number, sale});
    return RowSet();
}

} // namespace

void registerTaxInvoices()
{
    auto &registry = ProcedureRegistry::instance();
    registry.setBody(u"sp_parameterPPN", storeSettings);
    registry.setBody(u"sp_CustomerPajak", storeCustomerIdentity);
    registry.setBody(u"sp_BarangPajak", storeGoodsCode);
    registry.setBody(u"sp_SatuanPajak", storeUnitCode);
    registry.setBody(u"sp_NoFakturPajak", storeInvoiceNumber);
}

} // namespace stok::server

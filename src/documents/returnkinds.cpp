/*
 * Describes the two return documents, purchase returns and sales returns, and the controller that
 * ties a return to the purchase or sale it comes from. Each kind is built once from its family's
 * argument list, reshaped by returnArguments, and then catalogued. ReturnController reads the link
 * back when a document opens. It checks or browses for the source number typed in the header, and
 * fills the header from that source. Line items come from the source's lines, and a line is
 * accepted only when its quantity fits what sp_cekQntRetur* reports as returnable and its unit
 * matches the source's unit. registerReturnWindows puts both windows in the window registry, and
 * each window builds its own ReturnController.
 */
#include "documents/returnkinds.h"

#include "database/database.h"
#include "database/procedures.h"
#include "data/documentsdata.h"
#include "documents/documents.h"
#include "documents/documentwindow.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>

namespace stok::documents {

namespace {

// Parameter names are compared without regard to case, so "kodegdg" matches "KodeGdg"; qstricmp
// returns 0 only on equality.
bool named(const Argument &a, const char *param)
{
    return qstricmp(a.param, param) == 0;
}

// A return's lines take its family's arguments with these differences: the
// linked document and the window's warehouse go with the first line, the
// account and the delivery and tax invoice values are always empty, and
// the columns a return has no use for are not given.
std::vector<Argument> returnArguments(const std::vector<Argument> &family, const char *linkParam,
                                      std::initializer_list<const char *> dropped)
{
    std::vector<Argument> args;
    // Each argument is a copy, so overriding its value here leaves the family's own list as it
    // was.
    for (Argument a : family) {
        const bool drop = std::any_of(dropped.begin(), dropped.end(),
                                      [&a](const char *d) { return named(a, d); });
        // A dropped argument is left out entirely, so the return's procedure call never receives
        // that parameter.
        if (drop)
            continue;
        // At most one branch applies to a name: the link parameter, for example "NoPBL" for
        // purchases, takes the linked number, and it is tested before the fixed names.
        if (named(a, linkParam))
            a.value = Value::Linked;
        else if (named(a, "KodeGdg"))
            a.value = Value::KodeGdg;
        else if (named(a, "perkiraan") || named(a, "NOsjln") || named(a, "noSeri") ||
                 named(a, "bulanfpj") || named(a, "kodesls"))
            a.value = Value::EmptyText;
        args.push_back(a);
    }
    return args;
}

} // namespace

const DocumentKind &purchaseReturns()
{
    // Function-local statics are built on the first call only, so purchases().arguments is read
    // once, at that moment.
    static const DocumentKind window{
        .caption = QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Retur Pembelian"),
        .arguments =
            returnArguments(purchases().arguments, "NoPBL",
                            {"Tglterima", "Tglfpj", "HargaCustom", "noFaktur", "JenisBrg"}),
        .partner = PartnerKind::Supplier,
        .gridColumns =
            {
                {LineField::Kode, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Kode"), 20},
                {LineField::Nama, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Deskripsi"),
                 40},
                {LineField::Satuan, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Sat"), 5},
                {LineField::Qnt, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt"), 10},
                {LineField::Harga, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Harga"), 15},
                {LineField::Total, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Jumlah"),
                 19},
            },
        .footer = Footer::GrandTotal,
        .link = DocumentLink::Source,
        .headerFields = {Value::Linked, Value::NoFaktur, Value::Keterangan},
        .headerSaveOn = {Value::Keterangan},
        .printButton = false,
        .vatRateSource = VatRateSource::Fixed,
        .vatRate = Fixed4::fromRaw(1000),
    };
    // The catalogued kind is also static, so every caller gets a reference to the same object.
    static const DocumentKind kind = catalogued(DocumentType::PurchaseReturn, window);
    return kind;
}

const DocumentKind &salesReturns()
{
    // Unlike purchase returns, noFaktur and JenisBrg stay in the argument list, and the grid shows
    // a goods-kind column for each line.
    static const DocumentKind window{
        .caption = QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Retur Penjualan"),
        .arguments =
            returnArguments(sales().arguments, "NoPnj", {"Tglterima", "Tglfpj", "HargaCustom"}),
        .partner = PartnerKind::Customer,
        .gridColumns =
            {
                {LineField::Kode, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Kode"), 30},
                {LineField::Nama, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Deskripsi"),
                 40},
                {LineField::Satuan, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Sat"), 5},
                {LineField::Qnt, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Qnt"), 10},
                {LineField::Harga, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Harga"), 15},
                {LineField::Total, QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Jumlah"),
                 19},
                {LineField::JenisBrg,
                 QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Jenis Barang"), 20},
            },
        .footer = Footer::GrandTotal,
        .link = DocumentLink::Source,
        .headerFields = {Value::Linked, Value::Keterangan},
        .headerSaveOn = {Value::Keterangan},
        .printButton = false,
        .vatRateSource = VatRateSource::Fixed,
        .vatRate = Fixed4::fromRaw(1000),
    };
    static const DocumentKind kind = catalogued(DocumentType::SalesReturn, window);
    return kind;
}

ReturnController::ReturnController(Env env, const DocumentKind &kind)
    : DocumentController(env, kind)
{}

bool ReturnController::purchase() const
{
    // Every purchase/sales difference in the controller branches on this test: a supplier partner
    // means a purchase return.
    return kind().partner == PartnerKind::Supplier;
}

void ReturnController::documentOpened()
{
    // The header read knows nothing of the link: take it, and the invoice
    // number of the purchase it names.
    const RowSet rs = data::returnLink(env().db, kind().partner, documentNumber());
    // With no row, linked and noFaktur keep whatever the header read left in them.
    if (rs.isEmpty())
        return;
    header().linked = rs.text(0, u"linked");
    if (purchase())
        header().noFaktur = rs.text(0, u"NoFaktur");
}

void ReturnController::takeSource(const QString &number)
{
    const RowSet rs = data::returnSource(env().db, kind().partner, number);
    DocumentHeader &h = header();
    // The number is stored even when no source row is found.
    h.linked = number;
    // A purchase return goes on to its lines; a sales return on through its header.
    if (purchase())
        setCaretAfterCheck(Focus::Grid);
    if (rs.isEmpty())
        return;
    h.keterangan = rs.text(0, u"KETERANGAN");
    if (purchase())
        h.noFaktur = rs.text(0, u"NOFAKTUR");
}

bool ReturnController::checkLink()
{
    DocumentHeader &h = header();
    const QString typed = h.linked.trimmed();
    // "-" stands for a return with no source document. It is accepted without a lookup and leaves
    // the header untouched.
    if (typed == u"-")
        return true;
    if (!typed.isEmpty()) {
        const RowSet found = data::returnSource(env().db, kind().partner, typed);
        if (!found.isEmpty()) {
            // The number stored is NOBUKTI as the source row gives it, not the text as typed.
            takeSource(found.text(0, u"NOBUKTI"));
            return true;
        }
    }
    setFocus(Focus::NoSO);
    // Empty or unknown text falls through to a browse list, filtered by the typed text and the
    // header's customer code.
    const std::optional<RowSet> chosen = browse(purchase() ? 52 : 51, {typed, h.kodeCust});
    // A cancelled browse refuses quietly; a choice with no number refuses with a warning telling
    // the user to type "-".
    if (!chosen)
        return false;
    const QString number = chosen->isEmpty() ? QString() : chosen->text(0, u"NoBukti");
    if (number.isEmpty()) {
        env().messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                           "Tanpa No Penjualan ketik - !"));
        return false;
    }
    takeSource(number);
    return true;
}

std::optional<DocumentLine> ReturnController::sourceLine(const QString &code)
{
    // The item is searched only within the linked document's lines. The quantity is not taken from
    // the source, so the line keeps its default qnt.
    const RowSet rs = data::returnSourceLine(env().db, kind().partner, header().linked, code);
    if (rs.isEmpty())
        return std::nullopt;
    DocumentLine l;
    l.kodeBrg = rs.text(0, u"kode");
    l.namaBrg = rs.text(0, u"nama");
    // Purchase-return lines always get the Dasar goods kind; sales-return lines take the kind
    // stored on the sale's line.
    l.jenisBrg = purchase() ? QString::fromLatin1(goodsKind(GoodsKind::Dasar).text)
                            : rs.text(0, u"JENISBRG");
    l.satuan = rs.text(0, u"SATUAN");
    l.noSat = int(rs.integer(0, u"NOSAT"));
    l.isi = rs.fixed(0, u"ISI");
    l.harga = rs.fixed(0, u"HARGA");
    l.discP = rs.fixed(0, u"DISCP");
    l.discRp = rs.fixed(0, u"DISCRP");
    return l;
}

std::optional<DocumentLine> ReturnController::linkedItem(const QString &code)
{
    // A code found directly in the source is used without a browse. Otherwise the browse gets the
    // untrimmed code together with the linked number.
    if (!code.trimmed().isEmpty()) {
        if (auto line = sourceLine(code.trimmed()))
            return line;
    }
    const std::optional<RowSet> chosen = browse(purchase() ? 38 : 390, {code, header().linked});
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // The chosen item's code comes from a column whose name depends on the return's family.
    return sourceLine(chosen->text(0, purchase() ? u"KodeBrg" : u"KodeBrgjadi"));
}

bool ReturnController::acceptLinkedLine(const DocumentLine &line, bool correcting)
{
    ProcedureArgs args(purchase() ? QStringLiteral("sp_cekQntReturBeli")
                                  : QStringLiteral("sp_cekQntReturJual"));
    args.set(QStringLiteral("Nobukti"), header().linked);
    args.set(QStringLiteral("KodeBrg"), line.kodeBrg);
    const RowSet rs = env().db.call(args);
    // The returnable amount is the first column of the first row; an empty result or a result with
    // no columns gives a default Fixed4.
    Fixed4 returnable =
        rs.isEmpty() || rs.columns().isEmpty() ? Fixed4() : rs.fixed(0, rs.columns().front());
    // The corrected line's own quantity is free again.
    if (correcting)
        returnable += correctedLine().qnt;
    if (line.qnt > returnable) {
        env().messages.warning(
            QStringLiteral("Qnt Melebihi di Pembelian ! Maksimum = %1").arg(returnable.toString()));
        setFocus(Focus::Qnt);
        return false;
    }
    // The unit is that of the line the item came from; a correction keeps
    // the unit it was stored in.
    std::optional<int> unit;
    // When correcting, the stored unit is compared; for a new line, the source line's unit is
    // used. If neither yields a unit, the unit check is skipped.
    if (correcting)
        unit = correctedLine().noSat;
    else if (const auto source = sourceLine(line.kodeBrg))
        unit = source->noSat;
    if (unit && *unit != line.noSat) {
        env().messages.warning(QCoreApplication::translate(
            "stok::documents::DocumentController", "Satuan Tidak Sesuai di Nota Pembelian !"));
        setFocus(Focus::Qnt);
        return false;
    }
    return true;
}

void registerReturnWindows()
{
    // The inner lambda captures kind by reference. Both kinds are function-local statics, so they
    // outlive this registration.
    const auto window = [](Access access, const DocumentKind &kind, const char *caption) {
        return documentWindow(
            access, kind, caption, [&kind](Env &env, QWidget *parent) -> QWidget * {
                return new DocumentWindow(env, std::make_unique<ReturnController>(env, kind), {},
                                          parent);
            });
    };
    // Both windows are registered in one add call, each guarded by its own access right.
    WindowRegistry::instance().add(
        {window(Access::PurchaseReturns, purchaseReturns(),
                QT_TRANSLATE_NOOP("stok::WindowRegistry", "Retur Pembelian")),
         window(Access::SalesReturns, salesReturns(),
                QT_TRANSLATE_NOOP("stok::WindowRegistry", "Retur Penjualan"))});
}

} // namespace stok::documents

#include "core/coretax.h"

#include "core/totals.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <algorithm>

namespace stok::coretax {

namespace {

const Fixed4 kCent = Fixed4::fromRaw(100);
// Whom the buyer's document leaves unnamed: sixteen zeros, and the head
// office after them.
const QString kNoTin = QStringLiteral("0000000000000000");
const QString kHeadOffice = QStringLiteral("000000");

QString money(Fixed4 value)
{
    return value.toString(2);
}

// A stored total agrees with the lines when it is their total rounded to
// the cent, whichever way the backend rounded a half cent.
bool agrees(Fixed4 stored, Fixed4 computed)
{
    const Fixed4 difference = stored - computed;
    const Fixed4 halfCent = Fixed4::fromRaw(50);
    return difference <= halfCent && -difference <= halfCent;
}

// a x n / d rounded up to the cent.
Fixed4 upToCent(Fixed4 a, int n, int d)
{
    const Fixed4 nearest = Fixed4::mulDiv(a, Fixed4(n), Fixed4(d), 2);
    return Fixed4::mulDiv(a, Fixed4(n), Fixed4(d), Fixed4::Decimals) > nearest ? nearest + kCent
                                                                               : nearest;
}

QString lineRefusal(const SaleLine &l)
{
    static const QRegularExpression unitCode(QStringLiteral("^UM\\.[0-9]{4}$"));
    if (l.name.isEmpty())
        return QStringLiteral("Barang %1 tidak ada di masternya").arg(l.item);
    if (!unitCode.match(l.unitCode).hasMatch())
        return QStringLiteral("Satuan %1 belum punya kode satuan pajak (Satuan Pajak)").arg(l.unit);
    if (!taxid::isDigits(l.goodsCode, 6))
        return QStringLiteral("Kode barang/jasa pajak barang %1 harus 6 angka").arg(l.item);
    if (l.opt != u"A" && l.opt != u"B")
        return QStringLiteral("Barang %1 harus barang (A) atau jasa (B)").arg(l.item);
    if (l.quantity <= Fixed4())
        return QStringLiteral("Qnt barang %1 harus lebih dari 0").arg(l.item);
    if (l.price < Fixed4())
        return QStringLiteral("Harga barang %1 tidak boleh kurang dari 0").arg(l.item);
    return {};
}

// Who the buyer is in the file, by the document the customer is known by.
void describeBuyer(TaxInvoice &inv, const taxid::Identity &id)
{
    inv.buyerDocument = taxid::documentName(id.kind);
    inv.buyerCountry = id.country;
    inv.buyerEmail = id.email;
    switch (id.kind) {
    case taxid::Kind::Npwp:
        inv.buyerTin = id.number;
        inv.buyerIdtku = id.nitku;
        break;
    case taxid::Kind::Nik:
        inv.buyerTin = kNoTin;
        inv.buyerDocumentNumber = id.number;
        inv.buyerIdtku = id.nitku.isEmpty() ? id.number + kHeadOffice : id.nitku;
        break;
    case taxid::Kind::Passport:
    case taxid::Kind::Other:
    case taxid::Kind::None:
        inv.buyerTin = kNoTin;
        inv.buyerDocumentNumber = id.number;
        inv.buyerIdtku = kNoTin + kHeadOffice;
        break;
    }
}

QString buyerRefusal(const Sale &sale)
{
    if (!sale.customerFound)
        return QStringLiteral("Customer %1 tidak ada").arg(sale.customer);
    if (sale.buyer.kind == taxid::Kind::None)
        return QStringLiteral("Identitas pajak customer %1 belum diisi").arg(sale.customer);
    if (const auto problem = taxid::problemOf(sale.buyer))
        return QStringLiteral("Customer %1: %2").arg(sale.customer, problem->message);
    const QString code = sale.buyer.transactionCode;
    if (code == u"07" || code == u"08")
        return QStringLiteral("Kode transaksi %1 memerlukan cap fasilitas: buat fakturnya "
                              "langsung di Coretax")
            .arg(code);
    return {};
}

// The lines' amounts: the header discount shared over the lines so that
// they add up to the stored total, then VAT added or taken out per line.
QString fillGoods(TaxInvoice &inv, const Sale &sale)
{
    const bool included = sale.vatMode != u"+";
    std::vector<Fixed4> gross;
    std::vector<Fixed4> lineDiscount;
    std::vector<Fixed4> net;
    Fixed4 netTotal;
    for (const SaleLine &l : sale.lines) {
        gross.push_back((l.quantity * l.price).rounded(2));
        lineDiscount.push_back((l.quantity * l.unitDiscount).rounded(2));
        net.push_back(gross.back() - lineDiscount.back());
        if (net.back() < Fixed4())
            return QStringLiteral("Diskon barang %1 melebihi jumlahnya").arg(l.item);
        netTotal += net.back();
    }
    // What the lines come to after the header discount, VAT added or
    // included: the stored tax base or grand total.
    const Fixed4 target = included ? sale.brutto : sale.dpp;
    const Fixed4 headerDiscount = std::max(netTotal - target, Fixed4());
    const std::vector<Fixed4> share = shares(headerDiscount, net);
    for (size_t i = 0; i < sale.lines.size(); ++i) {
        const SaleLine &l = sale.lines[i];
        const Fixed4 amount = net[i] - share[i];
        GoodService g{l.opt, l.goodsCode, l.name, l.unitCode, l.price, l.quantity, {}, {}};
        if (included) {
            g.amounts = vatIncluded(amount);
            // The price without VAT, rounded up to the cent (and further
            // where rounding the quantity's product would leave less than
            // the tax base); the discount is what then comes off it.
            g.price = upToCent(l.price, 100, 111);
            while ((g.price * l.quantity).rounded(2) < g.amounts.taxBase)
                g.price += kCent;
            g.totalDiscount = (g.price * l.quantity).rounded(2) - g.amounts.taxBase;
        } else {
            g.amounts = vatAdded(amount);
            g.totalDiscount = lineDiscount[i] + share[i];
        }
        inv.goods.push_back(g);
    }
    return {};
}

QString clean(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // XML 1.0 carries no control characters but tab and line ends; the
        // tax office's fields hold one line.
        if (c.unicode() < 0x20 || c.unicode() == 0xfffe || c.unicode() == 0xffff)
            c = u' ';
    }
    return out.trimmed();
}

void element(QXmlStreamWriter &xml, const char *name, const QString &text)
{
    const QString value = clean(text);
    if (value.isEmpty())
        xml.writeEmptyElement(QLatin1String(name));
    else
        xml.writeTextElement(QLatin1String(name), value);
}

} // namespace

const std::vector<UnitCode> &unitCodes()
{
    static const std::vector<UnitCode> all = {
        {"UM.0001", "Metrik Ton"},
        {"UM.0002", "Wet Ton"},
        {"UM.0003", "Kilogram"},
        {"UM.0004", "Gram"},
        {"UM.0005", "Karat"},
        {"UM.0006", "Kiloliter"},
        {"UM.0007", "Liter"},
        {"UM.0008", "Barrel"},
        {"UM.0009", "MMBTU"},
        {"UM.0010", "Ampere"},
        {"UM.0011", "Sentimeter Kubik"},
        {"UM.0012", "Meter Persegi"},
        {"UM.0013", "Meter"},
        {"UM.0014", "Inci"},
        {"UM.0015", "Sentimeter"},
        {"UM.0016", "Yard"},
        {"UM.0017", "Lusin"},
        {"UM.0018", "Unit"},
        {"UM.0019", "Set"},
        {"UM.0020", "Lembar"},
        {"UM.0021", "Piece"},
        {"UM.0022", "Boks"},
        {"UM.0023", "Tahun"},
        {"UM.0024", "Bulan"},
        {"UM.0025", "Minggu"},
        {"UM.0026", "Hari"},
        {"UM.0027", "Jam"},
        {"UM.0028", "Menit"},
        {"UM.0029", "Persen"},
        {"UM.0030", "Kegiatan"},
        {"UM.0031", "Laporan"},
        {"UM.0032", "Bahan"},
        {"UM.0033", "Lainnya"},
    };
    return all;
}

Fixed4 headerVatRate()
{
    return Fixed4(11) / Fixed4(100);
}

Fixed4 otherTaxBase(Fixed4 taxBase)
{
    return Fixed4::mulDiv(taxBase, Fixed4(11), Fixed4(12), 2);
}

Fixed4 vatOn(Fixed4 otherTaxBase)
{
    return Fixed4::mulDiv(otherTaxBase, Fixed4(kVatRate), Fixed4(100), 2);
}

Amounts vatAdded(Fixed4 taxBase)
{
    const Fixed4 other = otherTaxBase(taxBase);
    return {taxBase, other, vatOn(other)};
}

Amounts vatIncluded(Fixed4 amount)
{
    const auto total = [](Fixed4 taxBase) { return taxBase + vatAdded(taxBase).vat; };
    // 11 % in all: the base is near 100/111 of the amount, a cent or two
    // either way.
    Fixed4 base = Fixed4::mulDiv(amount, Fixed4(100), Fixed4(111), 2);
    while (base > Fixed4() && total(base) > amount)
        base -= kCent;
    while (total(base + kCent) <= amount)
        base += kCent;
    Amounts a = vatAdded(base);
    a.vat = amount - base;
    return a;
}

std::vector<Fixed4> shares(Fixed4 whole, const std::vector<Fixed4> &parts)
{
    std::vector<Fixed4> out(parts.size());
    if (parts.empty())
        return out;
    Fixed4 sum;
    for (const Fixed4 p : parts)
        sum += p;
    Fixed4 given;
    if (!sum.isZero()) {
        for (size_t i = 0; i < parts.size(); ++i) {
            out[i] = Fixed4::mulDiv(whole, parts[i], sum, 2);
            given += out[i];
        }
    }
    const auto largest = std::max_element(parts.begin(), parts.end());
    out[size_t(largest - parts.begin())] += whole - given;
    return out;
}

Checked checkSale(const Seller &seller, const Sale &sale)
{
    const auto refused = [](const QString &why) { return Checked{std::nullopt, why}; };
    if (!taxid::isDigits(seller.npwp, 16))
        return refused(QStringLiteral("NPWP perusahaan belum diisi (Setup Perusahaan)"));
    if (!taxid::isDigits(seller.nitku, 22) || !seller.nitku.startsWith(seller.npwp))
        return refused(QStringLiteral("NITKU perusahaan belum diisi (Setup Perusahaan)"));
    if (sale.vatMode != u"+" && sale.vatMode != u"I")
        return refused(QStringLiteral("Penjualan tanpa PPN"));
    if (const QString why = buyerRefusal(sale); !why.isEmpty())
        return refused(why);
    if (sale.lines.empty())
        return refused(QStringLiteral("Penjualan tanpa baris barang"));
    Fixed4 subtotal;
    for (const SaleLine &l : sale.lines) {
        if (const QString why = lineRefusal(l); !why.isEmpty())
            return refused(why);
        subtotal += l.quantity * l.price - l.quantity * l.unitDiscount;
    }
    // The header's totals as the sales procedure stores them from the lines;
    // a header that disagrees was changed without its lines, or they without it.
    const DocumentTotals t =
        documentTotals(subtotal, sale.discountPercent, sale.vatMode, headerVatRate());
    if (!agrees(sale.dpp, t.dpp) || !agrees(sale.vat, t.pajak) ||
        !agrees(sale.brutto, t.grandTotal))
        return refused(QStringLiteral("DPP, PPN dan Grand Total di header (%1, %2, %3) tidak "
                                      "sesuai dengan barisnya (%4, %5, %6)")
                           .arg(money(sale.dpp), money(sale.vat), money(sale.brutto), money(t.dpp),
                                money(t.pajak), money(t.grandTotal)));

    TaxInvoice inv;
    inv.date = sale.date;
    inv.transactionCode = sale.buyer.transactionCode;
    inv.reference = sale.number;
    inv.sellerIdtku = seller.nitku;
    inv.buyerName = sale.buyerName;
    inv.buyerAddress = sale.buyerAddress;
    describeBuyer(inv, sale.buyer);
    if (const QString why = fillGoods(inv, sale); !why.isEmpty())
        return refused(why);
    return {inv, {}};
}

void writeTaxInvoices(QIODevice &device, const QString &sellerTin,
                      const std::vector<TaxInvoice> &invoices)
{
    // The declaration as the tax office's own sample spells it; the writer
    // starts the root on a line of its own.
    device.write("<?xml version=\"1.0\" encoding=\"utf-8\" ?>");
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1);
    const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    xml.writeStartElement(QStringLiteral("TaxInvoiceBulk"));
    xml.writeNamespace(xsi, QStringLiteral("xsi"));
    xml.writeAttribute(xsi, QStringLiteral("noNamespaceSchemaLocation"),
                       QStringLiteral("TaxInvoice.xsd"));
    element(xml, "TIN", sellerTin);
    xml.writeStartElement(QStringLiteral("ListOfTaxInvoice"));
    for (const TaxInvoice &inv : invoices) {
        xml.writeStartElement(QStringLiteral("TaxInvoice"));
        element(xml, "TaxInvoiceDate", inv.date.toString(Qt::ISODate));
        element(xml, "TaxInvoiceOpt", QStringLiteral("Normal"));
        element(xml, "TrxCode", inv.transactionCode);
        element(xml, "AddInfo", {});
        element(xml, "CustomDoc", {});
        element(xml, "CustomDocMonthYear", {});
        element(xml, "RefDesc", inv.reference);
        element(xml, "FacilityStamp", {});
        element(xml, "SellerIDTKU", inv.sellerIdtku);
        element(xml, "BuyerTin", inv.buyerTin);
        element(xml, "BuyerDocument", inv.buyerDocument);
        element(xml, "BuyerCountry", inv.buyerCountry);
        element(xml, "BuyerDocumentNumber", inv.buyerDocumentNumber);
        element(xml, "BuyerName", inv.buyerName);
        element(xml, "BuyerAdress", inv.buyerAddress);
        element(xml, "BuyerEmail", inv.buyerEmail);
        element(xml, "BuyerIDTKU", inv.buyerIdtku);
        xml.writeStartElement(QStringLiteral("ListOfGoodService"));
        for (const GoodService &g : inv.goods) {
            xml.writeStartElement(QStringLiteral("GoodService"));
            element(xml, "Opt", g.opt);
            element(xml, "Code", g.code);
            element(xml, "Name", g.name);
            element(xml, "Unit", g.unit);
            element(xml, "Price", money(g.price));
            element(xml, "Qty", money(g.quantity));
            element(xml, "TotalDiscount", money(g.totalDiscount));
            element(xml, "TaxBase", money(g.amounts.taxBase));
            element(xml, "OtherTaxBase", money(g.amounts.otherTaxBase));
            element(xml, "VATRate", QString::number(kVatRate));
            element(xml, "VAT", money(g.amounts.vat));
            element(xml, "STLGRate", QStringLiteral("0"));
            element(xml, "STLG", money(Fixed4()));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
}

} // namespace stok::coretax

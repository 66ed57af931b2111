#include "master/members.h"

#include "core/taxidentity.h"
#include "master/recorddialog.h"
#include "reports/layouts/masterlists.h"

namespace stok::master {

namespace {

using K = ListColumn::Kind;
using F = RecordField::Kind;

ListQuery tableQuery(const char *table, const char *key)
{
    ListQuery q;
    q.from = QString::fromLatin1(table);
    q.key = QString::fromLatin1(key);
    q.keyField = q.key;
    return q;
}

auto printedAs(reports::MasterList list)
{
    return [list](const RowSet &rows, const QString &firmName) {
        return reports::Report{reports::masterListTitle(list),
                               reports::masterListLayout(list, firmName), rows};
    };
}

auto dialogOf(RecordDialogSpec spec)
{
    return [spec](MasterListWindow &list, EditMode mode) -> EditDialog * {
        return new RecordDialog(list, mode, spec);
    };
}

// Groups and subgroups: a code and a description.
ListDescription codeList(const char *className, const char *caption, const char *title,
                         const char *table, const char *code, const char *name,
                         const char *codeTitle, const char *procedure, const char *refusal,
                         RecordDialogSpec dialog, reports::MasterList printed)
{
    ListDescription d;
    d.className = QString::fromLatin1(className);
    d.caption = QString::fromLatin1(caption);
    d.title = QString::fromLatin1(title);
    d.query = tableQuery(table, code);
    d.columns = {{QString::fromLatin1(code), QString::fromLatin1(codeTitle), 10},
                 {QString::fromLatin1(name), QStringLiteral("Deskripsi"), 60}};
    d.procedure = QString::fromLatin1(procedure);
    d.refusalMessage = QString::fromLatin1(refusal);
    d.emptyEditMessage = QStringLiteral("Data Gudang Kosong !");
    d.printCaption = QStringLiteral("&Cetak");
    dialog.fields = {{QStringLiteral("Kode"), QString::fromLatin1(code), F::Code, 20},
                     {QStringLiteral("Deskripsi"), QString::fromLatin1(name), F::Text, 100}};
    dialog.args = {RecordArg::choice(), RecordArg::field(code), RecordArg::field(name)};
    dialog.lookupTable = QString::fromLatin1(table);
    dialog.lookupColumn = QString::fromLatin1(code);
    dialog.copyColumns = {QString::fromLatin1(name)};
    d.dialog = dialogOf(std::move(dialog));
    d.report = printedAs(printed);
    return d;
}

RecordDialogSpec copiedBy(const char *className, int browseKind)
{
    RecordDialogSpec s;
    s.className = QString::fromLatin1(className);
    s.copyBrowseKind = browseKind;
    return s;
}

// The three partner lists differ by these values; customers also keep a tax
// number, a credit term and a credit limit.
struct Partner
{
    const char *className;
    const char *caption;
    const char *table;
    const char *code;
    const char *name;
    const char *what; // "Customer", "Supplier", "Controller"
    const char *nameTitle;
    int codeWidth;
    int nameWidth;
    const char *procedure;
    const char *refusal;
    const char *empty;
    int copyBrowseKind; // 0: no "&Ambil Data"
    bool addressShown;
    bool customer;
    reports::MasterList printed;
};

// A customer's tax identity as its fields hold it.
taxid::Identity identityOf(const RecordDialog &d)
{
    return {taxid::kindOfWord(d.text(QStringLiteral("JENISID"))).value_or(taxid::Kind::None),
            d.text(QStringLiteral("NOID")),
            d.text(QStringLiteral("NITKU")),
            d.text(QStringLiteral("EMAIL")),
            d.text(QStringLiteral("KODENEGARA")),
            d.text(QStringLiteral("KODETRX"))};
}

// Leaving the number: an NPWP of 15 digits becomes 16, and the head office
// is proposed as its place of business.
QString leaveIdentityNumber(RecordDialog &d)
{
    taxid::Identity id = taxid::tidied(identityOf(d));
    if (id.number.isEmpty())
        return {};
    d.setText(QStringLiteral("NOID"), id.number);
    if (id.kind == taxid::Kind::Npwp && taxid::isDigits(id.number, 16) && id.nitku.isEmpty()) {
        id.nitku = id.number + QStringLiteral("000000");
        d.setText(QStringLiteral("NITKU"), id.nitku);
    }
    const auto problem = taxid::problemOf(id);
    return problem && problem->field == u"NOID" ? problem->message : QString();
}

// What the upload file to the tax office needs of a customer, kept by
// sp_CustomerPajak in the transaction of Sp_Customer.
void addTaxIdentity(RecordDialogSpec &s, const char *code)
{
    QList<std::pair<QString, QString>> codes;
    const char *const captions[] = {"01",
                                    "02 (pemungut instansi pemerintah)",
                                    "03 (pemungut lainnya)",
                                    "04 (DPP nilai lain)",
                                    "05",
                                    "06",
                                    "07 (fasilitas: tidak dipungut)",
                                    "08 (fasilitas: dibebaskan)",
                                    "09",
                                    "10"};
    for (const char *c : captions)
        codes.append({QString::fromLatin1(c).left(2), QString::fromLatin1(c)});
    s.fields << RecordField{.label = QStringLiteral("Jenis Identitas"),
                            .column = QStringLiteral("JENISID"),
                            .kind = F::Choice,
                            .choices = {{QString(), QStringLiteral("-")},
                                        {QStringLiteral("NPWP"), QStringLiteral("NPWP")},
                                        {QStringLiteral("NIK"), QStringLiteral("NIK")},
                                        {QStringLiteral("PASPOR"), QStringLiteral("Paspor")},
                                        {QStringLiteral("LAIN"), QStringLiteral("Lainnya")}}}
             << RecordField{.label = QStringLiteral("No. Identitas"),
                            .column = QStringLiteral("NOID"),
                            .kind = F::Text,
                            .maxLength = 40,
                            .onLeave = leaveIdentityNumber}
             << RecordField{.label = QStringLiteral("NITKU"),
                            .column = QStringLiteral("NITKU"),
                            .kind = F::Text,
                            .maxLength = 22}
             << RecordField{.label = QStringLiteral("Email"),
                            .column = QStringLiteral("EMAIL"),
                            .kind = F::Text,
                            .maxLength = 100}
             << RecordField{.label = QStringLiteral("Kode Negara"),
                            .column = QStringLiteral("KODENEGARA"),
                            .kind = F::Code,
                            .maxLength = 3,
                            .initial = QStringLiteral("IDN")}
             << RecordField{.label = QStringLiteral("Kode Transaksi"),
                            .column = QStringLiteral("KODETRX"),
                            .kind = F::Choice,
                            .initial = QStringLiteral("04"),
                            .choices = codes};
    s.check = [](RecordDialog &d) -> RecordProblem {
        if (const auto problem = taxid::problemOf(taxid::tidied(identityOf(d))))
            return std::pair(problem->field, problem->message);
        return std::nullopt;
    };
    s.moreCalls.append(
        {QStringLiteral("sp_CustomerPajak"),
         {RecordArg::field("KodeCust", code), RecordArg::field("JENISID"), RecordArg::field("NOID"),
          RecordArg::field("NITKU"), RecordArg::field("EMAIL"), RecordArg::field("KODENEGARA"),
          RecordArg::field("KODETRX")}});
}

QList<ListColumn> partnerGrid(const Partner &p)
{
    QList<ListColumn> columns{
        {QString::fromLatin1(p.code), QStringLiteral("Kode"), p.codeWidth},
        {QString::fromLatin1(p.name), QString::fromLatin1(p.nameTitle), p.nameWidth}};
    if (p.addressShown)
        columns << ListColumn{QStringLiteral("ALAMAT"), QStringLiteral("Alamat"), 50}
                << ListColumn{QStringLiteral("KOTA"), QStringLiteral("Kota"), 30}
                << ListColumn{QStringLiteral("TELPON"), QStringLiteral("Telpon"), 25}
                << ListColumn{QStringLiteral("FAX"), QStringLiteral("Fax"), 25};
    if (p.customer)
        columns << ListColumn{QStringLiteral("NPWP"), QStringLiteral("NPWP"), 25};
    return columns;
}

RecordDialogSpec partnerDialog(const Partner &p)
{
    const QString what = QString::fromLatin1(p.what);
    RecordDialogSpec s;
    s.className = QStringLiteral("TFrSub") + what;
    s.copyBrowseKind = p.copyBrowseKind;
    // The address block is loaded and written back even where it is not shown.
    s.fields = {{QStringLiteral("Kode ") + what, QString::fromLatin1(p.code), F::Code, 20},
                {QStringLiteral("Nama ") + what, QString::fromLatin1(p.name), F::Text, 255},
                {QStringLiteral("Alamat"), QStringLiteral("Alamat"), F::Text, 255, p.addressShown},
                {QStringLiteral("Kota"), QStringLiteral("Kota"), F::Text, 100, p.addressShown},
                {QStringLiteral("Telpon"), QStringLiteral("Telpon"), F::Text, 100, p.addressShown},
                {QStringLiteral("Fax"), QStringLiteral("Fax"), F::Text, 100, p.addressShown}};
    if (p.customer)
        s.fields << RecordField{QStringLiteral("NPWP"), QStringLiteral("NPWP"), F::Text, 40}
                 << RecordField{QStringLiteral("Jatuh Tempo Kredit"), QStringLiteral("JatuhTempo"),
                                F::Whole}
                 << RecordField{QStringLiteral("Batas Plafond"), QStringLiteral("Plafond"),
                                F::Amount};
    // No window edits contact, account, country, status, the letter lines,
    // `Plafon`, the tolerance or a supplier's tax number: left unset, they go
    // as null, which keeps what the row holds.
    s.args = {RecordArg::choice(),
              RecordArg::field("KodeCust", p.code),
              RecordArg::field("NamaCust", p.name),
              RecordArg::field("Alamat"),
              RecordArg::field("Kota"),
              RecordArg::field("Telpon"),
              RecordArg::field("Fax")};
    if (p.customer) {
        s.args << RecordArg::field("NPWP") << RecordArg::field("jatuhtempo", "JatuhTempo")
               << RecordArg::field("plafond", "Plafond");
        addTaxIdentity(s, p.code);
    }

    s.copyStatement = QStringLiteral("select * from %1 where %2=:0")
                          .arg(QLatin1String(p.table), QLatin1String(p.code));
    s.copyCodeColumn = QString::fromLatin1(p.code);
    for (int i = 1; i < s.fields.size(); ++i)
        s.copyColumns.append(s.fields[i].column);
    return s;
}

ListDescription partnerList(const Partner &p)
{
    ListDescription d;
    d.className = QString::fromLatin1(p.className);
    d.caption = QString::fromLatin1(p.caption);
    d.title = QStringLiteral("Daftar ") + QString::fromLatin1(p.caption);
    d.query = tableQuery(p.table, p.code);
    d.columns = partnerGrid(p);
    d.firstSearchField = QString::fromLatin1(p.name);
    d.procedure = QString::fromLatin1(p.procedure);
    d.codeParam = QStringLiteral("KodeCust"); // the three procedures share the customer's names
    d.refusalMessage = QString::fromLatin1(p.refusal);
    d.emptyEditMessage = QString::fromLatin1(p.empty);
    d.gridKeys << Qt::Key_Left << Qt::Key_Right;
    RecordDialogSpec dialog = partnerDialog(p);
    dialog.lookupTable = QString::fromLatin1(p.table);
    dialog.lookupColumn = QString::fromLatin1(p.code);
    d.dialog = dialogOf(std::move(dialog));
    d.report = printedAs(p.printed);
    return d;
}

} // namespace

ListDescription groupList()
{
    return codeList("TFrGroup", "Group", "Group Barang", "dbGroup", "KODEGRP", "NAMAGRP", "Kode",
                    "Sp_Grp", "Proses Gagal !, Group berkaitan dengan master Barang",
                    copiedBy("TFrSubGroup", 702), reports::MasterList::Group);
}

ListDescription subGroupList()
{
    return codeList("TFrSGroup", "Sub Group", "Sub Group Barang", "dbSubGroup", "KODESUBGRP",
                    "NAMASUBGRP", "KODE", "Sp_SubGrp",
                    "Proses Gagal !, Sub Group berkaitan dengan master Barang",
                    copiedBy("TFrSSubGroup", 703), reports::MasterList::SubGroup);
}

ListDescription customerList()
{
    return partnerList({"TFrCustomer", "Customer", "dbCustomer", "KodeCust", "NamaCust", "Customer",
                        "Nama Customer", 15, 40, "Sp_Customer",
                        "Proses Gagal !, Customer Berkaitan dengan transaksi",
                        "Data Customer Kosong !", 704, true, true, reports::MasterList::Customer});
}

ListDescription supplierList()
{
    return partnerList({"TFrSupplier", "Supplier", "dbSupplier", "KodeSupp", "NamaSupp", "Supplier",
                        "Nama", 10, 29, "Sp_Supplier",
                        "Proses Gagal !, Supplier Berkaitan dengan transaksi",
                        "Data Supplier Kosong !", 705, true, false, reports::MasterList::Supplier});
}

// The controllers share the customers' messages.
ListDescription controllerList()
{
    return partnerList({"TFrController", "Controller", "dbController", "KodeController",
                        "NamaController", "Controller", "Nama Controller", 20, 60, "Sp_Controller",
                        "Proses Gagal !, Customer Berkaitan dengan transaksi",
                        "Data Customer Kosong !", 0, false, false,
                        reports::MasterList::Controller});
}

} // namespace stok::master

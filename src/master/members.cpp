/*
 * Builds the descriptions of five master lists: groups, subgroups, customers, suppliers and
 * controllers. The group and subgroup lists share one shape (codeList), a code with a description.
 * The three partner lists share another (partnerList), filled from a Partner record. Each
 * description gets its table query, grid columns, write procedure, messages, a RecordDialog spec
 * that dialogOf captures, and a report that printedAs builds. Customers also get tax identity
 * fields, a save check and a second procedure call, all added to their dialog spec by
 * addTaxIdentity.
 */
#include "master/members.h"

#include "core/taxidentity.h"
#include "data/masterdata.h"
#include "master/listtexts.h"
#include "master/recorddialog.h"
#include "reports/layouts/masterlists.h"

namespace stok::master {

namespace {

using K = ListColumn::Kind;
using F = RecordField::Kind;

// The returned callable keeps only the list kind. Title and layout are built each time it is
// called, over the rows and firm name passed at print time.
auto printedAs(reports::MasterList list)
{
    return [list](const RowSet &rows, const QString &firmName) {
        return reports::Report{reports::masterListTitle(list),
                               reports::masterListLayout(list, firmName), rows};
    };
}

// The spec is captured by value, so every call makes a fresh RecordDialog from the same spec,
// whatever the mode.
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
    d.caption = MasterLists::tr(caption);
    d.title = MasterLists::tr(title);
    d.query = data::tableList(QString::fromLatin1(table), QString::fromLatin1(code));
    // The code is column 0 and the description column 1, which are ListDescription's default code
    // and name columns, so neither index needs setting here.
    d.columns = {{QString::fromLatin1(code), MasterLists::tr(codeTitle), 10},
                 {QString::fromLatin1(name), MasterLists::tr("Deskripsi"), 60}};
    d.procedure = QString::fromLatin1(procedure);
    d.refusalMessage = MasterLists::tr(refusal);
    // Both code lists are built here, so the group and subgroup lists show this same message.
    d.emptyEditMessage = MasterLists::tr("Data Gudang Kosong !");
    d.printCaption = MasterLists::tr("&Cetak");
    // Code is limited to 20 characters and the description to 100, while the grid shows them 10
    // and 60 wide.
    dialog.fields = {{MasterLists::tr("Kode"), QString::fromLatin1(code), F::Code, 20},
                     {MasterLists::tr("Deskripsi"), QString::fromLatin1(name), F::Text, 100}};
    // The choice argument comes first, followed by the code and the description, each named by its
    // own column.
    dialog.args = {RecordArg::choice(), RecordArg::field(code), RecordArg::field(name)};
    // The dialog looks the code up in the list's own table and code column.
    dialog.lookupTable = QString::fromLatin1(table);
    dialog.lookupColumn = QString::fromLatin1(code);
    // Copying a record takes only the description, never the code.
    dialog.copyColumns = {QString::fromLatin1(name)};
    d.dialog = dialogOf(std::move(dialog));
    d.report = printedAs(printed);
    return d;
}

// The spec holds just the class name and the copy browse kind; codeList fills in every other part.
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
    // Grid widths, in characters, of the code and name columns.
    int codeWidth;
    int nameWidth;
    const char *procedure;
    const char *refusal;
    const char *empty;
    int copyBrowseKind; // 0: no "&Ambil Data"
    // Shows the four address columns in the grid and the address fields in the dialog.
    bool addressShown;
    // Adds the NPWP grid column, the credit fields and the tax identity block.
    bool customer;
    reports::MasterList printed;
};

// A customer's tax identity as its fields hold it.
taxid::Identity identityOf(const RecordDialog &d)
{
    // A kind word that kindOfWord does not know counts as Kind::None. The remaining five parts are
    // the dialog's texts, taken as they stand.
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
    // The number is tidied before anything else. An empty number gives no message and leaves the
    // field untouched.
    taxid::Identity id = taxid::tidied(identityOf(d));
    if (id.number.isEmpty())
        return {};
    d.setText(QStringLiteral("NOID"), id.number);
    // Example: a 16-digit NPWP with no NITKU gets NITKU = number + "000000", which is 22
    // characters and exactly the NITKU field's maximum length.
    if (id.kind == taxid::Kind::Npwp && taxid::isDigits(id.number, 16) && id.nitku.isEmpty()) {
        id.nitku = id.number + QStringLiteral("000000");
        d.setText(QStringLiteral("NITKU"), id.nitku);
    }
    const auto problem = taxid::problemOf(id);
    // Only a problem with NOID itself is reported on leaving. Problems in other fields wait for
    // the check that runs at save.
    return problem && problem->field == u"NOID" ? problem->message : QString();
}

// What the upload file to the tax office needs of a customer, kept by
// sp_CustomerPajak in the transaction of Sp_Customer.
void addTaxIdentity(RecordDialogSpec &s, const char *code)
{
    QList<std::pair<QString, QString>> codes;
    const char *const captions[] = {
        "01",
        QT_TRANSLATE_NOOP("stok::master::MasterLists", "02 (pemungut instansi pemerintah)"),
        QT_TRANSLATE_NOOP("stok::master::MasterLists", "03 (pemungut lainnya)"),
        QT_TRANSLATE_NOOP("stok::master::MasterLists", "04 (DPP nilai lain)"),
        "05",
        "06",
        QT_TRANSLATE_NOOP("stok::master::MasterLists", "07 (fasilitas: tidak dipungut)"),
        QT_TRANSLATE_NOOP("stok::master::MasterLists", "08 (fasilitas: dibebaskan)"),
        "09",
        "10"};
    // Each caption's first two characters become the stored code, and the translated caption is
    // what the list shows. For example, "07 (fasilitas: tidak dipungut)" is stored as "07".
    for (const char *c : captions)
        codes.append({QString::fromLatin1(c).left(2), MasterLists::tr(c)});
    // Kind and transaction code are choices. An empty kind is shown as "-", a new customer's
    // country starts as IDN, and its transaction code starts as "04".
    s.fields << RecordField{.label = MasterLists::tr("Jenis Identitas"),
                            .column = QStringLiteral("JENISID"),
                            .kind = F::Choice,
                            .choices = {{QString(), QStringLiteral("-")},
                                        {QStringLiteral("NPWP"), QStringLiteral("NPWP")},
                                        {QStringLiteral("NIK"), QStringLiteral("NIK")},
                                        {QStringLiteral("PASPOR"), MasterLists::tr("Paspor")},
                                        {QStringLiteral("LAIN"), MasterLists::tr("Lainnya")}}}
             << RecordField{.label = MasterLists::tr("No. Identitas"),
                            .column = QStringLiteral("NOID"),
                            .kind = F::Text,
                            .maxLength = 40,
                            .onLeave = leaveIdentityNumber}
             << RecordField{.label = QStringLiteral("NITKU"),
                            .column = QStringLiteral("NITKU"),
                            .kind = F::Text,
                            .maxLength = 22}
             << RecordField{.label = MasterLists::tr("Email"),
                            .column = QStringLiteral("EMAIL"),
                            .kind = F::Text,
                            .maxLength = 100}
             << RecordField{.label = MasterLists::tr("Kode Negara"),
                            .column = QStringLiteral("KODENEGARA"),
                            .kind = F::Code,
                            .maxLength = 3,
                            .initial = QStringLiteral("IDN")}
             << RecordField{.label = MasterLists::tr("Kode Transaksi"),
                            .column = QStringLiteral("KODETRX"),
                            .kind = F::Choice,
                            .initial = QStringLiteral("04"),
                            .choices = codes};
    // Checks the whole tidied identity and returns the offending field together with its message,
    // or nullopt when nothing is wrong.
    s.check = [](RecordDialog &d) -> RecordProblem {
        if (const auto problem = taxid::problemOf(taxid::tidied(identityOf(d))))
            return std::pair(problem->field, problem->message);
        return std::nullopt;
    };
    // KodeCust takes the partner's code column, and the six identity columns are passed under
    // their own names.
    s.moreCalls.append(
        {QStringLiteral("sp_CustomerPajak"),
         {RecordArg::field("KodeCust", code), RecordArg::field("JENISID"), RecordArg::field("NOID"),
          RecordArg::field("NITKU"), RecordArg::field("EMAIL"), RecordArg::field("KODENEGARA"),
          RecordArg::field("KODETRX")}});
}

QList<ListColumn> partnerGrid(const Partner &p)
{
    // Partner grids are ordered code, name, then any address columns, then NPWP, so code and name
    // stay at the default indices 0 and 1.
    QList<ListColumn> columns{
        {QString::fromLatin1(p.code), MasterLists::tr("Kode"), p.codeWidth},
        {QString::fromLatin1(p.name), MasterLists::tr(p.nameTitle), p.nameWidth}};
    if (p.addressShown)
        columns << ListColumn{QStringLiteral("ALAMAT"), MasterLists::tr("Alamat"), 50}
                << ListColumn{QStringLiteral("KOTA"), MasterLists::tr("Kota"), 30}
                << ListColumn{QStringLiteral("TELPON"), MasterLists::tr("Telpon"), 25}
                << ListColumn{QStringLiteral("FAX"), MasterLists::tr("Fax"), 25};
    if (p.customer)
        columns << ListColumn{QStringLiteral("NPWP"), QStringLiteral("NPWP"), 25};
    return columns;
}

RecordDialogSpec partnerDialog(const Partner &p)
{
    const QString what = QString::fromLatin1(p.what);
    RecordDialogSpec s;
    // Example: "TFrSub" + "Customer" gives "TFrSubCustomer".
    s.className = QStringLiteral("TFrSub") + what;
    s.copyBrowseKind = p.copyBrowseKind;
    // The address block is loaded and written back even where it is not shown.
    s.fields = {{MasterLists::tr("Kode %1").arg(what), QString::fromLatin1(p.code), F::Code, 20},
                {MasterLists::tr("Nama %1").arg(what), QString::fromLatin1(p.name), F::Text, 255},
                {MasterLists::tr("Alamat"), QStringLiteral("Alamat"), F::Text, 255, p.addressShown},
                {MasterLists::tr("Kota"), QStringLiteral("Kota"), F::Text, 100, p.addressShown},
                {MasterLists::tr("Telpon"), QStringLiteral("Telpon"), F::Text, 100, p.addressShown},
                {MasterLists::tr("Fax"), QStringLiteral("Fax"), F::Text, 100, p.addressShown}};
    if (p.customer)
        s.fields << RecordField{QStringLiteral("NPWP"), QStringLiteral("NPWP"), F::Text, 40}
                 << RecordField{MasterLists::tr("Jatuh Tempo Kredit"), QStringLiteral("JatuhTempo"),
                                F::Whole}
                 << RecordField{MasterLists::tr("Batas Plafond"), QStringLiteral("Plafond"),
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
        // Lower-case parameter names are bound to the capitalised field columns.
        s.args << RecordArg::field("NPWP") << RecordArg::field("jatuhtempo", "JatuhTempo")
               << RecordArg::field("plafond", "Plafond");
        addTaxIdentity(s, p.code);
    }

    s.copyReadsRecord = true;
    s.copyCodeColumn = QString::fromLatin1(p.code);
    // Copying takes every field except the code at index 0. A customer has 6 partner fields, 3
    // credit fields and 6 identity fields, 15 in all, so 14 columns are copied; a supplier copies
    // 5.
    for (int i = 1; i < s.fields.size(); ++i)
        s.copyColumns.append(s.fields[i].column);
    return s;
}

ListDescription partnerList(const Partner &p)
{
    ListDescription d;
    d.className = QString::fromLatin1(p.className);
    d.caption = MasterLists::tr(p.caption);
    // Example: the caption "Customer" gives the title "Daftar Customer".
    d.title = MasterLists::tr("Daftar %1").arg(d.caption);
    d.query = data::tableList(QString::fromLatin1(p.table), QString::fromLatin1(p.code));
    d.columns = partnerGrid(p);
    // Searching starts on the name column rather than on the code.
    d.firstSearchField = QString::fromLatin1(p.name);
    d.procedure = QString::fromLatin1(p.procedure);
    d.codeParam = QStringLiteral("KodeCust"); // the three procedures share the customer's names
    d.refusalMessage = MasterLists::tr(p.refusal);
    d.emptyEditMessage = MasterLists::tr(p.empty);
    // Left and Right are handed to the grid as well, on top of the default paging keys.
    d.gridKeys << Qt::Key_Left << Qt::Key_Right;
    RecordDialogSpec dialog = partnerDialog(p);
    // The lookup table is set here, because partnerDialog has no knowledge of the table.
    dialog.lookupTable = QString::fromLatin1(p.table);
    dialog.lookupColumn = QString::fromLatin1(p.code);
    d.dialog = dialogOf(std::move(dialog));
    d.report = printedAs(p.printed);
    return d;
}

} // namespace

ListDescription groupList()
{
    return codeList("TFrGroup", QT_TRANSLATE_NOOP("stok::master::MasterLists", "Group"),
                    QT_TRANSLATE_NOOP("stok::master::MasterLists", "Group Barang"), "dbGroup",
                    "KODEGRP", "NAMAGRP", QT_TRANSLATE_NOOP("stok::master::MasterLists", "Kode"),
                    "Sp_Grp",
                    QT_TRANSLATE_NOOP("stok::master::MasterLists",
                                      "Proses Gagal !, Group berkaitan dengan master Barang"),
                    copiedBy("TFrSubGroup", 702), reports::MasterList::Group);
}

ListDescription subGroupList()
{
    return codeList("TFrSGroup", QT_TRANSLATE_NOOP("stok::master::MasterLists", "Sub Group"),
                    QT_TRANSLATE_NOOP("stok::master::MasterLists", "Sub Group Barang"),
                    "dbSubGroup", "KODESUBGRP", "NAMASUBGRP",
                    QT_TRANSLATE_NOOP("stok::master::MasterLists", "KODE"), "Sp_SubGrp",
                    QT_TRANSLATE_NOOP("stok::master::MasterLists",
                                      "Proses Gagal !, Sub Group berkaitan dengan master Barang"),
                    copiedBy("TFrSSubGroup", 703), reports::MasterList::SubGroup);
}

ListDescription customerList()
{
    return partnerList({"TFrCustomer", QT_TRANSLATE_NOOP("stok::master::MasterLists", "Customer"),
                        "dbCustomer", "KodeCust", "NamaCust", "Customer",
                        QT_TRANSLATE_NOOP("stok::master::MasterLists", "Nama Customer"), 15, 40,
                        "Sp_Customer",
                        QT_TRANSLATE_NOOP("stok::master::MasterLists",
                                          "Proses Gagal !, Customer Berkaitan dengan transaksi"),
                        QT_TRANSLATE_NOOP("stok::master::MasterLists", "Data Customer Kosong !"),
                        704, true, true, reports::MasterList::Customer});
}

// Suppliers show the address block but get no customer fields.
ListDescription supplierList()
{
    return partnerList({"TFrSupplier", QT_TRANSLATE_NOOP("stok::master::MasterLists", "Supplier"),
                        "dbSupplier", "KodeSupp", "NamaSupp", "Supplier",
                        QT_TRANSLATE_NOOP("stok::master::MasterLists", "Nama"), 10, 29,
                        "Sp_Supplier",
                        QT_TRANSLATE_NOOP("stok::master::MasterLists",
                                          "Proses Gagal !, Supplier Berkaitan dengan transaksi"),
                        QT_TRANSLATE_NOOP("stok::master::MasterLists", "Data Supplier Kosong !"),
                        705, true, false, reports::MasterList::Supplier});
}

// The controllers share the customers' messages.
ListDescription controllerList()
{
    // Copy browse kind 0, no address and no customer fields: the controller dialog holds only code
    // and name, and it has no "&Ambil Data".
    return partnerList(
        {"TFrController", QT_TRANSLATE_NOOP("stok::master::MasterLists", "Controller"),
         "dbController", "KodeController", "NamaController", "Controller",
         QT_TRANSLATE_NOOP("stok::master::MasterLists", "Nama Controller"), 20, 60, "Sp_Controller",
         QT_TRANSLATE_NOOP("stok::master::MasterLists",
                           "Proses Gagal !, Customer Berkaitan dengan transaksi"),
         QT_TRANSLATE_NOOP("stok::master::MasterLists", "Data Customer Kosong !"), 0, false, false,
         reports::MasterList::Controller});
}

} // namespace stok::master

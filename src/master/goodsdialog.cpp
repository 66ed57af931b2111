/*
 * Builds "Input Master Barang" for one base item: the code and classes, three unit rows with
 * prices and barcodes, stock limits and account, the tax row and a read-only average block.
 * clear() gives the new-item state and load() fills in a stored row. ambilData() copies unit 1 and
 * the classes from a browsed item. simpan() checks the code, the numbers, the inactive rule, the
 * tax code and the barcodes in that order. It then hands the item's procedure, the tax call and
 * the barcode calls to save().
 */
#include "master/goodsdialog.h"

#include "browse/browse.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/goodskinds.h"
#include "data/lookupdata.h"
#include "data/masterdata.h"
#include "database/database.h"
#include "widgets/codefield.h"
#include "widgets/numberedit.h"
#include "widgets/uppercase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stok::master {

namespace {

// Also removes the field from focus, so Enter and Tab pass over it. It returns the same pointer so
// a field can be made and locked in one expression.
QLineEdit *readOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// Label and field pairs, two pairs to a row.
void labelled(QGridLayout *grid, std::initializer_list<std::pair<QString, QWidget *>> fields)
{
    int i = 0;
    for (const auto &[label, field] : fields) {
        // Pair i goes to row i/2, with its label in column 0 or 2 and its field in the next
        // column. For example, pair 2 lands in row 1, columns 0 and 1, and pair 3 in row 1,
        // columns 2 and 3.
        grid->addWidget(new QLabel(label, field->parentWidget()), i / 2, i % 2 * 2);
        grid->addWidget(field, i / 2, i % 2 * 2 + 1);
        ++i;
    }
}

QString bracketed(const QString &name)
{
    // "" gives "[]" and "ABC" gives "[ ABC ]". The same form is used after construction, load and
    // copy.
    return name.isEmpty() ? QStringLiteral("[]") : QStringLiteral("[ %1 ]").arg(name);
}

} // namespace

GoodsDialog::GoodsDialog(MasterListWindow &list, EditMode mode)
    : EditDialog(list, mode)
{
    setObjectName(QStringLiteral("TfrSubBarang"));
    setWindowTitle(tr("Input Master Barang"));
    auto *layout = new QVBoxLayout(this);

    auto *item = new QGridLayout;
    // With no widget beside it, the field spans columns 1 and 2. Otherwise the field takes column
    // 1 and the name label column 2, which stretches.
    const auto row = [&](int r, const QString &label, QWidget *field, QWidget *beside = nullptr) {
        item->addWidget(new QLabel(label, this), r, 0);
        item->addWidget(field, r, 1, 1, beside ? 1 : 2);
        if (beside)
            item->addWidget(beside, r, 2);
    };
    m_code = new QLineEdit(this);
    m_code->setMaxLength(20);
    keepUpperCase(m_code);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(40);
    // Makes a class code field that looks up and browses the given table and leaves through
    // fieldExit(). Each chosen code puts its found name, bracketed, into the label passed by
    // reference.
    const auto classField = [&](widgets::CodeLookup lookup, QLabel *&name) {
        auto *field = new widgets::CodeField(env(), std::move(lookup), browse::opener(env()),
                                             &fieldExit(), this);
        field->setMaxLength(20);
        name = new QLabel(this);
        connect(field, &widgets::CodeField::chosen, name,
                [name](const QString &, const QString &found) { name->setText(bracketed(found)); });
        return field;
    };
    m_group = classField({.table = QStringLiteral("dbgroup"),
                          .codeColumn = QStringLiteral("kodegrp"),
                          .nameColumn = QStringLiteral("NamaGrp"),
                          .browseKind = 2},
                         m_groupName);
    m_subGroup = classField({.table = QStringLiteral("dbSubgroup"),
                             .codeColumn = QStringLiteral("kodeSubgrp"),
                             .nameColumn = QStringLiteral("NamaSubGrp"),
                             .browseKind = 3},
                            m_subGroupName);
    row(0, tr("Kode"), m_code);
    row(1, tr("Nama Barang"), m_name);
    row(2, tr("Kode Group"), m_group, m_groupName);
    row(3, tr("Kode Sub Group"), m_subGroup, m_subGroupName);
    item->setColumnStretch(2, 1);
    layout->addLayout(item);

    // Unit 1 is the stock unit: its name and content are not typed here.
    auto *unitsBox = new QGroupBox(tr("Satuan"), this);
    auto *units = new QGridLayout(unitsBox);
    const QStringList titles{tr("Satuan"), tr("Isi"), tr("Harga Beli"), tr("Harga Jual"),
                             tr("Barcode")};
    for (int c = 0; c < titles.size(); ++c)
        units->addWidget(new QLabel(titles[c], unitsBox), 0, c + 1);
    // Grid row n+1 holds unit n+1, and row 0 holds the titles, so the number label sits in column
    // 0 and the titles start at column 1.
    for (int n = 0; n < 3; ++n) {
        m_units[n] = new QLineEdit(unitsBox);
        m_units[n]->setMaxLength(5);
        m_contents[n] = new widgets::NumberEdit(2, unitsBox);
        m_buy[n] = new widgets::NumberEdit(2, unitsBox);
        m_sell[n] = new widgets::NumberEdit(2, unitsBox);
        units->addWidget(new QLabel(QString::number(n + 1), unitsBox), n + 1, 0);
        units->addWidget(m_units[n], n + 1, 1);
        units->addWidget(m_contents[n], n + 1, 2);
        units->addWidget(m_buy[n], n + 1, 3);
        units->addWidget(m_sell[n], n + 1, 4);
    }
    // Unit 1 can't be edited: clear() sets it to "Pcs" with content 1, and load() or copy
    // overwrite it.
    readOnly(m_units[0]);
    readOnly(m_contents[0]);
    // Each unit's barcode closes its row: Enter goes from the sell price to
    // it, then on to the next unit.
    m_barcodes = std::make_unique<GoodsBarcodes>(
        unitsBox, QList<QLineEdit *>(m_units.begin(), m_units.end()));
    for (int n = 0; n < 3; ++n) {
        units->addWidget(m_barcodes->field(n + 1), n + 1, 5);
        // Each row's barcode follows its sell price, so the rows read left to right.
        setTabOrder(m_sell[n], m_barcodes->field(n + 1));
    }
    layout->addWidget(unitsBox);

    auto *stock = new QGridLayout;
    m_minQuantity = new widgets::NumberEdit(2, this);
    m_maxQuantity = new widgets::NumberEdit(2, this);
    m_discount = new widgets::NumberEdit(0, this);
    m_account = new QLineEdit(this);
    m_account->setMaxLength(15);
    m_inactive = new QCheckBox(tr("Tidak Aktif"), this);
    labelled(stock, {{tr("Qnt Min"), m_minQuantity},
                     {tr("Qnt Max"), m_maxQuantity},
                     {tr("Diskon Toko (%)"), m_discount},
                     {tr("Perkiraan"), m_account}});
    // The checkbox goes in row 2, under the two rows of pairs, spanning the first label and field
    // columns.
    stock->addWidget(m_inactive, 2, 0, 1, 2);
    layout->addLayout(stock);

    // The average is the server's: shown, never written here.
    auto *averageBox = new QGroupBox(this);
    auto *average = new QGridLayout(averageBox);
    m_averagePrice = new widgets::NumberEdit(2, averageBox);
    readOnly(m_averagePrice);
    m_averageDate = readOnly(new QLineEdit(averageBox));
    m_averageMonth = readOnly(new QLineEdit(averageBox));
    m_averageYear = readOnly(new QLineEdit(averageBox));
    labelled(average, {{tr("Harga Beli Rerata"), m_averagePrice},
                       {tr("Tanggal Rerata"), m_averageDate},
                       {tr("Stok Bulan "), m_averageMonth},
                       {tr("Stok Tahun"), m_averageYear}});
    layout->addWidget(averageBox);

    // Shown under the item's classes, reached after every other field.
    m_tax = std::make_unique<GoodsTaxFields>(this);
    // Row 4 of the item grid, which is already in the dialog, so the tax row shows directly under
    // the sub group.
    row(4, m_tax->label(), m_tax->row());

    finishLayout(layout);
    // Copy fills in fields from a browsed item, and save runs the checks and the save. The code is
    // checked when focus leaves its field.
    onClicked(copyButton(), [this] { ambilData(); });
    onClicked(saveButton(), [this] { simpan(); });
    checkOnLeave(m_code, [this] { return checkCode(); });

    // The code is the key of an existing item, so it can be typed only when adding. Editing starts
    // at the name.
    clear();
    m_code->setEnabled(mode == EditMode::Add);
    (mode == EditMode::Add ? m_code : m_name)->setFocus();
}

void GoodsDialog::clear()
{
    // Resets to a new item. Unit 1 is "Pcs" with content 1, and every number is zero. Units 2 and
    // 3 are blank, so their barcode fields end disabled. Tax is reset to "000000" and goods.
    for (QLineEdit *e :
         std::initializer_list<QLineEdit *>{m_code, m_name, m_group, m_subGroup, m_account,
                                            m_averageDate, m_averageMonth, m_averageYear})
        e->clear();
    for (int n = 0; n < 3; ++n) {
        m_units[n]->clear();
        m_contents[n]->setValue(Fixed4());
        m_buy[n]->setValue(Fixed4());
        m_sell[n]->setValue(Fixed4());
    }
    // Setting unit 1 after it was cleared fires its textChanged, which re-enables its barcode
    // field.
    m_units[0]->setText(QStringLiteral("Pcs"));
    m_contents[0]->setValue(Fixed4(1));
    for (widgets::NumberEdit *e : {m_minQuantity, m_maxQuantity, m_discount, m_averagePrice})
        e->setValue(Fixed4());
    m_groupName->setText(bracketed({}));
    m_subGroupName->setText(bracketed({}));
    m_inactive->setChecked(false);
    m_tax->clear();
    m_barcodes->clear();
    m_code->setFocus();
}

void GoodsDialog::load(const RowSet &row)
{
    // A missing row leaves the dialog as it was.
    if (row.isEmpty())
        return;
    m_code->setText(row.text(0, u"KODEBRG"));
    m_name->setText(row.text(0, u"NAMABRG"));
    m_group->setText(row.text(0, u"KODEGRP"));
    m_groupName->setText(bracketed(row.text(0, u"NAMAGRP")));
    m_subGroup->setText(row.text(0, u"KODESUBGRP"));
    m_subGroupName->setText(bracketed(row.text(0, u"NAMASUBGRP")));
    for (int n = 0; n < 3; ++n) {
        const QString i = QString::number(n + 1);
        // Column names carry the unit number. For example, n = 0 reads SAT_1, ISI1, HRGBELI_1 and
        // HRGJUAL_1.
        m_units[n]->setText(row.text(0, QString(QStringLiteral("SAT_") + i)));
        m_contents[n]->setValue(row.fixed(0, QString(QStringLiteral("ISI") + i)));
        m_buy[n]->setValue(row.fixed(0, QString(QStringLiteral("HRGBELI_") + i)));
        m_sell[n]->setValue(row.fixed(0, QString(QStringLiteral("HRGJUAL_") + i)));
    }
    m_minQuantity->setValue(row.fixed(0, u"QNTMIN"));
    m_maxQuantity->setValue(row.fixed(0, u"QNTMAX"));
    m_discount->setValue(row.fixed(0, u"DISKONTOKO"));
    m_account->setText(row.text(0, u"PERKIRAAN"));
    // A stored AKTIF above zero checks "Tidak Aktif". arguments() writes 1 for a checked box, so
    // the two agree.
    m_inactive->setChecked(row.integer(0, u"AKTIF") > 0);
    m_tax->load(row.text(0, u"KODEPAJAK"), row.text(0, u"OPTPAJAK"));
    // Must come after the unit names are set, since each stored barcode is matched to a unit field
    // by its name.
    m_barcodes->load(env().db, GoodsKind::Dasar, m_code->text());
    m_averagePrice->setValue(row.fixed(0, u"HRGAVG"));
    const QDate averageDate = row.date(0, u"TGLAVG");
    // An invalid date shows as an empty field rather than a formatted date.
    m_averageDate->setText(averageDate.isValid() ? format::date(averageDate, u"dd/mm/yyyy")
                                                 : QString());
    m_averageMonth->setText(QString::number(row.integer(0, u"BULANAVG")));
    m_averageYear->setText(QString::number(row.integer(0, u"TAHUNAVG")));
}

bool GoodsDialog::checkCode()
{
    // Runs when focus leaves the code field, which is enabled only when adding. It rejects a blank
    // code and any code already in the base goods master table.
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        env().messages.warning(tr("Kode Barang Harus di Isi dulu !"));
        return false;
    }
    const GoodsKindInfo &kind = goodsKind(GoodsKind::Dasar);
    if (data::findCode(env().db, QLatin1String(kind.master), QLatin1String(kind.code), code)) {
        env().messages.warning(tr("Kode Barang sudah ada !"));
        return false;
    }
    return true;
}

void GoodsDialog::ambilData()
{
    // Only the name, the classes and unit 1 are copied. The code, units 2 and 3, limits and
    // barcodes stay as they were.
    const std::optional<RowSet> chosen =
        browse::Browse(env(), goodsKind(GoodsKind::Dasar).copyBrowseKind, {}, this);
    if (!chosen || chosen->isEmpty())
        return;
    const RowSet &r = *chosen;
    m_name->setText(r.text(0, u"namabrg"));
    m_group->setText(r.text(0, u"kodegrp"));
    m_subGroup->setText(r.text(0, u"kodesubgrp"));
    m_units[0]->setText(r.text(0, u"sat_1"));
    m_contents[0]->setValue(r.fixed(0, u"isi1"));
    m_buy[0]->setValue(r.fixed(0, u"hrgbeli_1"));
    m_sell[0]->setValue(r.fixed(0, u"hrgjual_1"));
    // The class names come from each field's storedName() after its code was set, not from the
    // browsed row.
    m_groupName->setText(bracketed(m_group->storedName()));
    m_subGroupName->setText(bracketed(m_subGroup->storedName()));
}

ProcedureArgs GoodsDialog::arguments()
{
    // Each numeric field is sent as its Fixed4 value wrapped in a QVariant.
    const auto v = [](const widgets::NumberEdit *e) { return QVariant::fromValue(e->value()); };
    const QDateTime now = Clock::now();
    const QVariant zero = QVariant::fromValue(Fixed4());
    // The procedure name comes from the list's description. "choice" sends "I" for add and "U" for
    // edit.
    ProcedureArgs args(list().description().procedure);
    args.set(u"choice", mode() == EditMode::Add ? QStringLiteral("I") : QStringLiteral("U"))
        .set(u"kodebrg", m_code->text().trimmed())
        .set(u"namabrg", m_name->text().trimmed())
        .set(u"KodeGrp", m_group->text().trimmed())
        .set(u"kodesubgrp", m_subGroup->text().trimmed());
    // Sends Sat_1, Isi1, HrgBeli_1 and HrgJual_1 through the unit 3 fields. The prefixes differ in
    // case from the stored columns read by load().
    for (int n = 0; n < 3; ++n) {
        const QString i = QString::number(n + 1);
        args.set(QString(QStringLiteral("Sat_") + i), m_units[n]->text().trimmed())
            .set(QString(QStringLiteral("Isi") + i), v(m_contents[n]))
            .set(QString(QStringLiteral("HrgBeli_") + i), v(m_buy[n]))
            .set(QString(QStringLiteral("HrgJual_") + i), v(m_sell[n]));
    }
    // The minimum sell prices, location, category and opening quantity and value are always sent
    // as zero or empty from this dialog. TglInput and TglBeli both get the same moment.
    args.set(u"HrgJLMin_1", zero)
        .set(u"HrgJLMin_2", zero)
        .set(u"QntMin", v(m_minQuantity))
        .set(u"TglInput", now)
        .set(u"TglBeli", now)
        // The procedure keeps the user in ten characters.
        .set(u"Pemakai", env().session.userName.left(10))
        .set(u"Perkiraan", m_account->text().trimmed())
        .set(u"Lokasi", QString())
        .set(u"Aktif", m_inactive->isChecked() ? 1 : 0)
        .set(u"DiskonToko", v(m_discount))
        .set(u"QntMax", v(m_maxQuantity))
        .set(u"Kategori", 0)
        .set(u"QntAwal", zero)
        .set(u"RpAwal", zero);
    return args;
}

void GoodsDialog::simpan()
{
    // Checks run in this order and stop at the first one that fails. The blank-code check comes
    // first because the stock query and the tax and barcode calls use the code.
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        env().messages.warning(tr("Kode Barang Harus di Isi dulu !"));
        m_code->setFocus();
        return;
    }
    // Stops the save whenever numbersRead() reports false.
    if (!numbersRead())
        return;
    // An item may be set inactive only when no warehouse holds any of it.
    if (mode() == EditMode::Edit && m_inactive->isChecked() &&
        !data::warehousesWithStock(env().db, code, Clock::today()).isEmpty()) {
        env().messages.warning(tr("Barang yang tidak di aktifkan, stocknya harus = 0 !"));
        return;
    }
    // A bad tax code sends focus to the code part of the tax row.
    if (const QString problem = m_tax->problem(); !problem.isEmpty()) {
        env().messages.warning(problem);
        m_tax->code()->setFocus();
        return;
    }
    if (const auto problem = m_barcodes->problem()) {
        env().messages.warning(problem->message);
        problem->field->setFocus();
        return;
    }
    // The list puts the item's own procedure before sp_BarangPajak. The barcode calls go
    // separately, along with the code.
    save(QList<ProcedureArgs>{arguments(), m_tax->arguments(GoodsKind::Dasar, code)}, code,
         m_barcodes->arguments(GoodsKind::Dasar, code));
}

} // namespace stok::master

/*
 * Implements the tax-invoice window for sales and its settings dialog. TFrSubCetakPPN shows one
 * line edit per kSettings entry, filled from the stored settings, and saves them all through
 * sp_parameterPPN. TFrCetakPPN lists the working month's sales in a read-only grid laid out by
 * kColumns. The fetched RowSet m_rows is the source of truth, and fill() rebuilds the model from
 * it, so model rows and m_rows rows share indexes. Marks are kept by upper-cased sale number in
 * m_marks, survive refresh and sorting, and limit the Coretax XML export when the marked-only box
 * is ticked.
 */
#include "documents/taxinvoice.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/taxidentity.h"
#include "database/database.h"
#include "database/procedures.h"
#include "data/documentsdata.h"
#include "documents/taxunits.h"
#include "reports/layouts/taxinvoice.h"
#include "reports/preview/tfmpreview.h"
#include "shell/coretaxexport.h"
#include "shell/dialogrunner.h"
#include "shell/windowregistry.h"
#include "widgets/barrier.h"
#include "widgets/closewindow.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/gridfooter.h"
#include "widgets/keypreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <numeric>

namespace stok::documents {

namespace {

struct SettingField
{
    const char *column;
    const char *caption;
    int width;
};

// Each column names both the settings column read in the dialog's constructor and the procedure
// argument set in simpan. width is the edit's maximum length.
constexpr SettingField kSettings[] = {
    {"namaprsh", QT_TRANSLATE_NOOP("stok::documents::TFrSubCetakPPN", "Nama (Perusahaan)"), 80},
    {"alamat", QT_TRANSLATE_NOOP("stok::documents::TFrSubCetakPPN", "Alamat"), 100},
    {"npwp", QT_TRANSLATE_NOOP("stok::documents::TFrSubCetakPPN", "NPWP"), 40},
    {"namapenandatangan",
     QT_TRANSLATE_NOOP("stok::documents::TFrSubCetakPPN", "Nama Penandatangan \nFaktur"), 80},
    {"kotapenandatangan",
     QT_TRANSLATE_NOOP("stok::documents::TFrSubCetakPPN", "Kota Penandatangan \nFaktur"), 60},
    {"nourutpajakdepan", QT_TRANSLATE_NOOP("stok::documents::TFrSubCetakPPN", "Nomor Depan"), 30},
    {"nourutpajakbelakang",
     QT_TRANSLATE_NOOP("stok::documents::TFrSubCetakPPN", "Digit Belakang *)"), 20},
};

enum class Kind { Text, Date, Amount };

struct ListColumn
{
    const char *field;
    const char *title;
    int width; // characters
    Kind kind;
};

// The order here is the grid's column order. kDateColumn, kNumberColumn and kFirstSearchColumn
// index this array, and column 0 also carries the mark check box.
constexpr ListColumn kColumns[] = {
    {"tanggal", QT_TRANSLATE_NOOP("stok::documents::TFrCetakPPN", "Tanggal"), 14, Kind::Date},
    {"nobukti", QT_TRANSLATE_NOOP("stok::documents::TFrCetakPPN", "No. Bukti"), 20, Kind::Text},
    {"nomorppn", QT_TRANSLATE_NOOP("stok::documents::TFrCetakPPN", "No. PPN"), 20, Kind::Text},
    {"kodecust", QT_TRANSLATE_NOOP("stok::documents::TFrCetakPPN", "Kode Cust."), 15, Kind::Text},
    {"namacust", QT_TRANSLATE_NOOP("stok::documents::TFrCetakPPN", "Nama Cust."), 25, Kind::Text},
    {"keterangan", QT_TRANSLATE_NOOP("stok::documents::TFrCetakPPN", "Keterangan"), 28, Kind::Text},
    {"brutto", QT_TRANSLATE_NOOP("stok::documents::TFrCetakPPN", "Grand Total"), 17, Kind::Amount},
    {"dpp", QT_TRANSLATE_NOOP("stok::documents::TFrCetakPPN", "DPP"), 17, Kind::Amount},
    {"ppnrp", QT_TRANSLATE_NOOP("stok::documents::TFrCetakPPN", "PPN"), 17, Kind::Amount},
    {"NOFAKTURPAJAK", QT_TRANSLATE_NOOP("stok::documents::TFrCetakPPN", "No. Faktur Coretax"), 20,
     Kind::Text},
};
constexpr int kDateColumn = 0;
constexpr int kNumberColumn = 1;
// Index 3, the kodecust column, is where searching starts until a header click picks another
// column.
constexpr int kFirstSearchColumn = 3;

QString field(int column)
{
    return QString::fromLatin1(kColumns[column].field);
}

// The grid shows this text, and search() matches against it as well, so typed text is compared
// with the formatted date or amount rather than the stored value.
QString shown(const RowSet &rows, qsizetype row, int column)
{
    switch (kColumns[column].kind) {
    case Kind::Date:
        return format::date(rows.date(row, field(column)), u"dd/mm/yyyy");
    case Kind::Amount:
        return format::number(rows.fixed(row, field(column)), u",0.00");
    case Kind::Text:
        break;
    }
    return rows.text(row, field(column));
}

QPushButton *button(const QString &caption, QWidget *parent)
{
    // Not auto-default, so Enter in a field never presses a button through default-button
    // handling.
    auto *b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

QString searchCaption(int column)
{
    // The title is translated in the TFrCetakPPN context, matching the context the kColumns titles
    // were marked in.
    return TFrCetakPPN::tr("Cari Data Berdasarkan [ %1 ]")
        .arg(TFrCetakPPN::tr(kColumns[column].title));
}

} // namespace

void registerTaxInvoiceWindow()
{
    WindowRegistry::instance().add(
        {{.access = Access::TaxInvoices,
          .className = QStringLiteral("TFrCetakPPN"),
          .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Informasi Barang"),
          .once = true,
          .create = [](Env &env, QWidget *parent) -> QWidget * {
              return new TFrCetakPPN(env, parent);
          }}});
}

TFrSubCetakPPN::TFrSubCetakPPN(Env &env, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("TFrSubCetakPPN"));
    setWindowTitle(tr("Setting Faktur Pajak"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // The settings are read once. When the result is empty, every edit starts blank.
    const RowSet settings = data::taxInvoiceSettings(env.db);
    for (const SettingField &s : kSettings) {
        const QString column = QString::fromLatin1(s.column);
        // A caption row goes just before the two numbering fields, which are the last two entries
        // of kSettings.
        if (column == u"nourutpajakdepan")
            form->addRow(new QLabel(tr("Nomor Urut Faktur Pajak :"), this));
        auto *edit = new QLineEdit(this);
        edit->setObjectName(column);
        edit->setMaxLength(s.width);
        if (!settings.isEmpty())
            edit->setText(settings.text(0, column));
        form->addRow(tr(s.caption), edit);
        // m_fields keeps the column-and-edit pairs in kSettings order, for field() and simpan().
        m_fields.emplace_back(column, edit);
    }
    // The running part is counted up by the numbering: digits only.
    field(QStringLiteral("nourutpajakbelakang"))
        ->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    layout->addLayout(form);
    layout->addWidget(
        new QLabel(tr("*) Diisi nomor belakang yang nantinya akan bertambah otomatis"), this));
    auto *buttons = new QHBoxLayout;
    auto *save = button(tr("&Simpan"), this);
    auto *cancel = button(tr("&Batal"), this);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    enterMovesFocus(this);
    connectGuarded(save, &QPushButton::clicked, this, m_env.messages, [this] { simpan(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit *TFrSubCetakPPN::field(const QString &column) const
{
    // A case-insensitive linear search that returns nullptr for a column not in kSettings. The
    // validator call in the constructor depends on its column being listed there.
    for (const auto &[name, edit] : m_fields) {
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return edit;
    }
    return nullptr;
}

void TFrSubCetakPPN::simpan()
{
    ProcedureArgs args(u"sp_parameterPPN");
    for (const auto &[name, edit] : m_fields)
        args.set(name, edit->text());
    // When the call is refused, the dialog stays open with the typed values.
    if (!callSayingRefusal(m_env, args))
        return;
    accept();
}

TFrCetakPPN::TFrCetakPPN(Env &env, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
    , m_searchColumn(kFirstSearchColumn)
{
    setObjectName(QStringLiteral("TFrCetakPPN"));
    setWindowTitle(tr("Informasi Barang"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Cari Data "), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Cari"));
    m_search->setToolTip(tr("Ketik Data Yang Anda Cari !"));
    top->addWidget(m_search, 1);
    m_searchLabel = new QLabel(searchCaption(m_searchColumn), this);
    top->addWidget(m_searchLabel);
    auto *refreshButton = button(tr("&Refresh"), this);
    auto *settings = button(tr("&Setting Faktur Pajak"), this);
    auto *print = button(tr("&Cetak"), this);
    top->addWidget(refreshButton);
    top->addWidget(settings);
    top->addWidget(print);
    layout->addLayout(top);

    auto *second = new QHBoxLayout;
    second->addWidget(new QLabel(tr("*) Pilih Nota Penjualan kemudian klik Cetak"), this));
    second->addStretch();
    second->addWidget(new QLabel(tr("Tanggal Faktur Pajak"), this));
    m_date =
        new widgets::DateEdit(m_env.messages, new widgets::FieldExit(m_env.messages, this), this);
    m_date->setObjectName(QStringLiteral("tglfaktur"));
    m_date->setDate(Clock::today());
    second->addWidget(m_date);
    layout->addLayout(second);

    auto *third = new QHBoxLayout;
    auto *mark = button(tr("&Tandai"), this);
    m_onlyMarked = new QCheckBox(tr("Hanya yang ditandai"), this);
    m_onlyMarked->setObjectName(QStringLiteral("hanyaDitandai"));
    auto *exportButton = button(tr("&Ekspor Coretax"), this);
    auto *units = button(tr("Satuan &Pajak"), this);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("nofakturpajak"));
    m_number->setMaxLength(25);
    m_number->setToolTip(tr("Nomor yang diberikan Coretax setelah upload (17 angka)"));
    auto *saveNumber = button(tr("Simpan No. &Faktur"), this);
    third->addWidget(mark);
    third->addWidget(m_onlyMarked);
    third->addWidget(exportButton);
    third->addWidget(units);
    third->addStretch();
    third->addWidget(new QLabel(tr("No. Faktur Coretax"), this));
    third->addWidget(m_number);
    third->addWidget(saveNumber);
    layout->addLayout(third);

    m_model = new QStandardItemModel(0, int(std::size(kColumns)), this);
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, tr(kColumns[c].title));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("wwDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setToolTip(tr("Click judul kolom untuk ubah urutan data"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // kColumns widths are in characters. They become pixels through the grid font's average
    // character width, so a width of 20 is about twenty average characters.
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_grid->setColumnWidth(c, kColumns[c].width * charWidth);
    layout->addWidget(m_grid, 1);
    m_footer = new widgets::GridFooter(m_grid, this);
    m_footer->setText(kDateColumn, tr("Periode"));
    // The footer shows the working period, month then year, under the number column.
    m_footer->setText(kNumberColumn, m_env.session.workingMonth + u'-' + m_env.session.workingYear);
    layout->addWidget(m_footer);
    // The key filter passes these paging and arrow keys, pressed in any child, to this preview, so
    // the grid can move while the caret stays in the search field.
    m_keys = std::make_unique<widgets::KeyPreview>(
        m_grid, QList<int>{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down});
    // The window opens with the caret in the search field, where Escape closes it.
    setFocusProxy(m_search);

    // Wraps a member step so that it runs under guarded with the window's messages. Each button
    // and the number field's Enter go through it.
    const auto slot = [this](void (TFrCetakPPN::*step)()) {
        return [this, step] { guarded(m_env.messages, [this, step] { (this->*step)(); }); };
    };
    connect(refreshButton, &QPushButton::clicked, this, slot(&TFrCetakPPN::refresh));
    connect(settings, &QPushButton::clicked, this, slot(&TFrCetakPPN::openSettings));
    connect(print, &QPushButton::clicked, this, slot(&TFrCetakPPN::print));
    connect(mark, &QPushButton::clicked, this, slot(&TFrCetakPPN::tandai));
    connect(exportButton, &QPushButton::clicked, this, slot(&TFrCetakPPN::eksporCoretax));
    connect(units, &QPushButton::clicked, this, slot(&TFrCetakPPN::openUnits));
    connect(saveNumber, &QPushButton::clicked, this, slot(&TFrCetakPPN::simpanNoFaktur));
    connect(m_number, &QLineEdit::returnPressed, this, slot(&TFrCetakPPN::simpanNoFaktur));
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentNumber(); });
    // A mark ticked with the mouse in the first column.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        // m_filling skips the itemChanged signals that fill() causes when it sets check states.
        // Rows beyond m_rows are ignored.
        if (m_filling || item->column() != 0 || item->row() >= m_rows.size())
            return;
        // Marks are keyed by the upper-cased sale number, so they outlive the items, which refresh
        // and sortBy recreate.
        const QString sale = m_rows.text(item->row(), u"nobukti").toUpper();
        if (item->checkState() == Qt::Checked)
            m_marks.insert(sale);
        else
            m_marks.remove(sale);
    });
    connectGuarded(m_search, &QLineEdit::textChanged, this, m_env.messages,
                   [this](const QString &text) { search(text); });
    connectGuarded(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, m_env.messages,
                   [this](int column) { sortBy(column); });

    // The window fills itself on construction. A failed fetch is reported and leaves the grid
    // empty.
    guarded(m_env.messages, [this] { refresh(); });
}

TFrCetakPPN::~TFrCetakPPN() = default;

QString TFrCetakPPN::footerText(int column) const
{
    return m_footer->text(column);
}

int TFrCetakPPN::currentRow() const
{
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
}

std::optional<QString> TFrCetakPPN::currentSale() const
{
    const int row = currentRow();
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.text(row, u"nobukti");
}

void TFrCetakPPN::refresh()
{
    // The busy cursor is restored on both paths. The rethrown exception reaches the guarded
    // caller.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    try {
        m_rows = data::taxInvoiceSales(m_env.db, m_env.session.workingMonth.toInt(),
                                       m_env.session.workingYear.toInt());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // fill() runs only after a successful fetch, so a failure leaves m_rows and the grid as they
    // were.
    fill();
}

void TFrCetakPPN::fill()
{
    m_filling = true;
    // Drops every row and its items. The marks survive only through m_marks.
    m_model->setRowCount(0);
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        QList<QStandardItem *> cells;
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            auto *cell = new QStandardItem(shown(m_rows, r, c));
            if (kColumns[c].kind == Kind::Amount)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells.append(cell);
        }
        // The mark for the upload file sits in the first column.
        cells.first()->setCheckable(true);
        // Restores the mark from m_marks, compared by the upper-cased sale number.
        cells.first()->setCheckState(
            m_marks.contains(m_rows.text(r, u"nobukti").toUpper()) ? Qt::Checked : Qt::Unchecked);
        m_model->appendRow(cells);
    }
    m_filling = false;
    // With no rows there is no current row, so showCurrentNumber empties the number field.
    if (!m_rows.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 0));
    showCurrentNumber();
}

void TFrCetakPPN::showCurrentNumber()
{
    const int row = currentRow();
    m_number->setText(row >= 0 && row < m_rows.size() ? m_rows.text(row, u"NOFAKTURPAJAK")
                                                      : QString());
}

void TFrCetakPPN::makeCurrent(const QString &sale)
{
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        // There is no break, so if several rows match without regard to case, the last one becomes
        // current. With no match, the row fill() selected stays current.
        if (m_rows.text(r, u"nobukti").compare(sale, Qt::CaseInsensitive) == 0)
            m_grid->setCurrentIndex(m_model->index(int(r), 0));
    }
}

void TFrCetakPPN::tandai()
{
    const int row = currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    QStandardItem *item = m_model->item(row, 0);
    // Flipping the check state fires itemChanged. m_filling is false here, so the handler updates
    // m_marks.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

QStringList TFrCetakPPN::markedSales() const
{
    QStringList out;
    // Gives the marked sales in grid order, with their number as stored rather than upper-cased.
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const QString sale = m_rows.text(r, u"nobukti");
        if (m_marks.contains(sale.toUpper()))
            out.append(sale);
    }
    return out;
}

void TFrCetakPPN::eksporCoretax()
{
    QStringList only;
    if (m_onlyMarked->isChecked()) {
        only = markedSales();
        if (only.isEmpty()) {
            m_env.messages.warning(tr("Belum ada penjualan yang ditandai !"));
            return;
        }
    }
    // Runs from the first to the last day of the working month. For month 2 of a leap year, from
    // is the 1st, addMonths(1) gives the 1st of month 3, and one day back gives the 29th.
    const QDate from(m_env.session.workingYear.toInt(), m_env.session.workingMonth.toInt(), 1);
    const QDate to = from.addMonths(1).addDays(-1);
    // The suggested file sits in the home directory and is named after the year and month of the
    // period.
    QFileDialog dialog(
        this, tr("Ekspor Coretax"),
        QDir::home().filePath(
            QStringLiteral("faktur-keluaran-%1.xml").arg(from.toString(QStringLiteral("yyyy-MM")))),
        QStringLiteral("XML (*.xml)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    // A cancelled dialog, or one with no file chosen, exports nothing.
    if (DialogRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    // only stays empty when the marked-only box is clear. In that case nothing in this window
    // narrows the export beyond the date range.
    const TaxInvoiceExport result = exportTaxInvoices(m_env.db, from, to, only, file);
    QStringList refused;
    for (const RefusedSale &r : result.refused)
        refused.append(r.sale + QStringLiteral(": ") + r.reason);
    const QString left =
        refused.isEmpty() ? QString() : tr("\n\nTidak diekspor:\n") + refused.join(u'\n');
    // When nothing was written, the warning still lists each refused sale with its reason.
    if (result.written.isEmpty()) {
        m_env.messages.warning(tr("Tidak ada faktur pajak yang diekspor.") + left);
        return;
    }
    const QString text = tr("%1 faktur pajak diekspor ke %2")
                             .arg(result.written.size())
                             .arg(QDir::toNativeSeparators(file)) +
                         left;
    // The message is an info only when no sale was refused, and a warning otherwise.
    if (refused.isEmpty())
        m_env.messages.info(text);
    else
        m_env.messages.warning(text);
}

void TFrCetakPPN::simpanNoFaktur()
{
    const std::optional<QString> sale = currentSale();
    if (!sale)
        return;
    // taxid::invoiceNumber gives nothing for text it does not accept. The caret then returns to
    // the field so it can be corrected.
    const std::optional<QString> number = taxid::invoiceNumber(m_number->text());
    if (!number) {
        m_env.messages.warning(taxid::invoiceNumberMessage());
        m_number->setFocus();
        return;
    }
    ProcedureArgs args(u"sp_NoFakturPajak");
    args.set(u"NoBukti", *sale).set(u"NOFAKTURPAJAK", *number);
    if (!callSayingRefusal(m_env, args))
        return;
    // refresh() selects the first row, so the saved sale is made current again, which also shows
    // its new stored number.
    refresh();
    makeCurrent(*sale);
}

void TFrCetakPPN::openUnits()
{
    TFrSatuanPajak dialog(m_env, this);
    DialogRunner::exec(dialog);
}

void TFrCetakPPN::sortBy(int column)
{
    // Sorts a list of row indexes and then rebuilds m_rows in that order. Sorting is ascending
    // only, and stable_sort keeps tied rows in their previous order, so a second sort keeps the
    // first one within ties.
    std::vector<qsizetype> order(size_t(m_rows.size()));
    std::iota(order.begin(), order.end(), 0);
    const QString name = field(column);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        switch (kColumns[column].kind) {
        case Kind::Date:
            return m_rows.dateTime(a, name) < m_rows.dateTime(b, name);
        case Kind::Amount:
            return m_rows.fixed(a, name) < m_rows.fixed(b, name);
        case Kind::Text:
            break;
        }
        return m_rows.text(a, name).compare(m_rows.text(b, name), Qt::CaseInsensitive) < 0;
    });
    RowSet sorted(m_rows.columns(), {});
    for (const qsizetype r : order)
        sorted.append(m_rows.rows()[r]);
    m_rows = std::move(sorted);
    fill();
    // The clicked column also becomes the search column, and the caret goes back to the search
    // field.
    m_searchColumn = column;
    m_searchLabel->setText(searchCaption(column));
    m_search->setFocus();
}

void TFrCetakPPN::search(const QString &text)
{
    if (m_rows.isEmpty())
        return;
    // Empty text jumps to the first row. Otherwise the first row whose shown text in the search
    // column starts with the text becomes current. With no match the current row is left alone.
    int found = text.isEmpty() ? 0 : -1;
    for (qsizetype r = 0; found < 0 && r < m_rows.size(); ++r) {
        if (shown(m_rows, r, m_searchColumn).startsWith(text, Qt::CaseInsensitive))
            found = int(r);
    }
    if (found >= 0)
        m_grid->setCurrentIndex(m_model->index(
            found, m_grid->currentIndex().column() < 0 ? 0 : m_grid->currentIndex().column()));
}

void TFrCetakPPN::openSettings()
{
    TFrSubCetakPPN dialog(m_env, this);
    DialogRunner::exec(dialog);
}

void TFrCetakPPN::print()
{
    const std::optional<QString> sale = currentSale();
    // Prints only with a current sale and a date that passes checkDate.
    if (!sale || !m_date->checkDate())
        return;
    reports::showPreview(reports::taxInvoiceReport(m_env.db, *sale, m_date->date()), this);
}

void TFrCetakPPN::closeWindow()
{
    widgets::closeWindow(this);
}

void TFrCetakPPN::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Filters are installed once, on the first show, when the child widgets exist. Children
    // created later are not filtered.
    if (m_keysInstalled)
        return;
    m_keysInstalled = true;
    for (QWidget *w : findChildren<QWidget *>()) {
        // Children that are windows of their own are left out.
        if (!w->isWindow())
            w->installEventFilter(this);
    }
}

bool TFrCetakPPN::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        bool used = false;
        guarded(m_env.messages, [&] {
            // A plain Escape closes the window from any filtered child, not only from the search
            // field.
            if (widgets::isPlainEscape(key)) {
                closeWindow();
                used = true;
                return;
            }
            used = m_keys->handle(watched, key);
        });
        // Returning true swallows the key, so a key the preview used never reaches the widget it
        // was typed in.
        return used;
    }
    // After a key is released in the grid, the caret goes back to the search field, so typing
    // always continues the search.
    if (event->type() == QEvent::KeyRelease &&
        (watched == m_grid || watched == m_grid->viewport()) && isVisible())
        m_search->setFocus();
    return QWidget::eventFilter(watched, event);
}

} // namespace stok::documents

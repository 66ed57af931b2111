/*
 * Edits the packing list of one sale: a read-only grid of packing rows, a bar of add, correct and
 * delete buttons, and an entry panel that takes the bar's place while a row is entered. Each
 * change goes through write, which calls sp_jualpackinglist with a one-letter choice ("I", "U" or
 * "D") and then reloads m_rows and the grid from the database, so grid row r is always m_rows row
 * r. m_mode (Idle, Adding, Correcting) is shared state: saving, Escape, closing and the scan
 * filter all depend on it, and showPanel(false) is what returns it to Idle. The item of a new row
 * comes from the sale's browse, which also fixes its kind and price, from the master browse under
 * the kind in the combo, or, in scan mode (F8), from a scanned code that adds one package to a
 * matching row.
 */
#include "documents/packinglist.h"

#include "browse/browse.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/goodskinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "data/documentsdata.h"
#include "documents/scanbar.h"
#include "reports/layouts/packinglist.h"
#include "reports/preview/textpreview.h"
#include "shell/dialogrunner.h"
#include "widgets/barrier.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/numberedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <iterator>
#include <optional>

namespace stok::documents {

namespace {

// The pattern format::number gets for every number the dialog shows: the grid's number cells, the
// maximum quantity and the scan count.
const QString kWhole = QStringLiteral(",0.");
// Shown in the item label while no item is named; clearPanel puts it back.
const QString kEmptyLabel = QStringLiteral("[...]");

// One grid column: its header title, translated in the dialog's context; the m_rows field it
// reads; its width in average characters; and whether it is a number, which reload formats with
// kWhole and aligns right.
struct GridColumn
{
    const char *title;
    const char *field;
    int width; // characters
    bool number;
};

// The array order is the model's column order, and reload builds each row's cells in this order.
constexpr GridColumn kColumns[] = {
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Nama Barang"), "namabrgjadi", 40,
     false},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Jumlah"), "QNT", 14, true},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Tipe Packing"), "PACK", 20, false},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Isi"), "ISI", 15, true},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Total"), "TOTAL", 18, true},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Harga"), "HARGA", 15, true},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Jenis Barang"), "JENISBRG", 15,
     false},
};

// With autoDefault off, a focused button does not become the dialog's default and take Enter;
// Enter in the panel is left to enterMovesFocus.
QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Modal; the dialog lives on the stack, so it is gone when this returns.
void openPackingList(Env &env, QWidget *parent, const QString &saleNumber)
{
    TFrPackingListJual dialog(env, saleNumber, parent);
    DialogRunner::exec(dialog);
}

TFrPackingListJual::TFrPackingListJual(Env &env, const QString &saleNumber, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_saleNumber(saleNumber)
{
    setObjectName(QStringLiteral("TFrPackingListJual"));
    setWindowTitle(tr("Packing List"));
    auto *layout = new QVBoxLayout(this);

    // The button bar is hidden whenever the entry panel is shown (see showPanel).
    m_buttons = new QWidget(this);
    auto *bar = new QHBoxLayout(m_buttons);
    bar->setContentsMargins(0, 0, 0, 0);
    m_add = button(tr("&Tambah"), m_buttons);
    m_add->setObjectName(QStringLiteral("TambahBtn"));
    m_correct = button(tr("&Koreksi"), m_buttons);
    m_correct->setObjectName(QStringLiteral("KoreksiBtn"));
    m_delete = button(tr("&Hapus"), m_buttons);
    m_delete->setObjectName(QStringLiteral("HapusBtn"));
    bar->addWidget(m_add);
    bar->addWidget(m_correct);
    bar->addWidget(m_delete);
    bar->addStretch();
    layout->addWidget(m_buttons);

    m_model = new QStandardItemModel(0, int(std::size(kColumns)), this);
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, tr(kColumns[c].title));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("wwDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is never edited in place; every change goes through the panel or a scan.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // Column widths scale with the font, e.g. Nama Barang at 40 characters with an average width
    // of 7 pixels gets 280 pixels.
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_grid->setColumnWidth(c, kColumns[c].width * charWidth);
    layout->addWidget(m_grid, 1);
    // Outside the entry panel, which is hidden between rows.
    m_scan = new ScanBar(m_env, objectName(), this);
    layout->addWidget(m_scan);

    // The entry panel stays hidden until tambah or koreksi opens it.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    auto *form = new QGridLayout(m_panel);
    m_code = new QLineEdit(m_panel);
    m_code->setObjectName(QStringLiteral("Kodebrgjadi"));
    // Outside scan mode the code cannot be typed; it is filled only by the two browse buttons.
    m_code->setReadOnly(true);
    m_itemLabel = new QLabel(kEmptyLabel, m_panel);
    m_itemLabel->setObjectName(QStringLiteral("namabrgjadi"));
    m_fromSaleButton = button(tr("Browse Dari Nota Jual"), m_panel);
    m_pack = new QLineEdit(m_panel);
    m_pack->setObjectName(QStringLiteral("pack"));
    m_pack->setMaxLength(50);
    m_quantity = new widgets::NumberEdit(0, m_panel);
    m_quantity->setObjectName(QStringLiteral("qnt"));
    m_content = new widgets::NumberEdit(0, m_panel);
    m_content->setObjectName(QStringLiteral("isi"));
    m_total = new widgets::NumberEdit(0, m_panel);
    m_total->setObjectName(QStringLiteral("total"));
    // Disabled because recomputeTotal keeps it at quantity times content.
    m_total->setEnabled(false);
    m_price = new widgets::NumberEdit(2, m_panel);
    m_price->setObjectName(tr("Harga"));
    auto *save = button(tr("&Simpan"), m_panel);
    auto *close = button(tr("&Tutup"), m_panel);
    auto *masterBox = new QGroupBox(tr("Browse Dari Master Barang"), m_panel);
    auto *masterRow = new QHBoxLayout(masterBox);
    m_kind = new QComboBox(masterBox);
    m_kind->setObjectName(QStringLiteral("JenisBrg"));
    // Only goods kinds usable on trade lines are offered, so tradeLineKind on the combo's text has
    // a value in simpan, browseFromMaster and scanItem.
    for (const GoodsKindInfo &k : goodsKinds()) {
        if (k.onTradeLines)
            m_kind->addItem(QString::fromLatin1(k.text));
    }
    m_kind->setCurrentText(QString::fromLatin1(goodsKind(GoodsKind::Jadi).text));
    m_masterButton = button(tr("Browse"), masterBox);
    masterRow->addWidget(m_kind);
    masterRow->addWidget(m_masterButton);

    form->addWidget(new QLabel(tr("Kode Barang"), m_panel), 0, 0);
    form->addWidget(m_code, 0, 1);
    form->addWidget(m_fromSaleButton, 0, 2);
    form->addWidget(masterBox, 0, 3, 2, 1);
    form->addWidget(m_itemLabel, 1, 1, 1, 2);
    form->addWidget(new QLabel(tr("Tipe Packing"), m_panel), 2, 0);
    form->addWidget(m_pack, 2, 1, 1, 2);
    form->addWidget(new QLabel(tr("Jumlah"), m_panel), 3, 0);
    form->addWidget(m_quantity, 3, 1);
    form->addWidget(new QLabel(tr("Isi"), m_panel), 4, 0);
    form->addWidget(m_content, 4, 1);
    form->addWidget(new QLabel(tr("Total"), m_panel), 5, 0);
    form->addWidget(m_total, 5, 1);
    form->addWidget(new QLabel(tr("Harga"), m_panel), 6, 0);
    form->addWidget(m_price, 6, 1);
    form->addWidget(save, 7, 1);
    form->addWidget(close, 7, 2);
    layout->addWidget(m_panel);
    m_panel->hide();
    // The disabled total field is left out of the tab order.
    setTabOrder(m_code, m_pack);
    setTabOrder(m_pack, m_quantity);
    setTabOrder(m_quantity, m_content);
    setTabOrder(m_content, m_price);
    setTabOrder(m_price, save);
    enterMovesFocus(m_panel);
    // Seen before the panel's Enter, which moves on.
    m_code->installEventFilter(this);
    // Typing a code is possible only if scan mode is already on when the dialog opens;
    // scanSwitched keeps this in step afterwards.
    m_code->setReadOnly(!m_scan->isOn());

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Tanggal Packing List"), this));
    // The date field gets its own exit checker, separate from the one watching the panel's
    // numbers.
    m_date =
        new widgets::DateEdit(m_env.messages, new widgets::FieldExit(m_env.messages, this), this);
    m_date->setDate(Clock::today());
    bottom->addWidget(m_date);
    auto *print = button(tr("&Cetak"), this);
    bottom->addWidget(print);
    bottom->addStretch();
    layout->addLayout(bottom);

    // Builds a slot that runs the given member step through guarded with m_env.messages, so every
    // button, double-click and text change below is handled the same way.
    const auto slot = [this](void (TFrPackingListJual::*step)()) {
        return [this, step] { guarded(m_env.messages, [this, step] { (this->*step)(); }); };
    };
    connect(m_add, &QPushButton::clicked, this, slot(&TFrPackingListJual::tambah));
    connect(m_correct, &QPushButton::clicked, this, slot(&TFrPackingListJual::koreksi));
    connect(m_delete, &QPushButton::clicked, this, slot(&TFrPackingListJual::hapus));
    connect(save, &QPushButton::clicked, this, slot(&TFrPackingListJual::simpan));
    connect(close, &QPushButton::clicked, this, slot(&TFrPackingListJual::tutup));
    connect(m_fromSaleButton, &QPushButton::clicked, this,
            slot(&TFrPackingListJual::browseFromSale));
    connect(m_masterButton, &QPushButton::clicked, this,
            slot(&TFrPackingListJual::browseFromMaster));
    connect(print, &QPushButton::clicked, this, slot(&TFrPackingListJual::print));
    connect(m_grid, &QTableView::doubleClicked, this, slot(&TFrPackingListJual::koreksi));
    connectGuarded(m_scan, &ScanBar::switched, this, m_env.messages,
                   [this](bool on) { scanSwitched(on); });
    // The total follows each keystroke in quantity or content.
    connect(m_quantity, &QLineEdit::textChanged, this, slot(&TFrPackingListJual::recomputeTotal));
    connect(m_content, &QLineEdit::textChanged, this, slot(&TFrPackingListJual::recomputeTotal));
    (new widgets::FieldExit(m_env.messages, this))->watchNumbers(m_panel);

    resize(900, 520);
    // The first load runs guarded too, so a failing query is reported rather than escaping the
    // constructor.
    guarded(m_env.messages, [this] { reload(); });
}

// -1 when the grid has no current index, e.g. an empty list.
int TFrPackingListJual::currentRow() const
{
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
}

void TFrPackingListJual::setCurrentRow(int row)
{
    m_grid->setCurrentIndex(m_model->index(row, 0));
}

// Rebuilds every row from the database; the selection falls back to row 0, so callers wanting
// another row pick it afterwards, as write does for "U" and scanItem does after a scan.
void TFrPackingListJual::reload()
{
    m_rows = data::packingList(m_env.db, m_saleNumber);
    m_model->setRowCount(0);
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        QList<QStandardItem *> cells;
        for (const GridColumn &c : kColumns) {
            const QString field = QString::fromLatin1(c.field);
            auto *cell = new QStandardItem(c.number ? format::number(m_rows.fixed(r, field), kWhole)
                                                    : m_rows.text(r, field));
            if (c.number)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells.append(cell);
        }
        m_model->appendRow(cells);
    }
    if (!m_rows.isEmpty())
        setCurrentRow(0);
}

// The row to write: for an add the key is URUT 0 with the typed code, otherwise URUT and item come
// from the current grid row; pack, numbers and kind always come from the panel.
TFrPackingListJual::RowValues TFrPackingListJual::panelValues(bool adding) const
{
    const int row = currentRow();
    RowValues v;
    v.urut = adding ? 0 : m_rows.integer(row, u"URUT");
    v.item = adding ? m_code->text() : m_rows.text(row, u"KODEBRGJADI");
    v.pack = m_pack->text();
    v.qnt = m_quantity->value();
    v.isi = m_content->value();
    v.total = m_total->value();
    v.harga = m_price->value();
    v.kind = rowKindText();
    return v;
}

// Runs one procedure call for the sale and reports a failure as a message instead of throwing;
// returns whether the call went through.
bool TFrPackingListJual::write(const QString &choice, const RowValues &values)
{
    ProcedureArgs args(u"sp_jualpackinglist");
    args.set(u"Choice", choice)
        .set(u"NOBUKTI", m_saleNumber)
        .set(u"URUT", values.urut)
        .set(u"KODEBRGJADI", values.item)
        .set(u"PACK", values.pack)
        .set(u"QNT", QVariant::fromValue(values.qnt))
        .set(u"ISI", QVariant::fromValue(values.isi))
        .set(u"TOTAL", QVariant::fromValue(values.total))
        .set(u"TGLINPUT", Clock::now())
        .set(u"PEMAKAI", m_env.session.userName)
        .set(u"Harga", QVariant::fromValue(values.harga))
        .set(u"JenisBrg", values.kind);
    bool written = false;
    try {
        m_env.db.call(args);
        written = true;
    } catch (const DatabaseError &e) {
        // A refusal from the procedure gets the short failure message; any other database error
        // gets the full error text.
        if (e.isRefusal())
            m_env.messages.error(tr("Proses Gagal !"));
        else
            m_env.messages.error(errorText(&e, tr("Packing list")));
    }
    // Reloads even after a failed call, so the grid always shows what the database holds.
    reload();
    // Only a correction puts the selection back on its row, found by URUT and item; after an add
    // or delete the selection stays on row 0.
    if (choice == u"U") {
        for (qsizetype r = 0; r < m_rows.size(); ++r) {
            if (m_rows.integer(r, u"URUT") == values.urut &&
                m_rows.text(r, u"KODEBRGJADI") == values.item)
                setCurrentRow(int(r));
        }
    }
    return written;
}

// A row picked from the sale keeps the sale line's kind; otherwise the kind chosen in the combo is
// used.
QString TFrPackingListJual::rowKindText() const
{
    return m_fromSale ? m_saleKind : m_kind->currentText();
}

// The item label with its limit, e.g. name "Kaos" and quantity 12 give "[ Kaos ]" above "[Maksimum
// Quantity = " and 12 as format::number writes it with kWhole, then " ]".
QString TFrPackingListJual::maximumText(const QString &name, const QVariant &quantity) const
{
    return tr("[ %1 ]\n[Maksimum Quantity = %2 ]")
        .arg(name, format::number(Fixed4::fromVariant(quantity), kWhole));
}

void TFrPackingListJual::clearPanel()
{
    m_code->clear();
    m_itemLabel->setText(kEmptyLabel);
    m_pack->clear();
    for (widgets::NumberEdit *n : {m_quantity, m_content, m_total, m_price})
        n->setValue(Fixed4());
}

// While the panel is shown the grid is disabled and the button bar hidden; hiding it resets m_mode
// to Idle and returns the focus to the grid.
void TFrPackingListJual::showPanel(bool shown)
{
    m_panel->setVisible(shown);
    m_buttons->setVisible(!shown);
    m_grid->setEnabled(!shown);
    if (!shown) {
        m_mode = Mode::Idle;
        m_grid->setFocus();
    }
}

// E.g. quantity 3 and content 12 give a total of 36.
void TFrPackingListJual::recomputeTotal()
{
    // While either is being typed and does not read yet there is no total.
    const std::optional<Fixed4> qnt = m_quantity->typedValue();
    const std::optional<Fixed4> isi = m_content->typedValue();
    if (qnt && isi)
        m_total->setValue(*qnt * *isi);
    else
        m_total->clear();
}

// The panel is not cleared here; simpan clears it after each saved add. The item widgets are
// enabled because koreksi disables them.
void TFrPackingListJual::tambah()
{
    m_mode = Mode::Adding;
    showPanel(true);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_fromSaleButton, m_masterButton, m_code, m_kind})
        w->setEnabled(true);
    m_code->setFocus();
}

// Fills the panel from the current row. The item's code, browse buttons and kind are disabled, so
// a correction can change only pack, numbers and price; the combo is set to the row's kind and
// m_fromSale is reset so rowKindText reads the combo.
void TFrPackingListJual::koreksi()
{
    const int row = currentRow();
    if (m_rows.isEmpty() || row < 0) {
        m_env.messages.info(tr("Tidak Ada Data yang Dikoreksi..."));
        return;
    }
    const QString item = m_rows.text(row, u"KODEBRGJADI");
    m_code->setText(item);
    m_itemLabel->setText(maximumText(m_rows.text(row, u"namabrgjadi"),
                                     data::soldQuantity(m_env.db, m_saleNumber, item)));
    m_pack->setText(m_rows.text(row, u"PACK"));
    m_quantity->setValue(m_rows.fixed(row, u"QNT"));
    m_content->setValue(m_rows.fixed(row, u"ISI"));
    m_total->setValue(m_rows.fixed(row, u"TOTAL"));
    m_price->setValue(m_rows.fixed(row, u"HARGA"));
    m_fromSale = false;
    m_kind->setCurrentText(m_rows.text(row, u"JENISBRG"));
    m_mode = Mode::Correcting;
    showPanel(true);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_fromSaleButton, m_masterButton, m_code, m_kind})
        w->setEnabled(false);
    m_pack->setFocus();
}

// Asks first, then writes "D" keyed by the current row's URUT and item.
void TFrPackingListJual::hapus()
{
    const int row = currentRow();
    if (m_rows.isEmpty() || row < 0) {
        m_env.messages.info(tr("Data Kosong..."));
        return;
    }
    const QString question =
        tr("Anda yakin NO %1 dan Barang %2 dihapus ?")
            .arg(m_rows.text(row, u"KODEBRGJADI"), m_rows.text(row, u"namabrgjadi"));
    if (m_env.messages.ask(question, tr("Hapus Data"), Messages::Icon::Stop))
        write(QStringLiteral("D"), panelValues(false));
}

void TFrPackingListJual::simpan()
{
    // Nothing is written while a quantity, content or price field does not read as a number; the
    // check reports it.
    if (m_mode != Mode::Idle &&
        !widgets::numbersRead({m_quantity, m_content, m_price}, m_env.messages))
        return;
    // A correction closes the panel once written, whether or not the write went through.
    if (m_mode == Mode::Correcting) {
        write(QStringLiteral("U"), panelValues(false));
        clearPanel();
        showPanel(false);
        return;
    }
    // In Idle there is nothing to save.
    if (m_mode != Mode::Adding)
        return;
    // After a saved add the panel stays open, cleared, with the focus on the code for the next
    // row.
    const QString code = m_code->text().trimmed();
    if (!code.isEmpty() && !m_fromSale) {
        // A master-browsed code must exist among the goods of the kind in the combo; a code taken
        // from the sale is written without this check.
        if (data::goodsExists(m_env.db, tradeLineKind(m_kind->currentText()).value(), code)) {
            write(QStringLiteral("I"), panelValues(true));
            clearPanel();
            m_code->setFocus();
            return;
        }
    } else if (!code.isEmpty()) {
        write(QStringLiteral("I"), panelValues(true));
        clearPanel();
        m_code->setFocus();
        return;
    }
    // Reached when the code is empty or the goods lookup found nothing.
    m_env.messages.warning(
        tr("Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !"));
    m_code->setFocus();
}

void TFrPackingListJual::tutup()
{
    showPanel(false);
}

// Only the first row of the browse's result is used; the sale line also supplies the price, the
// kind and the quantity shown as the maximum.
void TFrPackingListJual::browseFromSale()
{
    const std::optional<RowSet> chosen = browse::Browse(m_env, 22, {QString(), m_saleNumber}, this);
    if (!chosen)
        return;
    m_code->setText(chosen->text(0, u"KodeBrgJadi"));
    m_itemLabel->setText(maximumText(chosen->text(0, u"NamaBrgJadi"), chosen->value(0, u"qnt")));
    m_price->setValue(chosen->fixed(0, u"harga"));
    m_saleKind = chosen->text(0, u"JenisBrg");
    m_fromSale = true;
}

// Browses the goods of the combo's kind starting from the typed code; the code and name columns
// are read by the names that kind's GoodsKindInfo gives.
void TFrPackingListJual::browseFromMaster()
{
    const GoodsKindInfo &k = goodsKind(tradeLineKind(m_kind->currentText()).value());
    const std::optional<RowSet> chosen =
        browse::Browse(m_env, 502, {m_code->text(), QString::fromLatin1(k.text)}, this);
    if (!chosen)
        return;
    m_code->setText(chosen->text(0, QString::fromLatin1(k.code)));
    m_itemLabel->setText(QStringLiteral("[ ") + chosen->text(0, QString::fromLatin1(k.name)) +
                         QStringLiteral(" ]"));
    m_fromSale = false;
}

// Turning scan mode on while idle starts an add, so the next scan has an open panel to land in.
void TFrPackingListJual::scanSwitched(bool on)
{
    m_code->setReadOnly(!on);
    if (!on)
        return;
    if (m_mode == Mode::Idle)
        tambah();
    else if (m_mode == Mode::Adding)
        m_code->setFocus();
}

// Both the code field and the scan bar are cleared first, so each scan starts empty whatever its
// outcome.
void TFrPackingListJual::scanItem()
{
    const QString code = m_code->text().trimmed();
    m_code->clear();
    m_scan->clear();
    if (code.isEmpty())
        return;
    const std::optional<data::ScannedCode> named =
        data::scannedCode(m_env.db, code, tradeLineKind(m_kind->currentText()).value());
    // A code naming goods of a kind not used on trade lines is handled as unknown, like a code
    // found nowhere.
    const bool traded = named && goodsKind(named->goods).onTradeLines;
    const RowSet goods = traded ? data::goodsRow(m_env.db, named->goods, named->item) : RowSet();
    const std::optional<data::GoodsUnit> unit =
        goods.isEmpty() ? std::nullopt : data::goodsUnit(goods, named->goods, named->unit);
    if (!unit) {
        m_scan->unknown(code);
        return;
    }
    const GoodsKindInfo &g = goodsKind(named->goods);
    const QString item = goods.text(0, QString::fromLatin1(g.code));
    const QString kind = QString::fromLatin1(g.text);
    // Only what was sold is packed.
    const RowSet sold = data::soldLine(m_env.db, m_saleNumber, item, kind);
    if (sold.isEmpty()) {
        m_scan->refuse(tr("Barang %1 tidak ada di nota jual ini !").arg(item));
        return;
    }
    // The item's row packed in the scanned unit: a package of the unit's
    // pieces under the unit's name.
    const auto packed = [&](qsizetype r) {
        return m_rows.text(r, u"KODEBRGJADI").compare(item, Qt::CaseInsensitive) == 0 &&
               m_rows.text(r, u"JENISBRG").compare(kind, Qt::CaseInsensitive) == 0 &&
               m_rows.text(r, u"PACK").compare(unit->satuan, Qt::CaseInsensitive) == 0 &&
               m_rows.fixed(r, u"ISI") == unit->isi;
    };
    // Linear search; row equal to m_rows.size() means no matching row exists yet.
    qsizetype row = 0;
    while (row < m_rows.size() && !packed(row))
        ++row;
    const bool adding = row == m_rows.size();
    RowValues v;
    if (adding) {
        v.item = item;
        v.pack = unit->satuan;
        v.isi = unit->isi;
        // A new row takes its price from the sale line; an existing row keeps its own values.
        v.harga = sold.fixed(0, u"HARGA");
        v.kind = kind;
    } else {
        v.urut = m_rows.integer(row, u"URUT");
        v.item = m_rows.text(row, u"KODEBRGJADI");
        v.pack = m_rows.text(row, u"PACK");
        v.qnt = m_rows.fixed(row, u"QNT");
        v.isi = m_rows.fixed(row, u"ISI");
        v.harga = m_rows.fixed(row, u"HARGA");
        v.kind = m_rows.text(row, u"JENISBRG");
    }
    // One scan is one more package: a new row gets quantity 1 and total equal to the unit's
    // content, while a row with quantity 4 and content 12 becomes 5 and 60.
    v.qnt += Fixed4(1);
    v.total = v.qnt * v.isi;
    // A failed write has already been reported by write.
    if (!write(adding ? QStringLiteral("I") : QStringLiteral("U"), v))
        return;
    // The row is looked up again after write's reload, which may have moved rows, and the count it
    // now holds is shown on the scan bar.
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        if (packed(r)) {
            setCurrentRow(int(r));
            m_scan->counted(m_rows.text(r, u"namabrgjadi"),
                            format::number(m_rows.fixed(r, u"QNT"), kWhole),
                            m_rows.text(r, u"PACK"));
            return;
        }
    }
}

void TFrPackingListJual::print()
{
    // Nothing prints while the packing list date is not valid.
    if (!m_date->checkDate())
        return;
    reports::showPrintout(reports::escp::FormKind::PackingList,
                          reports::packingListReport(m_env.db, m_saleNumber, m_date->date()), m_env,
                          this);
}

// Ignored while a row is being entered, so Escape and the dialog's own closing cannot drop the
// open panel; keyPressEvent closes the panel instead.
void TFrPackingListJual::reject()
{
    if (m_mode == Mode::Idle)
        QDialog::reject();
}

bool TFrPackingListJual::eventFilter(QObject *watched, QEvent *event)
{
    // Handled here only in scan mode, during an add, for keys pressed in the code field;
    // everything else passes on.
    if (watched != m_code || event->type() != QEvent::KeyPress || !m_scan->isOn() ||
        m_mode != Mode::Adding)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Only Enter or Return with no modifier but the keypad's counts as the end of a scan.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QDialog::eventFilter(watched, event);
    guarded(m_env.messages, [this] { scanItem(); });
    // Consumed, so the panel's Enter handling does not also move the focus.
    return true;
}

void TFrPackingListJual::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // F8 switches scan mode in any mode.
    if (key == Qt::Key_F8 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        m_scan->setOn(!m_scan->isOn());
        return;
    }
    // While the panel is open, Escape closes it and other keys go to the dialog unchanged.
    if (m_mode != Mode::Idle) {
        if (key == Qt::Key_Escape)
            tutup();
        else
            QDialog::keyPressEvent(event);
        return;
    }
    // While idle, Insert, Enter and Delete act on the grid like the three buttons, and Escape
    // closes the dialog.
    guarded(m_env.messages, [this, key, event] {
        switch (key) {
        case Qt::Key_Escape:
            reject();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            koreksi();
            break;
        case Qt::Key_Delete:
            hapus();
            break;
        case Qt::Key_Insert:
            tambah();
            break;
        default:
            QDialog::keyPressEvent(event);
        }
    });
}

void TFrPackingListJual::closeEvent(QCloseEvent *event)
{
    // Closing is refused while a row is being added or corrected.
    if (m_mode != Mode::Idle)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

} // namespace stok::documents

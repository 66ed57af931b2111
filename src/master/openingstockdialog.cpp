/*
 * Lists one item's opening-stock rows, one per warehouse, and lets a single row's quantity and
 * average price be changed and stored. ubah loads the grid's current row into m_row and the
 * fields, then enables editing. simpan works out the stored value, calls the set procedure for the
 * row held in m_row, reloads and returns to browsing. m_row and m_unitPriceRead carry state from
 * ubah to simpan, and simpan does nothing until ubah has loaded a row.
 */
#include "master/openingstockdialog.h"

#include "database/database.h"
#include "database/procedures.h"
#include "widgets/barrier.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/numberedit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace stok::master {

namespace {

QList<ListColumn> stockColumns(const OpeningStock &stock)
{
    using K = ListColumn::Kind;
    // The stored value HRGAWL has no column here, yet ubah and simpan read it from the row.
    return {{QStringLiteral("TAHUN"), OpeningStockDialog::tr("Tahun"), 6, K::Number},
            {QStringLiteral("BULAN"), OpeningStockDialog::tr("Bulan"), 5, K::Number},
            {stock.itemColumn, stock.itemTitle, 20},
            {QStringLiteral("KODEGDG"), OpeningStockDialog::tr("Gudang"), 8},
            {QStringLiteral("QNTAWL"), OpeningStockDialog::tr("Qnt Awal"), 14, K::Number,
             QStringLiteral(",0.00")}};
}

} // namespace

OpeningStockDialog::OpeningStockDialog(Env &env, const OpeningStock &stock, const QString &code,
                                       int year, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_stock(stock)
    , m_code(code)
    , m_model(env.db, stockColumns(stock))
{
    setWindowTitle(stock.caption);
    auto *layout = new QVBoxLayout(this);

    m_grid = new QTableView(this);
    m_grid->setModel(&m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // A column is as wide as its characters and never narrower than its
    // title; the dialog shows every column.
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    int columnsWidth = 0;
    for (int c = 0; c < m_model.columnCount(); ++c) {
        // Example: a 14-character column with an average character width of 7 pixels is 14 × 7 +
        // 12 = 110 pixels, or the header's size hint if that is wider.
        const int width = std::max(m_model.columns()[c].width * charWidth + 12,
                                   m_grid->horizontalHeader()->sectionSizeHint(c));
        m_grid->setColumnWidth(c, width);
        columnsWidth += width;
    }
    // The minimum width adds a frame on each side and a vertical scroll bar, so every column stays
    // visible.
    m_grid->setMinimumWidth(columnsWidth + 2 * m_grid->frameWidth() +
                            m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    layout->addWidget(m_grid, 1);

    auto *fields = new QFormLayout;
    m_warehouse = new QLineEdit(this);
    // The warehouse always comes from the loaded row and can never be typed.
    m_warehouse->setReadOnly(true);
    m_warehouse->setFocusPolicy(Qt::NoFocus);
    m_quantity = new widgets::NumberEdit(2, this);
    m_unitPrice = new widgets::NumberEdit(2, this);
    fields->addRow(tr("Gudang"), m_warehouse);
    fields->addRow(tr("Stock Awal"), m_quantity);
    fields->addRow(tr("Rata-rata Awal"), m_unitPrice);
    layout->addLayout(fields);

    auto *buttons = new QHBoxLayout;
    auto *change = new QPushButton(tr("&Ubah Stock "), this);
    change->setToolTip(tr("Tambah - INSERT"));
    m_save = new QPushButton(tr("&Simpan"), this);
    buttons->addWidget(change);
    buttons->addWidget(m_save);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(520, 360);

    connect(&m_model, &ListModel::failed, this,
            [this](const QString &reason) { m_env.messages.error(reason); });
    connectGuarded(
        change, &QPushButton::clicked, this, m_env.messages, [this] { ubah(); }, tr("Ubah Stock"));
    connectGuarded(
        m_save, &QPushButton::clicked, this, m_env.messages, [this] { simpan(); }, tr("Simpan"));
    connectGuarded(
        m_grid, &QTableView::doubleClicked, this, m_env.messages, [this] { ubah(); },
        tr("Ubah Stock"));
    enterMovesFocus(this);
    (new widgets::FieldExit(m_env.messages, this))->watchNumbers(this);
    // Installed last, so the grid's Enter changes the row instead of moving on.
    m_grid->installEventFilter(this);

    // An empty result leaves the current index invalid, and ubah then returns without loading
    // anything.
    m_model.setQuery(data::openingStockList(stock.table, stock.itemColumn, code, year));
    m_grid->setCurrentIndex(m_model.index(0, 0));
    // The fields and Save stay disabled until ubah loads a row.
    setEditing(false);
    m_grid->setFocus();
}

void OpeningStockDialog::setEditing(bool editing)
{
    m_quantity->setEnabled(editing);
    m_unitPrice->setEnabled(editing);
    m_save->setEnabled(editing);
}

void OpeningStockDialog::ubah()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    m_row = m_model.rowAt(current.row());
    const Fixed4 quantity = m_row.fixed(0, u"QNTAWL");
    const Fixed4 value = m_row.fixed(0, u"HRGAWL");
    // The unit price over the exact quantity, so a save without change keeps the value.
    m_warehouse->setText(m_row.text(0, u"KODEGDG"));
    m_quantity->setValue(quantity);
    // Example: quantity 4 and value 10 give a unit price of 2.5. A zero or negative quantity shows
    // 0 rather than dividing.
    m_unitPrice->setValue(quantity > Fixed4() ? value / quantity : Fixed4());
    // The edit's value is read back after it is set, so simpan compares against what the edit
    // actually holds.
    m_unitPriceRead = m_unitPrice->value();
    setEditing(true);
    m_quantity->setFocus();
    m_quantity->selectAll();
}

void OpeningStockDialog::simpan()
{
    // Nothing happens when no row is loaded or a number fails to read. On a failed read the fields
    // stay enabled for correction.
    if (m_row.isEmpty() || !widgets::numbersRead({m_quantity, m_unitPrice}, m_env.messages))
        return;
    const Fixed4 quantity = m_quantity->value();
    // Unchanged fields store the value that was read, not a rounded product.
    const bool unchanged =
        quantity == m_row.fixed(0, u"QNTAWL") && m_unitPrice->value() == m_unitPriceRead;
    // Too large a value throws here, before anything is stored or disabled.
    const Fixed4 value = unchanged ? m_row.fixed(0, u"HRGAWL") : m_unitPrice->value() * quantity;
    m_save->setEnabled(false);
    // The row loaded by "&Ubah Stock " is stored, wherever the grid has moved since.
    try {
        ProcedureArgs args(m_stock.setProcedure);
        args.set(m_stock.itemColumn, m_code)
            .set(u"Bulan", m_row.value(0, u"BULAN"))
            .set(u"Tahun", m_row.value(0, u"TAHUN"))
            .set(u"QntAwl", QVariant::fromValue(quantity))
            .set(u"HrgAWL", QVariant::fromValue(value))
            .set(u"KodeGdg", m_row.text(0, u"KODEGDG"));
        m_env.db.call(args);
    } catch (const DatabaseError &e) {
        // A refusal shows a general message and any other database error shows its own. In either
        // case the dialog then reloads and resets, just as after a store.
        m_env.messages.warning(e.isRefusal() ? tr("Proses Gagal") : e.message());
    }
    // The warehouse is taken before m_row is cleared. Should locate find no row, its negative
    // result falls back to row 0.
    const QString warehouse = m_row.text(0, u"KODEGDG");
    m_model.reload();
    m_grid->setCurrentIndex(m_model.index(std::max(0, m_model.locate(warehouse)), 0));
    // With m_row cleared, simpan refuses until ubah loads another row.
    m_row = RowSet();
    m_warehouse->clear();
    m_quantity->setValue(Fixed4());
    m_unitPrice->setValue(Fixed4());
    setEditing(false);
    m_grid->setFocus();
}

bool OpeningStockDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // These keys load the current row and are consumed, so enterMovesFocus never sees them.
        // Every other key goes on to the default handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert) {
            guarded(
                m_env.messages, [this] { ubah(); }, tr("Ubah Stock"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace stok::master

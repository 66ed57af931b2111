/*
 * Shows credit sales due as of a date, customer by customer, and records or cancels payments.
 * refresh() loads a customer list and a sales list into m_customerRows and m_sales, then rebuilds
 * a tree whose rows each carry one empty child. Expanding a row fills that child with a SalesGrid
 * of the customer's sales, filtered from m_sales. pay() opens TFrSubJatuhTempoCust, which calls
 * sp_JatuhTempo and emits saved; on saved the window refreshes and finds the customer again by
 * name. cancelPayment() calls sp_UndoJatuhTempo, and report() sorts all loaded sales for preview.
 */
#include "receivables/duewindow.h"

#include "core/clock.h"
#include "core/format.h"
#include "data/receivablesdata.h"
#include "database/database.h"
#include "database/procedures.h"
#include "inquiry/busycursor.h"
#include "inquiry/rowsmodel.h"
#include "reports/engine/valueformat.h"
#include "reports/layouts/receivables.h"
#include "reports/preview/tfmpreview.h"
#include "shell/dialogrunner.h"
#include "widgets/barrier.h"
#include "widgets/closewindow.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/gridfooter.h"
#include "widgets/numberedit.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace stok::receivables {

using inquiry::GridColumn;
using inquiry::RowsModel;

namespace {

// Money pattern shared by the sales grid columns, the dialog's open-amount field and the customer
// amount cells.
const QString kMoney = QStringLiteral(",0.00");

// Customer grid columns; the first holds the expand button.
enum CustomerColumn { Kosong, Nama, Alamat, Plafond, Nilai, Terbayar, Sisa, Kode, ColumnCount };

// One customer's open sales, with the record count under them.
class SalesGrid final : public QWidget
{
public:
    // Takes the already filtered rows by value and moves them into its RowsModel. The grid is
    // read-only with whole-row selection, and a footer below it shows the row count.
    SalesGrid(RowSet rows, QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        const QString date = QStringLiteral("dd/mm/yyyy");
        m_model = new RowsModel(
            {{.field = QStringLiteral("nobukti"),
              .title = TFrJatuhTempoCust::tr("No. Nota"),
              .width = 20},
             {.field = QStringLiteral("noso"),
              .title = TFrJatuhTempoCust::tr("No. SO"),
              .width = 20},
             {.field = QStringLiteral("tanggalorder"),
              .title = TFrJatuhTempoCust::tr("Tanggal"),
              .pattern = date,
              .width = 11},
             {.field = QStringLiteral("hari"), .title = TFrJatuhTempoCust::tr("Hari"), .width = 5},
             {.field = QStringLiteral("tglPembayaran"),
              .title = TFrJatuhTempoCust::tr("Jatuh Tempo"),
              .pattern = date,
              .width = 11},
             {.field = QStringLiteral("jmltagihan"),
              .title = TFrJatuhTempoCust::tr("Nilai"),
              .pattern = kMoney,
              .width = 15},
             {.field = QStringLiteral("terbayar"),
              .title = TFrJatuhTempoCust::tr("Terbayar"),
              .pattern = kMoney,
              .width = 15},
             {.field = QStringLiteral("sisajmltagihan"),
              .title = TFrJatuhTempoCust::tr("Sisa"),
              .pattern = kMoney,
              .width = 15}},
            this);
        m_model->setRows(std::move(rows));
        m_grid = new QTableView(this);
        m_grid->setObjectName(QStringLiteral("SalesGrid"));
        m_grid->setModel(m_model);
        m_grid->verticalHeader()->hide();
        // Row height is the font height plus 6 pixels. The fixed widget height below is computed
        // from this same value.
        m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
        m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        inquiry::setColumnWidths(m_grid, m_model->columns());
        m_footer = new widgets::GridFooter(m_grid, this);
        m_footer->setText(0, TFrJatuhTempoCust::tr("Record "));
        m_footer->setText(1, QString::number(m_model->rowCount()));
        layout->addWidget(m_grid);
        layout->addWidget(m_footer);
        // Shows between one and eight rows without scrolling: 3 sales give room for 3 rows, 20
        // give 8, and none still leaves one row. The height adds the header, those rows, the
        // footer and 4 pixels.
        const int rowsShown = std::clamp(m_model->rowCount(), 1, 8);
        setFixedHeight(m_grid->horizontalHeader()->sizeHint().height() +
                       rowsShown * m_grid->verticalHeader()->defaultSectionSize() +
                       m_footer->height() + 4);
    }

    QTableView *grid() const { return m_grid; }

private:
    RowsModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    widgets::GridFooter *m_footer = nullptr;
};

// Sales of one customer, by date and number.
RowSet salesOf(const RowSet &all, const QString &customer)
{
    // Matching row indices are collected first so they can be sorted before any row is copied;
    // kodecust is matched ignoring case.
    std::vector<qsizetype> picked;
    for (qsizetype r = 0; r < all.size(); ++r) {
        if (all.text(r, u"kodecust").compare(customer, Qt::CaseInsensitive) == 0)
            picked.push_back(r);
    }
    // Orders by tanggalorder, then by nobukti compared as text, so "10" sorts before "9".
    // stable_sort keeps the loaded order for rows equal on both.
    std::stable_sort(picked.begin(), picked.end(), [&](qsizetype a, qsizetype b) {
        const QDate da = all.date(a, u"tanggalorder");
        const QDate db = all.date(b, u"tanggalorder");
        return da != db ? da < db : all.text(a, u"nobukti") < all.text(b, u"nobukti");
    });
    // The result keeps every source column. With no match it is an empty set with those columns,
    // which is the case paymentDialog checks for.
    RowSet out(all.columns(), {});
    for (const qsizetype r : picked)
        out.append(all.rows().at(r));
    return out;
}

} // namespace

// The customer code and date are fixed here and go unchanged into sp_JatuhTempo. setCustomer must
// be called afterwards to fill the display fields.
TFrSubJatuhTempoCust::TFrSubJatuhTempoCust(Env &env, const QString &customer, const QDate &date,
                                           QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_customer(customer)
    , m_date(date)
{
    setObjectName(QStringLiteral("TFrSubJatuhTempoCust"));
    setWindowTitle(tr("Pembayaran"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);

    auto *customerBox = new QGroupBox(tr("Customer"), this);
    auto *customerForm = new QFormLayout(customerBox);
    m_name = new QLineEdit(customerBox);
    m_name->setObjectName(QStringLiteral("Nama"));
    m_address = new QLineEdit(customerBox);
    m_address->setObjectName(QStringLiteral("Alamat"));
    customerForm->addRow(tr("Nama"), m_name);
    customerForm->addRow(tr("Alamat"), m_address);
    layout->addWidget(customerBox);

    auto *form = new QFormLayout;
    m_open = new QLineEdit(this);
    m_open->setObjectName(QStringLiteral("TotalSisa"));
    // Name, address and open amount are display-only and take no focus, so Tab passes straight
    // between the editable fields.
    for (QLineEdit *e : {m_name, m_address, m_open}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    m_amount = new widgets::NumberEdit(2, this);
    m_amount->setObjectName(QStringLiteral("pembayaran"));
    // Empty rather than 0.00, so what is typed is the whole amount.
    m_amount->clear();
    form->addRow(tr("Total Sisa Piutang"), m_open);
    form->addRow(tr("Pembayaran"), m_amount);
    layout->addLayout(form);

    auto *waysBox = new QGroupBox(tr("Cara Pembayaran"), this);
    auto *ways = new QVBoxLayout(waysBox);
    const QString captions[] = {tr("Tunai"), tr("Transfer Bank"), tr("Lainnya")};
    for (int i = 0; i < 3; ++i) {
        m_ways[i] = new QRadioButton(captions[i], waysBox);
        ways->addWidget(m_ways[i]);
    }
    // Cash is checked by default. The text for another way is enabled only while the third button
    // is checked, through the toggled connection below.
    m_ways[0]->setChecked(true);
    m_otherWay = new QLineEdit(waysBox);
    m_otherWay->setObjectName(QStringLiteral("KetCaraBayar"));
    m_otherWay->setMaxLength(100);
    m_otherWay->setEnabled(false);
    ways->addWidget(m_otherWay);
    layout->addWidget(waysBox);
    connect(m_ways[2], &QRadioButton::toggled, m_otherWay, &QLineEdit::setEnabled);

    auto *remarkForm = new QFormLayout;
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(QStringLiteral("Keterangan"));
    m_remark->setMaxLength(100);
    remarkForm->addRow(tr("Keterangan"), m_remark);
    layout->addLayout(remarkForm);

    auto *buttons = new QHBoxLayout;
    auto *saveButton = new QPushButton(tr("&Simpan"), this);
    saveButton->setObjectName(QStringLiteral("Simpan"));
    auto *cancel = new QPushButton(tr("&Batal"), this);
    cancel->setObjectName(QStringLiteral("Batal"));
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // With autoDefault off, neither button becomes the dialog's default when it gets focus.
    for (QPushButton *b : {saveButton, cancel})
        b->setAutoDefault(false);
    connectGuarded(
        saveButton, &QPushButton::clicked, this, m_env.messages, [this] { save(); },
        tr("Pembayaran"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    enterMovesFocus(this);
    (new widgets::FieldExit(m_env.messages, this))->watchNumbers(this);
    m_amount->setFocus();
}

void TFrSubJatuhTempoCust::setCustomer(const QString &name, const QString &address, Fixed4 open)
{
    m_name->setText(name);
    m_address->setText(address);
    m_open->setText(reports::formatNumber(open, kMoney));
}

// Returns false and writes nothing when the amount does not read as a number. Otherwise it sends
// the customer code, the date as the start of that day, the amount, the chosen way's caption and
// the remark.
bool TFrSubJatuhTempoCust::save()
{
    // Read in the number locale, never as some other number.
    if (!widgets::numbersRead({m_amount}, m_env.messages))
        return false;
    const Fixed4 value = m_amount->value();
    int way = 0;
    // The loop stops at 2 without checking it. For example, with Transfer Bank checked way is 1,
    // and with neither of the first two checked the third is taken.
    while (way < 2 && !m_ways[way]->isChecked())
        ++way;
    ProcedureArgs a(u"sp_JatuhTempo");
    a.set(u"kodecust", m_customer)
        .set(u"Tanggal", m_date.startOfDay())
        .set(u"PembayaranK", value.toVariant())
        .set(u"Carabayar", m_ways[way]->text())
        .set(u"Ketcarabayar", way == 2 ? m_otherWay->text() : QString())
        .set(u"Keterangan", m_remark->text());
    // saved is emitted, and the dialog accepted, only after this call returns.
    m_env.db.call(a);
    Q_EMIT saved();
    accept();
    return true;
}

// Builds the button panel, the customer tree and the footer. Each action is connected through
// connectGuarded with a caption, and the list is loaded once at the end for today's date.
TFrJatuhTempoCust::TFrJatuhTempoCust(Env &env, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("TFrJatuhTempoCust"));
    setWindowTitle(tr("Jatuh Tempo Pembayaran / Saldo Piutang Customer"));
    auto *layout = new QVBoxLayout(this);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto *top = new QHBoxLayout(panel);
    auto *dateBox = new QGroupBox(tr("Jatuh Tempo / Saldo Piutang sampai dengan :"), panel);
    auto *dateRow = new QHBoxLayout(dateBox);
    m_dateEdit = new widgets::DateEdit(m_env.messages, new widgets::FieldExit(m_env.messages, this),
                                       dateBox);
    m_dateEdit->setObjectName(QStringLiteral("Tanggal"));
    m_dateEdit->setDate(Clock::today());
    dateRow->addWidget(new QLabel(tr("Tanggal"), dateBox));
    dateRow->addWidget(m_dateEdit);
    top->addWidget(dateBox);
    const auto button = [&](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, panel);
        b->setObjectName(name);
        top->addWidget(b);
        return b;
    };
    QPushButton *refreshButton = button(tr("&Refresh"), QStringLiteral("Refresh"));
    QPushButton *payButton = button(tr("&Bayar"), QStringLiteral("Bayar"));
    QPushButton *cancelButton = button(tr("B&atal Bayar"), QStringLiteral("BatalBayar"));
    QPushButton *printButton = button(tr("&Cetak"), QStringLiteral("Cetak"));
    QPushButton *closeButton = button(tr("&Selesai"), QStringLiteral("Selesai"));
    top->addStretch();
    layout->addWidget(panel);

    m_customerModel = new QStandardItemModel(0, ColumnCount, this);
    m_customerModel->setHorizontalHeaderLabels({QString(), tr("Nama Customer"), tr("Alamat"),
                                                tr("Batas Plafond"), tr("Tagihan Nilai"),
                                                tr("Terbayar"), tr("Sisa"), QString()});
    m_customers = new QTreeView(this);
    m_customers->setObjectName(QStringLiteral("CustomerGrid"));
    m_customers->setModel(m_customerModel);
    m_customers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_customers->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Kode stays in the model only so code can read it back; refresh, expand and the payment
    // actions all look customers up by it.
    m_customers->setColumnHidden(Kode, true);
    m_customers->setColumnWidth(Kosong, 30);
    m_customers->setColumnWidth(Nama, 220);
    m_customers->setColumnWidth(Alamat, 220);
    layout->addWidget(m_customers, 1);
    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("CustomerFooter"));
    layout->addWidget(m_footer);

    // Shorthand so that each button's click runs its action through connectGuarded under the given
    // caption.
    const auto on = [this](QPushButton *b, const QString &what, auto work) {
        connectGuarded(b, &QPushButton::clicked, this, m_env.messages, work, what);
    };
    on(refreshButton, tr("Refresh"), [this] { refresh(); });
    on(payButton, tr("Bayar"), [this] { pay(); });
    on(cancelButton, tr("Batal Bayar"), [this] { cancelPayment(); });
    on(printButton, tr("Cetak"), [this] { print(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { widgets::closeWindow(this); });
    connectGuarded(
        m_customers, &QTreeView::expanded, this, m_env.messages,
        [this](const QModelIndex &index) { expand(index); }, tr("Membuka rincian"));
    // Only top-level customer rows start a payment; a double-click on a child slot, which has a
    // valid parent, is ignored.
    connect(m_customers, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.parent().isValid())
            guarded(
                m_env.messages, [this] { pay(); }, tr("Bayar"));
    });
    enterMovesFocus(this);
    // The initial load uses the date set to today above.
    guarded(
        m_env.messages, [this] { refresh(); }, tr("Refresh"));
}

TFrJatuhTempoCust::~TFrJatuhTempoCust() = default;

// Reads a top-level cell as text; row must be a customer row and column a CustomerColumn.
QString TFrJatuhTempoCust::customerText(int row, int column) const
{
    return m_customerModel->data(m_customerModel->index(row, column)).toString();
}

// Climbs from the current index to its top-level ancestor, so a current index inside a customer's
// child slot still names that customer.
int TFrJatuhTempoCust::currentCustomer() const
{
    QModelIndex index = m_customers->currentIndex();
    while (index.parent().isValid())
        index = index.parent();
    return index.isValid() ? index.row() : -1;
}

// Both lists are read before anything in the window changes. Then the expanded and current
// customers are remembered by code, every row is rebuilt, and both are restored by code, ignoring
// case.
void TFrJatuhTempoCust::refresh()
{
    if (!m_dateEdit->checkDate())
        return;
    const inquiry::BusyCursor busy;
    const QDate until = m_dateEdit->date();
    RowSet customers = reports::dueCustomers(m_env.db, until);
    RowSet sales = reports::dueSales(m_env.db, until);
    // Only one code is kept. If several rows are open, the last one stays open and the others come
    // back closed.
    QString expanded;
    for (int r = 0; r < m_customerModel->rowCount(); ++r) {
        if (m_customers->isExpanded(m_customerModel->index(r, 0)))
            expanded = customerText(r, Kode);
    }
    const int before = currentCustomer();
    const QString current = before >= 0 ? customerText(before, Kode) : QString();
    m_customerRows = std::move(customers);
    m_sales = std::move(sales);
    // The old rows are cleared only here, after expanded and current have been read from them
    // above.
    m_customerModel->removeRows(0, m_customerModel->rowCount());
    for (qsizetype r = 0; r < m_customerRows.size(); ++r) {
        QList<QStandardItem *> row;
        auto *button = new QStandardItem;
        // The one child row holds the customer's sales once it is opened.
        button->appendRow(new QStandardItem);
        row << button << new QStandardItem(m_customerRows.text(r, u"namacust"))
            << new QStandardItem(m_customerRows.text(r, u"alamat"));
        for (const char16_t *column : {u"plafond", u"jmltagihan", u"terbayar", u"sisajmltagihan"}) {
            auto *item =
                new QStandardItem(reports::formatNumber(m_customerRows.fixed(r, column), kMoney));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row << item;
        }
        // Only the last amount column, sisajmltagihan, is shown in bold.
        QFont bold = row.last()->font();
        bold.setBold(true);
        row.last()->setFont(bold);
        row << new QStandardItem(m_customerRows.text(r, u"kodecust"));
        m_customerModel->appendRow(row);
    }
    m_footer->setText(tr("Record %1").arg(m_customerModel->rowCount()));
    // "&Bayar" and "B&atal Bayar" act on the current customer: the one current
    // before, else the first, so that they act from the start.
    int currentRow = 0;
    // With no earlier match currentRow stays 0. For example, a current customer who drops out of
    // the list leaves the first row current.
    for (int r = 0; r < m_customerModel->rowCount(); ++r) {
        const QString code = customerText(r, Kode);
        if (!expanded.isEmpty() && code.compare(expanded, Qt::CaseInsensitive) == 0)
            m_customers->expand(m_customerModel->index(r, 0));
        if (!current.isEmpty() && code.compare(current, Qt::CaseInsensitive) == 0)
            currentRow = r;
    }
    // setCurrentIndex is skipped on an empty list, where index(0, Nama) would be invalid.
    if (m_customerModel->rowCount() > 0)
        m_customers->setCurrentIndex(m_customerModel->index(currentRow, Nama));
}

// Builds the sales grid once per child slot, returning early when the row has no slot or the slot
// already holds a widget. Spanning the slot gives the grid the full width. The filter sends the
// grid's events to this window's eventFilter, as showEvent does for the other children.
void TFrJatuhTempoCust::expand(const QModelIndex &customer)
{
    const QModelIndex slot = m_customerModel->index(0, 0, customer);
    if (!slot.isValid() || m_customers->indexWidget(slot))
        return;
    m_customers->setFirstColumnSpanned(0, customer, true);
    auto *grid = new SalesGrid(salesOf(m_sales, customerText(customer.row(), Kode)), m_customers);
    grid->grid()->installEventFilter(this);
    m_customers->setIndexWidget(slot, grid);
}

// Returns the grid only while the row is open. dynamic_cast yields null when the slot holds no
// widget or a widget of another kind.
QTableView *TFrJatuhTempoCust::salesGrid(int customerRow) const
{
    const QModelIndex customer = m_customerModel->index(customerRow, 0);
    if (!m_customers->isExpanded(customer))
        return nullptr;
    auto *grid =
        dynamic_cast<SalesGrid *>(m_customers->indexWidget(m_customerModel->index(0, 0, customer)));
    return grid ? grid->grid() : nullptr;
}

void TFrJatuhTempoCust::setExpanded(int customerRow, bool open)
{
    // Opening a closed row emits expanded, which builds its grid through expand().
    m_customers->setExpanded(m_customerModel->index(customerRow, 0), open);
}

// Makes current the first row whose name starts with the given text, ignoring case. The current
// row stays unchanged when no name matches.
void TFrJatuhTempoCust::locate(const QString &name)
{
    for (int r = 0; r < m_customerModel->rowCount(); ++r) {
        if (customerText(r, Nama).startsWith(name, Qt::CaseInsensitive)) {
            m_customers->setCurrentIndex(m_customerModel->index(r, Nama));
            return;
        }
    }
}

// Returns nullptr when the date fails, nothing is current, or the customer has no sales in
// m_sales. Otherwise it first opens the customer's row, then fills the dialog with the name, the
// address and the sisajmltagihan read from m_customerRows. That read is valid because refresh
// builds model rows from m_customerRows one for one.
TFrSubJatuhTempoCust *TFrJatuhTempoCust::paymentDialog()
{
    if (!m_dateEdit->checkDate())
        return nullptr;
    const int row = currentCustomer();
    if (row < 0)
        return nullptr;
    setExpanded(row, true);
    const QString code = customerText(row, Kode);
    if (salesOf(m_sales, code).isEmpty())
        return nullptr;
    // Stored so that the saved handler can find the customer by name after refresh rebuilds the
    // rows.
    m_lastCustomer = customerText(row, Nama);
    auto *dialog = new TFrSubJatuhTempoCust(m_env, code, m_dateEdit->date(), this);
    dialog->setCustomer(m_lastCustomer, customerText(row, Alamat),
                        m_customerRows.fixed(row, u"sisajmltagihan"));
    connectGuarded(
        dialog, &TFrSubJatuhTempoCust::saved, this, m_env.messages,
        [this] {
            refresh();
            locate(m_lastCustomer);
        },
        tr("Refresh"));
    return dialog;
}

void TFrJatuhTempoCust::pay()
{
    QPointer<TFrSubJatuhTempoCust> dialog = paymentDialog();
    if (!dialog)
        return;
    // If the dialog was already destroyed during exec, the QPointer is null and deleting a null
    // pointer does nothing.
    DialogRunner::exec(*dialog);
    delete dialog.data();
}

// Asks with the latest payment's amount, date and name. It then calls sp_UndoJatuhTempo with the
// customer code and the window's date rather than the payment's date, and refresh and locate keep
// the customer current.
void TFrJatuhTempoCust::cancelPayment()
{
    if (!m_dateEdit->checkDate())
        return;
    const int row = currentCustomer();
    if (row < 0)
        return;
    const QString code = customerText(row, Kode);
    const std::optional<data::Payment> latest = data::latestPayment(m_env.db, code);
    // With no payment on record, only an info message is shown.
    if (!latest) {
        m_env.messages.info(tr("Tidak ada transaksi untuk dibatalkan !"));
        return;
    }
    const QString question =
        tr("Anda yakin pembayaran %1 \nPada tanggal %2 \nAtas nama %3\n"
           "dibatalkan ?")
            .arg(format::money(latest->amount), latest->date.toString(QStringLiteral("dd/MM/yyyy")),
                 latest->customerName);
    if (!m_env.messages.ask(question, tr("Peringatan"), Messages::Icon::Warning))
        return;
    ProcedureArgs a(u"sp_UndoJatuhTempo");
    a.set(u"kodecust", code).set(u"Tanggal", m_dateEdit->date().startOfDay());
    m_env.db.call(a);
    m_lastCustomer = customerText(row, Nama);
    refresh();
    locate(m_lastCustomer);
}

// Uses m_sales from the last refresh without a new query. The date in the window feeds only the
// period text.
reports::Report TFrJatuhTempoCust::report() const
{
    // Every customer's sales, by name, date and number; the grids keep their filter.
    std::vector<qsizetype> order(size_t(m_sales.size()));
    // Sorting indices leaves m_sales in its loaded order, which is the order salesOf relies on.
    for (qsizetype r = 0; r < m_sales.size(); ++r)
        order[size_t(r)] = r;
    std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
        const int byName =
            m_sales.text(a, u"namacust").compare(m_sales.text(b, u"namacust"), Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        const QDate da = m_sales.date(a, u"tanggalorder");
        const QDate db = m_sales.date(b, u"tanggalorder");
        return da != db ? da < db : m_sales.text(a, u"nobukti") < m_sales.text(b, u"nobukti");
    });
    RowSet rows(m_sales.columns(), {});
    for (const qsizetype r : order)
        rows.append(m_sales.rows().at(r));
    return {tr("LAPORAN JATUH TEMPO / SALDO PIUTANG CUSTOMER"),
            reports::dueListLayout(m_env.session.firmTexts[1],
                                   reports::dueListPeriod(m_dateEdit->date())),
            rows};
}

void TFrJatuhTempoCust::print()
{
    if (!m_dateEdit->checkDate())
        return;
    reports::showPreview(report(), this);
}

// Runs once. On the first show, every child that is not a separate window, and the window itself,
// routes its events through eventFilter; sales grids made later by expand install the filter
// themselves.
void TFrJatuhTempoCust::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!w->isWindow())
            w->installEventFilter(this);
    }
    installEventFilter(this);
    m_dateEdit->setFocus();
}

bool TFrJatuhTempoCust::eventFilter(QObject *watched, QEvent *event)
{
    // An event taken by closeOnEscape is consumed here; any other event continues through normal
    // handling.
    if (widgets::closeOnEscape(this, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace stok::receivables

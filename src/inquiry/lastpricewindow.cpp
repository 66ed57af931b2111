#include "inquiry/lastpricewindow.h"

#include "browse/browse.h"
#include "core/clock.h"
#include "core/goodskinds.h"
#include "database/database.h"
#include "inquiry/busycursor.h"
#include "inquiry/rowsmodel.h"
#include "reports/preview/tfmpreview.h"
#include "widgets/barrier.h"
#include "widgets/closewindow.h"
#include "widgets/codefield.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/gridfooter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace stok::inquiry {

namespace {

// A partner's items, with the row count under them.
class ItemGrid final : public QWidget
{
public:
    ItemGrid(RowSet rows, const QString &period, QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_model = new RowsModel({{.field = QStringLiteral("kodebrg"),
                                  .title = TFrDaftarHargaTerakhir::tr("Kode Barang"),
                                  .width = 16},
                                 {.field = QStringLiteral("namabrg"),
                                  .title = TFrDaftarHargaTerakhir::tr("Barang"),
                                  .width = 34},
                                 {.field = QStringLiteral("tanggal"),
                                  .title = TFrDaftarHargaTerakhir::tr("Tanggal"),
                                  .pattern = QStringLiteral("dd/mm/yyyy"),
                                  .width = 12},
                                 {.field = QStringLiteral("harga"),
                                  .title = TFrDaftarHargaTerakhir::tr("Harga"),
                                  .pattern = QStringLiteral(",0.00"),
                                  .width = 14}},
                                this);
        m_model->setRows(std::move(rows));
        m_grid = new QTableView(this);
        m_grid->setObjectName(QStringLiteral("ItemGrid"));
        m_grid->setModel(m_model);
        m_grid->verticalHeader()->hide();
        m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
        m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        setColumnWidths(m_grid, m_model->columns());
        auto *footer = new widgets::GridFooter(m_grid, this);
        footer->setText(0, period);
        footer->setText(
            1, TFrDaftarHargaTerakhir::tr("Total Record Barang = %1").arg(m_model->rowCount()));
        layout->addWidget(m_grid);
        layout->addWidget(footer);
        const int rowsShown = std::clamp(m_model->rowCount(), 1, 8);
        setFixedHeight(m_grid->horizontalHeader()->sizeHint().height() +
                       rowsShown * m_grid->verticalHeader()->defaultSectionSize() +
                       footer->height() + 4);
    }

    QTableView *grid() const { return m_grid; }

private:
    RowsModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
};

} // namespace

TFrDaftarHargaTerakhir::TFrDaftarHargaTerakhir(Env &env, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("TFrDaftarHargaTerakhir"));
    setWindowTitle(tr("Daftar Harga Terakhir"));
    m_exits = new widgets::FieldExit(env.messages, this);

    auto *layout = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto *top = new QGridLayout(panel);

    m_kind = new QComboBox(panel);
    m_kind->setObjectName(QStringLiteral("ComboBox1"));
    for (const GoodsKind kind : {GoodsKind::Dasar, GoodsKind::Jadi})
        m_kind->addItem(QCoreApplication::translate("stok::GoodsKinds", goodsKind(kind).text));
    top->addWidget(new QLabel(tr("Tipe"), panel), 0, 0);
    top->addWidget(m_kind, 0, 1);

    // Both ranges share one place; the kind shows one of them.
    const auto range = [&](int first, const QString &table, const QString &code,
                           const QString &name, int browseKind, const QString &fieldName,
                           const QStringList &labels) {
        auto *box = new QWidget(panel);
        auto *grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 2; ++i) {
            auto *field = new widgets::CodeField(
                m_env,
                {.table = table, .codeColumn = code, .nameColumn = name, .browseKind = browseKind},
                browse::opener(m_env), m_exits, box);
            field->setObjectName(fieldName + QString::number(i + 1));
            field->setMaxLength(30);
            auto *label = new QLabel(box);
            label->setObjectName(QStringLiteral("L") + fieldName + QString::number(i + 1));
            label->setMinimumWidth(240);
            connect(field, &widgets::CodeField::chosen, label,
                    [label](const QString &, const QString &chosenName) {
                        label->setText(chosenName);
                    });
            grid->addWidget(new QLabel(labels[i], box), i, 0);
            grid->addWidget(field, i, 1);
            grid->addWidget(label, i, 2);
            m_codes[first + i] = field;
            m_names[first + i] = label;
        }
        return box;
    };
    m_supplierRange = range(0, QStringLiteral("dbSupplier"), QStringLiteral("KodeSupp"),
                            QStringLiteral("NamaSupp"), 5, QStringLiteral("Customer"),
                            {tr("Mulai Supplier"), tr("Sampai Supplier")});
    m_customerRange = range(2, QStringLiteral("dbCustomer"), QStringLiteral("KodeCust"),
                            QStringLiteral("NamaCust"), 4, QStringLiteral("Supplier"),
                            {tr("Mulai Customer"), tr("Sampai Customer")});
    top->addWidget(m_supplierRange, 1, 0, 1, 6);
    top->addWidget(m_customerRange, 1, 0, 1, 6);
    m_customerRange->hide();

    m_first = new widgets::DateEdit(m_env.messages, m_exits, panel);
    m_first->setObjectName(QStringLiteral("DateEdit1"));
    m_last = new widgets::DateEdit(m_env.messages, m_exits, panel);
    m_last->setObjectName(QStringLiteral("DateEdit2"));
    for (widgets::DateEdit *d : {m_first, m_last})
        d->setDate(Clock::today());
    top->addWidget(new QLabel(tr("Periode"), panel), 2, 0);
    top->addWidget(m_first, 2, 1);
    top->addWidget(new QLabel(tr("s/d"), panel), 2, 2);
    top->addWidget(m_last, 2, 3);
    auto *show = new QPushButton(tr("&Tampil Data"), panel);
    show->setObjectName(QStringLiteral("BitBtn1"));
    auto *printButton = new QPushButton(tr("&Cetak"), panel);
    printButton->setObjectName(QStringLiteral("SpeedButton2"));
    top->addWidget(show, 2, 4);
    top->addWidget(printButton, 2, 5);
    top->setColumnStretch(6, 1);
    layout->addWidget(panel);

    m_partnerModel = new QStandardItemModel(0, 2, this);
    m_partners = new QTreeView(this);
    m_partners->setObjectName(QStringLiteral("PartnerGrid"));
    m_partners->setModel(m_partnerModel);
    m_partners->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_partners->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_partners->setColumnWidth(0, 160);
    layout->addWidget(m_partners, 1);
    kindChanged();

    connectGuarded(
        m_kind, &QComboBox::currentIndexChanged, this, m_env.messages, [this] { kindChanged(); },
        tr("Tipe"));
    connectGuarded(
        show, &QPushButton::clicked, this, m_env.messages, [this] { tampilData(); },
        tr("Tampil Data"));
    connectGuarded(
        printButton, &QPushButton::clicked, this, m_env.messages, [this] { print(); }, tr("Cetak"));
    connectGuarded(
        m_partners, &QTreeView::expanded, this, m_env.messages,
        [this](const QModelIndex &index) { expand(index); }, tr("Membuka rincian"));
    enterMovesFocus(this);
}

TFrDaftarHargaTerakhir::~TFrDaftarHargaTerakhir() = default;

bool TFrDaftarHargaTerakhir::finished() const
{
    return m_kind->currentIndex() == 1;
}

widgets::CodeField *TFrDaftarHargaTerakhir::rangeField(int which) const
{
    return m_codes[(finished() ? 2 : 0) + which];
}

QLabel *TFrDaftarHargaTerakhir::rangeLabel(int which) const
{
    return m_names[(finished() ? 2 : 0) + which];
}

void TFrDaftarHargaTerakhir::kindChanged()
{
    m_supplierRange->setVisible(!finished());
    m_customerRange->setVisible(finished());
    // Rows already shown keep the headings they came with.
    if (m_partnerModel->rowCount() == 0)
        showPartnerHeadings(finished());
}

void TFrDaftarHargaTerakhir::showPartnerHeadings(bool customers)
{
    m_partnerModel->setColumnCount(2);
    m_partnerModel->setHorizontalHeaderLabels(
        customers ? QStringList{tr("Kode Customer"), tr("Nama Customer")}
                  : QStringList{tr("Kode Supplier"), tr("Nama Supplier")});
}

reports::LastPriceQuery TFrDaftarHargaTerakhir::query() const
{
    return {.finished = finished(),
            .from = rangeField(0)->text().trimmed(),
            .to = rangeField(1)->text().trimmed(),
            .first = m_first->date(),
            .last = m_last->date()};
}

void TFrDaftarHargaTerakhir::tampilData()
{
    if (!widgets::DateEdit::checkPeriod(m_first, m_last))
        return;
    const reports::LastPriceQuery q = query();
    const BusyCursor busy;
    RowSet prices = reports::lastPriceRows(m_env.db, q);
    const RowSet partners = reports::lastPricePartners(m_env.db, q);
    m_prices = std::move(prices);
    m_partnerModel->clear();
    showPartnerHeadings(q.finished);
    for (qsizetype r = 0; r < partners.size(); ++r) {
        auto *code = new QStandardItem(partners.text(r, u"kodesupp"));
        // The one child row holds the partner's item grid once it is opened.
        code->appendRow(new QStandardItem);
        m_partnerModel->appendRow({code, new QStandardItem(partners.text(r, u"namasupp"))});
    }
    if (m_partnerModel->rowCount() > 0) {
        m_partners->setCurrentIndex(m_partnerModel->index(0, 0));
        m_partners->expand(m_partnerModel->index(0, 0));
    }
}

void TFrDaftarHargaTerakhir::expand(const QModelIndex &partner)
{
    const QModelIndex slot = m_partnerModel->index(0, 0, partner);
    if (!slot.isValid() || m_partners->indexWidget(slot))
        return;
    const QString code = m_partnerModel->data(partner.siblingAtColumn(0)).toString();
    RowSet rows(m_prices.columns(), {});
    for (qsizetype r = 0; r < m_prices.size(); ++r) {
        if (m_prices.text(r, u"kodesupp").compare(code, Qt::CaseInsensitive) == 0)
            rows.append(m_prices.rows().at(r));
    }
    m_partners->setFirstColumnSpanned(0, partner, true);
    const QString period =
        tr("Periode %1-%2").arg(m_env.session.workingMonth, m_env.session.workingYear);
    auto *items = new ItemGrid(std::move(rows), period, m_partners);
    items->grid()->installEventFilter(this);
    m_partners->setIndexWidget(slot, items);
}

QTableView *TFrDaftarHargaTerakhir::itemGrid(int partnerRow) const
{
    const QModelIndex partner = m_partnerModel->index(partnerRow, 0);
    if (!m_partners->isExpanded(partner))
        return nullptr;
    auto *grid =
        dynamic_cast<ItemGrid *>(m_partners->indexWidget(m_partnerModel->index(0, 0, partner)));
    return grid ? grid->grid() : nullptr;
}

void TFrDaftarHargaTerakhir::setExpanded(int partnerRow, bool open)
{
    m_partners->setExpanded(m_partnerModel->index(partnerRow, 0), open);
}

reports::Report TFrDaftarHargaTerakhir::report() const
{
    const reports::LastPriceQuery q = query();
    return {reports::lastPriceTitle(q.finished),
            reports::lastPriceLayout(q.finished, m_env.session.firmTexts[1],
                                     reports::lastPricePeriod(q.first, q.last)),
            reports::lastPriceRows(m_env.db, q)};
}

void TFrDaftarHargaTerakhir::print()
{
    if (!widgets::DateEdit::checkPeriod(m_first, m_last))
        return;
    reports::showPreview(report(), this);
}

void TFrDaftarHargaTerakhir::showEvent(QShowEvent *event)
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
}

bool TFrDaftarHargaTerakhir::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (widgets::isPlainEscape(static_cast<QKeyEvent *>(event))) {
            m_exits->stop();
            widgets::closeWindow(this);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace stok::inquiry

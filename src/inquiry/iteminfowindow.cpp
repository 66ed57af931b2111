#include "inquiry/iteminfowindow.h"

#include "core/format.h"
#include "data/inquirydata.h"
#include "inquiry/busycursor.h"
#include "inquiry/rowsmodel.h"
#include "reports/layouts/iteminfo.h"
#include "reports/layouts/reporttexts.h"
#include "reports/preview/tfmpreview.h"
#include "widgets/barrier.h"
#include "widgets/closewindow.h"
#include "widgets/gridfooter.h"
#include "widgets/keypreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace stok::inquiry {

namespace {

const QString kNumber = QStringLiteral(",0.");
// The totals, in the order of TFrInfo::totals().
const std::array<const char *, 5> kTotalled = {"AkhirBeli", "Awal", "Masuk", "Keluar", "Akhir"};

QList<GridColumn> columnsOf(const reports::ItemInfoKind &kind)
{
    QList<GridColumn> columns{{.field = kind.codeColumn, .title = TFrInfo::tr("Kode"), .width = 16},
                              {.field = kind.nameColumn,
                               .title = reports::ReportTexts::shown(kind.nameTitle),
                               .width = 34}};
    if (kind.group)
        columns.append({.field = QStringLiteral("kodegrp"), .title = TFrInfo::tr("Kode Group")});
    // The quantity columns are titled by their names.
    for (const char *q : {QT_TRANSLATE_NOOP("stok::inquiry::TFrInfo", "Awal"),
                          QT_TRANSLATE_NOOP("stok::inquiry::TFrInfo", "Masuk"),
                          QT_TRANSLATE_NOOP("stok::inquiry::TFrInfo", "Keluar"),
                          QT_TRANSLATE_NOOP("stok::inquiry::TFrInfo", "Akhir")})
        columns.append(
            {.field = QString::fromLatin1(q), .title = TFrInfo::tr(q), .pattern = kNumber});
    columns.append({.field = QStringLiteral("satuan"), .title = TFrInfo::tr("Sat"), .width = 6});
    columns.append({.field = QStringLiteral("HrgBeli_1"),
                    .title = reports::ReportTexts::shown(kind.priceTitle),
                    .pattern = kNumber});
    columns.append({.field = QStringLiteral("AkhirBeli"),
                    .title = TFrInfo::tr("Jumlah"),
                    .pattern = kNumber,
                    .width = 16});
    columns.append(
        {.field = QStringLiteral("Cek"), .title = TFrInfo::tr("Cek"), .check = true, .width = 3});
    return columns;
}

} // namespace

struct TFrInfo::KindGrid
{
    const reports::ItemInfoKind *kind = nullptr;
    QWidget *box = nullptr;
    QTableView *grid = nullptr;
    RowsModel *model = nullptr;
    widgets::GridFooter *footer = nullptr;
    std::unique_ptr<widgets::KeyPreview> keys;
    std::array<Fixed4, 5> totals{};
    int searchColumn = 0;
};

TFrInfo::TFrInfo(Env &env, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("TFrInfo"));
    setWindowTitle(tr("Informasi Barang"));

    auto *layout = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto *top = new QGridLayout(panel);

    m_month = new QSpinBox(panel);
    m_month->setObjectName(QStringLiteral("NumBulan"));
    m_month->setRange(1, 12);
    m_year = new QSpinBox(panel);
    m_year->setObjectName(QStringLiteral("NumTahun"));
    m_year->setRange(1900, 9999);
    m_month->setValue(env.session.workingMonth.toInt() > 0 ? env.session.workingMonth.toInt() : 1);
    m_year->setValue(env.session.workingYear.toInt() > 0 ? env.session.workingYear.toInt()
                                                         : QDate::currentDate().year());
    m_periodLine = tr("Periode : %1-%2").arg(env.session.workingMonth, env.session.workingYear);
    auto *show = new QPushButton(tr("Tampilkan Data"), panel);
    show->setObjectName(QStringLiteral("BitBtn1"));
    m_kind = new QComboBox(panel);
    m_kind->setObjectName(QStringLiteral("ComboBox1"));
    for (const reports::ItemInfoKind &k : reports::itemInfoKinds())
        m_kind->addItem(
            QCoreApplication::translate("stok::GoodsKinds", k.listText.toUtf8().constData()));
    m_search = new QLineEdit(panel);
    m_search->setObjectName(QStringLiteral("Cari"));
    m_search->setToolTip(tr("Ketik Data Yang Anda Cari !"));
    m_nonZero =
        new QCheckBox(tr("Tampilkan hanya qnt akhir yang bernilai tidak sama dengan nol"), panel);
    m_nonZero->setObjectName(QStringLiteral("CheckBox2"));
    m_noPrices = new QCheckBox(tr("Cetak Tanpa Harga"), panel);
    m_noPrices->setObjectName(QStringLiteral("CheckBox3"));
    auto *refresh = new QPushButton(tr("&Refresh"), panel);
    refresh->setObjectName(QStringLiteral("SpeedButton1"));
    refresh->setToolTip(tr("Refresh Data"));
    auto *printButton = new QPushButton(tr("&Cetak"), panel);
    printButton->setObjectName(QStringLiteral("SpeedButton2"));
    for (QPushButton *b : {show, refresh, printButton})
        b->setFocusPolicy(Qt::NoFocus);

    top->addWidget(new QLabel(tr("Periode"), panel), 0, 0);
    top->addWidget(new QLabel(tr("Bulan"), panel), 0, 1);
    top->addWidget(m_month, 0, 2);
    top->addWidget(new QLabel(tr("Tahun"), panel), 0, 3);
    top->addWidget(m_year, 0, 4);
    top->addWidget(show, 0, 5);
    top->addWidget(new QLabel(tr("Tipe"), panel), 0, 6);
    top->addWidget(m_kind, 0, 7);
    top->addWidget(new QLabel(tr("Cari Data "), panel), 1, 0);
    top->addWidget(m_search, 1, 1, 1, 4);
    top->addWidget(refresh, 1, 5);
    top->addWidget(printButton, 1, 6);
    top->addWidget(m_nonZero, 2, 0, 1, 6);
    top->addWidget(m_noPrices, 2, 6, 1, 2);
    top->setColumnStretch(8, 1);
    layout->addWidget(panel);

    for (const reports::ItemInfoKind &k : reports::itemInfoKinds()) {
        auto g = std::make_unique<KindGrid>();
        g->kind = &k;
        g->box = new QWidget(this);
        auto *boxLayout = new QVBoxLayout(g->box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(0);
        g->model = new RowsModel(columnsOf(k), g->box);
        g->grid = new QTableView(g->box);
        g->grid->setObjectName(QStringLiteral("Grid%1").arg(k.number));
        g->grid->setModel(g->model);
        g->grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->grid->setSelectionMode(QAbstractItemView::SingleSelection);
        g->grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->grid->setTabKeyNavigation(false);
        g->grid->setWordWrap(false);
        g->grid->verticalHeader()->hide();
        g->grid->verticalHeader()->setDefaultSectionSize(g->grid->fontMetrics().height() + 6);
        g->grid->horizontalHeader()->setSectionsClickable(true);
        g->grid->horizontalHeader()->setToolTip(tr("Click judul kolom untuk ubah urutan data"));
        setColumnWidths(g->grid, g->model->columns());
        g->footer = new widgets::GridFooter(g->grid, g->box);
        g->keys = std::make_unique<widgets::KeyPreview>(
            g->grid, QList<int>{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down});
        boxLayout->addWidget(g->grid, 1);
        boxLayout->addWidget(g->footer);
        layout->addWidget(g->box, 1);
        g->box->setVisible(k.number == reports::itemInfoKinds().front().number);

        connectGuarded(
            g->grid->horizontalHeader(), &QHeaderView::sectionClicked, this, m_env.messages,
            [this](int column) { titleClicked(column); }, tr("Mengurutkan daftar"));
        connectGuarded(
            g->grid, &QTableView::clicked, this, m_env.messages,
            [this](const QModelIndex &index) { cellClicked(index); }, tr("Cek"));
        m_grids.push_back(std::move(g));
    }

    connectGuarded(
        show, &QPushButton::clicked, this, m_env.messages, [this] { tampilkanData(); },
        tr("Tampilkan Data"));
    connectGuarded(
        refresh, &QPushButton::clicked, this, m_env.messages, [this] { load(); },
        tr("Refresh Data"));
    connectGuarded(
        printButton, &QPushButton::clicked, this, m_env.messages, [this] { print(); }, tr("Cetak"));
    connectGuarded(
        m_kind, &QComboBox::currentIndexChanged, this, m_env.messages, [this] { kindChanged(); },
        tr("Tipe"));
    connectGuarded(
        m_nonZero, &QCheckBox::toggled, this, m_env.messages, [this] { applyFilter(); },
        tr("Filter"));
    connectGuarded(
        m_noPrices, &QCheckBox::toggled, this, m_env.messages, [this] { applyFilter(); },
        tr("Filter"));
    connectGuarded(
        m_search, &QLineEdit::textChanged, this, m_env.messages,
        [this](const QString &text) { search(text); }, tr("Mencari data"));
    setFocusProxy(m_search);
}

TFrInfo::~TFrInfo()
{
    // The grids' description dies before the widgets do; their last events must not reach it.
    for (QWidget *w : findChildren<QWidget *>())
        w->removeEventFilter(this);
    removeEventFilter(this);
}

TFrInfo::KindGrid &TFrInfo::current() const
{
    return *m_grids.at(size_t(std::max(0, m_kind->currentIndex())));
}

const reports::ItemInfoKind &TFrInfo::currentKind() const
{
    return *current().kind;
}

QTableView *TFrInfo::grid() const
{
    return current().grid;
}

RowsModel &TFrInfo::model() const
{
    return *current().model;
}

const std::array<Fixed4, 5> &TFrInfo::totals() const
{
    return current().totals;
}

QString TFrInfo::footerText(const QString &field) const
{
    return current().footer->text(current().model->columnOf(field));
}

void TFrInfo::load()
{
    KindGrid &g = current();
    const BusyCursor busy;
    // Read first: a failure leaves the rows and totals as they were.
    RowSet rows = reports::itemInfoRows(m_env.db, *g.kind, m_month->value(), m_year->value());
    std::array<Fixed4, 5> totals{};
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (size_t t = 0; t < kTotalled.size(); ++t)
            totals[t] += rows.fixed(r, QString::fromLatin1(kTotalled[t]));
    }
    g.totals = totals;
    g.model->setRows(std::move(rows));
    for (const auto &other : m_grids)
        other->box->setVisible(other.get() == &g);
    g.searchColumn = g.model->columnOf(g.kind->codeColumn);
    applyFilter();
    setCurrentRow(0);
}

void TFrInfo::tampilkanData()
{
    m_periodLine = tr("Periode : %1-%2").arg(m_month->value()).arg(m_year->value());
    load();
}

void TFrInfo::kindChanged()
{
    load();
}

void TFrInfo::applyFilter()
{
    RowsModel &model = *current().model;
    if (m_nonZero->isChecked())
        model.setFilter(
            [](const RowSet &rows, qsizetype r) { return !rows.fixed(r, u"Akhir").isZero(); });
    else
        model.setFilter({});
    refreshFooter();
}

void TFrInfo::refreshFooter()
{
    const KindGrid &g = current();
    const RowsModel &m = *g.model;
    widgets::GridFooter &f = *g.footer;
    f.setText(m.columnOf(g.kind->codeColumn),
              tr("Periode %1-%2").arg(m_month->value()).arg(m_year->value()));
    f.setText(m.columnOf(g.kind->nameColumn),
              reports::ReportTexts::shown(g.kind->countLabel) + QString::number(m.rowCount()));
    for (size_t t = 0; t < kTotalled.size(); ++t)
        f.setText(m.columnOf(QString::fromLatin1(kTotalled[t])),
                  format::number(g.totals[t], kNumber), Qt::AlignRight);
}

void TFrInfo::setCurrentRow(int row)
{
    QTableView *view = current().grid;
    if (row < 0 || row >= view->model()->rowCount())
        return;
    const QModelIndex index = view->model()->index(row, 0);
    view->setCurrentIndex(index);
    view->scrollTo(index);
}

void TFrInfo::search(const QString &text)
{
    const KindGrid &g = current();
    setCurrentRow(text.isEmpty() ? 0 : g.model->findPrefix(g.searchColumn, text));
}

void TFrInfo::titleClicked(int column)
{
    KindGrid &g = current();
    if (g.model->columns().at(column).check)
        return;
    g.model->sortOn(column);
    g.searchColumn = column;
    setCurrentRow(0);
    m_search->setFocus();
}

void TFrInfo::cellClicked(const QModelIndex &index)
{
    const KindGrid &g = current();
    if (!index.isValid() || !g.model->columns().at(index.column()).check)
        return;
    const RowSet &rows = g.model->allRows();
    const qsizetype source = g.model->sourceRow(index.row());
    const QString code = rows.text(source, g.kind->codeColumn);
    data::setItemMark(m_env.db, g.kind->kind, code, rows.fixed(source, u"Cek").isZero());
    load();
    const RowSet &fresh = g.model->allRows();
    for (qsizetype r = 0; r < fresh.size(); ++r) {
        if (fresh.text(r, g.kind->codeColumn).compare(code, Qt::CaseInsensitive) == 0) {
            setCurrentRow(g.model->shownRowOf(r));
            break;
        }
    }
}

reports::Report TFrInfo::report() const
{
    const KindGrid &g = current();
    const bool withPrices = !m_noPrices->isChecked();
    return {reports::itemInfoTitle(),
            reports::itemInfoLayout(*g.kind, withPrices, m_env.session.firmTexts[1], m_periodLine),
            g.model->shownRows()};
}

void TFrInfo::print()
{
    reports::showPreview(report(), this);
}

void TFrInfo::showEvent(QShowEvent *event)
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
    guarded(
        m_env.messages, [this] { load(); }, tr("Informasi Barang"));
}

bool TFrInfo::eventFilter(QObject *watched, QEvent *event)
{
    const KindGrid &g = current();
    if (event->type() == QEvent::KeyPress) {
        if (widgets::closeOnEscape(this, event))
            return true;
        auto *key = static_cast<QKeyEvent *>(event);
        bool used = false;
        guarded(
            m_env.messages, [&] { used = g.keys->handle(watched, key); }, tr("Tombol"));
        return used;
    }
    if (event->type() == QEvent::KeyRelease &&
        (watched == g.grid || watched == g.grid->viewport()) && isVisible())
        m_search->setFocus();
    return QWidget::eventFilter(watched, event);
}

} // namespace stok::inquiry

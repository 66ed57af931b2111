#include "dashboard/dashboardwindow.h"

#include "core/clock.h"
#include "core/format.h"
#include "database/database.h"
#include "widgets/barrier.h"
#include "widgets/closewindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace stok::dashboard {

namespace {

const QString kNumber = QStringLiteral(",0.");

// Charts draw in millions: a plotted length, not an amount anyone reads
// (the tables beside them show the amounts).
qreal millions(Fixed4 value)
{
    return qreal(value.raw()) / (qreal(Fixed4::Scale) * 1e6);
}

QTableWidget *makeTable(const QString &name, const QStringList &heads, QWidget *parent)
{
    auto *table = new QTableWidget(0, int(heads.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(heads);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(false);
    return table;
}

// Appends a row of texts; the columns from `firstNumber` on are figures.
void addRow(QTableWidget *table, const QStringList &cells, int firstNumber, bool total = false)
{
    const int row = table->rowCount();
    table->insertRow(row);
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment((c >= firstNumber ? Qt::AlignRight : Qt::AlignLeft) |
                               Qt::AlignVCenter);
        if (total) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        table->setItem(row, c, item);
    }
}

QChartView *makeChart(const QString &name, QWidget *parent)
{
    auto *view = new QChartView(parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 220);
    view->chart()->setMargins(QMargins(4, 4, 4, 4));
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    return view;
}

// Hands `chart` to `view`, which deletes the one it showed before.
void replaceChart(QChartView *view, QChart *chart)
{
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    QChart *old = view->chart();
    view->setChart(chart);
    delete old;
}

QValueAxis *millionsAxis()
{
    auto *axis = new QValueAxis;
    axis->setTitleText(TFrDashboard::tr("Juta"));
    axis->setLabelFormat(QStringLiteral("%.0f"));
    return axis;
}

// Spans `values` from 0 or below, in round numbers; nothing but zeros still
// spans 0 to 1 (an empty range has no round numbers). After the series are
// attached, which set a range of their own.
void fitAxis(QValueAxis *axis, const QList<qreal> &values)
{
    qreal low = 0;
    qreal high = 0;
    for (const qreal v : values) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    axis->setRange(low, high > low ? high : low + 1);
    axis->applyNiceNumbers();
}

QList<qreal> valuesOf(const QBarSet *set)
{
    QList<qreal> out;
    for (int i = 0; i < set->count(); ++i)
        out.append(set->at(i));
    return out;
}

QString monthLabel(int year, int month)
{
    return QStringLiteral("%1 %2")
        .arg(format::shortMonthName(month))
        .arg(year % 100, 2, 10, QLatin1Char('0'));
}

QGroupBox *panel(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    return box;
}

// The line under a panel that says why its figure could not be read.
QLabel *errorLine(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->hide();
    return label;
}

// Shows `error` in its line, or hides the line; true when there is none.
bool figureRead(QLabel *line, const QString &error)
{
    line->setText(error);
    line->setVisible(!error.isEmpty());
    return error.isEmpty();
}

// The box's children keep the normal weight.
void plainFont(QWidget *w)
{
    QFont font = w->font();
    font.setBold(false);
    w->setFont(font);
}

} // namespace

TFrDashboard::TFrDashboard(Env &env, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("TFrDashboard"));
    setWindowTitle(tr("Dashboard"));

    auto *top = new QHBoxLayout;
    auto *title = new QLabel(tr("Dashboard"), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    m_period = new QLabel(this);
    m_period->setObjectName(QStringLiteral("periode"));
    auto *refresh = new QPushButton(tr("&Refresh"), this);
    refresh->setObjectName(QStringLiteral("refresh"));
    top->addWidget(title);
    top->addSpacing(16);
    top->addWidget(m_period);
    top->addStretch();
    top->addWidget(refresh);
    connectGuarded(
        refresh, &QPushButton::clicked, this, m_env.messages, [this] { load(); }, tr("Dashboard"));

    // A panel's figures in a row over the line that says why they could
    // not be read.
    const auto rowOver = [](QGroupBox *box, QLabel *error) {
        auto *column = new QVBoxLayout(box);
        auto *row = new QHBoxLayout;
        column->addLayout(row, 1);
        plainFont(error);
        column->addWidget(error);
        return row;
    };
    // The table takes the width its figures need, the chart the rest.
    const auto chartAndTable = [&rowOver](QGroupBox *box, QWidget *chart, QTableWidget *table,
                                          QLabel *error) {
        auto *row = rowOver(box, error);
        plainFont(chart);
        plainFont(table);
        table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        row->addWidget(chart, 1);
        row->addWidget(table);
    };

    auto *stock = panel(tr("Nilai Stok per Group"), this);
    m_stockChart = makeChart(QStringLiteral("chartStok"), stock);
    m_stockTable = makeTable(QStringLiteral("gridStok"), {tr("Group"), tr("Nilai")}, stock);
    m_stockError = errorLine(QStringLiteral("salahStok"), stock);
    chartAndTable(stock, m_stockChart, m_stockTable, m_stockError);

    auto *sales = panel(tr("Penjualan dan Laba Kotor 12 Bulan"), this);
    m_salesChart = makeChart(QStringLiteral("chartJual"), sales);
    m_salesTable = makeTable(QStringLiteral("gridJual"),
                             {tr("Bulan"), tr("Penjualan"), tr("HPP"), tr("Laba Kotor")}, sales);
    m_salesError = errorLine(QStringLiteral("salahJual"), sales);
    chartAndTable(sales, m_salesChart, m_salesTable, m_salesError);

    m_ageing = panel(QString(), this);
    m_ageingChart = makeChart(QStringLiteral("chartPiutang"), m_ageing);
    m_ageingTable =
        makeTable(QStringLiteral("gridPiutang"), {tr("Umur"), tr("Sisa Piutang")}, m_ageing);
    m_ageingError = errorLine(QStringLiteral("salahPiutang"), m_ageing);
    chartAndTable(m_ageing, m_ageingChart, m_ageingTable, m_ageingError);

    auto *moving = panel(tr("Perputaran Barang 12 Bulan (Qnt Terjual - Retur)"), this);
    m_movingError = errorLine(QStringLiteral("salahPerputaran"), moving);
    auto *movingRow = rowOver(moving, m_movingError);
    const QStringList movingHeads{tr("No"), tr("Kode"), tr("Nama Barang"), tr("Qnt")};
    for (auto [table, caption, name] :
         {std::tuple{&m_fastTable, tr("10 Tercepat"), QStringLiteral("gridCepat")},
          std::tuple{&m_slowTable, tr("10 Terlambat"), QStringLiteral("gridLambat")}}) {
        auto *column = new QVBoxLayout;
        auto *label = new QLabel(caption, moving);
        *table = makeTable(name, movingHeads, moving);
        plainFont(*table);
        column->addWidget(label);
        column->addWidget(*table);
        movingRow->addLayout(column);
    }

    auto *grid = new QGridLayout;
    grid->addWidget(stock, 0, 0);
    grid->addWidget(sales, 0, 1);
    grid->addWidget(m_ageing, 1, 0);
    grid->addWidget(moving, 1, 1);
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid, 1);

    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
}

TFrDashboard::~TFrDashboard() = default;

void TFrDashboard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    guarded(
        m_env.messages, [this] { load(); }, tr("Dashboard"));
}

bool TFrDashboard::eventFilter(QObject *watched, QEvent *event)
{
    if (widgets::closeOnEscape(this, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFrDashboard::load()
{
    const Session &s = m_env.session;
    // A user without a working period sees the month of today.
    const QDate today = Clock::today();
    const int month = s.workingMonth.isEmpty() ? today.month() : s.workingMonth.toInt();
    const int year = s.workingYear.isEmpty() ? today.year() : s.workingYear.toInt();
    m_figures = loadFigures(m_env.db, month, year, today);
    m_period->setText(tr("Periode %1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year));
    showStock();
    showSales();
    showAgeing();
    showMoving();
}

void TFrDashboard::showStock()
{
    m_stockTable->setRowCount(0);
    if (!figureRead(m_stockError, m_figures.stockError)) {
        replaceChart(m_stockChart, new QChart);
        return;
    }
    auto *set = new QBarSet(tr("Nilai"));
    QStringList categories;
    Fixed4 total;
    for (const GroupValue &g : std::as_const(m_figures.stock)) {
        // Base goods by group; the other kinds whole.
        const QString label =
            g.code.isEmpty() && g.name.isEmpty() ? g.kind : (g.name.isEmpty() ? g.code : g.name);
        addRow(m_stockTable, {label, format::number(g.value, kNumber)}, 1);
        categories.prepend(label); // the first on top
        set->insert(0, millions(g.value));
        total += g.value;
    }
    addRow(m_stockTable, {tr("Total"), format::number(total, kNumber)}, 1, true);

    auto *chart = new QChart;
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto *names = new QBarCategoryAxis;
    names->append(categories);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    QValueAxis *values = millionsAxis();
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    fitAxis(values, valuesOf(set));
    chart->legend()->hide();
    replaceChart(m_stockChart, chart);
}

void TFrDashboard::showSales()
{
    m_salesTable->setRowCount(0);
    if (!figureRead(m_salesError, m_figures.salesError)) {
        replaceChart(m_salesChart, new QChart);
        return;
    }
    auto *sales = new QBarSet(tr("Penjualan"));
    auto *margin = new QLineSeries;
    margin->setName(tr("Laba Kotor"));
    QStringList categories;
    Fixed4 totalSales;
    Fixed4 totalCost;
    Fixed4 totalMargin;
    for (const MonthSales &m : std::as_const(m_figures.sales)) {
        const QString label = monthLabel(m.year, m.month);
        addRow(m_salesTable,
               {label, format::number(m.sales, kNumber), format::number(m.cost, kNumber),
                format::number(m.margin, kNumber)},
               1);
        margin->append(qreal(categories.size()), millions(m.margin));
        categories.append(label);
        sales->append(millions(m.sales));
        totalSales += m.sales;
        totalCost += m.cost;
        totalMargin += m.margin;
    }
    addRow(m_salesTable,
           {tr("Total"), format::number(totalSales, kNumber), format::number(totalCost, kNumber),
            format::number(totalMargin, kNumber)},
           1, true);

    auto *chart = new QChart;
    auto *bars = new QBarSeries;
    bars->append(sales);
    chart->addSeries(bars);
    chart->addSeries(margin);
    auto *months = new QBarCategoryAxis;
    months->append(categories);
    // Twelve months side by side: upright and whole, they fit.
    months->setLabelsAngle(-90);
    months->setTruncateLabels(false);
    chart->addAxis(months, Qt::AlignBottom);
    bars->attachAxis(months);
    margin->attachAxis(months);
    QValueAxis *values = millionsAxis();
    chart->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);
    margin->attachAxis(values);
    QList<qreal> plotted = valuesOf(sales);
    for (const QPointF &p : margin->points())
        plotted.append(p.y());
    fitAxis(values, plotted);
    replaceChart(m_salesChart, chart);
}

void TFrDashboard::showAgeing()
{
    m_ageing->setTitle(
        tr("Umur Piutang per %1").arg(format::date(m_figures.ageingDate, u"dd/mm/yyyy")));
    m_ageingTable->setRowCount(0);
    if (!figureRead(m_ageingError, m_figures.ageingError)) {
        replaceChart(m_ageingChart, new QChart);
        return;
    }
    static const char *const ages[] = {QT_TR_NOOP("Belum Jatuh Tempo"), QT_TR_NOOP("1-30 Hari"),
                                       QT_TR_NOOP("31-60 Hari"), QT_TR_NOOP("61-90 Hari"),
                                       QT_TR_NOOP("Lebih 90 Hari")};
    // The chart's shorter names: the table beside it says them in full.
    const QString chartAges[] = {tr("Belum"), QStringLiteral("1-30"), QStringLiteral("31-60"),
                                 QStringLiteral("61-90"), QStringLiteral("> 90")};
    auto *set = new QBarSet(tr("Sisa Piutang"));
    QStringList categories;
    Fixed4 total;
    for (qsizetype b = 0; b < m_figures.ageing.size() && b < qsizetype(std::size(ages)); ++b) {
        const Fixed4 amount = m_figures.ageing[b];
        addRow(m_ageingTable, {tr(ages[b]), format::number(amount, kNumber)}, 1);
        categories.append(chartAges[b]);
        set->append(millions(amount));
        total += amount;
    }
    addRow(m_ageingTable, {tr("Total"), format::number(total, kNumber)}, 1, true);

    auto *chart = new QChart;
    auto *series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto *names = new QBarCategoryAxis;
    names->append(categories);
    names->setTruncateLabels(false);
    chart->addAxis(names, Qt::AlignBottom);
    series->attachAxis(names);
    QValueAxis *values = millionsAxis();
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    fitAxis(values, valuesOf(set));
    chart->legend()->hide();
    replaceChart(m_ageingChart, chart);
}

void TFrDashboard::showMoving()
{
    figureRead(m_movingError, m_figures.movingError);
    showMoving(m_fastTable, m_figures.fastest);
    showMoving(m_slowTable, m_figures.slowest);
}

void TFrDashboard::showMoving(QTableWidget *table, const QList<MovingItem> &items)
{
    table->setRowCount(0);
    int rank = 0;
    for (const MovingItem &item : items)
        addRow(
            table,
            {QString::number(++rank), item.code, item.name, format::number(item.quantity, kNumber)},
            3);
}

} // namespace stok::dashboard

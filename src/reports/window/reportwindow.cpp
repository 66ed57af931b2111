/*
 * A dialog that asks for a date period and, on one tab per report kind, an optional range of
 * codes. For sales orders it also asks which orders to show. Preview builds the report from that
 * request and hands it to showPreview. Enter moves on as Tab does. In a code field it first
 * settles the typed code by lookUp, falling back to a browse, and moves on only once a code is
 * set. m_fields runs in step with the report's kinds, with null fields for kinds without codes.
 * registerWindows pairs each report with its menu entry by Access and registers a factory for this
 * dialog.
 */
#include "reports/window/reportwindow.h"

#include "browse/browse.h"
#include "core/clock.h"
#include "data/lookupdata.h"
#include "data/reportsdata.h"
#include "database/database.h"
#include "reports/layouts/creditoverrides.h"
#include "reports/layouts/reporttexts.h"
#include "reports/preview/tfmpreview.h"
#include "shell/windowregistry.h"
#include "widgets/barrier.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/uppercase.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace stok::reports {

namespace {

using Codes = PeriodKind::Codes;

// The object names of a page's fields, as the windows call them.
std::pair<QString, QString> fieldNames(Codes codes)
{
    // Codes::None gets an empty pair, but buildPage calls this only for kinds that have codes, so
    // no field is ever named empty.
    switch (codes) {
    case Codes::Documents:
        return {QStringLiteral("NoAwal"), QStringLiteral("NoAkhir")};
    case Codes::Goods:
        return {QStringLiteral("KodeBrgAwal"), QStringLiteral("KodeBrgAkhir")};
    case Codes::Partners:
        return {QStringLiteral("KodeSuppAwal"), QStringLiteral("KodeSuppAkhir")};
    case Codes::Controllers:
        return {QStringLiteral("Kontroller1"), QStringLiteral("Kontroller2")};
    case Codes::None:
        break;
    }
    return {};
}

// Accepts both the main Return key and the keypad Enter key.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

ReportWindow::ReportWindow(Env &env, const PeriodReport &report, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_report(report)
{
    setWindowTitle(ReportTexts::shown(report.caption));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);

    auto *period = new QGroupBox(tr(" Periode "), this);
    auto *periodLayout = new QGridLayout(period);
    // One FieldExit serves both date edits.
    auto *exits = new widgets::FieldExit(env.messages, this);
    m_from = new widgets::DateEdit(env.messages, exits, period);
    m_from->setObjectName(QStringLiteral("Awal"));
    m_to = new widgets::DateEdit(env.messages, exits, period);
    m_to->setObjectName(QStringLiteral("Akhir"));
    // The filter lets eventFilter catch Enter in the dates before the edits themselves see it.
    for (widgets::DateEdit *edit : {m_from, m_to})
        edit->installEventFilter(this);
    periodLayout->addWidget(new QLabel(tr("Awal"), period), 0, 0);
    periodLayout->addWidget(m_from, 0, 1);
    periodLayout->addWidget(new QLabel(tr("Akhir"), period), 0, 2);
    periodLayout->addWidget(m_to, 0, 3);
    layout->addWidget(period);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("GrpUrutan"));
    // Sized before buildPage so every page index has its Fields. A page without codes keeps both
    // pointers null, which request and focusPage test.
    m_fields.resize(report.kinds.size());
    for (int i = 0; i < int(report.kinds.size()); ++i)
        buildPage(i);
    layout->addWidget(m_pages);
    // A report of one kind without codes asks for the period only.
    m_pages->setVisible(report.kinds.size() > 1 || report.kinds.front().codes != Codes::None);
    // Changing tab puts the caret in the new page's first code field, if it has one.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) { focusPage(index); });

    // Only the sales order family gets the status buttons. In any other window m_statuses stays
    // empty, so status() returns -1 and request sends 0.
    if (report.family == PeriodFamily::SalesOrder) {
        auto *tampil = new QGroupBox(tr("Tampil"), this);
        tampil->setObjectName(QStringLiteral("GrpTampil"));
        auto *row = new QHBoxLayout(tampil);
        auto *group = new QButtonGroup(tampil);
        for (const QString &text : salesOrderStatuses()) {
            auto *button = new QRadioButton(ReportTexts::shown(text), tampil);
            group->addButton(button);
            row->addWidget(button);
            m_statuses.push_back(button);
        }
        // The first status starts checked, so a sales order request always carries a chosen
        // status.
        m_statuses.front()->setChecked(true);
        layout->addWidget(tampil);
    }

    m_preview = new QPushButton(tr("&Preview"), this);
    m_preview->setObjectName(QStringLiteral("BtPreview"));
    // Without auto-default the button does not become the default on focus, so Enter in a field is
    // left to eventFilter and does not start a preview.
    m_preview->setAutoDefault(false);
    connectGuarded(
        m_preview, &QPushButton::clicked, this, m_env.messages, [this] { preview(); },
        windowTitle());
    layout->addWidget(m_preview, 0, Qt::AlignRight);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Adds one tab for kind `index`. When the kind has codes, the tab gets a from field and a to
// field, upper-cased, at most 30 characters, and filtered for Enter.
void ReportWindow::buildPage(int index)
{
    const PeriodKind &kind = m_report.kinds[size_t(index)];
    auto *page = new QWidget(m_pages);
    auto *grid = new QGridLayout(page);
    if (kind.codes != Codes::None) {
        const auto [fromName, toName] = fieldNames(kind.codes);
        Fields &fields = m_fields[size_t(index)];
        fields.from = new QLineEdit(page);
        fields.from->setObjectName(fromName);
        fields.to = new QLineEdit(page);
        fields.to->setObjectName(toName);
        grid->addWidget(new QLabel(fromLabel(kind), page), 0, 0);
        grid->addWidget(fields.from, 0, 1);
        grid->addWidget(new QLabel(toLabel(kind), page), 1, 0);
        grid->addWidget(fields.to, 1, 1);
        for (QLineEdit *edit : {fields.from, fields.to}) {
            keepUpperCase(edit);
            edit->setMaxLength(30);
            edit->setMinimumWidth(180);
            edit->installEventFilter(this);
        }
    }
    // The empty third row takes the spare height, so the fields stay at the top of a tall tab.
    grid->setRowStretch(2, 1);
    m_pages->addTab(page, ReportTexts::shown(kind.page));
}

// A show made by the application resets the form each time: both dates become today, the first tab
// is chosen, and the caret goes to the start date. A spontaneous show, sent by the window system
// such as on restoring, returns first and keeps what was typed.
void ReportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_from->setDate(Clock::today());
    m_to->setDate(Clock::today());
    m_pages->setCurrentIndex(0);
    centreOnScreen(this);
    m_from->setFocus();
}

// Returns the index of the checked status button, in the order of salesOrderStatuses(). Returns -1
// when there are no buttons.
int ReportWindow::status() const
{
    for (size_t i = 0; i < m_statuses.size(); ++i) {
        if (m_statuses[i]->isChecked())
            return int(i);
    }
    return -1;
}

void ReportWindow::setStatus(int status)
{
    // at() throws std::out_of_range for an index outside the buttons, including any index in a
    // window without statuses.
    m_statuses.at(size_t(status))->setChecked(true);
}

PeriodRequest ReportWindow::request() const
{
    // The kind is the current tab's index, which matches its place in m_report.kinds.
    const int kind = m_pages->currentIndex();
    const Fields &fields = m_fields[size_t(kind)];
    PeriodRequest r{.kind = kind, .from = m_from->date(), .to = m_to->date()};
    // Codes are sent only when the page has fields, and they are sent trimmed. On a page without
    // codes, code1 and code2 keep their defaults.
    if (fields.from) {
        r.code1 = fields.from->text().trimmed();
        r.code2 = fields.to->text().trimmed();
    }
    r.status = qMax(0, status());
    return r;
}

void ReportWindow::preview()
{
    // An unacceptable period stops here, before any database query.
    if (!widgets::DateEdit::checkPeriod(m_from, m_to))
        return;
    // The title is built afresh from the caption and the kind's suffix each time.
    const Report report = periodReport(m_env.db, m_report, request());
    showPreview(report, this);
}

// Returns the code as found in its table, or nullopt when it is not found or the kind has no
// codes.
std::optional<QString> ReportWindow::lookUp(const PeriodKind &kind, const QString &code) const
{
    switch (kind.codes) {
    case Codes::Documents:
        // A number outside the period counts as not found.
        return data::documentInPeriod(m_env.db, m_report.documentTable, code, m_from->date(),
                                      m_to->date());
    case Codes::Goods:
    case Codes::Partners:
    case Codes::Controllers: {
        // Goods use the report's own table and column. Partners use the customer or supplier
        // table, chosen by m_report.customers. Controllers always use their own table.
        QString table = m_report.goodsTable;
        QString column = m_report.goodsColumn;
        if (kind.codes == Codes::Partners) {
            table =
                m_report.customers ? QStringLiteral("dbCustomer") : QStringLiteral("dbSupplier");
            column = m_report.customers ? QStringLiteral("KodeCust") : QStringLiteral("KodeSupp");
        } else if (kind.codes == Codes::Controllers) {
            table = QStringLiteral("dbController");
            column = QStringLiteral("KodeController");
        }
        if (const auto found = data::findCode(m_env.db, table, column, code))
            return found->code;
        return std::nullopt;
    }
    case Codes::None:
        break;
    }
    return std::nullopt;
}

// Opens a browse seeded with the typed text and returns the chosen row's code column. Returns
// nullopt when the browse is dismissed, returns no row, or the kind has no codes.
std::optional<QString> ReportWindow::browse(const PeriodKind &kind, const QString &text)
{
    int browseKind = 0;
    QVariantList params{text};
    QString column;
    switch (kind.codes) {
    case Codes::Documents:
        // The document browse gets the period as well, so it lists documents from the same dates
        // that lookUp accepts.
        browseKind = m_report.documentBrowse;
        // Type and tax "Gabungan", every warehouse: the window has no such choice.
        params << 2 << 2 << 0 << QString() << m_from->date() << m_to->date();
        column = QStringLiteral("NoBukti");
        break;
    case Codes::Goods:
        browseKind = m_report.goodsBrowse;
        // The goods kind text is passed only when the report has one, so other goods browses get
        // the search text alone.
        if (!m_report.goodsKindText.isEmpty())
            params << m_report.goodsKindText;
        column = m_report.goodsColumn;
        break;
    case Codes::Partners:
        browseKind = m_report.customers ? 4 : 5;
        params << QString() << QString();
        column = m_report.customers ? QStringLiteral("KodeCust") : QStringLiteral("KodeSupp");
        break;
    case Codes::Controllers:
        browseKind = 41;
        params << QString() << QString();
        column = QStringLiteral("KodeController");
        break;
    case Codes::None:
        return std::nullopt;
    }
    const std::optional<RowSet> row = browse::Browse(m_env, browseKind, params, this);
    // A dismissed or empty browse counts as no choice, and the field keeps its text.
    if (!row || row->isEmpty())
        return std::nullopt;
    return row->text(0, column);
}

bool ReportWindow::enterCode(QLineEdit *field, const PeriodKind &kind)
{
    // An empty field goes straight to the browse. A typed code that lookUp cannot find opens the
    // browse seeded with that text. Example: typing "AB" with no such code opens the browse
    // starting from "AB".
    const QString typed = field->text().trimmed();
    std::optional<QString> code;
    if (!typed.isEmpty())
        code = lookUp(kind, typed);
    if (!code)
        code = browse(kind, typed);
    if (!code)
        return false;
    field->setText(*code);
    return true;
}

void ReportWindow::focusPage(int index)
{
    // A page without codes leaves the focus where it is. at() throws for an index outside
    // m_fields.
    if (QLineEdit *first = m_fields.at(size_t(index)).from)
        first->setFocus();
}

bool ReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only Enter key presses are handled here. Every other event follows the dialog's normal path.
    if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent *>(event)))
        return QDialog::eventFilter(watched, event);
    guarded(m_env.messages, [&] {
        // As Tab: a date that does not read keeps the caret.
        if (watched == m_from) {
            m_to->setFocus(Qt::TabFocusReason);
            return;
        }
        if (watched == m_to) {
            // The tab bar is skipped while the tabs are hidden, that is, for a report of one kind
            // without codes.
            if (!m_pages->isHidden())
                m_pages->tabBar()->setFocus(Qt::TabFocusReason);
            else
                m_preview->setFocus(Qt::TabFocusReason);
            return;
        }
        // Fields of every page carry this filter, but only the current page's fields act on Enter.
        const int page = m_pages->currentIndex();
        const Fields &fields = m_fields[size_t(page)];
        if (watched != fields.from && watched != fields.to)
            return;
        auto *field = static_cast<QLineEdit *>(watched);
        // When no code is settled, the caret stays in the field.
        if (!enterCode(field, m_report.kinds[size_t(page)]))
            return;
        if (field == fields.from)
            fields.to->setFocus();
        else
            m_preview->setFocus();
    });
    // Enter is always consumed, even when the focus stays put, so neither the edit nor the dialog
    // reacts to it.
    return true;
}

void ReportWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the dialog through reject(), with nothing to confirm.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void registerWindows()
{
    // The window of each report: the class and caption of its menu entry.
    struct Window
    {
        Access access;
        const char *className;
        const char *caption;
        std::optional<GoodsKind> goods;
    };
    static const Window windows[] = {
        {Access::PurchaseReport, "TFrReportBeli",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Pembelian")},
        {Access::SalesReport, "TFrReportJual",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Penjualan")},
        {Access::PurchaseReturnReport, "TFrReportReturBeli",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Retur Pembelian")},
        {Access::SalesReturnReport, "TFrReportReturJual",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Retur Penjualan")},
        {Access::FinishedProductionReport, "TFrReportPrdBarangJadi",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Produksi %1"), GoodsKind::Jadi},
        {Access::Assembly1ProductionReport, "TFrReportPrdBarangRakit1",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Produksi %1"), GoodsKind::Rakit1},
        {Access::Assembly2ProductionReport, "TFrReportPrdBarangRakit2",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Produksi %1"), GoodsKind::Rakit2},
        {Access::SalesOrderReport, "TFrReportSO",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan SO")},
        {Access::CreditLimitReport, "TFrReportPlafondLewat",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Melebihi Plafond")},
        {Access::BaseCorrectionReport, "TFrReportKoreksiBarang",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Koreksi %1"), GoodsKind::Dasar},
        {Access::Assembly1CorrectionReport, "TFrReportKoreksiBarangRakit1",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Koreksi %1"), GoodsKind::Rakit1},
        {Access::Assembly2CorrectionReport, "TFrReportKoreksiBarangRakit2",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Koreksi %1"), GoodsKind::Rakit2},
        {Access::FinishedCorrectionReport, "TFrReportKoreksiBarangJadi",
         QT_TRANSLATE_NOOP("stok::WindowRegistry", "Laporan Koreksi %1"), GoodsKind::Jadi},
    };
    // The period reports plus the credit overrides report must match the table's entries one for
    // one.
    std::vector<const PeriodReport *> reports;
    for (const PeriodReport &r : periodReports())
        reports.push_back(&r);
    reports.push_back(&creditOverrides());
    // A report without its window, or a window without its report, is a
    // mistake of this list: it stops the tests at once.
    if (reports.size() != std::size(windows))
        throw std::logic_error("a report window without its report");
    std::vector<WindowRegistry::Entry> entries;
    // Each report finds its entry by Access. An Access missing from the table throws and names the
    // report.
    for (const PeriodReport *r : reports) {
        const Window *w = std::find_if(std::begin(windows), std::end(windows),
                                       [r](const Window &w) { return w.access == r->access; });
        if (w == std::end(windows))
            throw std::logic_error("report " + r->name.toStdString() + " without its window");
        entries.push_back({.access = w->access,
                           .className = QLatin1String(w->className),
                           .captionText = w->caption,
                           .kind = WindowRegistry::Kind::Dialog,
                           .goods = w->goods,
                           .create = [r](Env &env, QWidget *parent) -> QWidget * {
                               // The factory builds a new window from the same report each time
                               // the entry is opened.
                               return new ReportWindow(env, *r, parent);
                           }});
    }
    // Entries are added in one call, after every report has found its entry, so a mismatch throws
    // before anything is registered.
    WindowRegistry::instance().add(std::move(entries));
}

} // namespace stok::reports

/*
 * Builds a modal report dialog from a period (two date edits) and a customer code range, and shows
 * one of two reports in a preview. The constructor creates the widgets, and showEvent sets both
 * dates to today whenever the application shows the dialog. query() reads the fields at the moment
 * it is called, and report() and statementReport() both build from it. preview() and
 * previewStatement() check the period first and open the preview only when it passes.
 */
#include "receivables/ledgerwindow.h"

#include "receivables/customerrange.h"
#include "core/clock.h"
#include "reports/preview/tfmpreview.h"
#include "widgets/barrier.h"
#include "widgets/codefield.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stok::receivables {

TFrReportJatuhTempoCust::TFrReportJatuhTempoCust(Env &env, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("TFrReportJatuhTempoCust"));
    setWindowTitle(tr("Laporan Saldo Piutang Customer"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The one FieldExit is handed to both date edits and to the customer range fields, so they all
    // share it.
    m_exits = new widgets::FieldExit(env.messages, this);
    auto *layout = new QVBoxLayout(this);

    auto *period = new QGridLayout;
    m_from = new widgets::DateEdit(m_env.messages, m_exits, this);
    m_from->setObjectName(QStringLiteral("Awal"));
    m_to = new widgets::DateEdit(m_env.messages, m_exits, this);
    m_to->setObjectName(QStringLiteral("Akhir"));
    period->addWidget(new QLabel(tr("Periode"), this), 0, 0);
    period->addWidget(m_from, 0, 1);
    period->addWidget(new QLabel(tr("s/d"), this), 0, 2);
    period->addWidget(m_to, 0, 3);
    layout->addLayout(period);

    // Only the two code fields are kept, so that query() can read them later. The pages widget
    // that holds them goes into the layout.
    const CustomerRange range = customerRangePages(m_env, m_exits, this);
    m_codes[0] = range.fields[0];
    m_codes[1] = range.fields[1];
    layout->addWidget(range.pages);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_statement = new QPushButton(tr("&Rekening Piutang"), this);
    m_statement->setObjectName(QStringLiteral("Rekening"));
    // With auto-default off, Enter in a field does not press this button. That leaves Enter to
    // move focus, as enterMovesFocus sets up below.
    m_statement->setAutoDefault(false);
    buttons->addWidget(m_statement);
    m_preview = new QPushButton(tr("&Preview"), this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setAutoDefault(false);
    buttons->addWidget(m_preview);
    layout->addLayout(buttons);
    connectGuarded(
        m_preview, &QPushButton::clicked, this, m_env.messages, [this] { preview(); },
        tr("Preview"));
    connectGuarded(
        m_statement, &QPushButton::clicked, this, m_env.messages, [this] { previewStatement(); },
        tr("Rekening Piutang"));
    // The tab chain runs through the dates, then the codes, then Preview, then Rekening. This
    // differs from the buttons' left-to-right order, where Rekening sits first.
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_codes[0]);
    setTabOrder(m_codes[0], m_codes[1]);
    setTabOrder(m_codes[1], m_preview);
    setTabOrder(m_preview, m_statement);
    enterMovesFocus(this);
}

void TFrReportJatuhTempoCust::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when the window is restored from
    // minimised. Returning here keeps the dates the user typed, and only shows caused by the
    // application reset them.
    if (event->spontaneous())
        return;
    m_from->setDate(Clock::today());
    m_to->setDate(Clock::today());
    m_from->setFocus();
}

reports::LedgerQuery TFrReportJatuhTempoCust::query() const
{
    // The codes are trimmed, so a field holding only spaces gives an empty string, just as an
    // empty field does.
    return {m_from->date(), m_to->date(), m_codes[0]->text().trimmed(),
            m_codes[1]->text().trimmed()};
}

reports::Report TFrReportJatuhTempoCust::report() const
{
    const reports::LedgerQuery q = query();
    // The layout and the rows are built from the same query, so the heading and the data agree on
    // the period and the customer range.
    return {tr("LAPORAN SALDO PIUTANG CUSTOMER"),
            reports::ledgerLayout(m_env.session.firmTexts[1], q), reports::ledgerRows(m_env.db, q)};
}

reports::Report TFrReportJatuhTempoCust::statementReport() const
{
    return reports::statementReport(m_env.db, m_env.session.firmTexts[1], query());
}

void TFrReportJatuhTempoCust::preview()
{
    // If checkPeriod fails, nothing is built or shown.
    if (!widgets::DateEdit::checkPeriod(m_from, m_to))
        return;
    reports::showPreview(report(), this);
}

void TFrReportJatuhTempoCust::previewStatement()
{
    if (!widgets::DateEdit::checkPeriod(m_from, m_to))
        return;
    reports::showPreview(statementReport(), this);
}

} // namespace stok::receivables

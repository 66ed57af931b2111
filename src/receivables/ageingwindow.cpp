/*
 * Builds the receivables ageing dialog: a date field, the shared customer range page and a Preview
 * button. All three fields share one FieldExit, and the tab order runs date, from, to, Preview.
 * showEvent resets the date to today on each non-spontaneous show. preview() checks the date
 * first, then report() builds the layout and rows from that date and the trimmed range codes and
 * passes them to showPreview.
 */
#include "receivables/ageingwindow.h"

#include "core/clock.h"
#include "receivables/customerrange.h"
#include "reports/layouts/receivables.h"
#include "reports/preview/tfmpreview.h"
#include "widgets/barrier.h"
#include "widgets/codefield.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace stok::receivables {

TFrReportUmurPiutang::TFrReportUmurPiutang(Env &env, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("TFrReportUmurPiutang"));
    setWindowTitle(tr("Laporan Umur Piutang"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_exits = new widgets::FieldExit(env.messages, this);
    auto *layout = new QVBoxLayout(this);

    auto *day = new QHBoxLayout;
    m_dateEdit = new widgets::DateEdit(m_env.messages, m_exits, this);
    m_dateEdit->setObjectName(QStringLiteral("Tanggal"));
    day->addWidget(new QLabel(tr("Umur piutang per tanggal"), this));
    day->addWidget(m_dateEdit);
    layout->addLayout(day);

    // m_codes keeps both range fields so that report() can read the codes; the tab widget itself
    // is only placed in the layout.
    const CustomerRange range = customerRangePages(m_env, m_exits, this);
    m_codes[0] = range.fields[0];
    m_codes[1] = range.fields[1];
    layout->addWidget(range.pages);

    m_preview = new QPushButton(tr("&Preview"), this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setAutoDefault(false);
    layout->addWidget(m_preview, 0, Qt::AlignRight);
    connectGuarded(
        m_preview, &QPushButton::clicked, this, m_env.messages, [this] { preview(); },
        tr("Preview"));
    setTabOrder(m_dateEdit, m_codes[0]);
    setTabOrder(m_codes[0], m_codes[1]);
    setTabOrder(m_codes[1], m_preview);
    enterMovesFocus(this);
}

void TFrReportUmurPiutang::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps a date the user has already typed.
    if (event->spontaneous())
        return;
    m_dateEdit->setDate(Clock::today());
    m_dateEdit->setFocus();
}

reports::Report TFrReportUmurPiutang::report() const
{
    const QDate asOf = m_dateEdit->date();
    return {tr("LAPORAN UMUR PIUTANG CUSTOMER"),
            reports::ageingLayout(m_env.session.firmTexts[1], asOf),
            reports::ageingRows(m_env.db, asOf, m_codes[0]->text().trimmed(),
                                m_codes[1]->text().trimmed())};
}

void TFrReportUmurPiutang::preview()
{
    // Nothing is built when checkDate fails, because report() reads date() without any check of
    // its own.
    if (!m_dateEdit->checkDate())
        return;
    reports::showPreview(report(), this);
}

} // namespace stok::receivables

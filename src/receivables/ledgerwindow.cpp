#include "receivables/ledgerwindow.h"

#include "browse/browse.h"
#include "core/clock.h"
#include "reports/preview/tfmpreview.h"
#include "widgets/barrier.h"
#include "widgets/codefield.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"

#include <QGridLayout>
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
    m_exits = new widgets::FieldExit(env.messages, this);
    auto *layout = new QVBoxLayout(this);

    auto *period = new QGridLayout;
    m_awal = new widgets::DateEdit(m_env.messages, m_exits, this);
    m_awal->setObjectName(QStringLiteral("Awal"));
    m_akhir = new widgets::DateEdit(m_env.messages, m_exits, this);
    m_akhir->setObjectName(QStringLiteral("Akhir"));
    period->addWidget(new QLabel(tr("Periode"), this), 0, 0);
    period->addWidget(m_awal, 0, 1);
    period->addWidget(new QLabel(tr("s/d"), this), 0, 2);
    period->addWidget(m_akhir, 0, 3);
    layout->addLayout(period);

    auto *pages = new QTabWidget(this);
    auto *page = new QWidget(pages);
    auto *grid = new QGridLayout(page);
    const QString labels[] = {tr("Dari Customer"), tr("Sampai Customer")};
    for (int i = 0; i < 2; ++i) {
        m_codes[i] = new widgets::CodeField(m_env,
                                            {.table = QStringLiteral("dbCustomer"),
                                             .codeColumn = QStringLiteral("KodeCust"),
                                             .nameColumn = QStringLiteral("NamaCust"),
                                             .browseKind = 4},
                                            browse::opener(m_env), m_exits, page);
        m_codes[i]->setObjectName(i == 0 ? QStringLiteral("DariCustomer")
                                         : QStringLiteral("SampaiCustomer"));
        m_codes[i]->setMaxLength(20);
        grid->addWidget(new QLabel(labels[i], page), i, 0);
        grid->addWidget(m_codes[i], i, 1);
    }
    pages->addTab(page, tr("Customer"));
    layout->addWidget(pages);

    m_preview = new QPushButton(tr("&Preview"), this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setAutoDefault(false);
    layout->addWidget(m_preview, 0, Qt::AlignRight);
    connect(m_preview, &QPushButton::clicked, this, [this] {
        guarded(
            m_env.messages, [this] { preview(); }, tr("Preview"));
    });
    setTabOrder(m_awal, m_akhir);
    setTabOrder(m_akhir, m_codes[0]);
    setTabOrder(m_codes[0], m_codes[1]);
    setTabOrder(m_codes[1], m_preview);
    enterMovesFocus(this);
}

void TFrReportJatuhTempoCust::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_awal->setDate(Clock::today());
    m_akhir->setDate(Clock::today());
    m_awal->setFocus();
}

reports::LedgerQuery TFrReportJatuhTempoCust::query() const
{
    return {m_awal->date(), m_akhir->date(), m_codes[0]->text().trimmed(),
            m_codes[1]->text().trimmed()};
}

reports::Report TFrReportJatuhTempoCust::report() const
{
    const reports::LedgerQuery q = query();
    return {tr("LAPORAN SALDO PIUTANG CUSTOMER"),
            reports::ledgerLayout(m_env.session.koneksi[1], q), reports::ledgerRows(m_env.db, q)};
}

void TFrReportJatuhTempoCust::preview()
{
    if (!widgets::DateEdit::checkPeriod(m_awal, m_akhir))
        return;
    reports::showPreview(report(), this);
}

} // namespace stok::receivables

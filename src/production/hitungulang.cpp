#include "production/hitungulang.h"

#include "core/goodskinds.h"
#include "data/productiondata.h"
#include "database/database.h"
#include "database/procedures.h"
#include "widgets/barrier.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace stok::production {

namespace {

// The goods kinds in the order a month is done: components before the goods
// made of them.
struct Step
{
    GoodsKind kind;
    int tipebrg;
    const char *text;
};

const Step kSteps[] = {
    {GoodsKind::Dasar, 0,
     QT_TRANSLATE_NOOP("stok::production::TFrHitungUlang",
                       "Proses hitung ulang barang dasar periode : ")},
    {GoodsKind::Rakit1, 1,
     QT_TRANSLATE_NOOP("stok::production::TFrHitungUlang",
                       "Proses hitung ulang barang rakit periode : ")},
    {GoodsKind::Rakit2, 2,
     QT_TRANSLATE_NOOP("stok::production::TFrHitungUlang",
                       "Proses hitung ulang barang rakit II periode : ")},
    {GoodsKind::Jadi, 3,
     QT_TRANSLATE_NOOP("stok::production::TFrHitungUlang",
                       "Proses hitung ulang barang jadi periode : ")},
};

QSpinBox *wholeNumber(const char *name, int lowest, int highest, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(lowest, highest);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(highest > 99 ? 64 : 40);
    return box;
}

} // namespace

TFrHitungUlang::TFrHitungUlang(Env &env, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_month(wholeNumber("Bulan", 1, 12, this))
    , m_year(wholeNumber("Tahun", 1999, 9999, this))
    , m_toMonth(wholeNumber("bulan2", 1, 12, this))
    , m_toYear(wholeNumber("tahun2", 1999, 9999, this))
    , m_proses(new QPushButton(tr("&Proses"), this))
    , m_cancel(new QPushButton(tr("&Batal"), this))
    , m_step(new QLabel(this))
    , m_gauge(new QProgressBar(this))
{
    setObjectName(QStringLiteral("FrHitungUlang"));
    setWindowTitle(tr("Proses Hitung Ulang Stock & Harga Rata-Rata"));
    m_proses->setObjectName(QStringLiteral("BitBtn1"));
    m_cancel->setObjectName(QStringLiteral("BtnBatal"));
    m_cancel->setEnabled(false);
    m_step->setObjectName(QStringLiteral("Label3"));
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    // The step and the progress keep their room while hidden: the dialog is
    // as large as it is while running, and showing them moves nothing.
    for (QWidget *running : std::initializer_list<QWidget *>{m_step, m_gauge}) {
        QSizePolicy keep = running->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        running->setSizePolicy(keep);
        running->hide();
    }

    auto *range = new QHBoxLayout;
    range->addWidget(m_month);
    range->addWidget(m_year);
    range->addWidget(new QLabel(tr("s/d"), this));
    range->addWidget(m_toMonth);
    range->addWidget(m_toYear);
    range->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Proses ini akan menghitung ulang stock dan harga "
                                    "rata-rata \nsesuai periode yang diinginkan"),
                                 this));
    layout->addLayout(range);
    layout->addWidget(m_step);
    layout->addWidget(m_gauge);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_proses);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    setTabOrder(m_month, m_year);
    setTabOrder(m_year, m_toMonth);
    setTabOrder(m_toMonth, m_toYear);
    setTabOrder(m_toYear, m_proses);
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
    enterMovesFocus(this);
    auto *exits = new widgets::FieldExit(m_env.messages, this);
    exits->watch(m_toYear, [this] { return checkRange(); });
    connect(m_proses, &QPushButton::clicked, this, [this] {
        // An error ends the run where it happened; the window stays as it
        // was then, so the user sees how far it got.
        bool finished = false;
        if (!guarded(m_env.messages, [this, &finished] { finished = run(); }))
            return;
        m_env.messages.info(finished ? tr("Proses Selesai...")
                                     : tr("Proses hitung ulang dibatalkan; stock dan "
                                          "harga rata-rata tetap seperti sebelum "
                                          "proses"));
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });

    const int month = m_env.session.workingMonth.toInt();
    const int year = m_env.session.workingYear.toInt();
    for (QSpinBox *b : {m_month, m_toMonth})
        b->setValue(month);
    for (QSpinBox *t : {m_year, m_toYear})
        t->setValue(year);
}

void TFrHitungUlang::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    m_month->setFocus(Qt::OtherFocusReason);
}

// An end before the start takes the caret back, to the year or, in the
// same year, to the month.
bool TFrHitungUlang::checkRange()
{
    if (m_toYear->value() < m_year->value())
        return false;
    if (m_toYear->value() == m_year->value() && m_toMonth->value() < m_month->value())
        m_toMonth->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFrHitungUlang::reject()
{
    // The run processes events between items; the window stays until it
    // ends, and closing it asks the run to stop.
    if (m_running)
        m_cancelled = true;
    else
        QDialog::reject();
}

void TFrHitungUlang::setRunning(bool running)
{
    m_running = running;
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_month, m_year, m_toMonth, m_toYear, m_proses})
        w->setEnabled(!running);
    m_cancel->setEnabled(running);
    m_step->setVisible(running);
    m_gauge->setVisible(running);
}

bool TFrHitungUlang::run()
{
    m_cancelled = false;
    setRunning(true);
    repaint();
    Database &db = m_env.db;
    int month = m_month->value(), year = m_year->value();
    const int lastMonth = m_toMonth->value(), lastYear = m_toYear->value();
    // The whole range is one transaction: a run that stops leaves no month
    // with its movements cleared and only some items counted again, and a
    // cancelled one leaves every month as it was before the run.
    Database::Transaction tx(db);
    while (year * 100 + month <= lastYear * 100 + lastMonth) {
        for (const Step &s : kSteps) {
            m_step->setText(tr(s.text) + QString::number(month) + u'-' + QString::number(year));
            repaint();
            const QStringList items = data::itemCodes(db, s.kind);
            m_gauge->setRange(0, int(items.size()));
            m_gauge->setValue(0);
            db.call(ProcedureArgs(u"sp_proseshitungulangprep")
                        .set(u"bulan", month)
                        .set(u"tahun", year)
                        .set(u"tipebrg", s.tipebrg));
            for (qsizetype i = 0; i < items.size(); ++i) {
                db.call(ProcedureArgs(u"sp_proseshitungulang")
                            .set(u"bulan", month)
                            .set(u"tahun", year)
                            .set(u"tipebrg", s.tipebrg)
                            .set(u"kodebrg", items[i]));
                m_gauge->setValue(int(i) + 1);
                QApplication::processEvents();
                if (m_cancelled) {
                    setRunning(false);
                    return false;
                }
            }
        }
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    tx.commit();
    setRunning(false);
    return true;
}

} // namespace stok::production

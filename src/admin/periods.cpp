/*
 * Three setup dialogs. Setup Periode loads the user's working period into the session and checks
 * the month (1 to 12) and the year (1900 to 9999) both when each field is left and again on Ok. It
 * stores the period first and only then updates the session and the host. Lock Periode shows
 * twelve checkable months for the year in a spin box: each change of year reloads them from the
 * database, and the button writes back the checked month numbers. Setup Perusahaan edits five firm
 * texts, NPWP, NITKU and the credit-limit option. It normalises the NPWP when that field is left
 * and checks NPWP and NITKU together before storing.
 */
#include "admin/periods.h"

#include "core/clock.h"
#include "core/taxidentity.h"
#include "data/admindata.h"
#include "widgets/barrier.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace stok::admin {

namespace {

// Accepts zero up to `count` digits, so an empty field is allowed while typing. With count 2, "",
// "7" and "12" pass but "123" and "1a" do not. The field is the parent, so the validator goes with
// it.
QValidator *digits(int count, QObject *parent)
{
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(count)), parent);
}

} // namespace

TfrSetUpPeriode::TfrSetUpPeriode(Env &env, ShellHost *host, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_host(host)
    , m_month(new QLineEdit(this))
    , m_year(new QLineEdit(this))
    , m_ok(new QPushButton(tr("Ok"), this))
{
    setObjectName(QStringLiteral("frSetUpPeriode"));
    setWindowTitle(tr("Setup Periode"));

    m_month->setObjectName(QStringLiteral("Bulan"));
    m_month->setAlignment(Qt::AlignRight);
    m_month->setMaxLength(2);
    m_month->setValidator(digits(2, m_month));
    m_month->setFixedWidth(48);
    m_year->setObjectName(QStringLiteral("Tahun"));
    m_year->setAlignment(Qt::AlignRight);
    m_year->setMaxLength(4);
    m_year->setValidator(digits(4, m_year));
    m_year->setFixedWidth(72);
    connect(m_ok, &QPushButton::clicked, this, [this] { ok(); });

    auto *form = new QFormLayout;
    form->addRow(tr("Bulan"), m_month);
    form->addRow(tr("Tahun"), m_year);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(m_month, m_year);
    setTabOrder(m_year, m_ok);
    // Enter moves focus through the fields. The range checks below run through widgets::FieldExit
    // as each field is left.
    enterMovesFocus(this);
    auto *exits = new widgets::FieldExit(m_env.messages, this);
    exits->watch(m_month, [this] { return checkBulan(); });
    exits->watch(m_year, [this] { return checkTahun(); });

    Session &s = m_env.session;
    // When a stored period is found it is shown through toInt, so a stored month "03" appears as
    // "3". When none is found, both fields stay empty and would fail their checks.
    if (loadWorkingPeriod(m_env.db, s, s.userName)) {
        m_month->setText(QString::number(s.workingMonth.toInt()));
        m_year->setText(QString::number(s.workingYear.toInt()));
    }
}

void TfrSetUpPeriode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred after the base show, when the dialog has its size.
    centreOnScreen(this);
    m_month->setFocus(Qt::OtherFocusReason);
}

// An empty or non-numeric text reads as 0, which fails every range used here. On failure the
// message is shown and focus goes back to the field. For example, "13" against 1..12 gives the
// message and false.
bool TfrSetUpPeriode::checkRange(QLineEdit *field, int lowest, int highest, const QString &message)
{
    const int value = field->text().toInt();
    if (value >= lowest && value <= highest)
        return true;
    m_env.messages.info(message);
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TfrSetUpPeriode::checkBulan()
{
    return checkRange(m_month, 1, 12, tr("Penulisan Bulan Tidak Sesuai !"));
}

bool TfrSetUpPeriode::checkTahun()
{
    // The field's four-digit limit already keeps the year at or below 9999, so in practice only
    // the lower bound rejects input.
    return checkRange(m_year, 1900, 9999, tr("Penulisan Tahun minimal 1900 dan maksimal 9999 !"));
}

void TfrSetUpPeriode::ok()
{
    // Checked again here: a period out of range would have no first day.
    if (!checkBulan() || !checkTahun())
        return;
    // The month is zero-padded to two digits for the session and the status bar: 3 becomes "03",
    // while 2024 stays "2024".
    const int bulan = m_month->text().toInt();
    const int tahun = m_year->text().toInt();
    const QString bulanText = QStringLiteral("%1").arg(bulan, 2, 10, QLatin1Char('0'));
    const QString tahunText = QString::number(tahun);
    Session &s = m_env.session;
    // The session and the status bar change only after the store succeeds, so a failed save leaves
    // the old period in effect.
    const bool stored = guarded(
        m_env.messages, [&] { data::setWorkingPeriod(m_env.db, s.userName, bulan, tahun); });
    if (!stored)
        return;
    // This is a valid first day because both checks passed just above.
    s.periodStart = QDate(tahun, bulan, 1);
    s.workingMonth = bulanText;
    s.workingYear = tahunText;
    // Without a host, only the session is updated.
    if (m_host) {
        m_host->showPeriode(tr("Periode %1/%2").arg(bulanText, tahunText));
        m_host->closeChildWindows();
    }
    accept();
}

TFrLockPeriod::TFrLockPeriod(Env &env, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_year(new QSpinBox(this))
    , m_months(new QListWidget(this))
    , m_legend(new QCheckBox(tr("Bulan yang di LOCK"), this))
    , m_lock(new QPushButton(tr("Lock Periode"), this))
{
    setObjectName(QStringLiteral("FrLockPeriod"));
    setWindowTitle(tr("Lock Periode"));

    m_year->setObjectName(QStringLiteral("Tahun"));
    m_year->setRange(1900, 9999);
    m_year->setAlignment(Qt::AlignRight);
    m_months->setObjectName(QStringLiteral("CheckListBox1"));
    // The names are only marked for translation under this class's context; tr translates them
    // below. Row i stands for month i + 1, so the order here matters.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "Januari"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "Februari"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "Maret"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "April"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "Mei"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "Juni"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "Juli"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "Agustus"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "September"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "Oktober"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "Nopember"),
        QT_TRANSLATE_NOOP("stok::admin::TFrLockPeriod", "Desember")};
    for (const char *name : names) {
        auto *item = new QListWidgetItem(tr(name), m_months);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The legend box is checked and disabled: it shows what a checked month means and cannot be
    // changed.
    m_months->setCurrentRow(0);
    m_legend->setChecked(true);
    m_legend->setEnabled(false);

    auto *year = new QHBoxLayout;
    year->addWidget(new QLabel(tr("Tahun"), this));
    year->addWidget(m_year);
    year->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(year);
    layout->addWidget(m_months, 1);
    layout->addWidget(m_legend);
    layout->addWidget(m_lock);
    setTabOrder(m_year, m_months);
    setTabOrder(m_months, m_lock);
    enterMovesFocus(this);

    // The year is set before the reload signal is connected, so this setValue triggers no reload;
    // the explicit reload runs once. Later year changes reload through connectGuarded, which
    // reports a failure in messages.
    m_year->setValue(Clock::today().year());
    reload();
    connectGuarded(m_year, &QSpinBox::valueChanged, this, m_env.messages, [this] { reload(); });
    // The dialog closes only when the lock is stored; on failure it stays open with the user's
    // checks intact.
    connect(m_lock, &QPushButton::clicked, this, [this] {
        if (guarded(m_env.messages, [this] { lock(); }))
            accept();
    });
}

void TFrLockPeriod::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_year->setFocus(Qt::OtherFocusReason);
    m_year->selectAll();
}

// Every row is cleared first so months locked in the previously shown year do not carry over. Each
// month number is 1-based: month 3 checks row 2, "Maret".
void TFrLockPeriod::reload()
{
    for (int i = 0; i < m_months->count(); ++i)
        m_months->item(i)->setCheckState(Qt::Unchecked);
    for (const int month : data::lockedMonths(m_env.db, m_year->value()))
        m_months->item(month - 1)->setCheckState(Qt::Checked);
}

// The checked rows become 1-based month numbers: rows 0 and 11 give {1, 12}. When nothing is
// checked, an empty list is passed.
void TFrLockPeriod::lock()
{
    QList<int> months;
    for (int i = 0; i < m_months->count(); ++i) {
        if (m_months->item(i)->checkState() == Qt::Checked)
            months.append(i + 1);
    }
    data::setLockedMonths(m_env.db, m_year->value(), months);
}

TfrSetUpPerusahaan::TfrSetUpPerusahaan(Env &env, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_npwp(new QLineEdit(this))
    , m_nitku(new QLineEdit(this))
    , m_openOrders(
          new QCheckBox(tr("SO yang belum terkirim ikut dihitung dalam Plafond Kredit"), this))
    , m_ok(new QPushButton(tr("Ok"), this))
{
    setObjectName(QStringLiteral("frSetUpPerusahaan"));
    setWindowTitle(tr("Setup Perusahaan"));
    resize(460, 0);

    static const char *const labels[] = {
        QT_TRANSLATE_NOOP("stok::admin::TfrSetUpPerusahaan", "Nama Perusahaan"),
        QT_TRANSLATE_NOOP("stok::admin::TfrSetUpPerusahaan", "Alamat"),
        QT_TRANSLATE_NOOP("stok::admin::TfrSetUpPerusahaan", "Kota"),
        QT_TRANSLATE_NOOP("stok::admin::TfrSetUpPerusahaan", "Nomor Telpon"),
        QT_TRANSLATE_NOOP("stok::admin::TfrSetUpPerusahaan", "Nama TTD")};
    auto *form = new QFormLayout;
    // Builds koneksi1..koneksi5 in label order, chaining each into the tab order after the one
    // before. Index i matches firmTexts[i] when loading and saving.
    for (int i = 0; i < 5; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("koneksi%1").arg(i + 1));
        edit->setMaxLength(255);
        form->addRow(tr(labels[i]), edit);
        if (!m_fields.isEmpty())
            setTabOrder(m_fields.last(), edit);
        m_fields.append(edit);
    }
    // Typed with or without dots; an old NPWP of 15 digits is taken with a 0 before it.
    m_npwp->setObjectName(QStringLiteral("NPWP"));
    m_npwp->setMaxLength(20);
    m_nitku->setObjectName(QStringLiteral("NITKU"));
    m_nitku->setMaxLength(22);
    // Only NITKU gets a digit validator; the NPWP may hold dots and is normalised by checkNpwp
    // instead.
    m_nitku->setValidator(digits(22, m_nitku));
    form->addRow(tr("NPWP"), m_npwp);
    form->addRow(tr("NITKU"), m_nitku);
    m_openOrders->setObjectName(QStringLiteral("PlafondHitungSO"));
    // This is the default when no firm row exists; stored details overwrite it below.
    m_openOrders->setChecked(true);
    form->addRow(m_openOrders);
    setTabOrder(m_fields.last(), m_npwp);
    setTabOrder(m_npwp, m_nitku);
    setTabOrder(m_nitku, m_openOrders);
    setTabOrder(m_openOrders, m_ok);
    // Only the NPWP is checked when its field is left; NITKU is checked with it in ok().
    auto *exits = new widgets::FieldExit(m_env.messages, this);
    exits->watch(m_npwp, [this] { return checkNpwp(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { ok(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    enterMovesFocus(this);

    // When there are no firm details, every field stays empty and the checkbox keeps its default.
    if (const std::optional<data::FirmDetails> firm = data::firmDetails(m_env.db)) {
        for (int i = 0; i < 5; ++i)
            m_fields[i]->setText(firm->firmTexts[size_t(i)]);
        m_npwp->setText(firm->npwp);
        m_nitku->setText(firm->nitku);
        m_openOrders->setChecked(firm->openOrdersCount);
    }
}

// The NPWP as 16 digits, and the head office proposed as its NITKU.
bool TfrSetUpPerusahaan::checkNpwp()
{
    // An empty NPWP passes here; ok() still puts it through firmProblemOf.
    const QString typed = m_npwp->text().trimmed();
    if (typed.isEmpty())
        return true;
    const std::optional<QString> npwp = taxid::npwp16(typed);
    if (!npwp) {
        m_env.messages.warning(taxid::npwpMessage());
        return false;
    }
    m_npwp->setText(*npwp);
    // A proposed NITKU is the 16-digit NPWP followed by "000000", giving 22 digits, which is the
    // field's limit. It is filled in only when NITKU is empty, so a typed NITKU is kept.
    if (m_nitku->text().trimmed().isEmpty())
        m_nitku->setText(*npwp + QStringLiteral("000000"));
    return true;
}

// Takes 1-based numbers, 1 to 5, matching the koneksiN names: field(1) is koneksi1.
QLineEdit *TfrSetUpPerusahaan::field(int firmTexts) const
{
    return m_fields.at(firmTexts - 1);
}

void TfrSetUpPerusahaan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    // Focus starts at the first firm text, the firm name.
    m_fields.first()->setFocus(Qt::OtherFocusReason);
}

void TfrSetUpPerusahaan::ok()
{
    const QString typed = m_npwp->text().trimmed();
    // Normalised again in case the field was never left. A value npwp16 cannot read is passed on
    // as typed, so firmProblemOf can judge it.
    const QString npwp = taxid::npwp16(typed).value_or(typed);
    const QString nitku = m_nitku->text().trimmed();
    // The problem names its field: "NPWP" focuses the NPWP box, and any other name focuses NITKU.
    if (const auto problem = taxid::firmProblemOf(npwp, nitku)) {
        m_env.messages.warning(problem->message);
        (problem->field == u"NPWP" ? m_npwp : m_nitku)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The firm texts are copied by index, so field i is stored as firmTexts[i].
    data::FirmDetails firm{
        .npwp = npwp, .nitku = nitku, .openOrdersCount = m_openOrders->isChecked()};
    for (int i = 0; i < 5; ++i)
        firm.firmTexts[size_t(i)] = m_fields[i]->text();
    // The dialog closes only when the store succeeds; otherwise everything typed stays for another
    // try.
    const bool stored = guarded(m_env.messages, [&] { data::setFirmDetails(m_env.db, firm); });
    if (stored)
        accept();
}

} // namespace stok::admin

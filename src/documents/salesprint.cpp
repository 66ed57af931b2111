/*
 * A modal dialog that prints one sale either as a delivery note or as an invoice. The constructor
 * builds the two radio choices, a date field and a remark field, and ties the date to the
 * delivery-note choice. report() turns the current choice into a report, and print() checks the
 * date when it is needed before handing that report and its form kind to the printout. printSale
 * runs the dialog on the stack, modally over its parent.
 */
#include "documents/salesprint.h"

#include "core/clock.h"
#include "reports/layouts/salesdocuments.h"
#include "reports/preview/textpreview.h"
#include "shell/dialogrunner.h"
#include "shell/routines.h"
#include "widgets/barrier.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stok::documents {

TFrCetakJual::TFrCetakJual(Env &env, const QString &saleNumber, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_number(saleNumber)
{
    setWindowTitle(tr("Cetak Surat Jalan & Nota"));
    auto *choice = new QGroupBox(tr("Pilihan"), this);
    m_suratJalan = new QRadioButton(tr("Surat Jalan"), choice);
    m_nota = new QRadioButton(tr("Nota"), choice);
    // The delivery note starts selected, so the date field starts enabled.
    m_suratJalan->setChecked(true);
    auto *choices = new QVBoxLayout(choice);
    choices->addWidget(m_suratJalan);
    choices->addWidget(m_nota);

    m_dateEdit =
        new widgets::DateEdit(env.messages, new widgets::FieldExit(env.messages, this), this);
    m_dateEdit->setDate(Clock::today());
    m_dueRemark = new QLineEdit(this);
    m_print = new QPushButton(tr("&Cetak"), this);
    // Not auto-default, so Enter in a field is not taken by the dialog's default-button handling
    // and is left to enterMovesFocus.
    m_print->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->addRow(tr("Tanggal Surat Jalan"), m_dateEdit);
    fields->addRow(tr("Keterangan JT"), m_dueRemark);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(choice);
    layout->addLayout(fields);
    layout->addWidget(m_print, 0, Qt::AlignRight);

    // Choosing the invoice disables the date field, because only the delivery note prints that
    // date.
    connect(m_suratJalan, &QRadioButton::toggled, m_dateEdit, &QWidget::setEnabled);
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    enterMovesFocus(this);
}

reports::Report TFrCetakJual::report() const
{
    using namespace reports;
    const SalesPrintOptions options{m_dateEdit->date(), m_dueRemark->text()};
    if (m_suratJalan->isChecked())
        return salesDocumentReport(SalesDocument::DeliveryNote, m_env.db, m_number, options);
    // invoiceOf picks the invoice report the stored sale needs. Both branches pass the same date
    // and remark options.
    return salesDocumentReport(invoiceOf(m_env.db, m_number), m_env.db, m_number, options);
}

void TFrCetakJual::print()
{
    // The delivery note carries the date; the invoices print the sale's own.
    if (m_suratJalan->isChecked() && !m_dateEdit->checkDate())
        return;
    const auto kind = m_suratJalan->isChecked() ? reports::escp::FormKind::DeliveryNote
                                                : reports::escp::FormKind::Invoice;
    // report() is built inside the guarded call, so a failure while reading the sale goes through
    // env.messages in the same way as a failure while printing.
    guarded(m_env.messages, [&] { reports::showPrintout(kind, report(), m_env, this); });
}

void printSale(QWidget *parent, Env &env, const QString &saleNumber)
{
    TFrCetakJual dialog(env, saleNumber, parent);
    DialogRunner::exec(dialog);
}

} // namespace stok::documents

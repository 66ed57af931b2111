#pragma once

#include "reports/engine/report.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stok {
struct Env;
}

namespace stok::widgets {
class DateEdit;
}

namespace stok::documents {

// `TFrCetakJual` ("Cetak Surat Jalan & Nota"): prints a sale's delivery
// note, or its invoice (with VAT when the stored ppn says so), on pages or as
// text as the workstation prints that document.
class TFrCetakJual final : public QDialog
{
    Q_OBJECT

public:
    TFrCetakJual(Env &env, const QString &saleNumber, QWidget *parent = nullptr);

    QRadioButton *suratJalan() const { return m_suratJalan; }
    QRadioButton *nota() const { return m_nota; }
    widgets::DateEdit *dateEdit() const { return m_dateEdit; }
    QLineEdit *dueRemark() const { return m_dueRemark; }
    QPushButton *printButton() const { return m_print; }

    // What "&Cetak" prints with the current choices.
    reports::Report report() const;

private:
    void print();

    Env &m_env;
    QString m_number;
    QRadioButton *m_suratJalan = nullptr;
    QRadioButton *m_nota = nullptr;
    widgets::DateEdit *m_dateEdit = nullptr;
    QLineEdit *m_dueRemark = nullptr;
    QPushButton *m_print = nullptr;
};

// The sales window's "&Cetak": the print dialog of sale `saleNumber`, modal over `parent`.
void printSale(QWidget *parent, Env &env, const QString &saleNumber);

} // namespace stok::documents

#pragma once

#include "reports/engine/report.h"
#include "reports/layouts/receivables.h"
#include "shell/routines.h"

#include <QDialog>

class QPushButton;

namespace stok::widgets {
class CodeField;
class DateEdit;
class FieldExit;
} // namespace stok::widgets

namespace stok::receivables {

// The receivable ledger (`TFrReportJatuhTempoCust`, "Laporan Saldo Piutang
// Customer"): a period and a customer range, "&Preview" shows the ledger
// from sp_reportjatuhtempo, "&Rekening Piutang" the customers' statements.
class TFrReportJatuhTempoCust final : public QDialog
{
    Q_OBJECT

public:
    explicit TFrReportJatuhTempoCust(Env &env, QWidget *parent = nullptr);

    widgets::DateEdit *from() const { return m_from; }
    widgets::DateEdit *to() const { return m_to; }
    widgets::CodeField *customerField(int which) const { return m_codes[which]; }
    QPushButton *previewButton() const { return m_preview; }
    QPushButton *statementButton() const { return m_statement; }

    reports::LedgerQuery query() const;
    reports::Report report() const;
    reports::Report statementReport() const;
    // Say so instead where the period does not read or runs backwards.
    void preview();
    void previewStatement();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Env m_env;
    widgets::FieldExit *m_exits = nullptr;
    widgets::DateEdit *m_from = nullptr;
    widgets::DateEdit *m_to = nullptr;
    widgets::CodeField *m_codes[2] = {};
    QPushButton *m_preview = nullptr;
    QPushButton *m_statement = nullptr;
};

} // namespace stok::receivables

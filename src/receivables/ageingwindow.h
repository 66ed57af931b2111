#pragma once

#include "reports/engine/report.h"
#include "shell/routines.h"

#include <QDialog>

class QPushButton;

namespace stok::widgets {
class CodeField;
class DateEdit;
class FieldExit;
} // namespace stok::widgets

namespace stok::receivables {

// The receivables ageing (`TFrReportUmurPiutang`, "Laporan Umur Piutang"): a
// day and a customer range; "&Preview" shows each customer's open amounts by
// days overdue at that day (sp_umurpiutang).
class TFrReportUmurPiutang final : public QDialog
{
    Q_OBJECT

public:
    explicit TFrReportUmurPiutang(Env &env, QWidget *parent = nullptr);

    widgets::DateEdit *dateEdit() const { return m_dateEdit; }
    widgets::CodeField *customerField(int which) const { return m_codes[which]; }
    QPushButton *previewButton() const { return m_preview; }

    reports::Report report() const;
    // Says so instead where the day does not read.
    void preview();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Env m_env;
    widgets::FieldExit *m_exits = nullptr;
    widgets::DateEdit *m_dateEdit = nullptr;
    widgets::CodeField *m_codes[2] = {};
    QPushButton *m_preview = nullptr;
};

} // namespace stok::receivables

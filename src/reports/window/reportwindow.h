#pragma once

#include "reports/layouts/periodreports.h"
#include "shell/routines.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace stok::widgets {
class DateEdit;
} // namespace stok::widgets

namespace stok::reports {

// The report window: a period, a page per report kind holding its code
// range, "&Preview", and for sales orders the "Tampil" choice. Each member
// is a row of periodReports(); the title block is built from the caption
// and the kind's suffix on every preview.
class ReportWindow final : public QDialog
{
    Q_OBJECT

public:
    ReportWindow(Env &env, const PeriodReport &report, QWidget *parent = nullptr);

    const PeriodReport &report() const { return m_report; }
    widgets::DateEdit *from() const { return m_from; }
    widgets::DateEdit *to() const { return m_to; }
    QTabWidget *pages() const { return m_pages; }
    // The code fields of a page: from and to; none on the date page.
    QLineEdit *fromField(int page) const { return m_fields.at(size_t(page)).from; }
    QLineEdit *toField(int page) const { return m_fields.at(size_t(page)).to; }
    QPushButton *previewButton() const { return m_preview; }
    // The "Tampil" choice of the sales order report; -1 for the others.
    int status() const;
    void setStatus(int status);

    // What "&Preview" asks the procedure for.
    PeriodRequest request() const;
    // Runs the report and shows it in the preview window; a period that
    // does not read or runs backwards is said instead.
    void preview();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Fields
    {
        QLineEdit *from = nullptr;
        QLineEdit *to = nullptr;
    };

    void buildPage(int index);
    // Enter in a code field: the code is looked up, or chosen in the browse
    // window; true when the field holds a known code.
    bool enterCode(QLineEdit *field, const PeriodKind &kind);
    std::optional<QString> lookUp(const PeriodKind &kind, const QString &code) const;
    std::optional<QString> browse(const PeriodKind &kind, const QString &text);
    void focusPage(int index);

    Env &m_env;
    const PeriodReport &m_report;
    widgets::DateEdit *m_from = nullptr;
    widgets::DateEdit *m_to = nullptr;
    QTabWidget *m_pages = nullptr;
    std::vector<Fields> m_fields;
    std::vector<QRadioButton *> m_statuses;
    QPushButton *m_preview = nullptr;
};

// Installs the window of every period report and of the credit overrides,
// behind the report's access code.
void registerWindows();

} // namespace stok::reports

#pragma once

#include "dashboard/figures.h"
#include "shell/routines.h"

#include <QWidget>

class QChart;
class QChartView;
class QGroupBox;
class QLabel;
class QTableWidget;

namespace stok::dashboard {

// "Dashboard": the working month at a glance. Stock value by group, sales
// and gross margin over 12 months, receivables by age, the fastest and
// slowest moving goods, each as a chart or a list beside its figures. A child window; Escape closes
// it,
// "&Refresh" reads the figures again.
class TFrDashboard final : public QWidget
{
    Q_OBJECT
public:
    explicit TFrDashboard(Env &env, QWidget *parent = nullptr);
    ~TFrDashboard() override;

    // Reads the figures of the working month and shows them.
    void load();
    const Figures &figures() const { return m_figures; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showStock();
    void showSales();
    void showAgeing();
    void showMoving();
    void showMoving(QTableWidget *table, const QList<MovingItem> &items);

    Env &m_env;
    Figures m_figures;
    bool m_loaded = false;
    QLabel *m_period = nullptr;
    QChartView *m_stockChart = nullptr;
    QTableWidget *m_stockTable = nullptr;
    QChartView *m_salesChart = nullptr;
    QTableWidget *m_salesTable = nullptr;
    QGroupBox *m_ageing = nullptr;
    QChartView *m_ageingChart = nullptr;
    QTableWidget *m_ageingTable = nullptr;
    QTableWidget *m_fastTable = nullptr;
    QTableWidget *m_slowTable = nullptr;
    // Why a panel's figure could not be read; hidden while it was.
    QLabel *m_stockError = nullptr;
    QLabel *m_salesError = nullptr;
    QLabel *m_ageingError = nullptr;
    QLabel *m_movingError = nullptr;
};

} // namespace stok::dashboard

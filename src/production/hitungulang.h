#pragma once

#include "shell/routines.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace stok::production {

// "Proses Hitung Ulang Stock & Harga Rata-Rata": recalculates the stock rows
// and average costs of a range of months, goods kind by goods kind and item
// by item through sp_proseshitungulangprep and sp_proseshitungulang,
// showing the step and the items done. The run is one transaction: "Batal"
// (or Escape) stops it after the item under way and rolls it all back.
class TFrHitungUlang final : public QDialog
{
    Q_OBJECT
public:
    explicit TFrHitungUlang(Env &env, QWidget *parent = nullptr);

    QSpinBox *month() const { return m_month; }
    QSpinBox *year() const { return m_year; }
    QSpinBox *toMonth() const { return m_toMonth; }
    QSpinBox *toYear() const { return m_toYear; }
    QPushButton *prosesButton() const { return m_proses; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *step() const { return m_step; }
    QProgressBar *gauge() const { return m_gauge; }

    // While running: asks the run to stop, as "Batal" does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool checkRange();
    void setRunning(bool running);
    // False when the user stopped it; nothing of it stays then.
    bool run();

    Env &m_env;
    QSpinBox *m_month;
    QSpinBox *m_year;
    QSpinBox *m_toMonth;
    QSpinBox *m_toYear;
    QPushButton *m_proses;
    QPushButton *m_cancel;
    QLabel *m_step;
    QProgressBar *m_gauge;
    bool m_running = false;
    bool m_cancelled = false;
};

} // namespace stok::production

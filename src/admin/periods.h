#pragma once

#include "shell/routines.h"
#include "shell/shellhost.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace stok::admin {

// The logged-in user's working month and year ("Setup Periode"). Saving it
// updates the login context and the status bar and closes every child
// window, whose document numbers belong to the old period.
class TfrSetUpPeriode final : public QDialog
{
    Q_OBJECT
public:
    TfrSetUpPeriode(Env &env, ShellHost *host, QWidget *parent = nullptr);

    QLineEdit *month() const { return m_month; }
    QLineEdit *year() const { return m_year; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool checkRange(QLineEdit *field, int lowest, int highest, const QString &message);
    bool checkBulan();
    bool checkTahun();
    void ok();

    Env &m_env;
    ShellHost *m_host;
    QLineEdit *m_month;
    QLineEdit *m_year;
    QPushButton *m_ok;
};

// Locked months of a year ("Lock Periode"): a checked month is locked.
class TFrLockPeriod final : public QDialog
{
    Q_OBJECT
public:
    TFrLockPeriod(Env &env, QWidget *parent = nullptr);

    QSpinBox *year() const { return m_year; }
    QListWidget *months() const { return m_months; }
    QPushButton *lockButton() const { return m_lock; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reload();
    void lock();

    Env &m_env;
    QSpinBox *m_year;
    QListWidget *m_months;
    QCheckBox *m_legend;
    QPushButton *m_lock;
};

// The firm's name, address, city, telephone and signatory ("Setup
// Perusahaan"), its NPWP and NITKU for the tax office's upload file, and
// whether open sales orders count toward a customer's credit limit.
class TfrSetUpPerusahaan final : public QDialog
{
    Q_OBJECT
public:
    TfrSetUpPerusahaan(Env &env, QWidget *parent = nullptr);

    // koneksi1 .. koneksi5
    QLineEdit *field(int firmTexts) const;
    QLineEdit *npwp() const { return m_npwp; }
    QLineEdit *nitku() const { return m_nitku; }
    QCheckBox *openOrdersCount() const { return m_openOrders; }
    QPushButton *okButton() const { return m_ok; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool checkNpwp();
    void ok();

    Env &m_env;
    QList<QLineEdit *> m_fields;
    QLineEdit *m_npwp;
    QLineEdit *m_nitku;
    QCheckBox *m_openOrders;
    QPushButton *m_ok;
};

} // namespace stok::admin

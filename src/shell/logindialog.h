#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace stok {

// The borderless login dialog: a name, typed in upper case, and a password
// shown as "*". Enter moves on; "&Batal" or Escape cancels.
class TfrLogin final : public QDialog
{
    Q_OBJECT
public:
    explicit TfrLogin(QWidget *parent = nullptr);

    QString namaUser() const;
    QString kunci() const;
    QLineEdit *userNameEdit() const { return m_userName; }
    QLineEdit *kunciEdit() const { return m_kunci; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_userName;
    QLineEdit *m_kunci;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace stok

#pragma once

#include "database/connectionurl.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace stok {

class Messages;

// "Koneksi Database": chooses the database this workstation opens at its
// next start, an SQLite file or a PostgreSQL server, and tries it first if
// asked. It writes the settings (connectionsettings.h) and, when chosen, the
// password into ~/.pgpass; the running connection stays as it is.
class ConnectionDialog final : public QDialog
{
    Q_OBJECT
public:
    // `inUse` fills the fields when the settings hold no choice yet.
    ConnectionDialog(Messages &messages, const ConnectionUrl &inUse, QWidget *parent = nullptr);

    // "Tes Koneksi": opens the chosen database and says whether it worked.
    void testConnection();
    // "Simpan": writes the choice and closes the dialog.
    void save();

private:
    bool isPostgres() const;
    void showBackend();
    // The URL of the fields, or nothing when one is missing or wrong (the
    // user has been told and the caret is on it).
    std::optional<ConnectionUrl> chosenUrl();
    void refuse(QLineEdit *field, const QString &message);

    Messages &m_messages;
    QString m_options; // the libpq options of the URL loaded, kept as they were
    QRadioButton *m_sqlite;
    QRadioButton *m_postgres;
    QLineEdit *m_file;
    QPushButton *m_browse;
    QLineEdit *m_host;
    QLineEdit *m_port;
    QLineEdit *m_database;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QRadioButton *m_pgpass;
    QRadioButton *m_askAtStart;
    QList<QWidget *> m_postgresFields;
};

// The PostgreSQL password to open `url` (the text `urlText`) with at start:
// asked for when the settings say so, nothing when the user cancels; else
// empty, and libpq finds it in PGPASSWORD or ~/.pgpass.
std::optional<QString> startPassword(const QString &urlText, const ConnectionUrl &url,
                                     QWidget *parent = nullptr);

} // namespace stok

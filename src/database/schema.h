#pragma once

#include "database/connectionurl.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace stok {

// `month`, `year`, `add_days` and `setnoppn` on an SQLite connection (PostgreSQL
// gets them from a migration).
void registerSqliteFunctions(QSqlDatabase &db);

// The printed tax invoice number: the front part, then the running number
// padded with zeros to the width of the back part (no number below 1).
QString formatTaxInvoiceNumber(const QString &front, const QString &back, qint64 number);

struct Migration
{
    int version = 0;
    QString name;
    QStringList statements; // already adapted to the backend
};

// The numbered migration files that apply to `backend`, in order.
QList<Migration> migrationsFor(Backend backend);

// Replaces the schema tokens (CITEXT(n), CITEXT, DATETIME, BIT) and splits
// the text into statements.
QStringList adaptSchemaText(const QString &text, Backend backend);

} // namespace stok

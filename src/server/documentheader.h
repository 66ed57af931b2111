#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace stok {
class Database;
}

namespace stok::server {

// A value the call sent, or the column's default when it left it out.
inline QVariant orDefault(const QVariant &value, const QVariant &fallback)
{
    return value.isNull() ? fallback : value;
}

// What the lines of a document without terms post with.
struct DocumentHeader
{
    QDate date;
    QString warehouse; // resolved: the first warehouse when the header names none
};

// The header of `number` in `table`; none before the document's first line.
std::optional<DocumentHeader> findDocumentHeader(Database &db, const QString &table,
                                                 const QString &number);

// As findDocumentHeader, refusing a document that has no header.
DocumentHeader readDocumentHeader(Database &db, const QString &table, const QString &number);

} // namespace stok::server

#pragma once

#include <QString>

#include <stdexcept>

namespace stok {

// Any failure of the database layer or of a procedure body; the message is
// the reason as the database or the procedure gave it.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace stok

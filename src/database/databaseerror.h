#pragma once

#include <QString>

#include <stdexcept>

namespace stok {

// Any failure of the database layer or of a procedure body; the message is
// the reason as the database or the procedure gave it, never empty.
class DatabaseError : public std::runtime_error
{
public:
    enum class Kind {
        Refused,    // the statement or the procedure said no
        Busy,       // another workstation held the write lock too long
        Connection, // the database could not be reached
        ReadOnly,   // the database file cannot be written
        Schema,     // the database is missing, too old or too new for this program
        Moved,      // a row written back where it was read is no longer there
        Confirm,    // the procedure said no unless the caller confirms: the same
                    // call with its `Konfirmasi` set goes through
    };

    explicit DatabaseError(const QString &message, Kind kind = Kind::Refused)
        : std::runtime_error(orFallback(message).toStdString())
        , m_message(orFallback(message))
        , m_kind(kind)
    {}
    const QString &message() const { return m_message; }
    Kind kind() const { return m_kind; }
    // Only a refusal may be reported as the data's fault ("Proses Gagal ..."):
    // the other kinds say what happened to the database itself.
    bool isRefusal() const { return m_kind == Kind::Refused || m_kind == Kind::Confirm; }

private:
    static QString orFallback(const QString &message)
    {
        const QString trimmed = message.trimmed();
        return trimmed.isEmpty() ? QStringLiteral("database tidak menjawab") : trimmed;
    }

    QString m_message;
    Kind m_kind;
};

} // namespace stok

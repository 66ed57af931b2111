#pragma once

#include "database/procedurespec.h"
#include "database/rowset.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>

namespace stok {

class Database;

// What a procedure body sees: the database, inside the call's transaction,
// and the arguments already checked against the declaration, read by their
// declared names only (the line procedures take thirty-odd in several orders).
class ProcedureCall final
{
public:
    ProcedureCall(Database &db, const ProcedureSpec &spec, QVariantList args)
        : m_db(db)
        , m_spec(spec)
        , m_args(std::move(args))
    {}

    Database &db() const { return m_db; }
    const ProcedureSpec &spec() const { return m_spec; }

    QVariant value(QStringView param) const;
    bool isNull(QStringView param) const { return value(param).isNull(); }
    QString text(QStringView param) const;
    qint64 integer(QStringView param) const;
    Fixed4 decimal(QStringView param) const;
    QDateTime dateTime(QStringView param) const;
    bool bit(QStringView param) const;

private:
    Database &m_db;
    const ProcedureSpec &m_spec;
    QVariantList m_args;
};

using ProcedureBody = std::function<RowSet(ProcedureCall &)>;

// The arguments of one call, set by their declared names; a name the
// procedure does not declare is refused at once, and an argument left unset
// is passed empty (null).
class ProcedureArgs final
{
public:
    // Throws DatabaseError when the procedure is not declared.
    explicit ProcedureArgs(QStringView procedure);

    // Throws DatabaseError when the procedure has no such parameter.
    ProcedureArgs &set(QStringView param, const QVariant &value);

    const ProcedureSpec &spec() const { return *m_spec; }
    // In the declared order, ready for Database::call.
    const QVariantList &values() const { return m_values; }

private:
    const ProcedureSpec *m_spec;
    QVariantList m_values;
};

// The declared procedures and the bodies the server library supplies.
class ProcedureRegistry final
{
public:
    static ProcedureRegistry &instance();

    // Name lookup ignores case and a ";1" suffix.
    const ProcedureSpec *find(QStringView name) const;
    const ProcedureBody *body(QStringView name) const;
    // Throws DatabaseError when the name is not declared.
    void setBody(QStringView name, ProcedureBody body);

    // Checks and converts the arguments to the declared types; throws
    // DatabaseError on a wrong count, a value of the wrong type or too long.
    static QVariantList coerce(const ProcedureSpec &spec, const QVariantList &args);

private:
    ProcedureRegistry();
    static QString key(QStringView name);

    QHash<QString, const ProcedureSpec *> m_specs;
    QHash<QString, ProcedureBody> m_bodies;
};

} // namespace stok

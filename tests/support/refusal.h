#pragma once

#include "database/database.h"
#include "database/procedures.h"

#include <QString>

namespace stok::test {

// Makes the database refuse a statement half-way, as a lost connection or a
// full disk would: `event` ("insert", "delete", ...) on `table`, where
// `when` holds (a condition on new. or old.; empty: always).
inline void refuse(Database &db, const QString &event, const QString &table,
                   const QString &when = {})
{
    if (db.backend() == Backend::SQLite) {
        db.exec(
            QStringLiteral("create trigger refuse_it before %1 on %2 %3 begin "
                           "select raise(abort, 'refused'); end")
                .arg(event, table, when.isEmpty() ? QString() : QStringLiteral("when ") + when));
        return;
    }
    db.exec(QStringLiteral("create function refuse_it() returns trigger language plpgsql as "
                           "$$ begin raise exception 'refused'; end $$"));
    db.exec(QStringLiteral("create trigger refuse_it before %1 on %2 for each row %3 "
                           "execute function refuse_it()")
                .arg(event, table,
                     when.isEmpty() ? QString() : QStringLiteral("when (") + when + u')'));
}

// The message of the call's refusal; empty when it went through.
inline QString refusalOf(Database &db, const ProcedureArgs &args)
{
    try {
        db.call(args);
    } catch (const DatabaseError &e) {
        return e.message();
    }
    return {};
}

} // namespace stok::test

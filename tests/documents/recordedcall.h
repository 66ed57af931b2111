#pragma once

#include "database/procedures.h"

#include <QString>
#include <QVariant>

#include <map>

namespace stok::test {

// A procedure call as the body saw it: argument name (lower case) -> value.
using Call = std::map<QString, QVariant>;

inline Call record(const ProcedureCall &call)
{
    Call c;
    for (const ParamSpec &p : call.spec().params)
        c[p.name.toLower()] = call.value(p.name);
    return c;
}

} // namespace stok::test

#pragma once

#include "database/procedures.h"

#include <QString>

namespace stok::test {

// Puts a test body in place of a procedure's for one test and restores the
// old one (or none) afterwards.
class BodySwap final
{
public:
    BodySwap(const QString &procedure, ProcedureBody body)
        : m_name(procedure)
    {
        ProcedureRegistry &registry = ProcedureRegistry::instance();
        if (const ProcedureBody *previous = registry.body(m_name))
            m_saved = *previous;
        registry.setBody(m_name, std::move(body));
    }
    ~BodySwap() { ProcedureRegistry::instance().setBody(m_name, m_saved); }
    BodySwap(const BodySwap &) = delete;
    BodySwap &operator=(const BodySwap &) = delete;

private:
    QString m_name;
    ProcedureBody m_saved;
};

} // namespace stok::test

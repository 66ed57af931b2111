#pragma once

#include "core/access.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace stok {

// The declared type of one procedure parameter.
enum class ParamType {
    Text,     // width = maximum characters
    Integer,  // 32-bit
    SmallInt, // 16-bit
    Decimal,  // precision, scale (e.g. 18, 2)
    DateTime,
    Bit,
    Float, // a floating-point argument the caller passes as such
};

struct ParamSpec
{
    QString name; // without the at sign
    ParamType type = ParamType::Text;
    int width = 0; // Text: characters; Decimal: precision
    int scale = 0; // Decimal only
    // Records who wrote the row; a caller outside the windows gets the
    // signed-in user here, never a name of its own.
    bool author = false;
};

// A right to run a writing procedure outside the windows: the access code of
// the window that runs it. Where one procedure serves two windows, one
// argument tells them apart (trimmed, without regard to case, as the
// procedure reads it).
struct ProcedureRight
{
    int access = 0;
    QString param;
    QString value;
};

// The access code of the users and rights window. Whoever holds it can grant
// any right, so it stands for the administrator.
inline constexpr int administratorAccess = code(Access::UsersAndRights);

// The right to save a sales order over the customer's credit limit. A right,
// not a window: the menu bar leaves it out, the rights editor shows it.
inline constexpr int exceedCreditLimitAccess = code(Access::ExceedCreditLimit);
inline constexpr bool opensNoWindow(int access)
{
    return access == exceedCreditLimitAccess;
}

// One server procedure: its name (without the ";1" group suffix), its
// parameters after the return value, in the declared order, and who may run
// it outside the windows.
struct ProcedureSpec
{
    QString name;
    std::vector<ParamSpec> params;
    // A reading procedure is open to anyone.
    bool readsOnly = false;
    // A writing one needs one of these; one without any is the administrator's.
    std::vector<ProcedureRight> rights;
};

// The access codes of which a user needs one to make this call of a writing
// procedure, `args` in the declared order; empty when no window makes such a
// call.
std::vector<int> accessCodesFor(const ProcedureSpec &spec, const QStringList &args);

// Every procedure the program calls, as declared.
const std::vector<ProcedureSpec> &procedureCatalog();

} // namespace stok

#pragma once

#include <QString>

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
};

// One server procedure: its name (without the ";1" group suffix) and its
// parameters after the return value, in the declared order.
struct ProcedureSpec
{
    QString name;
    std::vector<ParamSpec> params;
};

// Every procedure the program calls, as declared.
const std::vector<ProcedureSpec> &procedureCatalog();

} // namespace stok

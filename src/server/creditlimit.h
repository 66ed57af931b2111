#pragma once

#include "database/rowset.h"

#include <functional>

namespace stok {
class ProcedureCall;
}

namespace stok::server {

// The credit limit at the sales order: `writeLine` writes the order line of
// the sp_SO call `c`; when that leaves the customer over the limit the whole
// call is refused, unless the caller (Pemakai) holds the right to exceed it
// and confirms (Konfirmasi), and then the override is recorded in
// dbPlafondLewat in the same transaction.
RowSet orderWithinCreditLimit(ProcedureCall &c, const std::function<RowSet()> &writeLine);

// sp_reportPlafondLewat: the recorded overrides of a period.
void registerCreditLimit();

} // namespace stok::server

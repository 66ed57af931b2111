#include "server/returns.h"

#include "database/database.h"
#include "database/procedures.h"
#include "server/lineengine.h"
#include "server/lineguard.h"

namespace stok::server {

namespace {

// What may still be returned of an item sold on a sale, in the unit of the
// sale's first line of the item: sold less what the returns naming that sale
// brought back, both counted in pieces. The item is named by its code alone,
// as the return window looks it up among the sale's lines.
RowSet returnableSale(ProcedureCall &c)
{
    return returnableOn(c, ReturnSource::Sale);
}

} // namespace

void registerSalesReturnChecks()
{
    ProcedureRegistry::instance().setBody(u"sp_cekQntReturJual", returnableSale);
}

} // namespace stok::server

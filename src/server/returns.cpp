#include "server/returns.h"

#include "database/database.h"
#include "database/procedures.h"

namespace stok::server {

namespace {

// What may still be returned of an item sold on a sale, in the unit of the
// sale's first line of the item: sold less what the returns naming that sale
// brought back, both counted in pieces. The item is named by its code alone,
// as the return window looks it up among the sale's lines.
RowSet returnableSale(ProcedureCall &c)
{
    Database &db = c.db();
    const QVariantList args{c.text(u"Nobukti").trimmed(), c.text(u"KodeBrg").trimmed()};
    const RowSet first = db.query(QStringLiteral("select ISI from dbJualdet where NOBUKTI=:0 "
                                                 "and KODEBRGJADI=:1 order by URUT limit 1"),
                                  args);
    Fixed4 left;
    if (!first.isEmpty() && first.fixed(0, u"ISI") > Fixed4()) {
        const Fixed4 sold = db.query(QStringLiteral("select sum(QNT*ISI) as total from dbJualdet "
                                                    "where NOBUKTI=:0 and KODEBRGJADI=:1"),
                                     args)
                                .fixed(0, u"total");
        const Fixed4 returned =
            db.query(QStringLiteral("select sum(d.QNT*d.ISI) as total from dbRJualdet d "
                                    "join dbRJual h on h.NOBUKTI=d.NOBUKTI "
                                    "where h.NOPNJ=:0 and d.KODEBRGJADI=:1"),
                     args)
                .fixed(0, u"total");
        left = ((sold - returned) / first.fixed(0, u"ISI")).rounded(2);
    }
    return RowSet({QStringLiteral("sisa")}, {{QVariant::fromValue(left)}});
}

} // namespace

void registerSalesReturnChecks()
{
    ProcedureRegistry::instance().setBody(u"sp_cekQntReturJual", returnableSale);
}

} // namespace stok::server

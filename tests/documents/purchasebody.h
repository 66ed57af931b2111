#pragma once

#include "bodyswap.h"
#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"

namespace stok::test {

// What the document tests rely on after a purchase line call, without
// posting: the header row made from the header values with the first line,
// the line written, changed or gone.
inline RowSet purchaseLineBody(ProcedureCall &call)
{
    Database &db = call.db();
    const QString choice = call.text(u"Choice");
    const QVariant noBukti = call.value(u"NoBukti");
    if (!call.isNull(u"kodeCust") &&
        db.query(QStringLiteral("select 1 from dbBeli where NOBUKTI=:0"), {noBukti}).isEmpty())
        db.exec(QStringLiteral("insert into dbBeli(NOBUKTI, TANGGAL, KODESUPP, KETERANGAN, PPN, "
                               "NOSO, NoFaktur) values (:0, :1, :2, :3, :4, :5, :6)"),
                {noBukti, call.value(u"Tanggal"), call.value(u"kodeCust"),
                 call.value(u"Keterangan"), call.value(u"ppn"), call.value(u"NoSo"),
                 call.value(u"noFaktur")});
    if (choice == u"I")
        db.exec(QStringLiteral("insert into dbBelidet(NOBUKTI, URUT, KODEBRG, JENISBRG, QNT, "
                               "HARGA, SATUAN, HargaCustom) values (:0, :1, :2, :3, :4, :5, :6, "
                               ":7)"),
                {noBukti, call.value(u"Urut"), call.value(u"KodeBrg"), call.value(u"JenisBrg"),
                 call.value(u"Qnt"), call.value(u"Harga"), call.value(u"Satuan"),
                 call.text(u"HargaCustom")});
    else if (choice == u"U")
        db.exec(
            QStringLiteral("update dbBelidet set QNT=:0, HARGA=:1 where NOBUKTI=:2 and URUT=:3"),
            {call.value(u"Qnt"), call.value(u"Harga"), noBukti, call.value(u"Urut")});
    else
        db.exec(QStringLiteral("delete from dbBelidet where NOBUKTI=:0 and URUT=:1"),
                {noBukti, call.value(u"Urut")});
    return {};
}

// The body above in place of sp_Blr for one test, refusing every call while
// `refuse` is set.
class RefusablePurchaseLines final
{
public:
    bool refuse = false;

private:
    BodySwap m_swap{QStringLiteral("sp_Blr"), [this](ProcedureCall &call) {
                        if (refuse)
                            throw DatabaseError(QStringLiteral("ditolak"));
                        return purchaseLineBody(call);
                    }};
};

} // namespace stok::test

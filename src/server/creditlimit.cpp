#include "server/creditlimit.h"

#include "core/clock.h"
#include "core/documentkinds.h"
#include "core/format.h"
#include "database/database.h"
#include "database/procedures.h"
#include "server/goods.h"
#include "server/sales.h"

#include <QHash>

#include <algorithm>

namespace stok::server {

namespace {

QString key(const QString &code)
{
    return code.trimmed().toUpper();
}

// Pieces of each (order, item) of `customer`'s orders on the documents of
// one kind that name the order.
QHash<QString, Fixed4> piecesNamingOrders(Database &db, DocumentType type, const QString &customer)
{
    const DocumentTypeInfo &t = documentType(type);
    const DocumentTypeInfo &orders = documentType(DocumentType::SalesOrder);
    const RowSet rs = db.query(
        QStringLiteral("select h.NOSO, d.%1 as item, sum(d.QNT*d.ISI) as pieces from %2 d "
                       "join %3 h on h.NOBUKTI=d.NOBUKTI where h.NOSO in (select NOBUKTI from "
                       "%4 where %5=:0) group by h.NOSO, d.%1")
            .arg(QLatin1String(t.itemColumn), QLatin1String(t.lines), QLatin1String(t.header),
                 QLatin1String(orders.header), QLatin1String(orders.partnerColumn)),
        {customer});
    QHash<QString, Fixed4> out;
    for (qsizetype i = 0; i < rs.size(); ++i)
        out[key(rs.text(i, u"NOSO")) + u'\n' + key(rs.text(i, u"item"))] += rs.fixed(i, u"pieces");
    return out;
}

// What is still open on each order of `customer`, by order number: per
// item, its value (Qnt x (Harga - DiscRp) over its lines) in the share of
// its pieces not yet delivered (delivered less returned, as sp_cekQntSO
// counts them). A fresh order is open at its whole value.
QHash<QString, Fixed4> openOrderValues(Database &db, const QString &customer)
{
    const DocumentTypeInfo &orders = documentType(DocumentType::SalesOrder);
    const RowSet ordered =
        db.query(QStringLiteral("select d.NOBUKTI, d.%1 as item, sum(d.QNT*d.ISI) as pieces, "
                                "sum(d.QNT*(d.HARGA-d.DISCRP)) as nilai from %2 d join %3 h "
                                "on h.NOBUKTI=d.NOBUKTI where h.%4=:0 group by d.NOBUKTI, d.%1")
                     .arg(QLatin1String(orders.itemColumn), QLatin1String(orders.lines),
                          QLatin1String(orders.header), QLatin1String(orders.partnerColumn)),
                 {customer});
    const QHash<QString, Fixed4> sold = piecesNamingOrders(db, DocumentType::Sale, customer);
    const QHash<QString, Fixed4> returned =
        piecesNamingOrders(db, DocumentType::SalesReturn, customer);
    QHash<QString, Fixed4> out;
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const QString order = key(ordered.text(i, u"NOBUKTI"));
        const QString item = order + u'\n' + key(ordered.text(i, u"item"));
        const Fixed4 pieces = ordered.fixed(i, u"pieces");
        const Fixed4 value = ordered.fixed(i, u"nilai");
        const Fixed4 open =
            std::clamp(pieces - sold.value(item) + returned.value(item), Fixed4(), pieces);
        out[order] += pieces > Fixed4() ? Fixed4::mulDiv(value, open, pieces, 2) : Fixed4();
    }
    return out;
}

// The customer of the order the call names: the stored order's, or the
// first line's argument for a new one.
QString orderCustomer(ProcedureCall &c, const QString &order)
{
    const DocumentTypeInfo &orders = documentType(DocumentType::SalesOrder);
    const RowSet rs =
        c.db().query(QStringLiteral("select %1 as customer from %2 where NOBUKTI=:0")
                         .arg(QLatin1String(orders.partnerColumn), QLatin1String(orders.header)),
                     {order});
    return rs.isEmpty() ? c.text(u"kodeCust").trimmed() : rs.text(0, u"customer").trimmed();
}

// The customer's row with its limit, held until the call ends: two
// workstations saving orders of one customer check one after the other, the
// second seeing what the first wrote. SQLite's write lock is held for the
// whole call already.
RowSet heldCustomer(Database &db, const QString &customer)
{
    QString sql = QStringLiteral("select KodeCust, NamaCust, Plafond from dbCustomer "
                                 "where KodeCust=:0");
    if (db.backend() == Backend::PostgreSQL)
        sql += QStringLiteral(" for no key update");
    return db.query(sql, {customer});
}

bool openOrdersCount(Database &db)
{
    const RowSet rs = db.query(QStringLiteral("select PlafondHitungSO from dbkoneksi"));
    return rs.isEmpty() || rs.integer(0, u"PlafondHitungSO") != 0;
}

bool mayExceed(Database &db, const QString &user)
{
    return !db.query(QStringLiteral("select 1 from dbFlMenu where UserID=:0 and Access=:1 "
                                    "and HasAccess<>0"),
                     {user, exceedCreditLimitAccess})
                .isEmpty();
}

QString amount(Fixed4 value)
{
    return format::number(value, u",0.00");
}

void recordOverride(ProcedureCall &c, const QString &user, const QString &customer,
                    const QString &order, Fixed4 limit, Fixed4 over)
{
    Database &db = c.db();
    // Overrides are few: numbering them one at a time costs nothing.
    if (db.backend() == Backend::PostgreSQL)
        db.exec(QStringLiteral("lock table dbPlafondLewat in exclusive mode"));
    const qint64 id =
        db.query(QStringLiteral("select coalesce(max(ID), 0) + 1 as id from dbPlafondLewat"))
            .integer(0, u"id");
    db.exec(QStringLiteral("insert into dbPlafondLewat(ID, Waktu, UserID, KodeCust, NoBukti, "
                           "Urut, Plafond, Lebih) values (:0, :1, :2, :3, :4, :5, :6, :7)"),
            {id, Clock::now(), user, customer, order, c.integer(u"Urut"), limit.toVariant(),
             over.toVariant()});
}

RowSet overridesOfPeriod(ProcedureCall &c)
{
    const QDateTime from = c.dateTime(u"Tgl1");
    const QDateTime to = c.dateTime(u"Tgl2");
    return c.db().query(
        QStringLiteral("select o.Waktu, o.UserID, o.KodeCust, c.NamaCust, o.NoBukti, o.Urut, "
                       "o.Plafond, o.Lebih from dbPlafondLewat o left outer join dbCustomer c "
                       "on c.KodeCust=o.KodeCust where o.Waktu>=:0 and o.Waktu<:1 "
                       "order by o.Waktu, o.ID"),
        {QDateTime(from.date(), QTime(0, 0)), QDateTime(to.date().addDays(1), QTime(0, 0))});
}

} // namespace

RowSet orderWithinCreditLimit(ProcedureCall &c, const std::function<RowSet()> &writeLine)
{
    Database &db = c.db();
    const QString order = codeArgument(c.value(u"NoBukti"));
    const QString customer = orderCustomer(c, order);
    const RowSet held = heldCustomer(db, customer);
    const Fixed4 before = openOrderValues(db, customer).value(key(order));
    RowSet result = writeLine();
    const Fixed4 limit = held.isEmpty() ? Fixed4() : held.fixed(0, u"Plafond");
    // A customer without a limit (0) is not held to one; a line that does
    // not raise the order (a delete, a smaller quantity) is never refused.
    QHash<QString, Fixed4> orders = openOrderValues(db, customer);
    const Fixed4 after = orders.take(key(order));
    if (limit <= Fixed4() || after <= before)
        return result;
    Fixed4 others;
    if (openOrdersCount(db)) {
        for (const Fixed4 &value : std::as_const(orders))
            others += value;
    }
    const RowSet date =
        db.query(QStringLiteral("select TANGGAL from %1 where NOBUKTI=:0")
                     .arg(QLatin1String(documentType(DocumentType::SalesOrder).header)),
                 {order});
    const Fixed4 owed =
        openCredit(db, customer, date.isEmpty() ? QDate() : date.date(0, u"TANGGAL"));
    const Fixed4 over = owed + others + after - limit;
    if (over <= Fixed4())
        return result;
    const Fixed4 left = limit - owed - others - before;
    const QString name = held.text(0, u"NamaCust").trimmed();
    // Pemakai is the signed-in user, also for stokctl call.
    const QString user = c.text(u"Pemakai").trimmed();
    if (!mayExceed(db, user))
        throw DatabaseError(QStringLiteral("Plafond Kredit Customer %1 terlampaui ! "
                                           "Sisa Plafond = %2")
                                .arg(name, amount(left)));
    if (!c.bit(u"Konfirmasi"))
        throw DatabaseError(QStringLiteral("Plafond Kredit Customer %1 terlampaui %2 ! "
                                           "Sisa Plafond = %3")
                                .arg(name, amount(over), amount(left)),
                            DatabaseError::Kind::Confirm);
    recordOverride(c, user, held.text(0, u"KodeCust").trimmed(), order, limit, over);
    return result;
}

void registerCreditLimit()
{
    ProcedureRegistry::instance().setBody(u"sp_reportPlafondLewat", overridesOfPeriod);
}

} // namespace stok::server

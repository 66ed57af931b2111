#include "server/packinglist.h"

#include "database/database.h"
#include "database/procedures.h"
#include "server/goods.h"
#include "server/lineengine.h"
#include "server/lineguard.h"

namespace stok::server {

namespace {

// Another workstation may take the row number we read; each attempt reads
// the highest one again, so only a steady stream of others' rows runs out.
constexpr int kInsertAttempts = 20;

// A packing list belongs to its sale: it changes only while the sale's
// month is open.
void requireOpenSale(Database &db, const QString &number)
{
    const RowSet sale = db.query(
        QStringLiteral("select date(TANGGAL) as TANGGAL from dbJual where NOBUKTI=:0"), {number});
    if (sale.isEmpty())
        throw DatabaseError(QStringLiteral("Penjualan %1 tidak ada").arg(number));
    requireOpenPeriod(db, sale.date(0, u"TANGGAL"));
}

// The row number is the sale's highest plus one, assigned here. The key
// (NOBUKTI, URUT) decides between two workstations adding at once: the
// insert that finds its number taken changes nothing, and the next attempt
// reads the number the other one used. A row is never overwritten.
void insertRow(ProcedureCall &c, const QString &number)
{
    Database &db = c.db();
    // Empty is finished goods, the dialog's default.
    const GoodsKind kind = namedKind(c.text(u"JenisBrg"), GoodsKind::Jadi);
    const QString item = codeArgument(c.value(u"KODEBRGJADI"));
    requireGoods(db, kind, item);
    for (int attempt = 0; attempt < kInsertAttempts; ++attempt) {
        const qint64 urut = db.query(QStringLiteral("select coalesce(max(URUT), 0) + 1 as urut "
                                                    "from dbjualpackinglist where NOBUKTI=:0"),
                                     {number})
                                .integer(0, u"urut");
        const int added = db.exec(
            QStringLiteral(
                "insert into dbjualpackinglist(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, "
                "PACK, QNT, ISI, TOTAL, HARGA, TGLINPUT, PEMAKAI) values (:0, :1, :2, "
                ":3, :4, :5, :6, :7, :8, :9, :10) on conflict (NOBUKTI, URUT) do nothing"),
            {number, urut, item, QString::fromLatin1(goodsKind(kind).text), c.text(u"PACK"),
             QVariant::fromValue(c.decimal(u"QNT")), QVariant::fromValue(c.decimal(u"ISI")),
             QVariant::fromValue(c.decimal(u"TOTAL")), QVariant::fromValue(c.decimal(u"Harga")),
             c.value(u"TGLINPUT"), c.value(u"PEMAKAI")});
        if (added == 1)
            return;
    }
    throw DatabaseError(
        QStringLiteral("Nomor urut packing list %1 tidak bisa diberikan: coba lagi").arg(number));
}

// Changes or removes the row named by sale, row number and item; one that
// is not there (deleted meanwhile elsewhere) is refused.
RowSet packingListRow(ProcedureCall &c)
{
    Database &db = c.db();
    const QString choice = c.text(u"Choice").trimmed().toUpper();
    const QString number = codeArgument(c.value(u"NOBUKTI"));
    checkLineArguments(c);
    requireOpenSale(db, number);
    if (choice == u"I") {
        insertRow(c, number);
        return RowSet();
    }
    if (choice != u"U" && choice != u"D")
        throw unknownChoice(c);
    const QVariantList key{number, c.integer(u"URUT"), codeArgument(c.value(u"KODEBRGJADI"))};
    const QString where = QStringLiteral(" where NOBUKTI=:0 and URUT=:1 and KODEBRGJADI=:2");
    const int changed =
        choice == u"D"
            ? db.exec(QStringLiteral("delete from dbjualpackinglist") + where, key)
            : db.exec(QStringLiteral("update dbjualpackinglist set PACK=:3, QNT=:4, ISI=:5, "
                                     "TOTAL=:6, HARGA=:7, TGLINPUT=:8, PEMAKAI=:9") +
                          where,
                      key + QVariantList{c.text(u"PACK"), QVariant::fromValue(c.decimal(u"QNT")),
                                         QVariant::fromValue(c.decimal(u"ISI")),
                                         QVariant::fromValue(c.decimal(u"TOTAL")),
                                         QVariant::fromValue(c.decimal(u"Harga")),
                                         c.value(u"TGLINPUT"), c.value(u"PEMAKAI")});
    if (changed == 0)
        throw DatabaseError(QStringLiteral("Baris %1 packing list %2 tidak ada")
                                .arg(c.integer(u"URUT"))
                                .arg(number));
    return RowSet();
}

} // namespace

void registerPackingList()
{
    ProcedureRegistry::instance().setBody(u"sp_jualpackinglist", packingListRow);
}

} // namespace stok::server

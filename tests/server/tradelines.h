#pragma once

#include "core/fixed4.h"
#include "database/procedures.h"
#include "server/posting.h"
#include "server/stockcheck.h"

#include <QAnyStringView>
#include <QDateTime>
#include <QStringList>

// The purchase and sale line procedures called as the document windows call
// them, for one base item B1 of three units (1, 12 and 144 pieces), and the
// stock they leave, as text for comparing two databases.
namespace stok::test {

inline const QString kItem = QStringLiteral("B1");
inline const QString kCustomer = QStringLiteral("C01");

inline Fixed4 amount(QAnyStringView text)
{
    return *Fixed4::parse(text.toString());
}

inline QVariant money(QAnyStringView text)
{
    return QVariant::fromValue(amount(text));
}

inline RowSet stockRows(Database &db)
{
    return db.query(QStringLiteral("select * from dbStock where KODEBRG=:0 "
                                   "order by TAHUN, BULAN, KODEGDG"),
                    {kItem});
}

inline Fixed4 average(Database &db)
{
    return server::averageCost(db, GoodsKind::Dasar, kItem);
}

// Every stock column of the item's rows and its average.
inline QStringList stockState(Database &db)
{
    QStringList out;
    const RowSet rs = stockRows(db);
    for (qsizetype i = 0; i < rs.size(); ++i) {
        QString row = rs.text(i, u"KODEGDG") + u' ' + rs.text(i, u"BULAN");
        for (const QString &c : stockColumns())
            row += u' ' + c + u'=' + rs.fixed(i, c).toString(2);
        out.append(row);
    }
    out.append(QStringLiteral("HRGAVG=") + average(db).toString(2));
    return out;
}

// What the stock check finds stored otherwise than the movements say.
inline QString stockDifferences(Database &db)
{
    QStringList out;
    for (const server::StockDifference &d : server::checkStock(db))
        out.append(d.item + u' ' + d.column + u' ' + d.stored.toString(2) + QStringLiteral("!=") +
                   d.recomputed.toString(2));
    return out.join(u'\n');
}

inline int lineCount(Database &db, const char *table)
{
    return int(db.query(QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table)))
                   .integer(0, u"n"));
}

// One call of a line procedure in March 2007 for the item in unit 1.
inline ProcedureArgs tradeLine(QStringView procedure, QStringView itemField, const QString &partner,
                               QAnyStringView choice, QAnyStringView kodet, QAnyStringView document,
                               int urut, QAnyStringView qnt, QAnyStringView price)
{
    ProcedureArgs a(procedure);
    a.set(u"Choice", choice.toString())
        .set(u"Kodet", kodet.toString())
        .set(u"NoBukti", document.toString())
        .set(u"Urut", urut)
        .set(itemField, kItem)
        .set(u"Qnt", money(qnt))
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Isi1", 1)
        .set(u"Harga", money(price))
        .set(u"Tanggal", QDateTime(QDate(2007, 3, 15), QTime(0, 0)))
        .set(u"kodeCust", partner)
        .set(u"Pemakai", QStringLiteral("SA"));
    return a;
}

namespace purchasing {

// The firm with the item and a second warehouse.
inline void addGoods(Database &db)
{
    db.exec(QStringLiteral("insert into dbGudang(KodeGdg, NamaGdg) values ('G02', 'Cabang')"));
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, SAT_2, SAT_3, ISI1, "
                           "ISI2, ISI3) values (:0, 'Baut', 'PCS', 'LSN', 'DUS', 1, 12, 144)"),
            {kItem});
}

// One sp_Blr call; a return leaves the kind of goods to the procedure.
inline ProcedureArgs line(QAnyStringView choice, QAnyStringView kodet, QAnyStringView document,
                          int urut, QAnyStringView qnt, QAnyStringView price)
{
    ProcedureArgs a = tradeLine(u"sp_Blr", u"KodeBrg", QStringLiteral("S01"), choice, kodet,
                                document, urut, qnt, price);
    if (kodet.toString() == u"BL")
        a.set(u"JenisBrg", QStringLiteral("Barang Dasar"));
    return a;
}

} // namespace purchasing

namespace selling {

// One sp_Jlr call.
inline ProcedureArgs line(QAnyStringView choice, QAnyStringView kodet, QAnyStringView document,
                          int urut, QAnyStringView qnt, QAnyStringView price)
{
    return tradeLine(u"sp_Jlr", u"KodeBrgJadi", kCustomer, choice, kodet, document, urut, qnt,
                     price)
        .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
}

// The firm with the item, a customer with a credit limit of 5,000,000 and
// 20 pieces bought at 1,000.
inline void addFirm(Database &db)
{
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, SAT_2, SAT_3, ISI1, "
                           "ISI2, ISI3) values (:0, 'Baut', 'PCS', 'LSN', 'DUS', 1, 12, 144)"),
            {kItem});
    db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, Plafond) "
                           "values (:0, 'Toko Maju', 5000000)"),
            {kCustomer});
    ProcedureArgs a(u"sp_Blr");
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"Kodet", QStringLiteral("BL"))
        .set(u"NoBukti", QStringLiteral("P0"))
        .set(u"Urut", 1)
        .set(u"KodeBrg", kItem)
        .set(u"Qnt", money(u"20"))
        .set(u"Nosat", 1)
        .set(u"Harga", money(u"1000"))
        .set(u"Tanggal", QDateTime(QDate(2007, 3, 1), QTime(0, 0)))
        .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
    db.call(a);
}

// The item's stock and average, and the sales and returns with their lines
// and totals.
inline QStringList state(Database &db)
{
    QStringList out = stockState(db);
    for (const char *table : {"dbJual", "dbRJual"}) {
        const RowSet h = db.query(QStringLiteral("select NOBUKTI, BRUTTO, DPP, PPnRp, DISKON "
                                                 "from %1 order by NOBUKTI")
                                      .arg(QLatin1String(table)));
        for (qsizetype i = 0; i < h.size(); ++i)
            out.append(h.text(i, u"NOBUKTI") + u' ' + h.fixed(i, u"BRUTTO").toString(2) + u' ' +
                       h.fixed(i, u"DPP").toString(2) + u' ' + h.fixed(i, u"PPnRp").toString(2) +
                       u' ' + h.fixed(i, u"DISKON").toString(2));
        const RowSet l = db.query(QStringLiteral("select NOBUKTI, URUT, QNT, HPP from %1det "
                                                 "order by NOBUKTI, URUT")
                                      .arg(QLatin1String(table)));
        for (qsizetype i = 0; i < l.size(); ++i)
            out.append(l.text(i, u"NOBUKTI") + u' ' + l.text(i, u"URUT") + u' ' +
                       l.fixed(i, u"QNT").toString(2) + u' ' + l.fixed(i, u"HPP").toString(2));
    }
    return out;
}

} // namespace selling

} // namespace stok::test

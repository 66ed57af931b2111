#pragma once

#include "core/goodskinds.h"
#include "database/database.h"

#include <QDateTime>
#include <QStringList>

#include <initializer_list>

// The goods, partners, stock rows and trade lines the inquiry tests read:
// every movement kind of a stock row, months before, in and after March 2007,
// another year, and last prices on equal dates. Written as plain rows, so the
// tests do not depend on the posting procedures.
namespace stok::test::inquiry {

struct Move
{
    Movement movement;
    int quantity;
    int value;
};

inline void stockRow(Database &db, GoodsKind kind, const QString &item, const QString &warehouse,
                     int month, int year, std::initializer_list<Move> moves)
{
    const GoodsKindInfo &k = goodsKind(kind);
    QStringList columns{QString::fromLatin1(k.stockCode), QStringLiteral("KODEGDG"),
                        QStringLiteral("BULAN"), QStringLiteral("TAHUN")};
    QVariantList values{item, warehouse, month, year};
    for (const Move &m : moves) {
        const MovementColumns &c = movementColumns(m.movement);
        columns << QString::fromLatin1(c.quantity) << QString::fromLatin1(c.value);
        values << m.quantity << m.value;
    }
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral(":%1").arg(i);
    db.exec(QStringLiteral("insert into %1(%2) values (%3)")
                .arg(QLatin1String(k.stock), columns.join(u','), marks.join(u',')),
            values);
}

// Base goods B1 (every movement), B2 (no rows), B3 (inactive), B4 (in and
// out to nothing); level-I R1 and finished J1 made by production, level-II
// R2. In March 2007 B1 opens with 12, takes in 8, gives out 7 and closes
// with 13 worth 1,420.
inline void writeStock(Database &db)
{
    for (const char *code : {"B1", "B2", "B3", "B4"})
        db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, KODEGRP, SAT_1, AKTIF, CEK) "
                               "values (:0, :1, 'G1', 'PCS', :2, 0)"),
                {QString::fromLatin1(code), QStringLiteral("Barang %1").arg(QLatin1String(code)),
                 qstrcmp(code, "B3") == 0 ? 1 : 0});
    db.exec(QStringLiteral("insert into dbBarangRakit1(KodeBrgRakit1, NamaBrgRakit1, SAT1, Aktif) "
                           "values ('R1', 'Rakit R1', 'UNIT', 0)"));
    db.exec(QStringLiteral("insert into dbBarangRakit2(KodeBrgRakit2, NamaBrgRakit2, SAT1, Aktif) "
                           "values ('R2', 'Rakit R2', 'UNIT', 0)"));
    db.exec(QStringLiteral("insert into dbBarangJadi(KodeBrgJadi, NamaBrgJadi, SAT1, Aktif) "
                           "values ('J1', 'Jadi J1', 'SET', 0)"));

    using enum Movement;
    const auto dasar = GoodsKind::Dasar;
    stockRow(db, dasar, "B1", "G01", 12, 2006, {{Purchase, 50, 5000}});
    stockRow(db, dasar, "B1", "G01", 1, 2007, {{Opening, 10, 1000}});
    stockRow(db, dasar, "B1", "G01", 2, 2007, {{Purchase, 5, 600}, {Sale, 3, 330}});
    stockRow(db, dasar, "B1", "G01", 3, 2007,
             {{Purchase, 4, 480},
              {SalesReturn, 1, 110},
              {AdjustmentIn, 1, 110},
              {Sale, 2, 220},
              {Material, 3, 330},
              {AdjustmentOut, 1, 110}});
    stockRow(db, dasar, "B1", "G02", 3, 2007, {{TransferIn, 2, 220}, {OtherOut, 1, 110}});
    stockRow(db, dasar, "B1", "G01", 4, 2007, {{Purchase, 100, 12000}});
    stockRow(db, dasar, "B3", "G01", 3, 2007, {{Purchase, 7, 700}});
    stockRow(db, dasar, "B4", "G01", 3, 2007, {{Purchase, 5, 500}, {PurchaseReturn, 5, 500}});
    stockRow(db, GoodsKind::Rakit1, "R1", "G01", 3, 2007,
             {{Production, 6, 600}, {Material, 2, 200}});
    stockRow(db, GoodsKind::Rakit2, "R2", "G01", 3, 2007, {{Production, 9, 900}});
    stockRow(db, GoodsKind::Jadi, "J1", "G01", 3, 2007,
             {{Production, 3, 900}, {Sale, 1, 300}, {Cost, 0, 0}});
}

inline QDateTime at(int day, int month, int hour = 9)
{
    return QDateTime(QDate(2007, month, day), QTime(hour, 0));
}

inline void line(Database &db, bool purchase, const QString &number, const QDateTime &date,
                 const QString &partner, int urut, const QString &item, const QString &kind,
                 int price, const QDateTime &entered)
{
    const QString header = purchase ? QStringLiteral("dbBeli") : QStringLiteral("dbJual");
    const QString partnerColumn =
        purchase ? QStringLiteral("KODESUPP") : QStringLiteral("KODECUST");
    const QString itemColumn = purchase ? QStringLiteral("KODEBRG") : QStringLiteral("KODEBRGJADI");
    db.exec(QStringLiteral("insert into %1(NOBUKTI, TANGGAL, %2) values (:0, :1, :2) "
                           "on conflict (NOBUKTI) do nothing")
                .arg(header, partnerColumn),
            {number, QDateTime(date.date(), QTime(0, 0)), partner});
    db.exec(QStringLiteral("insert into %1det(NOBUKTI, URUT, %2, JENISBRG, QNT, HARGA, TGLINPUT) "
                           "values (:0, :1, :2, :3, 1, :4, :5)")
                .arg(header, itemColumn),
            {number, urut, item, kind.isEmpty() ? QVariant() : QVariant(kind), price, entered});
}

// Suppliers S1, S2, S3 and customer C1. In March 2007 S1 last sold B1 at 120
// (5 March) and B2 at 50 (two purchases on 5 March: the one entered later,
// with the lower number); S2 sold B1 at 130 (10 March; a purchase on 1 April
// is after the period) and a finished item, which the base goods list leaves
// out; S3 sold B1 at 110. C1 last bought J1 at 310; a base item sold to C1 is
// not a finished good.
inline void writePrices(Database &db)
{
    for (const char *code : {"S1", "S2", "S3"})
        db.exec(QStringLiteral("insert into dbSupplier(KodeSupp, NamaSupp) values (:0, :1)"),
                {QString::fromLatin1(code), QStringLiteral("Pemasok %1").arg(QLatin1String(code))});
    db.exec(
        QStringLiteral("insert into dbCustomer(KodeCust, NamaCust) values ('C1', 'Pelanggan C1')"));
    const QString dasar = QStringLiteral("Barang Dasar");
    const QString jadi = QStringLiteral("Barang Jadi");
    line(db, true, "PB-01", at(1, 3), "S1", 1, "B1", dasar, 100, at(1, 3));
    line(db, true, "PB-02", at(5, 3), "S1", 1, "B1", {}, 120, at(5, 3));
    line(db, true, "PB-03", at(5, 3), "S1", 1, "B2", dasar, 50, at(5, 3, 15));
    line(db, true, "PB-04", at(5, 3), "S1", 1, "B2", dasar, 55, at(5, 3, 10));
    line(db, true, "PB-05", at(10, 3), "S2", 1, "B1", dasar, 130, at(10, 3));
    line(db, true, "PB-05", at(10, 3), "S2", 2, "J1", jadi, 999, at(10, 3));
    line(db, true, "PB-06", at(1, 4), "S2", 1, "B1", dasar, 140, at(1, 4));
    line(db, true, "PB-07", at(2, 3), "S3", 1, "B1", dasar, 110, at(2, 3));
    line(db, false, "PJ-01", at(3, 3), "C1", 1, "J1", jadi, 300, at(3, 3));
    line(db, false, "PJ-02", at(4, 3), "C1", 1, "J1", jadi, 310, at(4, 3));
    line(db, false, "PJ-02", at(4, 3), "C1", 2, "B1", dasar, 77, at(4, 3));
}

} // namespace stok::test::inquiry

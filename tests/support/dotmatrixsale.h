#pragma once

#include "database/procedures.h"
#include "testdatabase.h"

#include <QDateTime>

namespace stok::test {

inline QVariant whole(int n)
{
    return QVariant::fromValue(Fixed4::fromRaw(n * Fixed4::Scale));
}

// A firm with its details, a customer with a long address, two items and a
// controller: what the printed documents of a sale name.
inline void addPrintingFirm(Database &db)
{
    db.exec(QStringLiteral("update dbkoneksi set koneksi1='PT Contoh', koneksi2='Jl. Contoh 1', "
                           "koneksi3='Jakarta', koneksi4='021-555', koneksi5='Hendra'"));
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, ISI1) "
                           "values ('B1', 'Baut', 'PCS', 1), ('B2', 'Mur Café', 'PCS', 1)"));
    db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, Alamat, Kota, Telpon) "
                           "values ('C01', 'Toko Maju', 'Jl. Panjang Sekali Nomor 123 Blok "
                           "C Kawasan Industri Timur', 'Bandung', '022-777')"));
    db.exec(QStringLiteral("insert into dbController(KodeController, NamaController) "
                           "values ('K1', 'Budi')"));
}

// Sale `number` of `lines` lines alternating 4 and 6 pieces of B1 and B2 at
// 100,000 less 10 %, with its delivery note number and packing list.
inline void addPrintingSale(Database &db, const QString &number, int lines, const QString &ppn = {})
{
    for (int urut = 1; urut <= lines; ++urut) {
        ProcedureArgs a(u"sp_Jlr");
        a.set(u"Choice", QStringLiteral("I"))
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"NoBukti", number)
            .set(u"Urut", urut)
            .set(u"KodeBrgJadi", urut % 2 ? QStringLiteral("B1") : QStringLiteral("B2"))
            .set(u"Qnt", whole(urut % 2 ? 4 : 6))
            .set(u"Satuan", QStringLiteral("PCS"))
            .set(u"Nosat", 1)
            .set(u"Harga", whole(100000))
            .set(u"Tanggal", QDateTime(QDate(2007, 3, 15), QTime(0, 0)))
            .set(u"kodeCust", QStringLiteral("C01"))
            .set(u"ppn", ppn)
            .set(u"disc", whole(10))
            .set(u"NOsjln", QStringLiteral("000103-07"))
            .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
        db.call(a);
        db.exec(QStringLiteral("insert into dbjualpackinglist(NOBUKTI, URUT, KODEBRGJADI, "
                               "JENISBRG, PACK, QNT, ISI, TOTAL) values (:0, :1, :2, "
                               "'Barang Dasar', 'DUS', 2, 12, 24)"),
                {number, urut, urut % 2 ? QStringLiteral("B1") : QStringLiteral("B2")});
    }
    db.exec(QStringLiteral("update dbJual set keterangan='Kirim pagi' where nobukti=:0"), {number});
}

// Order `number` of `lines` lines of 12 pieces of B1 and B2 in turn, for controller K1.
inline void addPrintingOrder(Database &db, const QString &number, int lines)
{
    for (int urut = 1; urut <= lines; ++urut) {
        ProcedureArgs a(u"sp_SO");
        a.set(u"Choice", QStringLiteral("I"))
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"NoBukti", number)
            .set(u"Urut", urut)
            .set(u"KodeBrgJadi", urut % 2 ? QStringLiteral("B1") : QStringLiteral("B2"))
            .set(u"Qnt", whole(12))
            .set(u"Nosat", 1)
            .set(u"Tanggal", QDateTime(QDate(2007, 3, 5), QTime(0, 0)))
            .set(u"kodeCust", QStringLiteral("C01"))
            .set(u"KodeController", QStringLiteral("K1"))
            .set(u"JenisBrg", QStringLiteral("Barang Dasar"));
        db.call(a);
    }
}

} // namespace stok::test

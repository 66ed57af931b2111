#pragma once

#include "database/database.h"

#include <QDate>
#include <QString>

namespace stok::test {

// Sale rows written directly, as the sales procedure leaves them: one goods
// item of each trade kind and a customer.
inline void addSaleGoods(Database &db)
{
    db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, Alamat, Kota, NPWP, Telpon) "
                           "values ('C1', 'Toko Sinar', 'Jl. Mangga 12', 'Jakarta', "
                           "'01.234.567.8-901.000', '021-555')"));
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, ISI1) "
                           "values ('B1', 'Kabel Dasar', 'PCS', 1)"));
    db.exec(QStringLiteral("insert into dbBarangRakit1(KodeBrgRakit1, NamaBrgRakit1, SAT1) "
                           "values ('R1', 'Lampu Rakitan', 'PCS')"));
    db.exec(QStringLiteral("insert into dbBarangJadi(KodeBrgJadi, NamaBrgJadi, SAT1) "
                           "values ('J1', 'Lampu Jadi', 'PCS')"));
}

inline void addSale(Database &db, const QString &number, const QDate &date,
                    const QString &table = QStringLiteral("dbJual"), const QString &linkedSale = {})
{
    db.exec(QStringLiteral("insert into %1(NOBUKTI, TANGGAL, KODECUST, NOPNJ) "
                           "values (:0, :1, 'C1', :2)")
                .arg(table),
            {number, QDateTime(date, QTime(0, 0)), linkedSale});
}

inline void addSaleLine(Database &db, const QString &number, int urut, const QString &item,
                        const QString &kind, const char *qnt, const char *isi = "1",
                        const char *price = "1000",
                        const QString &table = QStringLiteral("dbJualdet"))
{
    db.exec(QStringLiteral("insert into %1(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, SATUAN, ISI, "
                           "QNT, HARGA) values (:0, :1, :2, :3, 'PCS', :4, :5, :6)")
                .arg(table),
            {number, urut, item, kind, QString::fromLatin1(isi), QString::fromLatin1(qnt),
             QString::fromLatin1(price)});
}

} // namespace stok::test

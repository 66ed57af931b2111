#pragma once

#include "core/fixed4.h"
#include "database/database.h"
#include "database/procedures.h"

#include <QDate>
#include <QString>

// A month of credit sales, sales returns and payments (March 2007), posted
// through the procedures as the windows post them. Older sales of December
// and January give every ageing bucket something at the end of March, and
// discounts and VAT give the returns amounts that must round alike.
namespace stok::test::receivablemonth {

inline const QDate kMonthEnd(2007, 3, 31);

inline void addCustomers(Database &db)
{
    const char *customers[][2] = {
        {"C1", "Toko Sinar"}, {"C2", "Toko Bulan"}, {"C3", "Toko Cahaya"}};
    for (const auto &c : customers)
        db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust, Alamat, Plafond) "
                               "values (:0, :1, 'Jl. Mangga 12', 50000000)"),
                {QString::fromLatin1(c[0]), QString::fromLatin1(c[1])});
    db.exec(QStringLiteral("insert into dbBarangJadi(KodeBrgJadi, NamaBrgJadi, SAT1) "
                           "values ('J1', 'Lampu Jadi', 'PCS')"));
}

struct Line
{
    const char *kodet; // "BL" sale, "BR" return
    const char *number;
    QDate date;
    const char *customer;
    const char *qnt;
    const char *price;
    int days = 0;           // the sale's term
    const char *vat = "";   // the sale's VAT mode
    const char *disc = "0"; // the sale's header discount, percent
    const char *sale = "";  // the sale a return names
};

inline void post(Database &db, const Line &l)
{
    ProcedureArgs a(u"sp_Jlr");
    a.set(u"Choice", QStringLiteral("I"))
        .set(u"Kodet", QString::fromLatin1(l.kodet))
        .set(u"NoBukti", QString::fromLatin1(l.number))
        .set(u"Urut", 1)
        .set(u"KodeBrgJadi", QStringLiteral("J1"))
        .set(u"Qnt", QString::fromLatin1(l.qnt))
        .set(u"Satuan", QStringLiteral("PCS"))
        .set(u"Nosat", 1)
        .set(u"Isi1", 1)
        .set(u"Harga", QString::fromLatin1(l.price))
        .set(u"Tanggal", l.date.startOfDay())
        .set(u"kodeCust", QString::fromLatin1(l.customer))
        .set(u"ppn", QString::fromLatin1(l.vat))
        .set(u"disc", QString::fromLatin1(l.disc))
        .set(u"tipe", QStringLiteral("K"))
        .set(u"hari", l.days)
        .set(u"NoPnj", QString::fromLatin1(l.sale))
        .set(u"Pemakai", QStringLiteral("SA"))
        .set(u"JenisBrg", QStringLiteral("Barang Jadi"));
    db.call(a);
}

inline void pay(Database &db, const char *customer, const QDate &date, const char *amount)
{
    ProcedureArgs a(u"sp_JatuhTempo");
    a.set(u"kodecust", QString::fromLatin1(customer))
        .set(u"Tanggal", date.startOfDay())
        .set(u"PembayaranK", QString::fromLatin1(amount))
        .set(u"Carabayar", QStringLiteral("Tunai"))
        .set(u"Ketcarabayar", QString())
        .set(u"Keterangan", QString());
    db.call(a);
}

// Due and overdue at the month's end: S01 121 days, S02 60, S03 not due,
// S04 89, S05 12, S06 due that day, S07 11 (paid in full).
inline void post(Database &db)
{
    addCustomers(db);
    const Line lines[] = {
        {"BL", "S01", {2006, 11, 30}, "C1", "3", "1000"},
        {"BL", "S02", {2007, 1, 20}, "C1", "5", "1234.57", 10, "", "2.5"},
        {"BL", "S03", {2007, 3, 10}, "C1", "7", "999.99", 30, "+"},
        {"BL", "S04", {2007, 1, 1}, "C2", "4", "2500", 0, "I"},
        {"BL", "S05", {2007, 3, 5}, "C2", "2", "1750.25", 14},
        {"BL", "S06", {2007, 3, 15}, "C3", "1", "4321.09", 16},
        {"BL", "S07", {2007, 3, 20}, "C3", "2", "800"},
        {"BR", "R01", {2007, 3, 12}, "C1", "2", "999.99", 0, "", "0", "S03"},
        {"BR", "R02", {2007, 3, 25}, "C1", "1", "1234.57", 0, "", "0", "S02"},
        {"BR", "R03", {2007, 3, 26}, "C2", "1", "2500", 0, "", "0", "S04"},
    };
    for (const Line &l : lines)
        post(db, l);
    pay(db, "C1", {2007, 3, 15}, "2000");
    pay(db, "C2", {2007, 3, 20}, "1500.50");
    pay(db, "C3", {2007, 3, 28}, "1600");
}

} // namespace stok::test::receivablemonth

#pragma once

#include "core/fixed4.h"
#include "database/database.h"
#include "database/procedures.h"

#include <QDateTime>
#include <QString>

// A purchase of three lines whose labels show the barcode rules: an EAN-13
// of the line's unit, the Code 128 barcode of the line's unit where the item
// has barcodes for other units too, and an item without a barcode.
namespace stok::test {

inline const QString kPurchase = QStringLiteral("0000009/03/2007");

inline void postLabelPurchase(Database &db)
{
    db.exec(QStringLiteral("insert into dbBarcode(Barcode, JenisBrg, KodeBrg, Satuan) values "
                           "('4006381333931', 'Barang Dasar', 'KBL-0101', 'PCS'), "
                           "('96385074', 'Barang Dasar', 'LMP-0101', 'PCS'), "
                           "('LMP-0101-LSN', 'Barang Dasar', 'LMP-0101', 'LSN')"));
    struct Line
    {
        const char *item;
        const char *unit;
        int unitNumber;
        int content;
        const char *quantity;
    };
    const Line lines[] = {{"KBL-0101", "PCS", 1, 1, "2"},
                          {"LMP-0101", "LSN", 2, 12, "1.5"},
                          {"SKL-0101", "PCS", 1, 1, "1"}};
    int urut = 0;
    for (const Line &l : lines) {
        ProcedureArgs a(u"sp_Blr");
        a.set(u"Choice", QStringLiteral("I"))
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"NoBukti", kPurchase)
            .set(u"Urut", ++urut)
            .set(u"KodeBrg", QString::fromLatin1(l.item))
            .set(u"Qnt", QVariant::fromValue(*Fixed4::parse(QString::fromLatin1(l.quantity))))
            .set(u"Satuan", QString::fromLatin1(l.unit))
            .set(u"Nosat", l.unitNumber)
            .set(u"Isi1", l.content)
            .set(u"Harga", QVariant::fromValue(Fixed4(1000)))
            .set(u"TglInput", QDateTime(QDate(2007, 3, 9), QTime(9, urut)))
            .set(u"Pemakai", QStringLiteral("SA"))
            .set(u"Tanggal", QDate(2007, 3, 9).startOfDay())
            .set(u"JenisBrg", QStringLiteral("Barang Dasar"))
            .set(u"kodeCust", QStringLiteral("S0001"))
            .set(u"ppn", QStringLiteral("+"))
            .set(u"tipe", QStringLiteral("T"))
            .set(u"hari", 0)
            .set(u"noFaktur", QStringLiteral("F-9"));
        db.call(a);
    }
}

} // namespace stok::test

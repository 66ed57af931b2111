#pragma once

#include "database/database.h"
#include "database/procedures.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

// Sales posted as the sales window posts them, and the upload file read
// back, for the tests of the tax office's file.
namespace stok::test {

struct TaxSaleLine
{
    const char *item;
    const char *kind; // JENISBRG
    const char *qty;
    const char *price;
    const char *discount = "0"; // per unit
    const char *unit = "PCS";
};

// One sale through sp_Jlr, line by line: the header's VAT mode and discount
// go with the first line, and the procedure stores the totals.
inline void postTaxSale(Database &db, const QString &number, const QDate &date,
                        const QString &customer, const QString &vat, const char *discount,
                        const std::vector<TaxSaleLine> &lines)
{
    int urut = 0;
    for (const TaxSaleLine &l : lines) {
        ProcedureArgs a(u"sp_Jlr");
        a.set(u"Choice", QStringLiteral("I"))
            .set(u"Kodet", QStringLiteral("BL"))
            .set(u"NoBukti", number)
            .set(u"Urut", ++urut)
            .set(u"KodeBrgJadi", QString::fromLatin1(l.item))
            .set(u"Qnt", QString::fromLatin1(l.qty))
            .set(u"Satuan", QString::fromLatin1(l.unit))
            .set(u"Nosat", 1)
            .set(u"Isi1", 1)
            .set(u"Harga", QString::fromLatin1(l.price))
            .set(u"DiscRP", QString::fromLatin1(l.discount))
            .set(u"Tanggal", QDateTime(date, QTime(0, 0)))
            .set(u"kodeCust", customer)
            .set(u"ppn", vat)
            .set(u"disc", QString::fromLatin1(discount))
            .set(u"Pemakai", QStringLiteral("SA"))
            .set(u"JenisBrg", QString::fromLatin1(l.kind));
        db.call(a);
    }
}

inline void setIdentity(Database &db, const QString &customer, const QString &kind,
                        const QString &number, const QString &nitku,
                        const QString &country = QStringLiteral("IDN"),
                        const QString &code = QStringLiteral("04"))
{
    ProcedureArgs a(u"sp_CustomerPajak");
    a.set(u"KodeCust", customer)
        .set(u"JENISID", kind)
        .set(u"NOID", number)
        .set(u"NITKU", nitku)
        .set(u"EMAIL", QString())
        .set(u"KODENEGARA", country)
        .set(u"KODETRX", code);
    db.call(a);
}

// One invoice of the file: its elements by name, its goods in order.
struct FileInvoice
{
    QMap<QString, QString> fields;
    std::vector<QMap<QString, QString>> goods;
};

struct TaxFile
{
    QString tin;
    std::vector<FileInvoice> invoices;
    QStringList order; // every element name of the first invoice, in order

    const FileInvoice *invoice(const QString &sale) const
    {
        for (const FileInvoice &i : invoices) {
            if (i.fields.value(QStringLiteral("RefDesc")) == sale)
                return &i;
        }
        return nullptr;
    }
    QStringList sales() const
    {
        QStringList out;
        for (const FileInvoice &i : invoices)
            out.append(i.fields.value(QStringLiteral("RefDesc")));
        return out;
    }
};

inline TaxFile readTaxFile(const QString &path)
{
    TaxFile f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return f;
    QXmlStreamReader xml(&file);
    QMap<QString, QString> *into = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        if (name == u"TaxInvoice") {
            f.invoices.emplace_back();
            into = &f.invoices.back().fields;
        } else if (name == u"GoodService") {
            f.invoices.back().goods.emplace_back();
            into = &f.invoices.back().goods.back();
        } else if (name == u"TIN") {
            f.tin = xml.readElementText();
        } else if (into && name != u"ListOfGoodService") {
            if (f.invoices.size() == 1)
                f.order.append(name);
            into->insert(name, xml.readElementText());
        }
    }
    return f;
}

} // namespace stok::test

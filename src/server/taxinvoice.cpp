#include "server/taxinvoice.h"

#include "database/database.h"
#include "database/procedures.h"

#include <array>

namespace stok::server {

namespace {

constexpr std::array<const char *, 7> kSettings = {"namaprsh",
                                                   "alamat",
                                                   "npwp",
                                                   "namapenandatangan",
                                                   "kotapenandatangan",
                                                   "nourutpajakdepan",
                                                   "nourutpajakbelakang"};

// The running part of the series is counted up by the numbering, so it
// holds digits only; empty leaves the series unset.
void checkRunningPart(const QString &text)
{
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            throw DatabaseError(
                QStringLiteral("Digit Belakang hanya boleh berisi angka 0 sampai 9: %1").arg(text));
    }
}

// Stores the one settings row: replaces it, or makes it when the table is
// empty. The table is locked first on PostgreSQL, so two workstations saving
// at once cannot both find it empty and leave two rows (SQLite's immediate
// transaction already serialises them).
RowSet storeSettings(ProcedureCall &c)
{
    Database &db = c.db();
    checkRunningPart(c.text(u"nourutpajakbelakang").trimmed());
    if (db.backend() == Backend::PostgreSQL)
        db.exec(QStringLiteral("lock table dbparameterPPN in share row exclusive mode"));
    QVariantList values;
    for (const char *param : kSettings)
        values.append(c.text(QString::fromLatin1(param)).trimmed());
    db.exec(QStringLiteral("delete from dbparameterPPN"));
    db.exec(QStringLiteral("insert into dbparameterPPN(namaprsh, alamat, npwp, "
                           "namapenandatangan, kotapenandatangan, nourutpajakdepan, "
                           "nourutpajakbelakang) values (:0, :1, :2, :3, :4, :5, :6)"),
            values);
    return RowSet();
}

} // namespace

void registerTaxInvoices()
{
    ProcedureRegistry::instance().setBody(u"sp_parameterPPN", storeSettings);
}

} // namespace stok::server

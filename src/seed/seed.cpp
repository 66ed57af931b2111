/*
 * Seeds a new, empty firm database. initDatabase checks the password and brings the schema up with
 * migrate. Then, inside one transaction, it writes a warehouse, the rupiah currency, the
 * administrator SA with a hashed password and the full template menu, and the firm's dbkoneksi and
 * tax-parameter rows. refuseAFirm runs both before and after migrate, so a database that already
 * holds a firm is rejected before anything is inserted.
 */
#include "seed/seed.h"

#include "database/database.h"
#include "shell/password.h"

namespace stok {

namespace {

// A firm is recognised by any user row in dbFlPass or any row in dbkoneksi; either one throws,
// naming the database's URL.
void refuseAFirm(Database &db)
{
    if (!db.query(QStringLiteral("select UserID from dbFlPass")).isEmpty() ||
        !db.query(QStringLiteral("select koneksi1 from dbkoneksi")).isEmpty())
        throw DatabaseError(QStringLiteral("%1 already holds a stok firm; init makes a new one "
                                           "only (upgrade brings an older one up to date)")
                                .arg(db.url().toString()));
}

} // namespace

void initDatabase(Database &db, const InitOptions &options)
{
    // An empty password is rejected before any database work is done.
    if (options.adminPassword.isEmpty())
        throw DatabaseError(QStringLiteral("the administrator needs a password"));
    // Before the schema is touched, which on a firm's server would only say
    // what already exists.
    if (db.schemaVersion() > 0)
        refuseAFirm(db);
    db.migrate();
    Database::Transaction tx(db);
    // This check runs once the tables are sure to exist, so it covers every database, including
    // one whose schema version was 0 before migrate.
    refuseAFirm(db);

    db.exec(QStringLiteral("insert into dbGudang(KodeGdg, NamaGdg) values (:0, :1)"),
            {QStringLiteral("G01"), QStringLiteral("Gudang Utama")});
    db.exec(QStringLiteral("insert into dbValas(KodeVls, NamaVls, Kurs) values (:0, :1, :2)"),
            {QStringLiteral("IDR"), QStringLiteral("Rupiah"), 1});
    db.exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values (:0, :1, :2)"),
            {QStringLiteral("SA"), password::hash(options.adminPassword), QString()});
    // Each template row becomes one dbFlMenu row for SA with HasAccess set to 1, so SA starts with
    // every right. The row's level goes to L0 and its key to L1.
    for (const MenuRow &row : menuTemplate()) {
        db.exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                               "values (:0, :1, :2, :3, :4, :5)"),
                {QStringLiteral("SA"), row.level, row.l1, row.caption, row.access, 1});
    }
    db.exec(
        QStringLiteral("insert into dbkoneksi(koneksi0, koneksi1, koneksi2, koneksi3, koneksi4, "
                       "koneksi5) values (:0, :1, :2, :3, :4, :5)"),
        {QString(), options.firmName, QString(), QString(), QString(), QString()});
    // The firm name also heads the tax parameters. The two tax-number fields start from fixed text
    // values.
    db.exec(QStringLiteral("insert into dbparameterPPN(namaprsh, alamat, npwp, namapenandatangan, "
                           "kotapenandatangan, nourutpajakdepan, nourutpajakbelakang) "
                           "values (:0, :1, :2, :3, :4, :5, :6)"),
            {options.firmName, QString(), QString(), QString(), QString(),
             QStringLiteral("010.000-00."), QStringLiteral("00000000")});
    // None of the inserts above is kept until this commit.
    tx.commit();
}

} // namespace stok

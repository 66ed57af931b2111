/*
 * Turns an exception into the text the error box shows, preferring the exception's own words.
 */
#include "widgets/barrier.h"

#include "database/databaseerror.h"

#include <QCoreApplication>

namespace stok {

QString errorText(const std::exception *error, const QString &what)
{
    QString reason;
    if (const auto *db = dynamic_cast<const DatabaseError *>(error))
        reason = db->message();
    else if (error)
        reason = QString::fromUtf8(error->what());
    reason = reason.trimmed();
    if (!reason.isEmpty())
        return reason;
    // With what "Membuka daftar" and no reason the text is "Membuka daftar gagal: kesalahan tanpa
    // keterangan."; a blank what gives "Proses".
    const QString failed = what.trimmed().isEmpty()
                               ? QCoreApplication::translate("stok::errorText", "Proses")
                               : what.trimmed();
    return QCoreApplication::translate("stok::errorText", "%1 gagal: kesalahan tanpa keterangan.")
        .arg(failed);
}

} // namespace stok

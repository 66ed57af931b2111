#include "cli/opendatabase.h"

#include "database/database.h"

#include <QDir>
#include <QFileInfo>

namespace stok::cli {

std::unique_ptr<Database> openDatabase(const QString &urlText, Use use)
{
    const QString chosen = chooseConnectionUrl(urlText);
    QString problem;
    const auto url = ConnectionUrl::parse(chosen, &problem);
    if (!url)
        throw DatabaseError(problem);
    if (use == Use::Create && url->backend == Backend::SQLite)
        QDir().mkpath(QFileInfo(url->path).absolutePath());
    auto db = std::make_unique<Database>(*url, use == Use::Create ? Database::OpenMode::Create
                                                                  : Database::OpenMode::MustExist);
    if (use == Use::Work)
        db->checkSchema();
    return db;
}

} // namespace stok::cli

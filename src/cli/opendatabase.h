#pragma once

#include <QString>

#include <memory>

namespace stok {
class Database;
}

namespace stok::cli {

// What a command does with the database decides how it is opened.
enum class Use {
    Create,  // init: the only command that may make a new SQLite file
    Upgrade, // an older schema is expected
    Inspect, // read the versions only
    Work,    // the schema must be this program's
};

// The database `urlText` (or the one chosen without it) opened for `use`;
// throws DatabaseError when it cannot be.
std::unique_ptr<Database> openDatabase(const QString &urlText, Use use);

} // namespace stok::cli

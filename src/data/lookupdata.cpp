/*
 * Reads one row by code from a master table whose name the caller passes, accepting only table and
 * column pairs from a fixed list, and findCode reduces that row to a code and a name.
 */
#include "data/lookupdata.h"

#include "core/goodskinds.h"
#include "database/database.h"
#include "database/databaseerror.h"

#include <vector>

namespace stok::data {

RowSet codeRow(Database &db, const QString &table, const QString &column, const QString &code)
{
    // The only look-ups the windows make; a name outside this list never
    // reaches the statement text.
    struct Pair
    {
        const char *table;
        const char *column;
    };
    // Built once, on the first call: the fixed masters plus each goods kind's master and code
    // column.
    static const std::vector<Pair> allowed = [] {
        std::vector<Pair> pairs{{"dbGudang", "KodeGdg"},
                                {"dbValas", "KodeVls"},
                                {"dbGroup", "KODEGRP"},
                                {"dbSubGroup", "KODESUBGRP"},
                                {"dbCustomer", "KodeCust"},
                                {"dbSupplier", "KodeSupp"},
                                {"dbController", "KodeController"}};
        for (const GoodsKindInfo &k : goodsKinds())
            pairs.push_back({k.master, k.code});
        return pairs;
    }();
    const Pair *match = nullptr;
    // Names are compared ignoring case, but the statement is written with the list's own spelling,
    // never the caller's text.
    for (const Pair &p : allowed) {
        if (table.compare(QLatin1String(p.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(p.column), Qt::CaseInsensitive) == 0)
            match = &p;
    }
    if (!match)
        throw DatabaseError(QStringLiteral("look-up of %1.%2 is not allowed").arg(table, column));
    // The code itself is bound, not spliced into the text.
    return db.query(QStringLiteral("Select * from %1\nWhere %2 =:0")
                        .arg(QLatin1String(match->table), QLatin1String(match->column)),
                    {code});
}

std::optional<CodeName> findCode(Database &db, const QString &table, const QString &column,
                                 const QString &code)
{
    const RowSet rs = codeRow(db, table, column, code);
    // Takes the first two columns of the first row as code and name, so at least two columns are
    // needed; with no row or fewer columns the result is nothing.
    if (rs.isEmpty() || rs.columns().size() < 2)
        return std::nullopt;
    return CodeName{sqlvalue::toText(rs.rows()[0][0]), sqlvalue::toText(rs.rows()[0][1])};
}

} // namespace stok::data

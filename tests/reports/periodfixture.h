#pragma once

namespace stok {
class Database;
}

namespace stok::test {

// One small firm for the period reports: two customers, suppliers and
// controllers, goods of every kind, and a few documents of each family in
// March 2007 (one sale in April), written straight into the tables.
void addPeriodFixture(Database &db);

} // namespace stok::test

#pragma once

namespace stok {

class Database;

// A year of documents for measurements, written straight into the document
// tables without posting them: no stock rows, no HPP, no posting records,
// as if the lines came from elsewhere and await the recalculation.
struct YearOptions
{
    int year = 0;
    int lines = 0; // document lines in all (production's consumption not counted)
};

// What the year holds.
struct GeneratedYear
{
    int composites = 0;
    int documents = 0;
    int lines = 0;
};

// Needs the base goods of `stokctl generate --goods`. Adds level-I, level-II
// and finished goods (one in twenty, forty and twenty of the base goods) with
// their bills of materials, then purchases, purchase returns, sales, sales
// returns, corrections and production spread over the year in date order, in
// documents of twenty lines. Throws DatabaseError when there are no base goods.
GeneratedYear generateYear(Database &db, const YearOptions &options);

} // namespace stok

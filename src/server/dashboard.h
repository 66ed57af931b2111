#pragma once

namespace stok::server {

// The dashboard's figures for a working month (`bulan`, `tahun`), each one
// statement as its report computes it:
// - sp_DashboardStok: the closing stock value of the item information, per
//   group of base goods and per composite kind;
// - sp_DashboardJual: the sales report's total, its cost at the average
//   price and the gross margin, for each of the 12 months up to the month;
// - sp_DashboardPerputaran: the 10 fastest and the 10 slowest moving goods
//   by the pieces sold, less those returned, over those 12 months;
// - sp_DashboardPiutang (`Tanggal`): the receivables ageing's five buckets
//   at the day, over all customers.
void registerDashboard();

} // namespace stok::server

#pragma once

namespace stok::server {

// The period report procedures: the four trade reports, the sales order
// report and the seven production and correction reports. Each returns one
// row per document line, in runs of the chosen report kind's grouping column.
void registerReportProcedures();

} // namespace stok::server

#pragma once

namespace stok::reports {

class ReportRegistry;

// Adds the printed documents of one sale that render by name: packing-list
// and faktur-pajak, each taking the sale number and optionally the printed
// date (yyyy-mm-dd; today when left out).
void registerSaleDocuments(ReportRegistry &registry);

} // namespace stok::reports

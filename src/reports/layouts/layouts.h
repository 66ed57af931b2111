#pragma once

namespace stok::reports {

class ReportRegistry;

// Adds every report the program can render without a window.
void registerBuiltInReports(ReportRegistry &registry);

} // namespace stok::reports

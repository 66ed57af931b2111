#pragma once

namespace stok::reports {

class ReportRegistry;

// Adds every report the program can render by name. Called once at start-up
// by the program and by stokctl, with ReportRegistry::instance().
void registerReports(ReportRegistry &registry);

} // namespace stok::reports

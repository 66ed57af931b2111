#pragma once

#include "labels/labelform.h"
#include "labels/labelitems.h"
#include "reports/engine/document.h"

#include <vector>

namespace stok::labels {

// The labels as pages: each item `count` times, in order, across and then
// down a sheet, or one to a page of a roll. A label shows the item's name,
// its code and price, and its barcode with the barcode's text beneath.
// Throws std::runtime_error when a barcode cannot be drawn.
reports::Document layoutLabels(const std::vector<LabelItem> &items, const LabelForm &form);

// The number of labels the items take.
int labelTotal(const std::vector<LabelItem> &items);

} // namespace stok::labels

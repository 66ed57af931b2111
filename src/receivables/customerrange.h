#pragma once

#include "shell/routines.h"

class QTabWidget;

namespace stok::widgets {
class CodeField;
class FieldExit;
} // namespace stok::widgets

namespace stok::receivables {

// The page "Customer" of a receivables report window: "Dari Customer" and
// "Sampai Customer", looked up in dbCustomer (browse kind 4).
struct CustomerRange
{
    QTabWidget *pages = nullptr;
    widgets::CodeField *fields[2] = {};
};

CustomerRange customerRangePages(Env &env, widgets::FieldExit *exits, QWidget *parent);

} // namespace stok::receivables

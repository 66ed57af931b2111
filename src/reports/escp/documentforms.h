#pragma once

#include "reports/engine/report.h"
#include "reports/escp/textform.h"
#include "reports/layouts/firm.h"

#include <optional>

namespace stok::reports::escp {

// The printed documents that a workstation can send to a dot-matrix printer.
enum class FormKind { DeliveryNote, Invoice, SalesOrder, PackingList };

// The kind of a report of the registry ("sales-delivery-note", "sales-invoice",
// "sales-order", "packing-list"); none for reports without a text form.
std::optional<FormKind> formKindOfReport(QStringView reportName);

// The text form of `report`, a report of that kind as its page layout makes
// it: the same columns and patterns, and the page layout's own texts (firm
// name, place and date, due-date remark, amount in words).
TextForm textForm(FormKind kind, const Report &report, const FirmDetails &firm);

// The bytes the printer gets for `report` on forms of `setup`.
QByteArray printerBytes(FormKind kind, const Report &report, const FirmDetails &firm,
                        const FormSetup &setup);

// How this workstation prints documents of one kind, from its settings file:
// on pages through the print preview, or as text to `printer` ("cups:QUEUE"
// or a device file) on forms of `form`.
struct PrintChoice
{
    bool text = false;
    QString printer;
    FormSetup form;
};

PrintChoice printChoice(FormKind kind);
void savePrintChoice(FormKind kind, const PrintChoice &choice);

} // namespace stok::reports::escp

#pragma once

#include "documents/documentcontroller.h"

namespace stok::documents {

// The purchase return window: base goods sent back to a supplier.
const DocumentKind &purchaseReturns();
// The sales return window: goods of any trade kind a customer sends back.
const DocumentKind &salesReturns();

// A return drawn on one earlier purchase or sale (the link, "-" for none):
// its items come from that document's lines, and no line may return more
// than the server says is left of it, nor in another unit.
class ReturnController final : public DocumentController
{
public:
    ReturnController(Env env, const DocumentKind &kind);

    // Finds the typed purchase or sale, else offers the list of them; copies
    // its remark (and the supplier's invoice number). A purchase return's
    // caret then goes on to the grid.
    bool checkLink() override;
    // The line of the linked document the item is taken from: the first one
    // holding the typed code, else the one chosen among its lines. Nothing
    // when the browse window is cancelled.
    std::optional<DocumentLine> linkedItem(const QString &code);

protected:
    bool acceptLinkedLine(const DocumentLine &line, bool correcting) override;
    // The returned line of the item, as a typed code takes it.
    std::optional<DocumentLine> linkedLineOf(const QString &code) override
    {
        return sourceLine(code);
    }
    void documentOpened() override;

private:
    bool purchase() const;
    std::optional<DocumentLine> sourceLine(const QString &code);
    void takeSource(const QString &number);
};

// Installs both return windows behind their access codes.
void registerReturnWindows();

} // namespace stok::documents

#include "documents/documents.h"

#include "documents/documentwindow.h"
#include "documents/stockkinds.h"
#include "shell/windowregistry.h"

namespace stok::documents {

void registerWindows()
{
    WindowRegistry::instance().setFactory(21, [](Env &env, QWidget *parent) -> QWidget * {
        return new DocumentWindow(env, purchases(), parent);
    });
    registerStockWindows();
}

} // namespace stok::documents

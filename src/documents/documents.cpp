#include "documents/documents.h"

#include "documents/documentwindow.h"
#include "shell/windowregistry.h"

namespace stok::documents {

void registerWindows()
{
    const auto window = [](int access, const DocumentKind &kind) {
        WindowRegistry::instance().setFactory(access, [&kind](Env &env, QWidget *parent) {
            return static_cast<QWidget *>(new DocumentWindow(env, kind, parent));
        });
    };
    window(21, purchases());
    WindowRegistry::instance().setFactory(22, [](Env &env, QWidget *parent) {
        return static_cast<QWidget *>(
            new DocumentWindow(env, std::make_unique<SalesController>(env, sales()), {}, parent));
    });
    window(28, salesOrders());
}

} // namespace stok::documents

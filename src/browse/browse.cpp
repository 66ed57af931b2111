/*
 * Runs the browse dialog modally and turns its outcome into an optional chosen row, and wraps that
 * call as the opener a code field uses.
 */
#include "browse/browse.h"

#include "browse/tfrbrows.h"
#include "shell/dialogrunner.h"

namespace stok::browse {

std::optional<RowSet> Browse(Env &env, int jenisBrows, const QVariantList &params, QWidget *parent)
{
    TFrBrows dialog(env, jenisBrows, params, parent);
    if (DialogRunner::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenRow();
}

widgets::BrowseOpener opener(Env &env)
{
    // The lambda captures env by reference, so the opener must not outlive it.
    return [&env](int kind, const QVariantList &params, QWidget *parent) {
        return Browse(env, kind, params, parent);
    };
}

} // namespace stok::browse

#pragma once

#include "core/access.h"
#include "core/goodskinds.h"
#include "shell/routines.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace stok {

// The windows behind the access codes of the menu. Each window family adds
// its windows in one list (access code, class, caption, kind, factory), so a
// window is described where it is built; the menu's rows are held to them by
// a test (tests/shell/tst_mainwindow.cpp).
class WindowRegistry final
{
public:
    enum class Kind { Child, Dialog };
    using Factory = std::function<QWidget *(Env &env, QWidget *parent)>;

    struct Entry
    {
        Access access{};
        QString className;
        // Marked in the registry's context ("stok::WindowRegistry"); a goods
        // kind's text fills its %1.
        const char *captionText = "";
        Kind kind = Kind::Child;
        std::optional<GoodsKind> goods;
        // Choosing the entry again brings the open window forward instead of
        // opening a second one.
        bool once = false;
        // Opened by itself right after a login of a user who has its right.
        bool atLogin = false;
        Factory create; // empty: not built yet, a placeholder opens

        // The caption in the language of the moment.
        QString caption() const;
    };

    static WindowRegistry &instance();

    const Entry *find(int access) const;
    const Entry *find(Access access) const { return find(code(access)); }
    const std::map<int, Entry> &entries() const { return m_entries; }
    // Adds a family's windows; adding them again replaces them. Throws
    // std::logic_error for a code another class already has.
    void add(std::vector<Entry> family);

private:
    WindowRegistry() = default;
    std::map<int, Entry> m_entries;
};

} // namespace stok

#pragma once

#include "core/goodskinds.h"
#include "shell/routines.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

namespace stok {

// The windows behind the access codes of the menu. The table of codes,
// classes and captions is fixed; each family installs the factory of the
// windows it builds. A code without a factory opens a placeholder.
class WindowRegistry final
{
public:
    enum class Kind { Child, Dialog };
    using Factory = std::function<QWidget *(Env &env, QWidget *parent)>;

    struct Entry
    {
        int access = 0;
        QString className;
        // Marked in the registry's context; a goods kind's text fills its %1.
        const char *captionText = "";
        std::optional<GoodsKind> goods;
        Kind kind = Kind::Child;
        // Choosing the entry again brings the open window forward instead of
        // opening a second one.
        bool once = false;
        // Opened by itself right after a login of a user who has its right.
        bool atLogin = false;
        Factory create; // empty: not built yet

        // The caption in the language of the moment.
        QString caption() const;
    };

    static WindowRegistry &instance();

    const Entry *find(int access) const;
    const std::map<int, Entry> &entries() const { return m_entries; }
    // Throws std::invalid_argument for a code outside the table.
    void setFactory(int access, Factory factory);

private:
    WindowRegistry();
    std::map<int, Entry> m_entries;
};

} // namespace stok

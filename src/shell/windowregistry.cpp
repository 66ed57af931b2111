/*
 * Holds the program's single registry of windows, keyed by the numeric access code. Families add
 * entries through add, which keeps two classes from sharing a code, and find looks them up.
 * Captions are translated each time they are asked for.
 */
#include "shell/windowregistry.h"

#include "core/goodskinds.h"

#include <QCoreApplication>

#include <stdexcept>

namespace stok {

QString WindowRegistry::Entry::caption() const
{
    const QString text = QCoreApplication::translate("stok::WindowRegistry", captionText);
    // The goods kind's text is translated in its own context and fills the caption's %1, so one
    // caption text serves every kind.
    return goods ? text.arg(QCoreApplication::translate("stok::GoodsKinds", goodsKind(*goods).text))
                 : text;
}

WindowRegistry &WindowRegistry::instance()
{
    // Built on the first call and shared by every later one.
    static WindowRegistry registry;
    return registry;
}

const WindowRegistry::Entry *WindowRegistry::find(int access) const
{
    const auto it = m_entries.find(access);
    // The pointer points into the map; std::map keeps its nodes in place, so later additions do
    // not move it.
    return it == m_entries.end() ? nullptr : &it->second;
}

void WindowRegistry::add(std::vector<Entry> family)
{
    for (Entry &entry : family) {
        // try_emplace inserts a default entry only for a new code; for a known code it gives the
        // existing one.
        const auto [it, added] = m_entries.try_emplace(code(entry.access));
        // The same class may be added again and replaces its entry; another class throws, and
        // entries of this family added before it stay.
        if (!added && it->second.className != entry.className)
            throw std::logic_error(QStringLiteral("access code %1 is %2's, not %3's")
                                       .arg(code(entry.access))
                                       .arg(it->second.className, entry.className)
                                       .toStdString());
        it->second = std::move(entry);
    }
}

} // namespace stok

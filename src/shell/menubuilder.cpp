#include "shell/menubuilder.h"

#include "database/procedurespec.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <memory>
#include <vector>

namespace stok {

namespace {

constexpr int levels = 6;

// Captions are stored in Indonesian and shown in the program's language.
QString menuCaption(const QString &caption)
{
    return QCoreApplication::translate("stok::Menu", caption.toUtf8().constData());
}

struct Node
{
    QString caption;
    int access = 0;
    std::vector<std::unique_ptr<Node>> children;

    bool isSeparator() const { return caption == u"-"; }
};

void addEntries(QMenu *menu, const Node &parent, const std::function<void(int)> &choose)
{
    for (const auto &child : parent.children) {
        if (child->isSeparator()) {
            menu->addSeparator();
        } else if (!child->children.empty()) {
            // An entry with entries under it opens a submenu; its own code is
            // kept as the item's tag but opens nothing.
            QMenu *sub = menu->addMenu(entryCaption(child->caption));
            sub->menuAction()->setData(child->access);
            addEntries(sub, *child, choose);
        } else {
            QAction *action = menu->addAction(entryCaption(child->caption));
            const int access = child->access;
            action->setData(access);
            QObject::connect(action, &QAction::triggered, menu,
                             [choose, access] { choose(access); });
        }
    }
}

} // namespace

QString entryCaption(const QString &caption)
{
    return caption == u"-" ? caption : menuCaption(caption) + QString(9, u' ');
}

BuiltMenu buildMenuBar(const RowSet &rows, QWidget *owner,
                       const std::function<void(int access)> &choose)
{
    std::vector<std::unique_ptr<Node>> roots;
    // The most recent item of each level; a slot is emptied when a row of its
    // level or below is skipped, so nothing hangs under a missing parent.
    std::array<Node *, levels> slots{};
    const auto clearFrom = [&slots](int level) {
        for (int l = level; l < levels; ++l)
            slots[size_t(l)] = nullptr;
    };

    for (qsizetype r = 0; r < rows.size(); ++r) {
        const qint64 level = rows.integer(r, u"L0");
        if (level < 0 || level >= levels)
            continue;
        const int lv = int(level);
        const bool hasAccess = rows.integer(r, u"HasAccess") != 0;
        Node *parent = lv > 0 ? slots[size_t(lv - 1)] : nullptr;
        const int access = int(rows.integer(r, u"Access"));
        // A right that opens no window is granted by the row, not chosen.
        if (!hasAccess || (lv > 0 && (!parent || parent->isSeparator() || opensNoWindow(access)))) {
            clearFrom(lv);
            continue;
        }
        auto node = std::make_unique<Node>();
        node->caption = rows.text(r, u"Caption");
        node->access = access;
        Node *created = node.get();
        if (lv == 0)
            roots.push_back(std::move(node));
        else
            parent->children.push_back(std::move(node));
        slots[size_t(lv)] = created;
        clearFrom(lv + 1);
    }

    BuiltMenu built;
    built.bar = new QMenuBar(owner);
    for (const auto &root : roots) {
        QMenu *menu = built.bar->addMenu(menuCaption(root->caption));
        if (root->caption == u"Window") {
            menu->setObjectName(QStringLiteral("MyWindow"));
            built.windowMenu = menu;
        }
        addEntries(menu, *root, choose);
    }
    return built;
}

} // namespace stok

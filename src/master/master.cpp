#include "master/master.h"

#include "master/compositegoods.h"
#include "master/goods.h"
#include "master/members.h"
#include "shell/windowregistry.h"

namespace stok::master {

void registerWindows()
{
    auto &registry = WindowRegistry::instance();
    const auto list = [](ListDescription (*describe)()) {
        return [describe](Env &env, QWidget *parent) -> QWidget * {
            return new MasterListWindow(env, describe(), parent);
        };
    };
    registry.setFactory(11, list(groupList));
    registry.setFactory(12, list(subGroupList));
    registry.setFactory(13, [](Env &env, QWidget *parent) -> QWidget * {
        return new GoodsListWindow(env, parent);
    });
    registry.setFactory(14, list(customerList));
    registry.setFactory(15, list(supplierList));
    registry.setFactory(19, list(controllerList));
    const auto composite = [](const CompositeFamily &family) {
        return [&family](Env &env, QWidget *parent) -> QWidget * {
            return new MasterListWindow(env, compositeList(family), parent);
        };
    };
    registry.setFactory(16, composite(finishedGoods()));
    registry.setFactory(17, composite(levelOneGoods()));
    registry.setFactory(18, composite(levelTwoGoods()));
}

} // namespace stok::master

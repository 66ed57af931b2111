/*
 * Registers the master list windows with the window registry. Each entry pairs an access code and
 * a class name with a caption marked for translation and a factory that builds the window when it
 * is opened. Two small lambdas make most of the factories: one from a function that makes a list
 * description, the other from a composite goods family. Base goods are the exception and get a
 * window of their own instead of a description.
 */
#include "master/master.h"

#include "master/compositegoods.h"
#include "master/goods.h"
#include "master/members.h"
#include "shell/windowregistry.h"

namespace stok::master {

void registerWindows()
{
    // describe() runs inside the factory, so each window gets a description made at the moment it
    // opens, with texts in the language current then.
    const auto list = [](ListDescription (*describe)()) {
        return [describe](Env &env, QWidget *parent) -> QWidget * {
            return new MasterListWindow(env, describe(), parent);
        };
    };
    // Composite goods share one window type and differ only in the family whose list
    // compositeList() builds for each new window.
    const auto composite = [](const CompositeFamily &family) {
        return [&family](Env &env, QWidget *parent) -> QWidget * {
            return new MasterListWindow(env, compositeList(family), parent);
        };
    };
    // Captions are only marked here and are translated in the stok::WindowRegistry context; the
    // two "Master %1" entries also carry a GoodsKind.
    WindowRegistry::instance().add({
        {.access = Access::Groups,
         .className = QStringLiteral("TFrGroup"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Group"),
         .create = list(groupList)},
        {.access = Access::SubGroups,
         .className = QStringLiteral("TFrSGroup"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Sub Group"),
         .create = list(subGroupList)},
        {.access = Access::BaseGoods,
         .className = QStringLiteral("TFrBarang"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Master %1"),
         .goods = GoodsKind::Dasar,
         .create = [](Env &env, QWidget *parent) -> QWidget * {
             // Base goods do not go through a ListDescription; GoodsListWindow builds itself from
             // the environment alone.
             return new GoodsListWindow(env, parent);
         }},
        {.access = Access::Customers,
         .className = QStringLiteral("TFrCustomer"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Customer"),
         .create = list(customerList)},
        {.access = Access::Suppliers,
         .className = QStringLiteral("TFrSupplier"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Supplier"),
         .create = list(supplierList)},
        {.access = Access::FinishedGoods,
         .className = QStringLiteral("TFrBarangJadi"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Master Barang jadi"),
         .create = composite(finishedGoods())},
        {.access = Access::Assembly1Goods,
         .className = QStringLiteral("TFrBarangRakit1"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Master Barang Rakit I"),
         .create = composite(levelOneGoods())},
        {.access = Access::Assembly2Goods,
         .className = QStringLiteral("TFrBarangRakit2"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Master %1"),
         .goods = GoodsKind::Rakit2,
         .create = composite(levelTwoGoods())},
        {.access = Access::Controllers,
         .className = QStringLiteral("TFrController"),
         .captionText = QT_TRANSLATE_NOOP("stok::WindowRegistry", "Controller"),
         .create = list(controllerList)},
    });
}

} // namespace stok::master

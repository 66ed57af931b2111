#pragma once

#include "master/masterlistwindow.h"

class QComboBox;

namespace stok::master {

ListDescription goodsList();

// `TFrBarang`, the list of base goods: the master list window with a
// subgroup filter, the inactive goods behind "Tidak Aktif", opening stock
// and a printed list in a chosen order.
class GoodsListWindow final : public MasterListWindow
{
    Q_OBJECT

public:
    explicit GoodsListWindow(Env &env, QWidget *parent = nullptr);

    QComboBox *subGroupBox() const { return m_subGroup; }
    void print() override;
    void refresh() override;

protected:
    ListQuery listQuery() const override;
    KeyOwner keyOwner(QObject *watched, QKeyEvent *event) override;

private:
    QComboBox *m_subGroup = nullptr;
};

} // namespace stok::master

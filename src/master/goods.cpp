/*
 * Describes the master list of basic goods and adds a list window for it. goodsList fills a
 * ListDescription from the Dasar goods kind: its fields, procedure and opening stock, plus
 * factories for the edit dialog and the printed report. GoodsListWindow puts a sub-group chooser
 * and a label button in the filter bar. The chosen sub-group narrows listQuery and refresh clears
 * it. print sorts by a column the user picks, previews, then restores the search order.
 */
#include "master/goods.h"

#include "core/goodskinds.h"
#include "data/masterdata.h"
#include "labels/labeldialog.h"
#include "widgets/barrier.h"
#include "master/goodsdialog.h"
#include "master/printdialog.h"
#include "reports/layouts/masterbarang.h"
#include "shell/dialogrunner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace stok::master {

ListDescription goodsList()
{
    using K = ListColumn::Kind;
    const QString price = QStringLiteral(",0.");
    const GoodsKindInfo &kind = goodsKind(GoodsKind::Dasar);
    const QString code = QString::fromLatin1(kind.code);
    ListDescription d;
    d.className = QStringLiteral("TFrBarang");
    d.title = QCoreApplication::translate("stok::GoodsKinds", kind.text);
    d.caption = MasterLists::tr("Master %1").arg(d.title);
    d.query = data::goodsList(GoodsKind::Dasar);
    // The code, name and unit field names come from the kind's info, so the columns follow the
    // Dasar kind's tables; only the first column carries the query's key.
    d.columns = {{code, MasterLists::tr("Kode"), 12, K::Text, {}, d.query.key},
                 {QString::fromLatin1(kind.name), MasterLists::tr("Barang"), 32},
                 {QStringLiteral("namagrp"), MasterLists::tr("Group"), 16},
                 {QStringLiteral("namasubgrp"), MasterLists::tr("Sub Group"), 16},
                 {QStringLiteral("HRGBELI_1"), MasterLists::tr("Harga Beli"), 11, K::Number, price},
                 {QStringLiteral("HRGJUAL_1"), MasterLists::tr("Harga Jual"), 11, K::Number, price},
                 {QString::fromLatin1(kind.unit), MasterLists::tr("Satuan"), 6},
                 {QStringLiteral("ISI1"), MasterLists::tr("Isi"), 5, K::Number},
                 {QStringLiteral("HRGAVG"), MasterLists::tr("Harga Rerata"), 11, K::Number, price},
                 {QStringLiteral("TGLAVG"), MasterLists::tr("Tgl. Harga Rerata"), 11, K::Date,
                  QStringLiteral("dd-mm-yyyy")},
                 {QStringLiteral("BULANAVG"), MasterLists::tr("Stok Bulan"), 6, K::Number},
                 {QStringLiteral("TAHUNAVG"), MasterLists::tr("Stok Tahun"), 6, K::Number}};
    // A firm's goods run to 100,000: two typed letters are looked up by pair.
    d.columns[1].letterPairs = true;
    d.procedure = QString::fromLatin1(kind.procedure);
    // This text is shown when the kind's procedure refuses a write.
    d.refusalMessage = MasterLists::tr("Proses Gagal !, Barang Berkaitan dengan transaksi");
    d.gridKeys << Qt::Key_Left << Qt::Key_Right;
    d.initialSize = QSize(750, 500);
    d.activeBox = true;
    d.refreshButton = true;
    d.openingStock =
        OpeningStock{MasterLists::tr("Stock Barang"),        QString::fromLatin1(kind.stock),
                     QString::fromLatin1(kind.stockCode),    MasterLists::tr("Kode Barang "),
                     QString::fromLatin1(kind.openingCheck), QString::fromLatin1(kind.openingSet)};
    d.modeCaptions = false;
    // EditDialog's constructor makes the list window the dialog's QDialog parent.
    d.dialog = [](MasterListWindow &list, EditMode mode) -> EditDialog * {
        return new GoodsDialog(list, mode);
    };
    d.report = [](const RowSet &rows, const QString &firmName) {
        return reports::Report{reports::masterBarangTitle(), reports::masterBarangLayout(firmName),
                               rows};
    };
    return d;
}

GoodsListWindow::GoodsListWindow(Env &env, QWidget *parent)
    : MasterListWindow(env, goodsList(), parent)
{
    auto *label = new QLabel(tr("Sub Group"), this);
    m_subGroup = new QComboBox(this);
    label->setBuddy(m_subGroup);
    // The model is parented to the combo, so it lives as long as the combo does. The combo shows
    // column 0, so currentText is the sub-group code, not its name.
    auto *subGroups = new QStandardItemModel(m_subGroup);
    subGroups->setHorizontalHeaderLabels({tr("KODE"), tr("Deskripsi")});
    const RowSet rows = data::subGroups(env.db);
    for (qsizetype r = 0; r < rows.size(); ++r)
        subGroups->appendRow({new QStandardItem(rows.text(r, u"KODESUBGRP")),
                              new QStandardItem(rows.text(r, u"NAMASUBGRP"))});
    // A table view replaces the popup list, so the code and the description both show, in a popup
    // wider than the combo.
    auto *view = new QTableView(m_subGroup);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    m_subGroup->setModel(subGroups);
    m_subGroup->setView(view);
    m_subGroup->setMinimumWidth(m_subGroup->fontMetrics().averageCharWidth() * 14);
    view->setMinimumWidth(m_subGroup->fontMetrics().averageCharWidth() * 36);
    // Index -1 means no sub-group is chosen, and listQuery then adds no sub-group condition.
    m_subGroup->setCurrentIndex(-1);
    filterBar()->insertWidget(0, label);
    filterBar()->insertWidget(1, m_subGroup);
    // activated fires only on a user's choice, so the setCurrentIndex call in refresh does not
    // reopen the list again.
    connect(m_subGroup, &QComboBox::activated, this, [this] { reopen(); });
    // The current item's labels; the dialog takes more codes.
    auto *labels = new QPushButton(tr("&Label"), this);
    labels->setObjectName(QStringLiteral("LabelBtn"));
    labels->setToolTip(tr("Cetak Label Barang"));
    labels->setFocusPolicy(Qt::NoFocus);
    filterBar()->addWidget(labels);
    connectGuarded(
        labels, &QPushButton::clicked, this, this->env().messages,
        [this] {
            // With no current row, an empty code is passed to the label dialog.
            const RowSet row = currentRecord();
            labels::openGoodsLabels(this->env(), this, GoodsKind::Dasar,
                                    row.isEmpty() ? QString()
                                                  : row.text(0, description().query.keyField));
        },
        tr("Cetak Label Barang"));
}

ListQuery GoodsListWindow::listQuery() const
{
    ListQuery q = MasterListWindow::listQuery();
    // The filter is applied only while a sub-group is chosen (index 0 or above).
    if (m_subGroup && m_subGroup->currentIndex() >= 0)
        data::requireSubGroup(q, m_subGroup->currentText());
    return q;
}

MasterListWindow::KeyOwner GoodsListWindow::keyOwner(QObject *watched, QKeyEvent *event)
{
    // Keys aimed at any other widget go through the window's own handling.
    if (watched != m_subGroup)
        return KeyOwner::Window;
    // The combo keeps its keys, but Escape still closes the window.
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return KeyOwner::Consumed;
    }
    // The combo keeps every other key, such as the arrows.
    return KeyOwner::Control;
}

void GoodsListWindow::refresh()
{
    // The sub-group is cleared before the base refresh runs.
    m_subGroup->setCurrentIndex(-1);
    MasterListWindow::refresh();
}

void GoodsListWindow::print()
{
    PrintDialog dialog(this);
    if (DialogRunner::exec(dialog) != QDialog::Accepted)
        return;
    int column = -1;
    for (int c = 0; c < description().columns.size(); ++c) {
        // Fields match case-insensitively, and the last match wins; when none matches, column
        // stays -1.
        if (description().columns[c].field.compare(dialog.column(), Qt::CaseInsensitive) == 0)
            column = c;
    }
    // allRows takes the rows in this ascending order for the preview.
    model().setOrder(column, true);
    preview(model().allRows(column, true));
    // The list goes back to the order of the search column.
    model().setOrder(searchColumn(), true);
    // After the search column's order is restored, the first row is made current.
    setCurrent(0);
}

} // namespace stok::master

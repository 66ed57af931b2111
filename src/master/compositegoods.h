#pragma once

#include "core/goodskinds.h"
#include "master/editdialog.h"
#include "master/goodsbarcodes.h"
#include "master/goodstaxfields.h"
#include "master/masterlistwindow.h"

#include <QTreeWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace stok {
class ProcedureArgs;
}

namespace stok::widgets {
class NumberEdit;
}

namespace stok::master {

// One entry of the kind chooser: the goods a composite item may be made of.
struct ComponentSource
{
    QString kind;    // the chooser's text, stored as the line's TipeKodeBrg
    GoodsKind goods; // whose master holds the candidates
};

// What makes finished goods, level-I and level-II goods differ: their
// windows, captions and messages, written per family; their tables,
// procedures and what a bill of materials may hold come from the goods kind.
struct CompositeFamily
{
    GoodsKind kind;
    QString listClass;   // TFrBarangJadi
    QString caption;     // "Master Barang jadi"
    QString nameTitle;   // "Nama Barang Jadi"
    QString dialogClass; // TfrSubBarangJadi
    QString dialogCaption;
    QString what;           // from the goods kinds: "Barang Jadi", as the code messages name it
    bool grouped = true;    // lines grouped by kind
    bool searchable = true; // search box and title sort over the candidates
    bool average = false;   // the average price block
    bool copyKindFromChooser = false; // copied lines take the chooser's kind
    QString stockCaption;             // "Stock Barang Jadi"
    QString stockTitle;               // "Kode Barang Jadi"

    // Filled from the goods kind.
    QString title;     // the kind's text
    QString master;    // dbBarangJadi
    QString code;      // KodeBrgJadi
    QString name;      // NamaBrgJadi
    QString lines;     // dbBarangJadidet
    QString procedure; // sp_barangJadi
    QList<ComponentSource> sources;
    int copyBrowseKind = 0;
    OpeningStock openingStock;
};

const CompositeFamily &finishedGoods();
const CompositeFamily &levelOneGoods();
const CompositeFamily &levelTwoGoods();

ListDescription compositeList(const CompositeFamily &family);

// A composite item's component lines, grouped by kind where the family says.
// Editable lines post a changed price or quantity at once.
class ComponentLines final : public QTreeWidget
{
    Q_OBJECT

public:
    ComponentLines(Env &env, const CompositeFamily &family, bool editable,
                   QWidget *parent = nullptr);

    void load(const QString &item);
    void clearLines();
    int lineCount() const { return m_count; }
    // The component code and kind of the current line; empty on a kind row.
    QString currentComponent() const;
    bool contains(const QString &component) const;

Q_SIGNALS:
    void lineChanged();

private:
    void edited(QTreeWidgetItem *item, int column);

    Database &m_db;
    Messages &m_messages;
    const CompositeFamily &m_family;
    bool m_editable;
    QString m_item;
    int m_count = 0;
    bool m_loading = false;
};

// `TfrSubBarangJadi` and its twins: one composite item with its bill of
// materials, edited live. Lines added since the last save stay unsaved
// until "&Simpan" and are dropped when the dialog is cancelled or closed;
// lines a copy replaced come back then. Only "&Batal" writes the header.
class CompositeDialog final : public EditDialog
{
    Q_OBJECT

public:
    CompositeDialog(MasterListWindow &list, EditMode mode, const CompositeFamily &family);

    void load(const RowSet &row) override;
    void done(int result) override;

    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *unitEdit() const { return m_unit; }
    QCheckBox *inactiveBox() const { return m_inactive; }
    const GoodsTaxFields &taxFields() const { return *m_tax; }
    QLineEdit *barcodeEdit() const { return m_barcodes->field(1); }
    QComboBox *kindChooser() const { return m_kind; }
    QLineEdit *searchBox() const { return m_search; }
    QTableView *sourceGrid() const { return m_sourceGrid; }
    ListModel &sourceModel() { return m_source; }
    ComponentLines *lines() const { return m_lines; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    Fixed4 totalBuy() const;
    Fixed4 totalSell() const;

    void addComponent();
    void removeComponent();
    void simpan();
    void batal();
    void ambilData();

protected:
    void clear() override;
    // Insert in the candidates adds the current one; Delete in the lines removes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What "&Ambil Data" replaced: the saved lines and the fields it filled.
    struct Replaced
    {
        RowSet lines;
        QString name;
        QString unit;
        bool inactive = false;
    };

    bool codeAccepted();
    void startItem();
    void openSource();
    void closeSource();
    void recomputeTotals();
    // The item's arguments of the family's procedure for `mode`.
    ProcedureArgs itemArgs(const QString &mode);
    ProcedureArgs lineArgs(const QString &component, const QString &kind, const QVariant &qnt,
                           const QVariant &buy, const QVariant &sell);
    // Drops the unsaved lines and puts back what a copy replaced; inside
    // the caller's transaction.
    void dropUnsaved();
    void setItemOpen(bool open);

    const CompositeFamily &m_family;
    QString m_item; // the accepted code; empty until then
    ListModel m_source;
    bool m_sourceAscending = true;
    std::optional<Replaced> m_replaced; // since the last save

    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_unit = nullptr;
    QCheckBox *m_inactive = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_sourceGrid = nullptr;
    ComponentLines *m_lines = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    widgets::NumberEdit *m_totalBuy = nullptr;
    widgets::NumberEdit *m_totalSell = nullptr;
    QList<QLineEdit *> m_average;
    std::unique_ptr<GoodsTaxFields> m_tax;
    std::unique_ptr<GoodsBarcodes> m_barcodes;
};

} // namespace stok::master

#pragma once

#include "master/editdialog.h"
#include "master/masterlistwindow.h"

#include <QTreeWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace stok::widgets {
class NumberEdit;
}

namespace stok::master {

// One entry of the kind chooser: the goods a composite item may be made of.
struct ComponentSource
{
    QString kind;  // the chooser's text, stored as the line's TipeKodeBrg
    QString table; // master of the candidates
    QString code;  // its code column
    QString name;  // its name column
};

// What makes finished goods, level-I and level-II goods differ: their
// tables, captions, messages and what a bill of materials may hold.
struct CompositeFamily
{
    QString listClass;   // TFrBarangJadi
    QString caption;     // "Master Barang jadi"
    QString title;       // "Barang Jadi"
    QString master;      // dbBarangJadi
    QString code;        // KodeBrgJadi
    QString name;        // NamaBrgJadi
    QString nameTitle;   // "Nama Barang Jadi"
    QString lines;       // dbBarangJadidet
    QString procedure;   // sp_barangJadi
    QString dialogClass; // TfrSubBarangJadi
    QString dialogCaption;
    QString what; // "Barang Jadi", as the code messages name it
    QList<ComponentSource> sources;
    bool grouped = true;    // lines grouped by kind
    bool searchable = true; // search box and title sort over the candidates
    bool average = false;   // the average price block
    int copyBrowseKind = 0;
    bool copyKindFromChooser = false; // copied lines take the chooser's kind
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
// until "&Simpan" and are dropped when the dialog is cancelled or closed.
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
    bool codeAccepted();
    void startItem();
    void openSource();
    void recomputeTotals();
    QVariantList args(const QString &mode, const QString &component = {}, const QString &kind = {},
                      const QVariant &qnt = {}, const QVariant &buy = {},
                      const QVariant &sell = {});
    void setItemOpen(bool open);

    const CompositeFamily &m_family;
    QString m_item; // the accepted code; empty until then
    ListModel m_source;
    bool m_sourceAscending = true;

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
};

} // namespace stok::master

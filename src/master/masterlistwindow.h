#pragma once

#include "database/procedures.h"
#include "master/listmodel.h"
#include "master/listtexts.h"
#include "reports/engine/report.h"
#include "shell/routines.h"
#include "widgets/keypreview.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace stok::widgets {
class GridFooter;
}

namespace stok::master {

class EditDialog;
class MasterListWindow;
class RowDetails;

enum class EditMode { Add, Edit };

// The opening stock of one goods kind: where it is kept and the procedures
// that prepare and store it.
struct OpeningStock
{
    QString caption;        // "Stock Barang"
    QString table;          // "dbStock"
    QString itemColumn;     // "KODEBRG"
    QString itemTitle;      // "Kode Barang "
    QString checkProcedure; // makes the month-1 rows: (item, month, year)
    QString setProcedure;   // stores one row: (item, month, year, quantity, value, warehouse)
};

// Everything that makes one master list differ from another.
struct ListDescription
{
    QString className;
    QString caption; // window title
    QString title;   // title panel
    ListQuery query;
    QList<ListColumn> columns;
    int codeColumn = 0;       // "Record " stands under it; deletes and locates use it
    int nameColumn = 1;       // the row count stands under it
    QString firstSearchField; // empty: the code column
    // Written through this procedure: "I", "U" and "D", named by the
    // choice parameter, with the code in the code parameter (empty: the
    // parameter named as the code column).
    QString procedure;
    QString choiceParam = QStringLiteral("Choice");
    QString codeParam;
    QString refusalMessage;
    QString emptyEditMessage = MasterLists::tr("Tabel Kosong");
    QString deleteQuestion = MasterLists::tr("Anda yakin NO %1 dan Nama %2 dihapus ?");
    QString printCaption = MasterLists::tr("&Print");
    QString closeCaption = MasterLists::tr("K&eluar");
    // The keys the window hands to the grid wherever the focus is.
    QList<int> gridKeys{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down};
    QSize initialSize;
    // A "Tidak Aktif" box lists the inactive goods instead of the active
    // ones (goods lists of every kind).
    bool activeBox = false;
    bool refreshButton = false;
    std::optional<OpeningStock> openingStock;
    std::function<EditDialog *(MasterListWindow &list, EditMode mode)> dialog;
    // The dialog is captioned "Tambah Data" or "Koreksi Data" by its mode.
    bool modeCaptions = true;
    // Lines shown inside the grid under a row (the components of a composite
    // item); the code cell then carries a button that opens and closes them.
    std::function<QWidget *(MasterListWindow &list, const RowSet &row)> rowDetail;
    // The printed list over the rows of the list; none: no print button.
    std::function<reports::Report(const RowSet &rows, const QString &firmName)> report;
};

// The master list window: a title, a search box over a grid whose column
// titles sort it, a footer with the row count and a button bar. The window
// sees keys before its controls: Escape closes, Enter edits, Insert adds,
// Delete deletes, and the paging keys move the grid.
class MasterListWindow : public QWidget
{
    Q_OBJECT

public:
    MasterListWindow(Env &env, ListDescription description, QWidget *parent = nullptr);
    ~MasterListWindow() override;

    Env &env() { return m_env; }
    const ListDescription &description() const { return m_description; }
    ListModel &model() { return *m_model; }
    QTableView *grid() const { return m_grid; }
    QLineEdit *searchBox() const { return m_search; }
    QLabel *searchLabel() const { return m_searchLabel; }
    QPushButton *button(const QString &caption) const;
    QCheckBox *inactiveBox() const { return m_inactive; }
    // The open lines under rows; nullptr when the list has none.
    RowDetails *rowDetails() const { return m_details; }
    // The footer's texts under the code and the name column, once the
    // running count is in.
    QString footerText(int column) const;

    int currentRow() const;
    void setCurrent(int row);
    // The current row with every column of the list; no row when the list is empty.
    RowSet currentRecord() const;
    // Runs the write procedure with `args`; a refusal shows the list's
    // message. The list is read again either way. True when it wrote.
    bool updateData(const ProcedureArgs &args) { return updateData(QList<ProcedureArgs>{args}); }
    // Several calls, all or none. A refusal of one of `worded`, made after
    // `calls`, is shown in the procedure's own words (a barcode another item
    // holds names that item), not as the list's message.
    bool updateData(const QList<ProcedureArgs> &calls, const QList<ProcedureArgs> &worded = {});
    // The parameter the delete binds the code to.
    QString codeParam() const;
    // Makes the first row whose code starts with `code` current.
    void locate(const QString &code);
    // Reads the list again; a failure is shown and leaves the list empty.
    void reopen();

    void tambah();
    void koreksi();
    void hapus();
    virtual void print();
    virtual void refresh();
    void setQnt();
    // Asks first; true when the window closed.
    bool closeWindow();

protected:
    // The list as it is to be read now; the window adds its own filters.
    virtual ListQuery listQuery() const;
    // Controls a member adds after the search box.
    QHBoxLayout *filterBar() const { return m_filterBar; }
    // Who handles a key: the window's key handling, nobody (consumed), or the
    // control that has the focus.
    enum class KeyOwner { Window, Consumed, Control };
    virtual KeyOwner keyOwner(QObject *watched, QKeyEvent *event);
    int searchColumn() const { return m_searchColumn; }
    // Shows the printed list over `rows`.
    void preview(const RowSet &rows);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool windowKey(QObject *watched, QKeyEvent *key);
    bool updateData(const std::function<void(Database &db)> &calls);
    void runDialog(EditMode mode);
    void openDialog(EditMode mode);
    void titleClicked(int column);
    void searchChanged(const QString &text);
    void showSearchColumn(int column);
    void refreshFooter();

    Env m_env;
    ListDescription m_description;
    std::unique_ptr<ListModel> m_model;
    EditMode m_mode = EditMode::Add;
    QString m_savedCode;
    QString m_deleteCode;
    int m_searchColumn = 0;
    QString m_direction = QStringLiteral("ASC");
    bool m_keysInstalled = false;

    QLabel *m_searchLabel = nullptr;
    QLineEdit *m_search = nullptr;
    QHBoxLayout *m_filterBar = nullptr;
    QCheckBox *m_inactive = nullptr;
    QTableView *m_grid = nullptr;
    widgets::GridFooter *m_footer = nullptr;
    std::unique_ptr<widgets::KeyPreview> m_keys;
    RowDetails *m_details = nullptr;
    QList<QPushButton *> m_buttons;
};

} // namespace stok::master

#pragma once

#include "documents/documentcontroller.h"
#include "shell/routines.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace stok::widgets {
class CodeField;
class DateEdit;
class FieldExit;
class GridFooter;
class KeyPreview;
class NumberEdit;
} // namespace stok::widgets

namespace stok::documents {

class ScanBar;

// The document entry window of one kind: a header panel, the read-only grid
// of the document's lines with its totals, and the line panel shown while a
// line is added or corrected. Every step is the controller's; the window only
// shows what it says and puts the focus where it says.
class DocumentWindow final : public QWidget
{
    Q_OBJECT

public:
    // What a document button ("&Cetak" and the description's others) does
    // for the document shown; the member supplies it.
    using DocumentAction =
        std::function<void(Env &env, const QString &documentNumber, QWidget *parent)>;
    using PrintAction = DocumentAction;

    DocumentWindow(Env &env, const DocumentKind &kind, QWidget *parent = nullptr);
    // A member with rules of its own brings its controller, and its printing
    // when the description shows "&Cetak".
    DocumentWindow(Env &env, std::unique_ptr<DocumentController> controller, PrintAction print = {},
                   QWidget *parent = nullptr);
    ~DocumentWindow() override;

    const DocumentController &controller() const { return m_controller; }
    // What the description's document button `name` does.
    void setAction(const QString &name, DocumentAction action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void buildHeader();
    void addHeaderField(Value value, QFormLayout *form);
    QWidget *headerWidget(Value value) const;
    void buildGrid();
    void buildLinePanel();
    // The header widgets into the controller's header, and back.
    void pushHeader();
    void pullHeader();
    // Everything the controller holds onto the widgets, then the focus.
    void showState(bool focus);
    // The grid after the controller's last change to its lines: the rows
    // of the one line moved, or every row.
    void showLines();
    void fillRows();
    void moveRow(const LineMove &move);
    // The grid's cells of the line in that row.
    void showRow(int row);
    void showFooter();
    void sortBy(int column);
    void moveFocus();
    void moveFocusTo(DocumentController::Focus focus);
    void clearLinePanel();
    QString goodsText() const;
    widgets::CodeField *itemField() const;
    void itemChosen(const QString &code, const QString &name);
    // A linked return's item comes from the returned line; false otherwise.
    bool takeSourceLine(const QString &code);
    // The item of a new line from the linked document's open lines; false
    // when none was chosen.
    bool chooseLinkedItem(widgets::CodeField *field);
    void gridKey(int key);
    // Scan mode turned on or off; on, the caret waits in the item field of
    // a new line.
    void scanSwitched(bool on);
    // Enter in the item field in scan mode: the code is saved at once.
    void scanItem(widgets::CodeField *field);
    GoodsKind chosenKind() const;
    void beginCorrect();
    void lineEscape(QObject *watched);
    void saveLine();
    void closeLinePanel();
    void closeFrame();
    // The document browse of this kind: the chosen document is opened.
    void browseNumber();
    // The last prices of the item from the partner; with `takePrice` the
    // chosen one goes into the line's price.
    void lastPrices(bool takePrice);
    // F3 in the item field: the item is taken as leaving the field takes it,
    // then its last prices are listed and Enter takes one.
    void priceHistory();
    // The document button `name` on the open document.
    void act(const QString &name);
    // Behind the barrier: the header into the controller, the work, and the
    // outcome onto the widgets; `focus` false inside a field's exit check,
    // where the focus is already moving.
    void run(const std::function<void()> &work, bool focus = true);

    Env &m_env;
    std::unique_ptr<DocumentController> m_owned;
    DocumentController &m_controller;
    std::map<QString, DocumentAction> m_actions; // by button name
    widgets::FieldExit *m_exits;
    std::unique_ptr<widgets::KeyPreview> m_keys;
    bool m_opened = false;
    Fixed4 m_proposedPrice;
    bool m_itemBrowsed = false; // the item last chosen came from the browse window
    QString m_lineUnit;         // the unit sent with the line
    DocumentLine m_correcting;  // the stored line being corrected
    // The line of the returned document the item was taken from.
    std::optional<DocumentLine> m_source;

    QFrame *m_headerPanel;
    QLineEdit *m_number;
    QPushButton *m_browseNumber = nullptr;
    QLineEdit *m_suffix;
    widgets::DateEdit *m_dateEdit;
    widgets::CodeField *m_partner = nullptr;
    QLabel *m_partnerName = nullptr;
    QLabel *m_partnerAddress = nullptr;
    // The header fields after the partner, by the value each shows.
    std::map<Value, QLineEdit *> m_fields;
    QLabel *m_controllerName = nullptr;
    QCheckBox *m_deliveryNote = nullptr;

    QWidget *m_gridPanel;
    QTableWidget *m_grid;
    widgets::GridFooter *m_footer;
    std::vector<int> m_rowLine; // the URUT each grid row shows
    int m_shownRevision = -1;   // the controller's linesRevision() the grid shows
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    ScanBar *m_scan;
    QLabel *m_grandTotal;
    QLabel *m_dpp;
    QLabel *m_pajak;

    QFrame *m_linePanel;
    QComboBox *m_jenis = nullptr;
    QStackedWidget *m_itemStack;
    std::vector<widgets::CodeField *> m_items; // one per goods kind offered
    QLabel *m_itemName;
    widgets::NumberEdit *m_quantity;
    widgets::NumberEdit *m_quantityOut = nullptr; // the second quantity column
    QLabel *m_unit;
    widgets::NumberEdit *m_price;
    QLabel *m_priceHint;
    QList<QWidget *> m_lastPrice; // enabled only while an item is named
    QSpinBox *m_lastCount;
    QPushButton *m_save;
    QPushButton *m_close;
};

} // namespace stok::documents

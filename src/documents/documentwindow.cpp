/*
 * Shows and edits one document through a DocumentController, with a header form, a grid of lines
 * with sums and totals under it, and a line panel that stays hidden until a line is being added or
 * corrected. Nearly every user step goes through run(): it copies the header widgets into the
 * controller's header, lets the controller act, then showState() copies the header back, refreshes
 * the grid, and enables the panels and moves the focus to match the controller's state. An event
 * filter on the fields sends keys to the right place: grid keys to gridKey(), F8 to the scan mode,
 * F2 and F3 to browsing and price history, Escape to closing or abandoning, and Enter to saving
 * the header. The controller opens browse windows and refreshes the header through callbacks that
 * the window hands it. The document is opened on the first show, and closing the window needs the
 * controller's consent.
 */
#include "documents/documentwindow.h"

#include "browse/browse.h"
#include "core/format.h"
#include "core/goodskinds.h"
#include "data/documentsdata.h"
#include "documents/returnkinds.h"
#include "documents/scanbar.h"
#include "widgets/barrier.h"
#include "widgets/closewindow.h"
#include "widgets/codefield.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/gridfooter.h"
#include "widgets/keypreview.h"
#include "widgets/numberedit.h"
#include "widgets/uppercase.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace stok::documents {

namespace {

// Put in the item name, unit and price hint labels whenever the line panel is cleared or no item
// is known.
const QString kEmptyLabel = QStringLiteral("[ . . . ]");

// A text of a document kind's description, in the program's language.
QString kindText(const char *text)
{
    // Uses the same context as the QT_TRANSLATE_NOOP captions in the tables, so the marked texts
    // and these lookups find the same translations.
    return QCoreApplication::translate("stok::documents::DocumentKind", text);
}

// How a header field is shown: its name, caption, and either its width as
// text or its decimals as a number.
struct HeaderFieldInfo
{
    // The header value this entry describes; headerFieldInfo() matches on it.
    Value value;
    // Object name given to the field's widget.
    const char *name;
    const char *caption;
    int maxLength; // 0: a number field
    // Decimals of a number field; text fields leave it at 0.
    int decimals = 0;
    // Keeps a text field in upper case through keepUpperCase().
    bool upper = false;
    // Shown only: read-only, passed by Tab and Enter, never read back.
    bool shownOnly = false;
};

// Searches the table below one entry at a time. A value that has no entry throws
// std::invalid_argument, and because buildHeader() calls this for each value in kind.headerFields,
// such a kind fails while the window is being built.
const HeaderFieldInfo &headerFieldInfo(Value value)
{
    // Built on the first call. An entry with width 0 becomes a NumberEdit with the given decimals:
    // Hari with 0, Diskon and Sisa Plafond with 2, Kurs with 4. The one-character entries PPn and
    // Tipe get a narrow field.
    static const HeaderFieldInfo fields[] = {
        {Value::NoFaktur, "NoFaktur",
         QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "No. Faktur"), 20},
        {Value::Keterangan, "Keterangan",
         QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Keterangan"), 40},
        {Value::PPn, "PPn",
         QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "PPn [+] / [I] / [ ]"), 1, 0, true},
        {Value::Tipe, "TIPE",
         QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "[T] unai / [K] redit"), 1, 0, true},
        {Value::Hari, "Hari", QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Hari"), 0, 0},
        {Value::Diskon, "Diskon", QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Diskon"), 0,
         2},
        {Value::KodeGdg, "Kodegdg", QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Gudang"), 3,
         0, true},
        {Value::NoSO, "NoSO", QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "NO. SO"), 20, 0,
         true},
        {Value::Linked, "NoBeli",
         QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "No Pembelian"), 20, 0, true},
        {Value::KodeSls, "KodeSls", QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Salesman"),
         10, 0, true},
        {Value::KodeController, "KodeController",
         QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Controller"), 20, 0, true},
        {Value::NamaController, "KodeController",
         QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Controller"), 40, 0, false, true},
        {Value::SisaPlafond, "sisaplafond",
         QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Sisa Plafond Piutang"), 0, 2, false,
         true},
        {Value::NoSJLN, "NoSJLN",
         QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "No. Surat Jalan"), 20},
        {Value::Valas, "Valas", QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Valas"), 3, 0,
         true},
        {Value::Kurs, "Kurs", QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "Kurs"), 0, 4},
    };
    // The first entry with a matching value wins.
    for (const HeaderFieldInfo &f : fields)
        if (f.value == value)
            return f;
    throw std::invalid_argument("no header field for this value");
}

// The header's text for a value shown as a text field; nullptr for numbers.
QString *headerText(DocumentHeader &h, Value value)
{
    // pushHeader() and pullHeader() use the nullptr result to learn that the field is a
    // NumberEdit. Hari, Diskon, SisaPlafond and Kurs fall through to the default case. Tanggal and
    // KodeCust never reach this function, because they are not kept in m_fields.
    switch (value) {
    case Value::NoFaktur:
        return &h.noFaktur;
    case Value::Keterangan:
        return &h.keterangan;
    case Value::PPn:
        return &h.ppn;
    case Value::Tipe:
        return &h.tipe;
    case Value::KodeGdg:
        return &h.kodeGdg;
    case Value::NoSO:
        return &h.noSO;
    case Value::Linked:
        return &h.linked;
    case Value::KodeSls:
        return &h.kodeSls;
    case Value::KodeController:
        return &h.kodeController;
    case Value::NamaController:
        return &h.namaController;
    case Value::NoSJLN:
        return &h.noSJLN;
    case Value::Valas:
        return &h.valas;
    default:
        return nullptr;
    }
}

// The comparison ignores case, so "k" and "K" both mean credit. Anything else, the empty text
// included, does not.
bool credit(const QString &tipe)
{
    return tipe.compare(u"K", Qt::CaseInsensitive) == 0;
}

// Gives the master table, code column, name column, browse kind, browse parameters and final flag
// that the partner CodeField uses. Any partner other than Supplier gets the customer lookup;
// buildHeader() calls this only when the kind has a partner.
widgets::CodeLookup partnerLookup(PartnerKind partner)
{
    if (partner == PartnerKind::Supplier)
        return {QStringLiteral("dbSupplier"),
                QStringLiteral("KodeSupp"),
                QStringLiteral("NamaSupp"),
                5,
                {},
                false};
    return {QStringLiteral("dbCustomer"),
            QStringLiteral("KodeCust"),
            QStringLiteral("NamaCust"),
            4,
            {},
            false};
}

// The goods kinds a line may hold: the kind's own, or the trade kinds.
std::vector<GoodsKind> lineKinds(const DocumentKind &kind)
{
    // A kind with fixed goods holds one goods kind only, and buildLinePanel() then builds no goods
    // kind combo box.
    if (kind.goods)
        return {*kind.goods};
    std::vector<GoodsKind> kinds;
    // The order of goodsKinds() decides the order of the item stack's pages and of the combo
    // entries. chosenKind() and itemBrowse index this vector with the stack's current index, so
    // the three have to stay in step.
    for (const GoodsKindInfo &g : goodsKinds())
        if (g.onTradeLines)
            kinds.push_back(g.kind);
    return kinds;
}

// The browse kind listing the working month's documents of a kind; 0 when
// the kind has none.
int documentBrowseKind(const DocumentKind &kind)
{
    // Matched on the kind's type code as a string. A type code that is not listed gets 0, and its
    // window has no number browse button.
    static const std::pair<const char *, int> kinds[] = {
        {"PBL", 693}, {"RBL", 694}, {"PNJ", 691}, {"RPJ", 692}, {"SO", 698}};
    for (const auto &[typeCode, browseKind] : kinds)
        if (qstrcmp(kind.typeCode, typeCode) == 0)
            return browseKind;
    return 0;
}

// How a quantity column shows its numbers.
QString quantityPattern(const DocumentKind &kind)
{
    // Any positive decimal count shows two places, so a kind with 3 quantity decimals still shows
    // quantities with ",0.00".
    return kind.quantityDecimals > 0 ? QStringLiteral(",0.00") : QStringLiteral(",0");
}

// Money is always shown with the two-place pattern, in the grid and in the totals.
QString amount(Fixed4 value)
{
    return format::number(value, u",0.00");
}

// The parent takes ownership; buildGrid() sets the text and visibility afterwards.
QLabel *totalLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(140);
    return label;
}

} // namespace

// Creates and owns a controller for the kind and has no print action, so the print button's
// act("Cetak") finds nothing to run.
DocumentWindow::DocumentWindow(Env &env, const DocumentKind &kind, QWidget *parent)
    : DocumentWindow(env, std::make_unique<DocumentController>(env, kind), {}, parent)
{}

// Takes ownership of the controller. m_controller refers to the object held by m_owned, so it is
// valid as long as the window lives.
DocumentWindow::DocumentWindow(Env &env, std::unique_ptr<DocumentController> controller,
                               PrintAction print, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
    , m_owned(std::move(controller))
    , m_controller(*m_owned)
    , m_exits(new widgets::FieldExit(env.messages, this))
{
    // Stored under the same name that the print button passes to act(); a later setAction("Cetak")
    // replaces it.
    if (print)
        m_actions[QStringLiteral("Cetak")] = std::move(print);
    const DocumentKind &kind = m_controller.kind();
    // Set before the ScanBar is created, because the bar receives objectName().
    setObjectName(QString::fromLatin1(kind.className));
    setWindowTitle(kindText(kind.caption));
    // The three panels must all exist before they are laid out and before the list of watched
    // widgets below is collected.
    auto *layout = new QVBoxLayout(this);
    buildHeader();
    buildGrid();
    buildLinePanel();
    layout->addWidget(m_headerPanel);
    layout->addWidget(m_gridPanel, 1);
    // Outside the panels, which are disabled in turn: the mode changes
    // whether a line is open or not.
    m_scan = new ScanBar(m_env, objectName(), this);
    connect(m_scan, &ScanBar::switched, this, [this](bool on) { scanSwitched(on); });
    layout->addWidget(m_scan);
    layout->addWidget(m_linePanel);
    // Stays hidden until showState() finds a line being added or corrected.
    m_linePanel->hide();

    // Enter moves on everywhere; the filters below see keys first.
    enterMovesFocus(this);
    // The partner, the goods kind combo and the out quantity exist only for some kinds, so null
    // ones are skipped.
    QList<QWidget *> watched{m_number, m_dateEdit, m_grid, m_quantity, m_price};
    for (QWidget *w : {static_cast<QWidget *>(m_partner), static_cast<QWidget *>(m_jenis),
                       static_cast<QWidget *>(m_quantityOut)})
        if (w)
            watched.append(w);
    for (const auto &[value, field] : m_fields)
        watched.append(field);
    for (widgets::CodeField *item : m_items)
        watched.append(item);
    // Every FocusIn and KeyPress of these widgets passes through eventFilter() first.
    for (QWidget *w : watched)
        w->installEventFilter(this);
    m_exits->watchNumbers(this);
    // eventFilter() uses this to let Up and Down typed in a field move the grid's current row.
    m_keys = std::make_unique<widgets::KeyPreview>(m_grid, QList<int>{Qt::Key_Up, Qt::Key_Down});
    // The controller opens its browse windows through this callback, with the window as their
    // parent.
    m_controller.setBrowser([this](int browseKind, const QVariantList &params) {
        return browse::Browse(m_env, browseKind, params, this);
    });
    // Lets the controller ask the window to redraw the header widgets from its header.
    m_controller.setShowHeader([this] { pullHeader(); });
    // Applies the scan bar's starting mode to each item field, as scanSwitched() does on every
    // later switch.
    for (widgets::CodeField *item : m_items)
        typeAsIs(item, m_scan->isOn());
}

DocumentWindow::~DocumentWindow() = default;

// Replaces any action of the same name. Buttons reach actions by name through act(), so the name
// has to match a DocumentButton's name, or "Cetak" for the print button.
void DocumentWindow::setAction(const QString &name, DocumentAction action)
{
    m_actions[name] = std::move(action);
}

// Lays out the number with its suffix and optional browse button, the date, the partner when the
// kind has one, then kind.headerFields in their order. The number, the date and the checked fields
// register their exit checks with m_exits.
void DocumentWindow::buildHeader()
{
    const DocumentKind &kind = m_controller.kind();
    m_headerPanel = new QFrame(this);
    m_headerPanel->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(m_headerPanel);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    m_number = new QLineEdit(m_headerPanel);
    m_number->setObjectName(QStringLiteral("NOBUKTI"));
    // Seven characters, the same length that browseNumber() cuts a browsed number to.
    m_number->setMaxLength(7);
    m_number->setFixedWidth(90);
    keepUpperCase(m_number);
    m_suffix = new QLineEdit(m_headerPanel);
    m_suffix->setObjectName(QStringLiteral("Bukti"));
    // Only shown; pullHeader() fills it from the controller's suffix.
    m_suffix->setReadOnly(true);
    m_suffix->setEnabled(false);
    m_suffix->setFixedWidth(90);
    auto *number = new QHBoxLayout;
    number->addWidget(m_number);
    number->addWidget(m_suffix);
    // Only kinds that have a browse kind for their documents get the button.
    if (documentBrowseKind(kind) != 0) {
        // Like a code field's F2, the button leaves the caret in the number.
        m_browseNumber = new QPushButton(QStringLiteral("..."), m_headerPanel);
        m_browseNumber->setObjectName(QStringLiteral("SpeedButton2"));
        m_browseNumber->setToolTip(tr("Cari No Bukti (F2)"));
        // Without focus, pressing the button leaves the caret in the number field.
        m_browseNumber->setFocusPolicy(Qt::NoFocus);
        m_browseNumber->setFixedWidth(30);
        number->addWidget(m_browseNumber);
        connect(m_browseNumber, &QPushButton::clicked, this, [this] { browseNumber(); });
    }
    number->addStretch();
    form->addRow(tr("No. Bukti"), number);
    // The exit check copies the header, hands the typed number to the controller and enters it. If
    // the controller throws, run() reports the error and the check returns false; the false result
    // is passed to m_exits.
    m_exits->watch(m_number, [this] {
        bool accepted = false;
        run(
            [&] {
                m_controller.setNumber(m_number->text());
                accepted = m_controller.enterNumber();
            },
            false);
        return accepted;
    });

    // The date is checked here first, and the controller's checkTanggal() runs only when the date
    // reads.
    m_dateEdit = new widgets::DateEdit(m_env.messages, nullptr, m_headerPanel);
    m_dateEdit->setObjectName(QStringLiteral("TANGGAL"));
    form->addRow(tr("Tanggal"), m_dateEdit);
    m_exits->watch(m_dateEdit, [this] {
        if (!m_dateEdit->checkDate())
            return false;
        bool ok = false;
        run([&] { ok = m_controller.checkTanggal(); }, false);
        return ok;
    });

    // Kinds without a partner leave m_partner null, so headerWidget(Value::KodeCust) returns null
    // and the partner steps are skipped.
    if (kind.partner != PartnerKind::None) {
        m_partner = new widgets::CodeField(m_env, partnerLookup(kind.partner),
                                           browse::opener(m_env), m_exits, m_headerPanel);
        m_partner->setObjectName(QStringLiteral("KodeCust"));
        m_partnerName = new QLabel(m_headerPanel);
        m_partnerName->setObjectName(QStringLiteral("LnamaSupp"));
        m_partnerAddress = new QLabel(m_headerPanel);
        m_partnerAddress->setObjectName(QStringLiteral("LAlamatSupp"));
        auto *partner = new QHBoxLayout;
        partner->addWidget(m_partner);
        partner->addWidget(m_partnerName, 1);
        form->addRow(kind.partner == PartnerKind::Supplier ? tr("Supplier") : tr("Customer"),
                     partner);
        form->addRow(QString(), m_partnerAddress);
        // Writes the code, name and address straight into the controller's header so they show at
        // once. An error from the address lookup goes to the messages.
        connectGuarded(m_partner, &widgets::CodeField::chosen, this, m_env.messages,
                       [this](const QString &code, const QString &name) {
                           DocumentHeader &h = m_controller.header();
                           h.alamatPartner =
                               data::partnerAddress(m_env.db, m_controller.kind().partner, code);
                           h.kodeCust = code;
                           h.namaPartner = name;
                           m_partnerName->setText(h.namaPartner);
                           m_partnerAddress->setText(h.alamatPartner);
                       });
    }
    for (const Value value : kind.headerFields)
        addHeaderField(value, form);
}

// Works on a copy of the table entry, so renaming the linked number for sales returns leaves the
// shared table unchanged.
void DocumentWindow::addHeaderField(Value value, QFormLayout *form)
{
    HeaderFieldInfo info = headerFieldInfo(value);
    // A sales return names the sale it takes back.
    if (value == Value::Linked && m_controller.kind().partner == PartnerKind::Customer) {
        info.name = "NoJual";
        info.caption = QT_TRANSLATE_NOOP("stok::documents::DocumentKind", "No Penjualan");
    }
    QLineEdit *field = nullptr;
    // Kept in m_fields like any text field, so pushHeader() reads its text into kodeController
    // through headerText().
    if (value == Value::KodeController) {
        // Looked up in the controllers, with the name beside the code.
        auto *code = new widgets::CodeField(m_env,
                                            {QStringLiteral("dbController"),
                                             QStringLiteral("KodeController"),
                                             QStringLiteral("NamaController"),
                                             41,
                                             {},
                                             false},
                                            browse::opener(m_env), m_exits, m_headerPanel);
        m_controllerName = new QLabel(m_headerPanel);
        m_controllerName->setObjectName(QStringLiteral("LKodeController"));
        // Choosing a controller writes its code and name into the header and the label beside the
        // field.
        connect(code, &widgets::CodeField::chosen, this,
                [this](const QString &chosen, const QString &name) {
                    DocumentHeader &h = m_controller.header();
                    h.kodeController = chosen;
                    h.namaController = name;
                    m_controllerName->setText(name);
                });
        code->setMaxLength(info.maxLength);
        code->setObjectName(QString::fromLatin1(info.name));
        auto *row = new QHBoxLayout;
        row->addWidget(code);
        row->addWidget(m_controllerName, 1);
        form->addRow(kindText(info.caption), row);
        m_fields[value] = code;
        return;
    }
    // Width follows the length: 1 gives at most 40 px, 40 or more at least 400 px, anything else
    // at least 200 px. For example, Keterangan (40) gets 400 px and No. Faktur (20) gets 200 px.
    if (info.maxLength > 0) {
        field = new QLineEdit(m_headerPanel);
        field->setMaxLength(info.maxLength);
        if (info.upper)
            keepUpperCase(field);
        if (info.maxLength == 1)
            field->setMaximumWidth(40);
        else
            field->setMinimumWidth(info.maxLength >= 40 ? 400 : 200);
    } else {
        // A NumberEdit is used as a QLineEdit here. pushHeader() and pullHeader() cast back to it
        // for every value that headerText() does not map.
        field = new widgets::NumberEdit(info.decimals, m_headerPanel);
        field->setMaximumWidth(140);
    }
    field->setObjectName(QString::fromLatin1(info.name));
    m_fields[value] = field;
    // pushHeader() skips these fields, so the header values they show are only ever written by the
    // controller.
    if (info.shownOnly) {
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
    }
    if (value == Value::NoSJLN && m_controller.kind().deliveryNoteBox) {
        // Checked: the month's next free delivery note number, held while
        // the sale is open; unchecked: none.
        field->setReadOnly(true);
        m_deliveryNote = new QCheckBox(tr("No. Surat Jalan"), m_headerPanel);
        m_deliveryNote->setObjectName(QStringLiteral("CheckBox1"));
        // Reacts only to the user's clicks, not to setChecked() in pullHeader(). The field shows
        // whatever number the controller hands back, and the field's visibility follows the box
        // even when the controller throws.
        connect(m_deliveryNote, &QCheckBox::clicked, this, [this, field](bool checked) {
            guarded(m_env.messages,
                    [&] { field->setText(m_controller.chooseDeliveryNote(checked)); });
            field->setVisible(checked);
        });
        // Tab goes from the box into the number beside it.
        QWidget::setTabOrder(m_deliveryNote, field);
        auto *row = new QHBoxLayout;
        row->addWidget(m_deliveryNote);
        row->addWidget(field);
        row->addStretch();
        form->addRow(QString(), row);
        return;
    }
    form->addRow(kindText(info.caption), field);

    // A check that passed may send the caret elsewhere than the next field.
    const auto check = [this](std::function<bool()> step) {
        bool ok = false;
        run([&] { ok = step(); }, false);
        const auto caret = m_controller.takeCaretAfterCheck();
        if (ok && caret)
            moveFocusTo(*caret);
        return ok;
    };
    switch (value) {
    case Value::PPn:
        m_exits->watch(field,
                       [this, check] { return check([this] { return m_controller.checkPPn(); }); });
        break;
    case Value::Tipe:
        m_exits->watch(
            field, [this, check] { return check([this] { return m_controller.checkTipe(); }); });
        // Credit days are typed only for credit ("K"); Enter on cash passes them.
        connect(field, &QLineEdit::textChanged, this, [this](const QString &tipe) {
            if (QWidget *hari = headerWidget(Value::Hari))
                hari->setEnabled(credit(tipe));
        });
        break;
    case Value::NoSO:
    case Value::Linked:
        // The order number and the linked document number share checkLink(); a plain "-" passes
        // without a check.
        m_exits->watch(field, [this, field, check] {
            // "-" is no link at all.
            if (field->text() == u"-")
                return true;
            return check([this] { return m_controller.checkLink(); });
        });
        break;
    default:
        break;
    }
}

// The date and the partner live outside m_fields. A value the kind does not show gives nullptr,
// and every caller checks for it.
QWidget *DocumentWindow::headerWidget(Value value) const
{
    if (value == Value::Tanggal)
        return m_dateEdit;
    if (value == Value::KodeCust)
        return m_partner;
    const auto it = m_fields.find(value);
    return it == m_fields.end() ? nullptr : it->second;
}

// The grid is read-only: lines change only through the line panel and the buttons and keys that go
// to gridKey(). Its columns follow kind.gridColumns by index, and showRow(), showFooter() and
// sortBy() index with the same column numbers.
void DocumentWindow::buildGrid()
{
    const DocumentKind &kind = m_controller.kind();
    m_gridPanel = new QWidget(this);
    m_gridPanel->setObjectName(QStringLiteral("Panel2"));
    auto *grid = new QVBoxLayout(m_gridPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    const int columns = int(kind.gridColumns.size());
    m_grid = new QTableWidget(0, columns, m_gridPanel);
    m_grid->setObjectName(QStringLiteral("wwDBGrid1"));
    QStringList titles;
    for (const GridColumn &c : kind.gridColumns)
        titles.append(kindText(c.title));
    m_grid->setHorizontalHeaderLabels(titles);
    // No editing in the cells, so a line is changed only through the line panel.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab leave the grid, as they leave every other field.
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    // Widths in characters, as the lines are laid out; the name takes the rest.
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    for (int column = 0; column < columns; ++column) {
        const GridColumn &c = kind.gridColumns[size_t(column)];
        // Pixel width is the width in characters times the font's average character width, plus
        // 12. For example, 10 characters at 7 px give 82 px.
        m_grid->setColumnWidth(column, c.width * charWidth + 12);
        // The name column takes whatever width the others leave.
        if (c.field == LineField::Nama)
            m_grid->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    // A title click sorts by its column; a second click turns the order round.
    m_grid->horizontalHeader()->setSectionsClickable(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortBy(column); });
    // A double click corrects the current line, the same as Enter in the grid.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { beginCorrect(); });
    // The sums line sits right under the grid's columns.
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(m_grid, 1);
    // showFooter() writes its sums into this footer by column index.
    m_footer = new widgets::GridFooter(m_grid, m_gridPanel);
    m_footer->setObjectName(QStringLiteral("GridFooter"));
    lines->addWidget(m_footer);
    grid->addLayout(lines, 1);

    // The grid's keys do the same; the buttons never take the focus from it.
    auto *buttons = new QHBoxLayout;
    // Buttons join the row in the order they are created: Tambah, Koreksi, Hapus, then the print
    // button, the kind's document buttons, and the two row-step buttons.
    const auto button = [&](const QString &text, const char *name) {
        auto *b = new QPushButton(text, m_gridPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
        return b;
    };
    // Each of these buttons runs the same code as its key in the grid.
    const auto keyButton = [&](const QString &text, const char *name, int key) {
        connect(button(text, name), &QPushButton::clicked, this, [this, key] { gridKey(key); });
    };
    keyButton(tr("&Tambah"), "TambahBtn", Qt::Key_Insert);
    keyButton(tr("&Koreksi"), "KoreksiBtn", Qt::Key_Return);
    keyButton(tr("&Hapus"), "HapusBtn", Qt::Key_Delete);
    // Runs the action stored under "Cetak"; without one the button does nothing.
    if (kind.printButton)
        connect(button(QStringLiteral("&Cetak"), "Cetak"), &QPushButton::clicked, this,
                [this] { act(QStringLiteral("Cetak")); });
    // The name is captured as a QString so the action can be looked up by name when the button is
    // clicked.
    for (const DocumentButton &b : kind.documentButtons)
        connect(button(kindText(b.caption), b.name), &QPushButton::clicked, this,
                [this, name = QString::fromLatin1(b.name)] { act(name); });
    keyButton(QStringLiteral("<"), "AtasBtn", Qt::Key_Up);
    keyButton(QStringLiteral(">"), "BawahBtn", Qt::Key_Down);
    buttons->addStretch();
    grid->addLayout(buttons);
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    // DPP and PPn show only for amount footers. The grand total shows unless the footer is
    // QuantitySums or None, and TotalQuantity relabels it.
    const bool amounts = kind.footer == Footer::Amounts;
    const auto addTotal = [&](const QString &caption, QLabel *label, bool visible) {
        auto *title = new QLabel(caption, m_gridPanel);
        totals->addWidget(title);
        totals->addWidget(label);
        title->setVisible(visible);
        label->setVisible(visible);
    };
    m_dpp = totalLabel(m_gridPanel);
    m_pajak = totalLabel(m_gridPanel);
    m_grandTotal = totalLabel(m_gridPanel);
    m_dpp->setObjectName(QStringLiteral("Dpp"));
    m_pajak->setObjectName(QStringLiteral("Pajak"));
    m_grandTotal->setObjectName(QStringLiteral("GrandTotal"));
    addTotal(tr("DPP"), m_dpp, amounts);
    addTotal(tr("PPn"), m_pajak, amounts);
    addTotal(kind.footer == Footer::TotalQuantity ? tr("Total Quantity") : tr("Grand Total"),
             m_grandTotal, kind.footer != Footer::QuantitySums && kind.footer != Footer::None);
    grid->addLayout(totals);
}

// Builds the form used to add or correct a line: an optional goods kind combo, one item CodeField
// per goods kind in a stacked widget, the quantities, the price with its last-price tools, and the
// save and close buttons.
void DocumentWindow::buildLinePanel()
{
    const DocumentKind &kind = m_controller.kind();
    m_linePanel = new QFrame(this);
    m_linePanel->setObjectName(QStringLiteral("Panel3"));
    m_linePanel->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(m_linePanel);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    const std::vector<GoodsKind> kinds = lineKinds(kind);
    // The combo exists only when the kind does not fix the goods, so m_jenis is null for fixed
    // kinds.
    if (!kind.goods) {
        m_jenis = new QComboBox(m_linePanel);
        m_jenis->setObjectName(QStringLiteral("JenisBrg"));
        form->addRow(tr("Jenis Barang"), m_jenis);
    }
    m_itemStack = new QStackedWidget(m_linePanel);
    // Whether the item came from the browse window, for the orders' price.
    const auto itemBrowse = [this, opener = browse::opener(m_env)](
                                int browseKind, const QVariantList &params, QWidget *parent) {
        // A linked return chooses among the lines of the returned document.
        auto *returns = dynamic_cast<ReturnController *>(&m_controller);
        // A linked return never opens the browse window. The typed code is looked up among the
        // returned document's lines and handed back as a one-row result with the current goods
        // kind's code and name columns; no line gives nullopt, which means nothing was chosen.
        if (returns && returns->isLinked()) {
            const std::optional<DocumentLine> line =
                returns->linkedItem(params.value(0).toString());
            if (!line)
                return std::optional<RowSet>();
            const GoodsKindInfo &g = goodsKind(
                lineKinds(m_controller.kind())[size_t(std::max(m_itemStack->currentIndex(), 0))]);
            return std::optional<RowSet>(
                RowSet({QString::fromLatin1(g.code), QString::fromLatin1(g.name)},
                       {{line->kodeBrg, line->namaBrg}}));
        }
        // Any other document opens the normal browse window.
        std::optional<RowSet> row = opener(browseKind, params, parent);
        m_itemBrowsed = row.has_value();
        return row;
    };
    // One field per goods kind, all with the same object name. The page index, the combo index and
    // the index in kinds are the same number.
    for (const GoodsKind k : kinds) {
        const GoodsKindInfo &g = goodsKind(k);
        widgets::CodeLookup lookup{QString::fromLatin1(g.master),
                                   QString::fromLatin1(g.code),
                                   QString::fromLatin1(g.name),
                                   g.browseKind,
                                   {},
                                   false};
        // For this browse kind only, the goods kind's text is passed as the first browse
        // parameter.
        if (g.browseKind == 502)
            lookup.browseParams = {QString::fromLatin1(g.text)};
        auto *item = new widgets::CodeField(m_env, lookup, itemBrowse, nullptr, m_itemStack);
        item->setObjectName(QStringLiteral("KodeBrg"));
        // With a linked document the item is one of its open lines.
        m_exits->watch(item, [this, item] {
            return m_controller.choosesLinkedItems() ? chooseLinkedItem(item) : item->lookUp();
        });
        item->setMaxLength(20);
        m_itemStack->addWidget(item);
        m_items.push_back(item);
        connect(item, &widgets::CodeField::chosen, this, &DocumentWindow::itemChosen);
        if (m_jenis)
            m_jenis->addItem(QString::fromLatin1(g.text));
    }
    // Switching the goods kind brings up that kind's item field.
    if (m_jenis)
        connect(m_jenis, &QComboBox::currentIndexChanged, m_itemStack,
                &QStackedWidget::setCurrentIndex);
    m_itemName = new QLabel(kEmptyLabel, m_linePanel);
    m_itemName->setObjectName(QStringLiteral("NamaBrg"));
    auto *item = new QHBoxLayout;
    item->addWidget(m_itemStack);
    item->addWidget(m_itemName, 1);
    form->addRow(tr("Kode Barang"), item);

    m_quantity = new widgets::NumberEdit(kind.quantityDecimals, m_linePanel);
    m_quantity->setObjectName(QStringLiteral("Qnt"));
    m_unit = new QLabel(kEmptyLabel, m_linePanel);
    m_unit->setObjectName(QStringLiteral("NamaSat"));
    auto *qnt = new QHBoxLayout;
    qnt->addWidget(m_quantity);
    qnt->addWidget(m_unit, 1);
    // The first quantity column's caption labels the quantity field; a second quantity column adds
    // the out quantity field.
    form->addRow(kindText(kind.quantityColumns.front().caption), qnt);
    if (kind.quantityColumns.size() > 1) {
        m_quantityOut = new widgets::NumberEdit(kind.quantityDecimals, m_linePanel);
        m_quantityOut->setObjectName(QStringLiteral("qntcr"));
        form->addRow(kindText(kind.quantityColumns[1].caption), m_quantityOut);
    }

    m_price = new widgets::NumberEdit(2, m_linePanel);
    m_price->setObjectName(QStringLiteral("Harga"));
    m_priceHint = new QLabel(kEmptyLabel, m_linePanel);
    m_priceHint->setObjectName(QStringLiteral("RxLabel2"));
    auto *harga = new QHBoxLayout;
    harga->addWidget(m_price);
    harga->addWidget(m_priceHint, 1);
    form->addRow(tr("Harga"), harga);
    // Taken before the last-price row is added, so that row is priceRow + 1 and both can be hidden
    // together below.
    const int priceRow = form->rowCount() - 1;

    auto *lastPrice = new QPushButton(tr("&Cek Harga Terakhir"), m_linePanel);
    lastPrice->setObjectName(QStringLiteral("SpeedButton3"));
    lastPrice->setFocusPolicy(Qt::NoFocus);
    m_lastCount = new QSpinBox(m_linePanel);
    m_lastCount->setObjectName(QStringLiteral("SpinEdit1"));
    // The count, 1 to 999 and 10 at the start, is passed to the last prices browse as the number
    // of rows to list.
    m_lastCount->setRange(1, 999);
    m_lastCount->setValue(10);
    // Reached by the mouse only, so Enter still goes from the price to "&Simpan".
    m_lastCount->setFocusPolicy(Qt::ClickFocus);
    auto *show = new QLabel(tr("Tampilkan"), m_linePanel);
    auto *last = new QLabel(tr("Data Terakhir"), m_linePanel);
    auto *prices = new QHBoxLayout;
    prices->addWidget(lastPrice);
    prices->addWidget(show);
    prices->addWidget(m_lastCount);
    prices->addWidget(last);
    prices->addStretch();
    form->addRow(QString(), prices);
    // Without a price field the proposed price is sent, and earlier prices
    // are of no use.
    form->setRowVisible(priceRow, kind.priceShown);
    form->setRowVisible(priceRow + 1, kind.priceShown);
    // These four widgets are enabled and disabled together.
    m_lastPrice = {lastPrice, show, m_lastCount, last};
    // Whether the chosen earlier price goes into the price field depends on the kind's
    // takesLastPrice.
    connect(lastPrice, &QPushButton::clicked, this,
            [this] { lastPrices(m_controller.kind().takesLastPrice); });
    // The last-price tools work only when the current item field has text. The lambda runs again
    // on each text change and goods kind switch, and once below for the starting state.
    const auto enableLastPrice = [this] {
        const bool named = !itemField()->text().isEmpty();
        for (QWidget *w : m_lastPrice)
            w->setEnabled(named);
    };
    for (widgets::CodeField *field : m_items)
        connect(field, &QLineEdit::textChanged, this, enableLastPrice);
    if (m_jenis)
        connect(m_jenis, &QComboBox::currentIndexChanged, this, enableLastPrice);
    enableLastPrice();

    m_save = new QPushButton(tr("&Simpan"), m_linePanel);
    m_close = new QPushButton(tr("&Tutup"), m_linePanel);
    // Enter on a focused button presses it, as in the program's dialogs.
    m_save->setAutoDefault(true);
    m_close->setAutoDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    form->addRow(buttons);
    connect(m_save, &QPushButton::clicked, this, [this] { saveLine(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeLinePanel(); });
    // Gives the panel its starting values before it is first shown.
    clearLinePanel();
}

// The header copy and the step share one guarded call, so a throw in pushHeader() skips the step.
// showState() runs in its own guarded call, so the window is redrawn even after a failed step.
// Exit checks pass focus as false, so the focus moves only as m_exits decides.
void DocumentWindow::run(const std::function<void()> &work, bool focus)
{
    guarded(m_env.messages, [&] {
        pushHeader();
        work();
    });
    guarded(m_env.messages, [&] { showState(focus); });
}

// Copies the date, the partner code and each editable header field into the controller's header.
// Text fields go through headerText(), and number fields are matched by value.
void DocumentWindow::pushHeader()
{
    DocumentHeader &h = m_controller.header();
    h.tanggal = m_dateEdit->date();
    if (m_partner)
        h.kodeCust = m_partner->text();
    for (const auto &[value, field] : m_fields) {
        // Shown-only fields are never read, so values the controller puts there, such as
        // SisaPlafond, are not overwritten by the widget's text.
        if (headerFieldInfo(value).shownOnly)
            continue;
        if (QString *text = headerText(h, value)) {
            *text = field->text();
            continue;
        }
        // The cast holds because addHeaderField() builds a NumberEdit for every value without a
        // text member.
        const Fixed4 number = static_cast<widgets::NumberEdit *>(field)->value();
        if (value == Value::Hari)
            h.hari = int(number.toInteger());
        else if (value == Value::Diskon)
            h.diskon = number;
        else if (value == Value::Kurs)
            h.kurs = number;
    }
}

// The reverse of pushHeader(): every field, shown-only ones included, is filled from the
// controller's header, along with the enabled states that depend on the document.
void DocumentWindow::pullHeader()
{
    DocumentHeader &h = m_controller.header();
    m_number->setText(m_controller.number());
    m_suffix->setText(m_controller.suffix());
    m_dateEdit->setDate(h.tanggal);
    if (m_partner) {
        m_partner->setText(h.kodeCust);
        m_partnerName->setText(h.namaPartner);
        m_partnerAddress->setText(h.alamatPartner);
        // The partner of an existing document cannot change.
        m_partner->setEnabled(!m_controller.isExisting());
    }
    for (const auto &[value, field] : m_fields) {
        if (const QString *text = headerText(h, value)) {
            field->setText(*text);
            continue;
        }
        auto *number = static_cast<widgets::NumberEdit *>(field);
        if (value == Value::Hari)
            number->setValue(h.hari);
        else if (value == Value::Diskon)
            number->setValue(h.diskon);
        else if (value == Value::Kurs)
            number->setValue(h.kurs);
        else if (value == Value::SisaPlafond)
            number->setValue(h.sisaPlafond);
    }
    if (m_deliveryNote) {
        // The box is checked exactly when the header holds a delivery note number, and the field
        // is shown only then.
        m_deliveryNote->setChecked(!h.noSJLN.isEmpty());
        headerWidget(Value::NoSJLN)->setVisible(!h.noSJLN.isEmpty());
    }
    if (m_controllerName)
        m_controllerName->setText(h.namaController.isEmpty() ? QStringLiteral("[...]")
                                                             : h.namaController);
    // Nor can the order it draws on.
    if (QWidget *noSO = headerWidget(Value::NoSO))
        noSO->setEnabled(!m_controller.isExisting());
    // Credit days can be typed only when Tipe is credit.
    if (QWidget *hari = headerWidget(Value::Hari))
        hari->setEnabled(credit(h.tipe));
}

// Example: in LineAdding, lineOpen is true and headerOn and gridOn are false. The line panel is
// shown and enabled, the focus moves into it, and only then are the header and the grid disabled.
// In NumberEntry the header stays on and the grid is disabled.
void DocumentWindow::showState(bool focus)
{
    using State = DocumentController::State;
    const State state = m_controller.state();
    const bool lineOpen = state == State::LineAdding || state == State::LineCorrecting;
    pullHeader();
    showLines();
    // Numbers can be browsed only while a number is being entered.
    if (m_browseNumber)
        m_browseNumber->setEnabled(state == State::NumberEntry);
    const bool adding = state == State::LineAdding;
    // A line drawn on a linked document takes its goods kind from there.
    if (m_jenis)
        m_jenis->setEnabled(adding && !m_controller.isLinked());
    m_itemStack->setEnabled(adding);
    // What gets the focus is enabled before it moves, what loses it is
    // disabled after, so Qt never moves the focus on its own.
    const bool headerOn = !lineOpen;
    // The grid is enabled while the header is being entered and while moving in the grid.
    const bool gridOn = state == State::HeaderEntry || state == State::Grid;
    if (lineOpen) {
        m_linePanel->show();
        m_linePanel->setEnabled(true);
    }
    if (headerOn)
        m_headerPanel->setEnabled(true);
    if (gridOn)
        m_gridPanel->setEnabled(true);
    if (focus)
        moveFocus();
    if (!headerOn)
        m_headerPanel->setEnabled(false);
    if (!gridOn)
        m_gridPanel->setEnabled(false);
    if (!lineOpen) {
        m_linePanel->setEnabled(false);
        m_linePanel->hide();
    }
}

// Notes the current row's urut, updates the rows to the controller's lines, then chooses the row
// to make current and refreshes the footer.
void DocumentWindow::showLines()
{
    const std::vector<DocumentLine> &lines = m_controller.lines();
    // The grid stays on the line it was on, wherever the change or the sort
    // put it; a new line becomes the current one.
    const int before = m_grid->rowCount();
    const int current = m_grid->currentRow();
    // The urut of the current row, or -1 when no row is current.
    const int currentUrut =
        current >= 0 && current < int(m_rowLine.size()) ? m_rowLine[size_t(current)] : -1;
    const int revision = m_controller.linesRevision();
    if (revision != m_shownRevision) {
        // A saved or deleted line changes its own rows only: on a long
        // document refilling every row costs more than the save itself.
        // Unknown until done: an update cut short is refilled next time.
        const int shown = std::exchange(m_shownRevision, -1);
        const std::optional<LineMove> &move = m_controller.lastMove();
        // The update is row by row only when exactly one revision has passed and the controller
        // knows the move. For example, shown 4 and revision 5 with a move uses moveRow(), while
        // shown 4 and revision 7 uses fillRows().
        if (move && shown >= 0 && revision == shown + 1)
            moveRow(*move);
        else
            fillRows();
        m_shownRevision = revision;
    }
    // newest is the row with the highest urut; same is the row that still holds the urut that was
    // current before.
    int newest = -1;
    int same = -1;
    for (int row = 0; row < int(m_rowLine.size()); ++row) {
        const int urut = m_rowLine[size_t(row)];
        if (newest < 0 || urut > m_rowLine[size_t(newest)])
            newest = row;
        if (urut == currentUrut)
            same = row;
    }
    if (!lines.empty()) {
        // By default the old row clamped into range: row 5 after a delete that leaves 5 lines
        // becomes row 4. More lines than before, or no current row, selects the newest line;
        // otherwise the row of the same line is kept.
        int row = std::min(std::max(current, 0), int(lines.size()) - 1);
        if (int(lines.size()) > before || current < 0)
            row = newest;
        else if (same >= 0)
            row = same;
        m_grid->setCurrentCell(row, 0);
    }
    showFooter();
}

// Rebuilds every row and m_rowLine in the controller's order, so row i always shows lines()[i].
void DocumentWindow::fillRows()
{
    const std::vector<DocumentLine> &lines = m_controller.lines();
    m_grid->setRowCount(int(lines.size()));
    m_rowLine.clear();
    for (int row = 0; row < int(lines.size()); ++row) {
        m_rowLine.push_back(lines[size_t(row)].urut);
        showRow(row);
    }
}

// from -1 is a new line, to -1 a deleted one, and equal values a line changed in place. For
// example, {1, 4} removes row 1 and inserts row 4, {2, -1} removes row 2, and {3, 3} only redraws
// row 3.
void DocumentWindow::moveRow(const LineMove &move)
{
    if (move.from >= 0 && move.from != move.to) {
        m_grid->removeRow(move.from);
        m_rowLine.erase(m_rowLine.begin() + move.from);
    }
    if (move.to < 0)
        return;
    if (move.from != move.to) {
        m_grid->insertRow(move.to);
        // The urut is read at the new index, so the controller's lines must already be in their
        // new order.
        m_rowLine.insert(m_rowLine.begin() + move.to, m_controller.lines()[size_t(move.to)].urut);
    }
    showRow(move.to);
}

// Makes fresh items for the whole row; setItem() replaces and deletes the items that were there.
// Numbers are right-aligned and text columns keep the default alignment.
void DocumentWindow::showRow(int row)
{
    const DocumentKind &kind = m_controller.kind();
    const DocumentLine &l = m_controller.lines()[size_t(row)];
    const QString qntPattern = quantityPattern(m_controller.kind());
    for (int column = 0; column < int(kind.gridColumns.size()); ++column) {
        QString text;
        bool number = true;
        switch (kind.gridColumns[size_t(column)].field) {
        case LineField::Kode:
            text = l.kodeBrg;
            number = false;
            break;
        case LineField::Nama:
            text = l.namaBrg;
            number = false;
            break;
        case LineField::Satuan:
            text = l.satuan;
            number = false;
            break;
        case LineField::JenisBrg:
            text = l.jenisBrg;
            number = false;
            break;
        case LineField::Qnt:
            text = format::number(l.qnt, qntPattern);
            break;
        case LineField::QntOut:
            text = format::number(l.qntOut, qntPattern);
            break;
        case LineField::Harga:
            text = amount(l.harga);
            break;
        case LineField::Total:
            // The total comes from the line itself.
            text = amount(l.total());
            break;
        }
        auto *item = new QTableWidgetItem(text);
        if (number)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, column, item);
    }
}

// Quantity footers put the quantity sums under the quantity columns; any other footer puts the sum
// of the totals under the Total column. The three labels below are always set, even when they are
// hidden.
void DocumentWindow::showFooter()
{
    const DocumentKind &kind = m_controller.kind();
    const LineSums &sums = m_controller.sums();
    const bool quantities =
        kind.footer == Footer::TotalQuantity || kind.footer == Footer::QuantitySums;
    const QString qntPattern = quantityPattern(m_controller.kind());
    for (int column = 0; column < int(kind.gridColumns.size()); ++column) {
        const LineField field = kind.gridColumns[size_t(column)].field;
        if (field == LineField::Total && !quantities)
            m_footer->setText(column, amount(sums.total), Qt::AlignRight);
        else if (field == LineField::Qnt && quantities)
            m_footer->setText(column, format::number(sums.qnt, qntPattern), Qt::AlignRight);
        else if (field == LineField::QntOut && quantities)
            m_footer->setText(column, format::number(sums.qntOut, qntPattern), Qt::AlignRight);
    }
    const Totals &t = m_controller.totals();
    // A total quantity is shown without decimals.
    m_grandTotal->setText(kind.footer == Footer::TotalQuantity ? format::number(t.grandTotal, u",0")
                                                               : amount(t.grandTotal));
    m_dpp->setText(amount(t.dpp));
    m_pajak->setText(amount(t.pajak));
}

// A second click on the same column turns the order round, and a click on another column starts
// ascending. For example, column 2 gives ascending, then descending, then ascending again, and
// column 3 after that starts ascending.
void DocumentWindow::sortBy(int column)
{
    m_sortDescending = column == m_sortColumn && !m_sortDescending;
    m_sortColumn = column;
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    m_grid->horizontalHeader()->setSortIndicator(column, m_sortDescending ? Qt::DescendingOrder
                                                                          : Qt::AscendingOrder);
    guarded(m_env.messages, [&] {
        // The controller sorts its lines by the column's field; showLines() then keeps the same
        // line current wherever it landed.
        m_controller.sortLines(m_controller.kind().gridColumns[size_t(column)].field,
                               m_sortDescending);
        showLines();
    });
}

void DocumentWindow::moveFocus()
{
    moveFocusTo(m_controller.focus());
}

// A focus whose widget the kind lacks is ignored. JenisBrg falls back to the item field when there
// is no combo.
void DocumentWindow::moveFocusTo(DocumentController::Focus focus)
{
    using Focus = DocumentController::Focus;
    QWidget *target = nullptr;
    switch (focus) {
    case Focus::NoBukti:
        target = m_number;
        break;
    case Focus::Tanggal:
        target = m_dateEdit;
        break;
    case Focus::KodeCust:
        target = m_partner;
        break;
    case Focus::NoSO:
        target = headerWidget(Value::NoSO);
        break;
    case Focus::PPn:
        target = headerWidget(Value::PPn);
        break;
    case Focus::Tipe:
        target = headerWidget(Value::Tipe);
        break;
    case Focus::Grid:
        target = m_grid;
        break;
    case Focus::JenisBrg:
        target = m_jenis ? static_cast<QWidget *>(m_jenis) : itemField();
        break;
    case Focus::KodeBrg:
        target = itemField();
        break;
    case Focus::Qnt:
        target = m_quantity;
        break;
    }
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    // A field the window moves to is typed over, as one reached by Tab.
    if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->selectAll();
}

// Resets the panel for a new line: every item field, the goods kind back to Jadi (or the first
// entry if Jadi is not listed), quantities, price, the proposed price, the returned line taken
// over and the unit.
void DocumentWindow::clearLinePanel()
{
    for (widgets::CodeField *item : m_items)
        item->clear();
    if (m_jenis) {
        const int jadi = m_jenis->findText(QString::fromLatin1(goodsKind(GoodsKind::Jadi).text));
        m_jenis->setCurrentIndex(std::max(jadi, 0));
    }
    // An in-and-out line starts at nothing either way, a one-quantity line at one.
    m_quantity->setValue(m_quantityOut ? 0 : 1);
    if (m_quantityOut)
        m_quantityOut->setValue(0);
    m_price->setValue(0);
    m_proposedPrice = 0;
    m_source.reset();
    m_lineUnit.clear();
    m_itemName->setText(kEmptyLabel);
    m_unit->setText(kEmptyLabel);
    m_priceHint->setText(kEmptyLabel);
}

// The text saved as the line's goods kind: the combo's entry, or the fixed kind's text.
QString DocumentWindow::goodsText() const
{
    if (m_jenis)
        return m_jenis->currentText();
    return QString::fromLatin1(goodsKind(*m_controller.kind().goods).text);
}

// The current page's item field; an index of -1 is clamped to the first page.
widgets::CodeField *DocumentWindow::itemField() const
{
    return m_items[size_t(std::max(m_itemStack->currentIndex(), 0))];
}

// The fixed goods kind, or the one at the current page's index in lineKinds().
GoodsKind DocumentWindow::chosenKind() const
{
    const DocumentKind &kind = m_controller.kind();
    return kind.goods ? *kind.goods
                      : lineKinds(kind)[size_t(std::max(m_itemStack->currentIndex(), 0))];
}

// A linked return takes over the returned line. Otherwise the item is named, the controller
// proposes a price and unit, and the panel shows them. Only an added line has its price field
// overwritten; a corrected line keeps its price, but the hint still shows the proposal.
void DocumentWindow::itemChosen(const QString &code, const QString &name)
{
    guarded(m_env.messages, [&] {
        if (takeSourceLine(code))
            return;
        m_itemName->setText(QStringLiteral("[ %1 ]").arg(name));
        // The flag is reset on every choice, so a code typed later is never taken as browsed.
        const bool browsed = std::exchange(m_itemBrowsed, false);
        const std::optional<ItemProposal> p = m_controller.proposeItem(chosenKind(), code, browsed);
        // Without a proposal, the price, unit and hint stay as they were.
        if (!p)
            return;
        m_proposedPrice = p->harga;
        m_lineUnit = p->satuan;
        if (m_controller.state() == DocumentController::State::LineAdding)
            m_price->setValue(m_proposedPrice);
        m_priceHint->setText(tr("[ Harga = %1 ]").arg(amount(m_proposedPrice)));
        m_unit->setText(QStringLiteral("[ %1 ]").arg(m_lineUnit));
    });
}

// Returns true when the item was handled here: for a linked return while adding, even when the
// code matches no returned line, in which case the name label is cleared. m_source is reset on
// every call, so a line from an earlier choice never carries over.
bool DocumentWindow::takeSourceLine(const QString &code)
{
    m_source.reset();
    auto *returns = dynamic_cast<ReturnController *>(&m_controller);
    if (!returns || !returns->isLinked() ||
        m_controller.state() != DocumentController::State::LineAdding)
        return false;
    // A return takes the item, unit, price and discounts of the returned line.
    m_source = returns->linkedItem(code);
    if (!m_source) {
        m_itemName->setText(kEmptyLabel);
        return true;
    }
    if (m_jenis)
        m_jenis->setCurrentText(m_source->jenisBrg);
    itemField()->setText(m_source->kodeBrg);
    m_itemName->setText(QStringLiteral("[ %1 ]").arg(m_source->namaBrg));
    m_lineUnit = m_source->satuan;
    m_unit->setText(QStringLiteral("[ %1 ]").arg(m_lineUnit));
    m_proposedPrice = m_source->harga;
    m_price->setValue(m_proposedPrice);
    m_priceHint->setText(tr("[ Harga = %1 ]").arg(amount(m_proposedPrice)));
    return true;
}

// The controller picks the linked line from the typed text. nullopt, including after a throw,
// returns false, which the exit check passes to m_exits.
bool DocumentWindow::chooseLinkedItem(widgets::CodeField *field)
{
    std::optional<LinkedItem> item;
    run([&] { item = m_controller.chooseLinkedItem(field->text()); }, false);
    if (!item)
        return false;
    field->setText(item->kodeBrg);
    // The kind is the order line's; the code stays in the field it was typed in.
    if (m_jenis) {
        // Blocking the combo's signals keeps the stack on the page where the code was typed and
        // skips the last-price refresh tied to the combo.
        const QSignalBlocker keep(m_jenis);
        m_jenis->setCurrentText(item->jenisBrg);
    }
    m_itemName->setText(QStringLiteral("[ %1 ]").arg(item->namaBrg));
    m_lineUnit = item->satuan;
    m_unit->setText(QStringLiteral("[ %1 ]").arg(m_lineUnit));
    m_proposedPrice = item->harga;
    m_price->setValue(m_proposedPrice);
    m_priceHint->setText(tr("[ Harga = %1 ]").arg(amount(m_proposedPrice)));
    return true;
}

// Builds a line from the panel and hands it to the controller; the controller decides whether it
// is saved.
void DocumentWindow::saveLine()
{
    using State = DocumentController::State;
    // A number that does not read is never saved as some other number.
    if (!widgets::numbersRead({m_quantity, m_quantityOut, m_price}, m_env.messages))
        return;
    const bool adding = m_controller.state() == State::LineAdding;
    DocumentLine line;
    line.kodeBrg = itemField()->text();
    line.jenisBrg = goodsText();
    line.qnt = m_quantity->value();
    if (m_quantityOut)
        line.qntOut = m_quantityOut->value();
    line.satuan = m_lineUnit;
    line.harga = m_price->value();
    // A new line whose price was changed from the proposed one is marked.
    if (adding)
        line.hargaCustom = line.harga != m_proposedPrice ? QStringLiteral("*") : QString();
    else if (m_controller.state() == State::LineCorrecting)
        line.hargaCustom = m_correcting.hargaCustom;
    // A return line keeps the unit and discounts of the line it came from.
    const std::optional<DocumentLine> unitOf =
        adding ? m_source
               : (m_controller.kind().link == DocumentLink::Source
                      ? std::optional<DocumentLine>(m_correcting)
                      : std::nullopt);
    if (unitOf && unitOf->kodeBrg == line.kodeBrg) {
        line.noSat = unitOf->noSat;
        line.isi = unitOf->isi;
        line.discP = unitOf->discP;
        line.discRp = unitOf->discRp;
    }
    bool saved = false;
    run([&] { saved = m_controller.saveLine(line); });
    // Only a new line that was saved clears the panel for the next one; a failed save keeps what
    // was typed.
    if (saved && adding)
        clearLinePanel();
}

// The panel is cleared before the controller closes it, so a later add starts empty.
void DocumentWindow::closeLinePanel()
{
    clearLinePanel();
    run([this] { m_controller.closeLinePanel(); });
}

// The grid's keys, also used by the grid buttons and scan mode.
void DocumentWindow::gridKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        run([this] { m_controller.leave(); });
        break;
    case Qt::Key_Insert:
        clearLinePanel();
        // Cleared before beginAdd() so the new line starts from the starting values.
        run([this] { m_controller.beginAdd(); });
        // Scans go into the item: the barcode names the goods kind.
        if (m_scan->isOn() && m_controller.state() == DocumentController::State::LineAdding)
            moveFocusTo(DocumentController::Focus::KodeBrg);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        beginCorrect();
        break;
    case Qt::Key_Delete:
        // currentRow() is -1 when no row is current; the controller decides what that means.
        run([this] { m_controller.deleteLine(m_grid->currentRow()); });
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_grid->rowCount() > 0)
            m_grid->setCurrentCell(std::clamp(m_grid->currentRow() + (key == Qt::Key_Up ? -1 : 1),
                                              0, m_grid->rowCount() - 1),
                                   0);
        break;
    // The first and the last line, not the first and last column of a row.
    case Qt::Key_Home:
    case Qt::Key_End:
        if (m_grid->rowCount() > 0)
            m_grid->setCurrentCell(key == Qt::Key_Home ? 0 : m_grid->rowCount() - 1, 0);
        break;
    default:
        break;
    }
}

// Switching on in the grid opens a new line at once; while adding, it moves the caret to the item.
// Switching off only changes how the item fields take text.
void DocumentWindow::scanSwitched(bool on)
{
    using State = DocumentController::State;
    for (widgets::CodeField *item : m_items)
        typeAsIs(item, on);
    if (!on)
        return;
    if (m_controller.state() == State::Grid)
        gridKey(Qt::Key_Insert);
    else if (m_controller.state() == State::LineAdding)
        moveFocusTo(DocumentController::Focus::KodeBrg);
}

// Whitespace around the scanned code is dropped, and an empty scan does nothing.
void DocumentWindow::scanItem(widgets::CodeField *field)
{
    const QString code = field->text().trimmed();
    if (code.isEmpty())
        return;
    // Starts as Refused, so a scan whose step throws counts as refused.
    ScanOutcome outcome = ScanOutcome::Refused;
    run([&] { outcome = m_controller.scan(code, chosenKind()); });
    // Both fields are emptied after every non-empty scan, so the next scan starts clean.
    field->clear();
    m_scan->clear();
    if (outcome == ScanOutcome::Unknown) {
        m_scan->unknown(code);
        return;
    }
    const std::optional<LineMove> &move = m_controller.lastMove();
    // Nothing more is shown when the scan was refused or left no line in place.
    if (outcome == ScanOutcome::Refused || !move || move->to < 0)
        return;
    // The line scanned into is the current one, with what it now holds.
    m_grid->setCurrentCell(move->to, 0);
    const DocumentLine &l = m_controller.lines()[size_t(move->to)];
    m_scan->counted(l.namaBrg, format::number(l.qnt, quantityPattern(m_controller.kind())),
                    l.satuan);
}

// row may be -1. Only when the controller agrees is the line copied, with its row clamped to 0,
// and the panel filled from it.
void DocumentWindow::beginCorrect()
{
    const int row = m_grid->currentRow();
    run([&] {
        if (!m_controller.beginCorrect(row))
            return;
        m_correcting = m_controller.lines()[size_t(std::max(row, 0))];
        if (m_jenis)
            m_jenis->setCurrentText(m_correcting.jenisBrg);
        itemField()->setText(m_correcting.kodeBrg);
        m_itemName->setText(QStringLiteral("[ %1 ]").arg(m_correcting.namaBrg));
        m_lineUnit = m_correcting.satuan;
        m_unit->setText(QStringLiteral("[ %1 ]").arg(m_lineUnit));
        m_quantity->setValue(m_correcting.qnt);
        if (m_quantityOut)
            m_quantityOut->setValue(m_correcting.qntOut);
        m_price->setValue(m_correcting.harga);
        // The line's own price counts as proposed, so unchanged corrections keep their price mark.
        m_proposedPrice = m_correcting.harga;
    });
}

void DocumentWindow::lineEscape(QObject *watched)
{
    // The panel's first field is the goods kind, or the item where the
    // window or the linked document fixes the kind: Escape there closes it.
    QWidget *first =
        m_jenis && m_jenis->isEnabled() ? static_cast<QWidget *>(m_jenis) : itemField();
    // Escape on the first field, or anywhere while correcting, closes the panel. Elsewhere it
    // clears the new line and returns to the first field.
    if (watched == first || m_controller.state() == DocumentController::State::LineCorrecting) {
        closeLinePanel();
        return;
    }
    clearLinePanel();
    first->setFocus(Qt::OtherFocusReason);
}

// Only works while a number is being entered.
void DocumentWindow::browseNumber()
{
    if (m_controller.state() != DocumentController::State::NumberEntry)
        return;
    run([this] {
        // A cancelled browse leaves the typed number as it was.
        m_controller.setNumber(m_number->text());
        const std::optional<RowSet> row =
            browse::Browse(m_env, documentBrowseKind(m_controller.kind()), {}, this);
        if (!row || row->text(0, u"NoBukti").isEmpty())
            return;
        // The running part; the suffix is the working month's anyway.
        m_controller.setNumber(row->text(0, u"NoBukti").left(7));
        m_controller.enterNumber();
    });
}

// Does nothing without an item code. The browse kind depends on whether the partner is a customer,
// and its parameters are an empty text, the partner code, the item and the row count. Only with
// takePrice and a non-empty choice does the first row's "harga" go into the price field.
void DocumentWindow::lastPrices(bool takePrice)
{
    const QString item = itemField()->text();
    if (item.isEmpty())
        return;
    const DocumentKind &kind = m_controller.kind();
    const int browseKind = kind.partner == PartnerKind::Customer ? 670 : 671;
    guarded(m_env.messages, [&] {
        const std::optional<RowSet> chosen = browse::Browse(
            m_env, browseKind,
            {QString(), m_controller.header().kodeCust, item, m_lastCount->value()}, this);
        if (takePrice && chosen && !chosen->isEmpty())
            m_price->setValue(chosen->fixed(0, u"harga"));
    });
}

void DocumentWindow::priceHistory()
{
    QLineEdit *item = itemField();
    if (item->text().isEmpty())
        return;
    // Leaving the field looks the item up and proposes its price; a code it
    // refuses keeps the focus there, and nothing is listed.
    m_quantity->setFocus(Qt::TabFocusReason);
    // The focus is still in the item field, so the code was refused.
    if (item->hasFocus())
        return;
    lastPrices(true);
    moveFocusTo(DocumentController::Focus::Qnt);
}

// Does nothing for unknown names or while a number is being entered. The action gets the
// environment, the document number and the window as its parent, and its errors go to the
// messages.
void DocumentWindow::act(const QString &name)
{
    const auto action = m_actions.find(name);
    if (action == m_actions.end() || m_controller.state() == DocumentController::State::NumberEntry)
        return;
    guarded(m_env.messages, [&] { action->second(m_env, m_controller.documentNumber(), this); });
}

void DocumentWindow::closeFrame()
{
    widgets::closeWindow(this);
}

// The order of the tests decides which handler a key reaches: FocusIn, modifiers, F8, the grid, Up
// and Down, F3, F2, the scan, the number, an open line, then the header. Returning false passes
// the event on to the widget.
bool DocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    using State = DocumentController::State;
    if (event->type() == QEvent::FocusIn) {
        // Moving into the grid needs a partner; the header stays behind.
        if (watched == m_grid && m_controller.state() == State::HeaderEntry)
            run([this] { m_controller.enterGrid(); });
        // Back from the grid into the header, its fields are entered again.
        else if (watched != m_grid && watched != m_number &&
                 m_headerPanel->isAncestorOf(static_cast<QWidget *>(watched)))
            m_controller.enterHeader();
        // Focus changes are never consumed.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const auto modifiers = static_cast<QKeyEvent *>(event)->modifiers() & ~Qt::KeypadModifier;
    // Keys held with Shift, Ctrl or Alt pass untouched, so Shift+Tab keeps working; keypad Enter
    // counts as plain Enter.
    if (modifiers != Qt::NoModifier)
        return false;
    // F8 toggles scan mode from any watched widget.
    if (key == Qt::Key_F8) {
        m_scan->setOn(!m_scan->isOn());
        return true;
    }
    if (watched == m_grid) {
        if (key == Qt::Key_Escape || key == Qt::Key_Insert || key == Qt::Key_Return ||
            key == Qt::Key_Enter || key == Qt::Key_Delete || key == Qt::Key_Home ||
            key == Qt::Key_End) {
            gridKey(key);
            return true;
        }
        // Other keys, Up and Down included, are left to the table's own handling.
        return false;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Up and Down move the grid from every field whose value they do not step.
    if (watched != m_dateEdit && watched != m_jenis &&
        m_keys->handle(watched, static_cast<QKeyEvent *>(event)))
        return true;
    const bool inItem = std::find(m_items.begin(), m_items.end(), watched) != m_items.end();
    // Returns take the returned line's price: F3 is for buying and selling.
    if (key == Qt::Key_F3 && inItem && m_controller.kind().partner != PartnerKind::None &&
        m_controller.kind().link != DocumentLink::Source) {
        priceHistory();
        return true;
    }
    // F2 in a linked line's item lists the linked document's open lines.
    if (key == Qt::Key_F2 && m_controller.choosesLinkedItems() && inItem) {
        chooseLinkedItem(static_cast<widgets::CodeField *>(watched));
        return true;
    }
    // In scan mode, Enter in the item while adding records the scan instead of moving on.
    if (enter && inItem && m_scan->isOn() && m_controller.state() == State::LineAdding) {
        scanItem(static_cast<widgets::CodeField *>(watched));
        return true;
    }
    if (watched == m_number) {
        // The event is still passed on after closeFrame().
        if (key == Qt::Key_Escape)
            closeFrame();
        if (key == Qt::Key_F2 && m_browseNumber) {
            browseNumber();
            return true;
        }
        return false;
    }
    const State state = m_controller.state();
    // While a line is open, Escape goes to lineEscape() and every other key reaches the widget.
    if (state == State::LineAdding || state == State::LineCorrecting) {
        if (key == Qt::Key_Escape) {
            lineEscape(watched);
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Escape) {
        // Escape in a header field gives the number up; saved lines stay.
        run([this] { m_controller.abandon(); });
        return false;
    }
    // Enter on a field listed in headerSaveOn saves the header, and the event is still passed on
    // so Enter moves on as usual.
    if (enter && state == State::HeaderEntry) {
        for (const Value value : m_controller.kind().headerSaveOn)
            if (watched == headerWidget(value)) {
                run([this] { m_controller.saveHeader(); }, false);
                break;
            }
    }
    return false;
}

void DocumentWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows, such as a restore, do not reopen the document.
    if (m_opened)
        return;
    m_opened = true;
    run([this] { m_controller.open(); });
}

// The main window gives the focus to the child window itself when it becomes
// active (opened from the menu, picked from "Window"): it goes on to the field
// the document is at.
void DocumentWindow::focusInEvent(QFocusEvent *event)
{
    // Sends the focus on to the field the controller's state names.
    QWidget::focusInEvent(event);
    moveFocus();
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    bool mayClose = false;
    // A controller that refuses, or throws, keeps the window open.
    guarded(m_env.messages, [&] { mayClose = m_controller.requestClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // The exit checks stop only once the window will close.
    m_exits->stop();
    event->accept();
}

} // namespace stok::documents

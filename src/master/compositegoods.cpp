#include "master/compositegoods.h"

#include "browse/browse.h"
#include "core/clock.h"
#include "core/format.h"
#include "data/lookupdata.h"
#include "data/masterdata.h"
#include "database/database.h"
#include "database/procedures.h"
#include "widgets/barrier.h"
#include "widgets/numberedit.h"
#include "widgets/uppercase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace stok::master {

namespace {

// The kind and bill-of-materials tables hold Latin-1 C strings.
QString sqlName(const char *name)
{
    return QString::fromLatin1(name);
}

// The text a kind goes by in the code messages: as level-II lists name it,
// so level-I goods are "Barang Rakit I".
QString messageName(GoodsKind kind)
{
    // The first component of the level-II bill with this kind supplies the text; a kind not listed
    // there falls back to its own table text.
    for (const ComponentKind &c : billOfMaterials(GoodsKind::Rakit2).components) {
        if (c.kind == kind)
            return c.text;
    }
    return sqlName(goodsKind(kind).text);
}

// A kind's text in the language of the moment.
QString shownKind(const QString &text)
{
    // A text that has no translation in this context is shown as it stands.
    return QCoreApplication::translate("stok::GoodsKinds", text.toUtf8().constData());
}

// Completes a family from its goods kind.
CompositeFamily described(CompositeFamily f)
{
    // Only the derived fields are filled; the captions and flags given by the caller stay as they
    // are. openingStock takes the untranslated stock captions here, and compositeList replaces
    // them with the shown texts.
    const GoodsKindInfo &k = goodsKind(f.kind);
    f.title = sqlName(k.text);
    f.what = messageName(f.kind);
    f.master = sqlName(k.master);
    f.code = sqlName(k.code);
    f.name = sqlName(k.name);
    const BillOfMaterials &bom = billOfMaterials(f.kind);
    f.lines = sqlName(bom.lines);
    f.procedure = sqlName(k.procedure);
    for (const ComponentKind &c : bom.components) {
        // Components that are not offered are left out, so the chooser, which is filled from
        // sources in order, has the same indexes as sources.
        if (!c.offered)
            continue;
        f.sources.append({c.text, c.kind});
    }
    f.copyBrowseKind = k.copyBrowseKind;
    f.openingStock = {f.stockCaption, sqlName(k.stock),        sqlName(k.stockCode),
                      f.stockTitle,   sqlName(k.openingCheck), sqlName(k.openingSet)};
    return f;
}

// Only these line columns can be changed in place, each through its
// parameter of sp_KomponenBarang.
enum LineColumn { CodeColumn, NameColumn, QntColumn, BuyColumn, SellColumn };
// Indexed by column − QntColumn: quantity 2→0, buy 3→1, sell 4→2.
const char *const kLineParams[] = {"Qnt", "Hrgbeli_1", "Hrgjual_1"}; // from QntColumn on

// sp_KomponenBarang for the item of `family`.
ProcedureArgs componentCall(const CompositeFamily &family, const QString &choice,
                            const QString &item)
{
    // The choices used here are "U" for an edited line and "S" for copying from another item.
    ProcedureArgs a(u"sp_KomponenBarang");
    a.set(u"Choice", choice).set(u"JenisBrg", family.title).set(u"Kode", item);
    return a;
}

class NumbersOnly final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // A null editor blocks typing in the code and name columns, even though load flags the
        // whole line as editable.
        if (index.column() < QntColumn)
            return nullptr; // codes and names are not typed here
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
};

QString amount(const RowSet &rows, qsizetype row, const char *column)
{
    return format::number(rows.fixed(row, QString::fromLatin1(column)), u",0.00");
}

} // namespace

const CompositeFamily &finishedGoods()
{
    // Each family is built on the first call and lives for the rest of the run; the lambdas in
    // compositeList keep references to it.
    static const CompositeFamily f = described(
        {.kind = GoodsKind::Jadi,
         .listClass = QStringLiteral("TFrBarangJadi"),
         .caption =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::master::MasterLists", "Master Barang jadi")),
         .nameTitle =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::master::MasterLists", "Nama Barang Jadi")),
         .dialogClass = QStringLiteral("TfrSubBarangJadi"),
         .dialogCaption = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::master::MasterLists", "Input Master Barang Jadi")),
         .average = true,
         .stockCaption =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::master::MasterLists", "Stock Barang Jadi")),
         .stockTitle =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::master::MasterLists", "Kode Barang Jadi"))});
    return f;
}

const CompositeFamily &levelOneGoods()
{
    // Level-I lines are shown flat, without groups, and a copy also sends the kind selected in the
    // chooser.
    static const CompositeFamily f = described(
        {.kind = GoodsKind::Rakit1,
         .listClass = QStringLiteral("TFrBarangRakit1"),
         .caption = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::master::MasterLists", "Master Barang Rakit I")),
         .nameTitle =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::master::MasterLists", "Nama Barang Rakit I")),
         .dialogClass = QStringLiteral("TfrSubBarangRakit1"),
         .dialogCaption = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::master::MasterLists", "Input Master Barang Rakit")),
         .grouped = false,
         .copyKindFromChooser = true,
         .stockCaption =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::master::MasterLists", "Stock Barang Rakit")),
         .stockTitle = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::master::MasterLists", "Kode Barang Rakit I"))});
    return f;
}

const CompositeFamily &levelTwoGoods()
{
    // Not searchable: the search box is hidden and the candidate headers cannot be clicked to
    // sort.
    static const CompositeFamily f = described(
        {.kind = GoodsKind::Rakit2,
         .listClass = QStringLiteral("TFrBarangRakit2"),
         .caption = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::master::MasterLists", "Master Barang Rakit II")),
         .nameTitle =
             QStringLiteral(QT_TRANSLATE_NOOP("stok::master::MasterLists", "Nama Barang Rakit II")),
         .dialogClass = QStringLiteral("TfrSubBarangRakit2"),
         .dialogCaption = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::master::MasterLists", "Input Master Barang Rakit II")),
         .searchable = false,
         .stockCaption = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::master::MasterLists", "Stock Barang Rakit II")),
         .stockTitle = QStringLiteral(
             QT_TRANSLATE_NOOP("stok::master::MasterLists", "Kode Barang Rakit II"))});
    return f;
}

ListDescription compositeList(const CompositeFamily &family)
{
    using K = ListColumn::Kind;
    const QString price = QStringLiteral(",0.00");
    ListDescription d;
    d.className = family.listClass;
    d.caption = MasterLists::shown(family.caption);
    d.title = QCoreApplication::translate("stok::GoodsKinds", goodsKind(family.kind).text);
    d.query = data::goodsList(family.kind);
    d.columns = {
        {family.code, MasterLists::tr("Kode"), 14, K::Text, {}, d.query.key},
        {family.name, MasterLists::shown(family.nameTitle), 40},
        {QStringLiteral("HRGBELI_1"), MasterLists::tr("Total Harga Beli"), 14, K::Number, price},
        {QStringLiteral("HRGJUAL_1"), MasterLists::tr("Total Harga Jual"), 14, K::Number, price},
        {QStringLiteral("SAT1"), MasterLists::tr("Satuan"), 8}};
    // Only the finished goods family (average) adds the four average and stock columns.
    if (family.average)
        d.columns << ListColumn{QStringLiteral("HRGAVG"), MasterLists::tr("Harga Rerata"), 12,
                                K::Number, price}
                  << ListColumn{QStringLiteral("TGLAVG"), MasterLists::tr("Tgl. Harga Rerata"), 11,
                                K::Date, QStringLiteral("dd-mm-yyyy")}
                  << ListColumn{QStringLiteral("BULANAVG"), MasterLists::tr("Stok Bulan"), 6,
                                K::Number}
                  << ListColumn{QStringLiteral("TAHUNAVG"), MasterLists::tr("Stok Tahun"), 6,
                                K::Number};
    d.procedure = family.procedure;
    d.choiceParam = QStringLiteral("Mode");
    d.refusalMessage = MasterLists::tr("Proses Gagal !, Barang Berkaitan dengan transaksi");
    d.deleteQuestion = MasterLists::tr("Anda yakin NO %1 dan Barang %2 dihapus ?");
    d.gridKeys << Qt::Key_Left << Qt::Key_Right;
    d.activeBox = true;
    d.refreshButton = true;
    d.openingStock = family.openingStock;
    d.openingStock->caption = MasterLists::shown(family.stockCaption);
    d.openingStock->itemTitle = MasterLists::shown(family.stockTitle);
    d.modeCaptions = false;
    // The family is captured by reference, so it must outlive the list; the three families above
    // are statics.
    d.dialog = [&family](MasterListWindow &list, EditMode mode) -> EditDialog * {
        return new CompositeDialog(list, mode, family);
    };
    // A detail is built anew for each call, reading the row's lines from the database into a
    // read-only ComponentLines with its line count beneath.
    d.rowDetail = [&family](MasterListWindow &list, const RowSet &row) -> QWidget * {
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *lines = new ComponentLines(list.env(), family, false, box);
        lines->load(row.text(0, family.code));
        layout->addWidget(lines);
        layout->addWidget(new QLabel(MasterLists::tr("Record %1").arg(lines->lineCount()), box));
        return box;
    };
    return d;
}

ComponentLines::ComponentLines(Env &env, const CompositeFamily &family, bool editable,
                               QWidget *parent)
    : QTreeWidget(parent)
    , m_db(env.db)
    , m_messages(env.messages)
    , m_family(family)
    , m_editable(editable)
{
    setHeaderLabels({tr("Kode"), tr("Barang"), tr("Quantity"), tr("Harga Beli"), tr("Harga Jual")});
    // Branch decoration is shown only for grouped families, since only they put lines under group
    // rows.
    setRootIsDecorated(family.grouped);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header()->setStretchLastSection(false);
    if (editable) {
        setItemDelegate(new NumbersOnly(this));
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
        // itemChanged also fires for the texts load sets, and edited ignores those through
        // m_loading.
        connectGuarded(
            this, &QTreeWidget::itemChanged, this, m_messages,
            [this](QTreeWidgetItem *item, int column) { edited(item, column); },
            tr("Mengubah komponen"));
    } else {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void ComponentLines::load(const QString &item)
{
    // Back to false even when the lines cannot be read.
    const QScopedValueRollback loading(m_loading, true);
    clear();
    m_item = item;
    const RowSet rows = data::componentLines(m_db, m_family.kind, item);
    QTreeWidgetItem *group = nullptr;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString kind = rows.text(r, u"TipeKodeBrg");
        // A new group starts whenever the kind differs from the previous line's, so a kind whose
        // lines are not adjacent gets more than one group.
        if (m_family.grouped && (!group || group->data(0, Qt::UserRole).toString() != kind)) {
            group = new QTreeWidgetItem(this, {tr("Tipe Barang : %1").arg(kind)});
            group->setData(0, Qt::UserRole, kind);
            group->setFirstColumnSpanned(true);
            group->setExpanded(true);
        }
        auto *line = new QTreeWidgetItem({rows.text(r, u"KodeBrg"), rows.text(r, u"namabrg"),
                                          amount(rows, r, "Qnt"), amount(rows, r, "HRGBELI_1"),
                                          amount(rows, r, "HRGJUAL_1")});
        // Each line also keeps its kind, under the same role that the groups use.
        line->setData(0, Qt::UserRole, kind);
        for (int c = QntColumn; c <= SellColumn; ++c)
            line->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (m_editable)
            line->setFlags(line->flags() | Qt::ItemIsEditable);
        if (group)
            group->addChild(line);
        else
            addTopLevelItem(line);
    }
    // The count covers the component lines only, not the group rows.
    m_count = int(rows.size());
    for (int c : {CodeColumn, QntColumn, BuyColumn, SellColumn})
        resizeColumnToContents(c);
    // When the top item is a group, its first line is made current instead, so currentComponent
    // has a line to work with.
    if (QTreeWidgetItem *first = itemAt(0, 0))
        setCurrentItem(first->childCount() ? first->child(0) : first);
}

void ComponentLines::clearLines()
{
    m_item.clear();
    m_count = 0;
    clear();
}

QString ComponentLines::currentComponent() const
{
    const QTreeWidgetItem *item = currentItem();
    // Returns empty when nothing is current, on any row that has children, and on a group row of a
    // grouped family.
    if (!item || item->childCount() > 0 || (m_family.grouped && !item->parent()))
        return {};
    return item->text(CodeColumn);
}

bool ComponentLines::contains(const QString &component) const
{
    // MatchFixedString compares without regard to case, and MatchRecursive also searches inside
    // groups.
    return !findItems(component, Qt::MatchFixedString | Qt::MatchRecursive, CodeColumn).isEmpty();
}

void ComponentLines::edited(QTreeWidgetItem *item, int column)
{
    // Skips changes made by load, any change to the code or name column, and any change while no
    // item is open.
    if (m_loading || column < QntColumn || m_item.isEmpty())
        return;
    // Typed in the program's number locale; what is not a number there is
    // refused and not written, and the reload below shows the stored value
    // again on the same cell.
    const std::optional<Fixed4> value = format::parseNumber(item->text(column).trimmed());
    if (!value) {
        m_messages.warning(widgets::NumberEdit::refusal());
    } else {
        // A price or quantity posts at once; "&Batal" does not undo it.
        m_db.call(componentCall(m_family, QStringLiteral("U"), m_item)
                      .set(u"Komponen", item->text(CodeColumn))
                      .set(QString::fromLatin1(kLineParams[column - QntColumn]),
                           QVariant::fromValue(value->rounded(2))));
    }
    // The code is read before load, because load clears the tree and deletes `item`.
    const QString component = item->text(CodeColumn);
    load(m_item);
    const QList<QTreeWidgetItem *> found =
        findItems(component, Qt::MatchFixedString | Qt::MatchRecursive, CodeColumn);
    // The cursor goes back to the same cell of the reloaded line, if that line still exists.
    if (!found.isEmpty())
        setCurrentItem(found.first(), column);
    // The signal is emitted even for refused input, so the dialog's totals are always read again.
    Q_EMIT lineChanged();
}

CompositeDialog::CompositeDialog(MasterListWindow &list, EditMode mode,
                                 const CompositeFamily &family)
    : EditDialog(list, mode)
    , m_family(family)
    , m_source(list.env().db, {{QStringLiteral("KODEBRG"), tr("Kode"), 14},
                               {QStringLiteral("NAMABRG"), tr("Barang"), 30}})
{
    setWindowTitle(MasterLists::shown(family.dialogCaption));
    auto *layout = new QVBoxLayout(this);

    auto *head = new QFormLayout;
    m_code = new QLineEdit(this);
    m_code->setMaxLength(20);
    keepUpperCase(m_code);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(100);
    // A new item starts with the unit "Set".
    m_unit = new QLineEdit(QStringLiteral("Set"), this);
    m_unit->setMaxLength(17);
    // Made right after the unit, so Enter goes from the unit to its barcode.
    m_barcodes = std::make_unique<GoodsBarcodes>(this, QList<QLineEdit *>{m_unit});
    m_inactive = new QCheckBox(tr("Tidak Aktif"), this);
    head->addRow(tr("Kode"), m_code);
    head->addRow(tr("Nama Barang"), m_name);
    head->addRow(tr("Satuan"), m_unit);
    head->addRow(tr("Barcode"), m_barcodes->field(1));
    m_tax = std::make_unique<GoodsTaxFields>(this);
    head->addRow(m_tax->label(), m_tax->row());
    head->addRow(QString(), m_inactive);
    layout->addLayout(head);

    auto *middle = new QGridLayout;
    m_kind = new QComboBox(this);
    // The chooser follows the order of sources, so openSource can use its current index into
    // sources.
    for (const ComponentSource &s : family.sources)
        m_kind->addItem(s.kind);
    middle->addWidget(new QLabel(tr("Pengelompokan Barang"), this), 0, 0);
    middle->addWidget(m_kind, 1, 0);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(tr("Cari"));
    m_search->setVisible(family.searchable);
    middle->addWidget(m_search, 2, 0);
    m_sourceGrid = new QTableView(this);
    m_sourceGrid->setModel(&m_source);
    m_sourceGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sourceGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sourceGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sourceGrid->verticalHeader()->hide();
    m_sourceGrid->horizontalHeader()->setStretchLastSection(true);
    m_sourceGrid->horizontalHeader()->setSectionsClickable(family.searchable);
    middle->addWidget(m_sourceGrid, 3, 0);

    auto *moves = new QVBoxLayout;
    m_add = new QPushButton(QStringLiteral("--&>>"), this);
    m_remove = new QPushButton(QStringLiteral("<&<--"), this);
    moves->addStretch();
    moves->addWidget(m_add);
    moves->addWidget(m_remove);
    moves->addStretch();
    middle->addLayout(moves, 3, 1);
    m_lines = new ComponentLines(list.env(), family, true, this);
    middle->addWidget(m_lines, 3, 2);
    middle->setColumnStretch(0, 2);
    middle->setColumnStretch(2, 3);
    layout->addLayout(middle, 1);

    auto *totals = new QHBoxLayout;
    // The totals can't be edited; they are set only from the database or from a copied row.
    m_totalBuy = new widgets::NumberEdit(2, this);
    m_totalSell = new widgets::NumberEdit(2, this);
    for (widgets::NumberEdit *e : {m_totalBuy, m_totalSell}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    totals->addWidget(new QLabel(tr("Total :"), this));
    totals->addWidget(new QLabel(tr("Harga Beli"), this));
    totals->addWidget(m_totalBuy);
    totals->addWidget(new QLabel(tr("Harga Jual"), this));
    totals->addWidget(m_totalSell);
    layout->addLayout(totals);

    if (family.average) {
        auto *average = new QHBoxLayout;
        for (const char *caption : {QT_TR_NOOP("Harga Jual Rerata"), QT_TR_NOOP("Tanggal Rerata"),
                                    QT_TR_NOOP("Stok Bulan "), QT_TR_NOOP("Stok Tahun")}) {
            auto *field = new QLineEdit(this);
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::NoFocus);
            average->addWidget(new QLabel(tr(caption), this));
            average->addWidget(field);
            m_average.append(field);
        }
        layout->addLayout(average);
    }
    finishLayout(layout);
    resize(900, 560);

    // barrier turns a handler into a slot that runs it through guarded under the text `what`,
    // passing on whatever arguments the signal gives.
    const auto barrier = [this](const QString &what, auto work) {
        return [this, what, work](auto &&...args) {
            guarded(
                env().messages, [&] { work(args...); }, what);
        };
    };
    const QString reading = tr("Membaca daftar barang");
    // Before an item is open the candidate grid stays empty; once one is open, a new kind clears
    // the search and runs the candidate query again.
    connect(m_kind, &QComboBox::currentIndexChanged, this, barrier(reading, [this](int) {
                m_search->clear();
                if (!m_item.isEmpty())
                    openSource();
            }));
    connect(m_search, &QLineEdit::textChanged, this,
            barrier(reading, [this](const QString &text) { m_source.setSearch(0, text); }));
    connect(m_sourceGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            barrier(reading, [this](int column) {
                // As in the master lists: the direction turns on every
                // click, whichever column it is.
                const bool ascending = m_sourceAscending;
                m_sourceAscending = !ascending;
                m_source.setOrder(column, ascending);
                m_search->setFocus();
            }));
    connect(m_sourceGrid, &QTableView::doubleClicked, this,
            barrier(m_add->text(), [this](const QModelIndex &) { addComponent(); }));
    connect(&m_source, &ListModel::failed, this,
            [this](const QString &reason) { env().messages.error(reason); });
    onClicked(m_add, [this] { addComponent(); });
    onClicked(m_remove, [this] { removeComponent(); });
    connect(m_lines, &ComponentLines::lineChanged, this,
            barrier(reading, [this] { recomputeTotals(); }));
    onClicked(saveButton(), [this] { simpan(); });
    onClicked(copyButton(), [this] { ambilData(); });
    // Only "&Batal" writes the header; every way of closing settles the lines.
    disconnect(cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    onClicked(cancelButton(), [this] { batal(); });
    // The code is checked when the field is left, and acceptance opens the item.
    checkOnLeave(m_code, [this] { return codeAccepted(); });
    m_sourceGrid->installEventFilter(this);
    m_lines->installEventFilter(this);

    // The dialog starts with an empty candidate grid and the item closed, until a code is accepted
    // or a row is loaded.
    closeSource();
    setItemOpen(false);
    if (mode == EditMode::Add)
        m_code->setFocus();
}

bool CompositeDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Insert on the candidates adds a line and Delete on the lines removes one; both events
        // are consumed, so the widgets never receive them.
        if (watched == m_sourceGrid && key == Qt::Key_Insert) {
            guarded(
                env().messages, [this] { addComponent(); }, m_add->text());
            return true;
        }
        if (watched == m_lines && key == Qt::Key_Delete) {
            guarded(
                env().messages, [this] { removeComponent(); }, m_remove->text());
            return true;
        }
    }
    return EditDialog::eventFilter(watched, event);
}

void CompositeDialog::setItemOpen(bool open)
{
    m_add->setEnabled(open);
    m_remove->setEnabled(open);
    copyButton()->setEnabled(open);
    // The code can be typed only in add mode and only until an item opens; after that the code is
    // fixed.
    m_code->setEnabled(!open && mode() == EditMode::Add);
}

bool CompositeDialog::codeAccepted()
{
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        env().messages.info(tr("Kode %1 Harus di Isi dulu !").arg(shownKind(m_family.what)));
        return false;
    }
    // A code already in the master table is refused, so adding never opens an existing item.
    if (data::findCode(env().db, m_family.master, m_family.code, code)) {
        env().messages.info(tr("Kode %1 sudah ada !").arg(shownKind(m_family.what)));
        return false;
    }
    m_item = code;
    startItem();
    m_name->setFocus();
    return true;
}

void CompositeDialog::startItem()
{
    // The order matters: totals are read after the lines, and the add and remove buttons are
    // enabled last, once the candidates are loaded.
    m_lines->load(m_item);
    recomputeTotals();
    openSource();
    setItemOpen(true);
}

void CompositeDialog::load(const RowSet &row)
{
    m_item = row.text(0, m_family.code);
    m_code->setText(m_item);
    m_name->setText(row.text(0, m_family.name));
    m_unit->setText(row.text(0, u"SAT1"));
    // An "Aktif" value of 1 or more ticks "Tidak Aktif", and itemArgs writes the box back the same
    // way, so the stored value follows the box.
    m_inactive->setChecked(row.integer(0, u"Aktif") >= 1);
    m_tax->load(row.text(0, u"KODEPAJAK"), row.text(0, u"OPTPAJAK"));
    m_barcodes->load(env().db, m_family.kind, m_item);
    if (m_family.average) {
        m_average[0]->setText(format::number(row.fixed(0, u"HRGAVG"), u",0.00"));
        m_average[1]->setText(format::date(row.date(0, u"TGLAVG"), u"dd/mm/yyyy"));
        m_average[2]->setText(row.text(0, u"BULANAVG"));
        m_average[3]->setText(row.text(0, u"TAHUNAVG"));
    }
    startItem();
    m_name->setFocus();
}

void CompositeDialog::openSource()
{
    // An index of −1, when no entry is current, falls back to the first source.
    const ComponentSource &s = m_family.sources.at(std::max(0, m_kind->currentIndex()));
    m_source.setQuery(data::componentCandidates(s.goods));
    if (m_source.rowCount() > 0)
        m_sourceGrid->selectRow(0);
}

void CompositeDialog::closeSource()
{
    // This is the first source's candidate query passed through data::withoutRows; openSource
    // replaces it once an item opens.
    m_source.setQuery(data::withoutRows(data::componentCandidates(m_family.sources.first().goods)));
}

void CompositeDialog::recomputeTotals()
{
    // With no item open, both totals are shown as zero without reading the database.
    if (m_item.isEmpty()) {
        m_totalBuy->setValue(Fixed4());
        m_totalSell->setValue(Fixed4());
        return;
    }
    const data::ComponentTotals totals = data::componentTotals(env().db, m_family.kind, m_item);
    m_totalBuy->setValue(totals.buy);
    m_totalSell->setValue(totals.sell);
}

Fixed4 CompositeDialog::totalBuy() const
{
    return m_totalBuy->value();
}

Fixed4 CompositeDialog::totalSell() const
{
    return m_totalSell->value();
}

ProcedureArgs CompositeDialog::itemArgs(const QString &mode)
{
    ProcedureArgs a(m_family.procedure);
    // The totals come from the read-only fields, so callers recompute them before posting the
    // header. The quantity is always 1.
    a.set(u"Mode", mode)
        .set(m_family.code, m_item)
        .set(m_family.name, m_name->text())
        .set(u"Aktif", m_inactive->isChecked() ? 1 : 0)
        .set(u"TipeKodeBrg", m_kind->currentText())
        .set(u"Qnt", 1)
        .set(u"tglInput", Clock::now())
        .set(u"IDUser", env().session.userName)
        .set(u"totHrgbeli_1", QVariant::fromValue(m_totalBuy->value()))
        .set(u"totHrgjual_1", QVariant::fromValue(m_totalSell->value()))
        .set(u"sat1", m_unit->text());
    // For "U" and "Y" the item is also its own KodeBrg; lineArgs overrides that value with the
    // component.
    if (mode == u"U" || mode == u"Y")
        a.set(u"KodeBrg", m_item);
    // "Y" sends isSave "Y", "U" sends an empty isSave, and every other mode ("I", "D1", "N") sends
    // "N".
    a.set(u"isSave", mode == u"Y"   ? QStringLiteral("Y")
                     : mode == u"U" ? QString()
                                    : QStringLiteral("N"));
    return a;
}

ProcedureArgs CompositeDialog::lineArgs(const QString &component, const QString &kind,
                                        const QVariant &qnt, const QVariant &buy,
                                        const QVariant &sell)
{
    // A line is posted as the header in mode "I", with the line's component, kind, quantity and
    // prices written over the header's values.
    ProcedureArgs a = itemArgs(QStringLiteral("I"));
    a.set(u"KodeBrg", component)
        .set(u"TipeKodeBrg", kind)
        .set(u"Qnt", qnt)
        .set(u"Hrgbeli_1", buy)
        .set(u"Hrgjual_1", sell);
    return a;
}

void CompositeDialog::addComponent()
{
    const int row = m_sourceGrid->currentIndex().row();
    // Nothing is added without an open item, a current candidate row and at least one candidate.
    if (m_item.isEmpty() || row < 0 || m_source.rowCount() == 0)
        return;
    const RowSet chosen = m_source.rowAt(row);
    const QString component = chosen.text(0, u"KODEBRG");
    // contains ignores case and searches every group, so a code already present under any kind is
    // skipped.
    if (m_lines->contains(component))
        return; // already a line: nothing to do
    // A failed call is reported, and the lines and totals are read again either way.
    guarded(env().messages, [&] {
        env().db.call(lineArgs(component, m_kind->currentText(), 1, chosen.value(0, u"HRGBELI_1"),
                               chosen.value(0, u"HRGJUAL_1")));
    });
    m_lines->load(m_item);
    recomputeTotals();
}

void CompositeDialog::removeComponent()
{
    const QString component = m_lines->currentComponent();
    // Only the current line can be removed, and a group row gives no component.
    if (m_item.isEmpty() || component.isEmpty())
        return;
    guarded(env().messages,
            [&] { env().db.call(itemArgs(QStringLiteral("D1")).set(u"KodeBrg", component)); });
    m_lines->load(m_item);
    recomputeTotals();
}

void CompositeDialog::simpan()
{
    if (m_item.isEmpty())
        return;
    // Totals are read first, so the header posts the current sums of the lines.
    recomputeTotals();
    if (const QString problem = m_tax->problem(); !problem.isEmpty()) {
        env().messages.warning(problem);
        m_tax->code()->setFocus();
        return;
    }
    if (const auto problem = m_barcodes->problem()) {
        env().messages.warning(problem->message);
        problem->field->setFocus();
        return;
    }
    const QString code = m_item;
    // The header posts in mode "U" and then "Y", followed by the tax call; the barcode calls are
    // handed to save separately.
    save(QList<ProcedureArgs>{itemArgs(QStringLiteral("U")), itemArgs(QStringLiteral("Y")),
                              m_tax->arguments(m_family.kind, code)},
         code, m_barcodes->arguments(m_family.kind, code));
}

void CompositeDialog::clear()
{
    m_item.clear();
    m_code->clear();
    m_name->clear();
    m_unit->clear();
    m_search->clear();
    m_inactive->setChecked(false);
    m_tax->clear();
    m_barcodes->clear();
    // Forgets the lines a copy replaced, without writing them back.
    m_replaced.reset();
    closeSource();
    m_lines->clearLines();
    m_totalBuy->setValue(Fixed4());
    m_totalSell->setValue(Fixed4());
    for (QLineEdit *e : std::as_const(m_average))
        e->clear();
    m_kind->setCurrentIndex(0);
    setItemOpen(false);
    m_code->setFocus();
}

void CompositeDialog::dropUnsaved()
{
    Database &db = env().db;
    // Mode "N" runs first. If a copy replaced lines, each saved line is posted again with its
    // original entry time and user, and then the header posts in mode "Y".
    db.call(itemArgs(QStringLiteral("N")));
    if (!m_replaced)
        return;
    const RowSet &saved = m_replaced->lines;
    for (qsizetype r = 0; r < saved.size(); ++r)
        db.call(lineArgs(saved.text(r, u"KodeBrg"), saved.text(r, u"TipeKodeBrg"),
                         saved.value(r, u"Qnt"), saved.value(r, u"HRGBELI_1"),
                         saved.value(r, u"HRGJUAL_1"))
                    .set(u"tglInput", saved.value(r, u"TglInput"))
                    .set(u"IDUser", saved.value(r, u"IDUser")));
    db.call(itemArgs(QStringLiteral("Y")));
}

void CompositeDialog::batal()
{
    if (!m_item.isEmpty()) {
        const QString code = m_item;
        guarded(env().messages, [&] {
            // The commit is reached only when every call has succeeded.
            Database::Transaction tx(env().db);
            dropUnsaved();
            // After a copy, the header fields go back to their values from before it, so that the
            // "U" call below writes those values.
            if (m_replaced) {
                m_name->setText(m_replaced->name);
                m_unit->setText(m_replaced->unit);
                m_inactive->setChecked(m_replaced->inactive);
            }
            // Recomputed after the lines are restored, so that the "U" call carries their totals.
            recomputeTotals();
            env().db.call(itemArgs(QStringLiteral("U")));
            tx.commit();
            // Cleared only after the commit, so that done, which reject reaches, runs dropUnsaved
            // without restoring the lines a second time; if a call failed, the copy is still kept
            // and done tries again.
            m_replaced.reset();
        });
        // The list is reopened on the item, so it shows the header just written.
        list().reopen();
        list().locate(code);
    }
    reject();
}

void CompositeDialog::done(int result)
{
    // However the dialog closes, lines that were not saved go; the header
    // is written only by "&Simpan" and "&Batal". Only a save accepts, and
    // it has kept the copy.
    if (result == QDialog::Accepted)
        m_replaced.reset();
    if (!m_item.isEmpty())
        guarded(env().messages, [&] {
            Database::Transaction tx(env().db);
            dropUnsaved();
            tx.commit();
            m_replaced.reset();
        });
    EditDialog::done(result);
}

void CompositeDialog::ambilData()
{
    if (m_item.isEmpty())
        return;
    // When no row is chosen, nothing changes.
    const std::optional<RowSet> chosen = browse::Browse(env(), m_family.copyBrowseKind, {}, this);
    if (!chosen)
        return;
    const RowSet &row = *chosen;
    const QString source = row.text(0, m_family.code);
    // The copy replaces every line at once or not at all (one call); the
    // saved lines it replaced stay at hand until "&Simpan" keeps the copy.
    const bool copied = guarded(env().messages, [&] {
        ProcedureArgs copy = componentCall(m_family, QStringLiteral("S"), m_item);
        copy.set(u"Sumber", source)
            .set(u"tglInput", Clock::now())
            .set(u"IDUser", env().session.userName);
        if (m_family.copyKindFromChooser)
            copy.set(u"TipeKodeBrg", m_kind->currentText());
        // The copy call returns the lines it replaced.
        const RowSet replaced = env().db.call(copy);
        // Only the first copy since the item last took a state is recorded, so after two copies
        // "&Batal" restores the lines and header from before the first copy.
        if (!m_replaced)
            m_replaced =
                Replaced{replaced, m_name->text(), m_unit->text(), m_inactive->isChecked()};
    });
    // The header fields and totals take the source's values only when the copy succeeded; the
    // lines are read again in either case.
    if (copied) {
        m_name->setText(row.text(0, m_family.name));
        m_unit->setText(row.text(0, u"SAT1"));
        m_inactive->setChecked(row.integer(0, u"aktif") >= 1);
        m_totalBuy->setValue(row.fixed(0, u"HRGBELI_1"));
        m_totalSell->setValue(row.fixed(0, u"HRGJUAL_1"));
    }
    m_lines->load(m_item);
}

} // namespace stok::master

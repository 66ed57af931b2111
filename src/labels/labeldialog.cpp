#include "labels/labeldialog.h"

#include "core/usersettings.h"
#include "labels/labelsheet.h"
#include "reports/preview/tfmpreview.h"
#include "shell/dialogrunner.h"
#include "shell/routines.h"
#include "widgets/barrier.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace stok::labels {

namespace {

constexpr int kMaxCount = 9999;

// The count is typed in a spin box of whole labels.
class CountDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *editor = new QSpinBox(parent);
        editor->setRange(0, kMaxCount);
        editor->setFrame(false);
        return editor;
    }
};

// The custom sheet and the roll follow the presets in the form list.
int customSheetIndex()
{
    return int(labelPresets().size());
}

int rollIndex()
{
    return customSheetIndex() + 1;
}

QDoubleSpinBox *millimetres(QWidget *parent, qreal low, qreal high)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(low, high);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

} // namespace

LabelDialog::LabelDialog(Env &env, std::vector<LabelItem> items, std::optional<GoodsKind> addKind,
                         QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_addKind(addKind)
{
    setWindowTitle(tr("Cetak Label"));
    auto *layout = new QVBoxLayout(this);

    if (m_addKind) {
        auto *row = new QHBoxLayout;
        m_code = new QLineEdit(this);
        m_code->setObjectName(QStringLiteral("KodeBrg"));
        m_code->setMaxLength(20);
        auto *caption = new QLabel(tr("Tambah &Kode Barang"), this);
        caption->setBuddy(m_code);
        row->addWidget(caption);
        row->addWidget(m_code);
        row->addStretch();
        layout->addLayout(row);
        connectGuarded(
            m_code, &QLineEdit::returnPressed, this, m_env.messages,
            [this] { addItem(m_code->text().trimmed()); }, tr("Menambah barang"));
    }

    m_grid = new QTableWidget(0, 5, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setHorizontalHeaderLabels(
        {tr("Kode"), tr("Nama Barang"), tr("Satuan"), tr("Barcode"), tr("Jumlah")});
    m_grid->setItemDelegateForColumn(Jumlah, new CountDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(Nama, QHeaderView::Stretch);
    layout->addWidget(m_grid, 1);
    for (const LabelItem &item : items)
        addRow(item);

    auto *formBox = new QFormLayout;
    m_form = new QComboBox(this);
    m_form->setObjectName(QStringLiteral("form"));
    for (const LabelPreset &preset : labelPresets())
        m_form->addItem(preset.name);
    m_form->addItem(tr("A4 lain"));
    m_form->addItem(tr("Rol"));
    formBox->addRow(tr("Bentuk &Label"), m_form);
    m_columns = new QSpinBox(this);
    m_columns->setObjectName(QStringLiteral("columns"));
    m_columns->setRange(1, LabelForm::MaxColumns);
    m_rows = new QSpinBox(this);
    m_rows->setObjectName(QStringLiteral("rows"));
    m_rows->setRange(1, LabelForm::MaxRows);
    m_marginX = millimetres(this, 0, LabelForm::MaxMargin);
    m_marginX->setObjectName(QStringLiteral("marginX"));
    m_marginY = millimetres(this, 0, LabelForm::MaxMargin);
    m_marginY->setObjectName(QStringLiteral("marginY"));
    m_rollWidth = millimetres(this, LabelForm::MinRoll, LabelForm::MaxRoll);
    m_rollWidth->setObjectName(QStringLiteral("rollWidth"));
    m_rollHeight = millimetres(this, LabelForm::MinRoll, LabelForm::MaxRoll);
    m_rollHeight->setObjectName(QStringLiteral("rollHeight"));
    formBox->addRow(tr("Kolom"), m_columns);
    formBox->addRow(tr("Baris"), m_rows);
    formBox->addRow(tr("Margin Kiri/Kanan"), m_marginX);
    formBox->addRow(tr("Margin Atas/Bawah"), m_marginY);
    formBox->addRow(tr("Lebar Label"), m_rollWidth);
    formBox->addRow(tr("Tinggi Label"), m_rollHeight);
    layout->addLayout(formBox);

    auto *buttons = new QHBoxLayout;
    auto *preview = new QPushButton(tr("&Preview"), this);
    preview->setObjectName(QStringLiteral("preview"));
    auto *cancel = new QPushButton(tr("&Batal"), this);
    // Enter belongs to the grid and the code field, not to a button.
    for (QPushButton *b : {preview, cancel})
        b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(preview);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connectGuarded(
        preview, &QPushButton::clicked, this, m_env.messages, [this] { this->preview(); },
        tr("Mencetak label"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_form, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < customSheetIndex()) {
            const LabelForm &preset = labelPresets()[size_t(index)].form;
            m_columns->setValue(preset.columns);
            m_rows->setValue(preset.rows);
            m_marginX->setValue(preset.marginX);
            m_marginY->setValue(preset.marginY);
        }
        showFormFields();
    });

    setForm(loadLabelForm(*userSettings()));
    m_grid->setCurrentCell(0, Jumlah);
    m_grid->setFocus();
    resize(640, 480);
}

void LabelDialog::addRow(const LabelItem &item)
{
    m_items.push_back(item);
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    const auto cell = [&](Column column, const QString &text) {
        auto *c = new QTableWidgetItem(text);
        c->setFlags(c->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(row, column, c);
    };
    cell(Kode, item.code);
    cell(Nama, item.name);
    cell(Satuan, item.unit);
    cell(Barcode, item.barcode);
    auto *count = new QTableWidgetItem;
    count->setData(Qt::EditRole, item.count);
    count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->setItem(row, Jumlah, count);
}

std::vector<LabelItem> LabelDialog::items() const
{
    std::vector<LabelItem> out = m_items;
    for (int row = 0; row < int(out.size()); ++row)
        out[size_t(row)].count =
            std::clamp(m_grid->item(row, Jumlah)->data(Qt::EditRole).toInt(), 0, kMaxCount);
    return out;
}

LabelForm LabelDialog::form() const
{
    LabelForm form;
    form.kind =
        m_form->currentIndex() == rollIndex() ? LabelForm::Kind::Roll : LabelForm::Kind::Sheet;
    form.columns = m_columns->value();
    form.rows = m_rows->value();
    form.marginX = m_marginX->value();
    form.marginY = m_marginY->value();
    form.rollWidth = m_rollWidth->value();
    form.rollHeight = m_rollHeight->value();
    return form;
}

void LabelDialog::setForm(const LabelForm &form)
{
    int index = form.kind == LabelForm::Kind::Roll ? rollIndex() : customSheetIndex();
    for (int i = 0; i < customSheetIndex() && form.kind == LabelForm::Kind::Sheet; ++i) {
        const LabelForm &preset = labelPresets()[size_t(i)].form;
        if (preset.columns == form.columns && preset.rows == form.rows &&
            preset.marginX == form.marginX && preset.marginY == form.marginY)
            index = i;
    }
    {
        const QSignalBlocker blocker(m_form);
        m_form->setCurrentIndex(index);
    }
    m_columns->setValue(form.columns);
    m_rows->setValue(form.rows);
    m_marginX->setValue(form.marginX);
    m_marginY->setValue(form.marginY);
    m_rollWidth->setValue(form.rollWidth);
    m_rollHeight->setValue(form.rollHeight);
    showFormFields();
}

void LabelDialog::showFormFields()
{
    const int index = m_form->currentIndex();
    const bool roll = index == rollIndex();
    for (QWidget *w : {static_cast<QWidget *>(m_columns), static_cast<QWidget *>(m_rows),
                       static_cast<QWidget *>(m_marginX), static_cast<QWidget *>(m_marginY)})
        w->setEnabled(index == customSheetIndex());
    m_rollWidth->setEnabled(roll);
    m_rollHeight->setEnabled(roll);
}

void LabelDialog::addItem(const QString &code)
{
    if (code.isEmpty())
        return;
    const std::optional<LabelItem> item = goodsLabelItem(m_env.db, *m_addKind, code, 1);
    if (!item) {
        m_env.messages.warning(tr("Kode Barang tidak ada !"));
        m_code->setFocus();
        m_code->selectAll();
        return;
    }
    addRow(*item);
    m_code->clear();
}

void LabelDialog::preview()
{
    // A count being typed counts.
    m_grid->setCurrentCell(-1, -1);
    const std::vector<LabelItem> labels = items();
    if (labelTotal(labels) == 0) {
        m_env.messages.info(tr("Tidak ada label untuk dicetak"));
        return;
    }
    const LabelForm chosen = form();
    saveLabelForm(*userSettings(), chosen);
    reports::showPreview(tr("Label Barang"), layoutLabels(labels, chosen), this);
}

void openPurchaseLabels(Env &env, const QString &number, QWidget *owner)
{
    LabelDialog dialog(env, purchaseLabelItems(env.db, number), std::nullopt, owner);
    DialogRunner::exec(dialog);
}

void openGoodsLabels(Env &env, QWidget *owner, GoodsKind kind, const QString &code)
{
    std::vector<LabelItem> items;
    if (std::optional<LabelItem> item = goodsLabelItem(env.db, kind, code, 1))
        items.push_back(*item);
    LabelDialog dialog(env, std::move(items), kind, owner);
    DialogRunner::exec(dialog);
}

} // namespace stok::labels

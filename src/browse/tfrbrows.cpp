/*
 * Builds the search-and-pick dialog and drives its list. buildList fetches the kind's description,
 * hands the model its columns, queries, sizes the window and finds the search column; requery
 * reopens the model with the current filter and sort and selects the first row. Typing sets the
 * filter, a header click sets the sort and the search column, and refresh clears the starting text
 * and rebuilds everything. Key presses on the edit, the grid and the buttons pass through one
 * event filter, so Enter, Escape and the moving keys work wherever the focus is, and failures in
 * these handlers go to the message seam through guarded.
 */
#include "browse/tfrbrows.h"

#include "browse/browsemodel.h"
#include "widgets/barrier.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace stok::browse {

namespace {

QString labelText(const QString &title)
{
    return TFrBrows::tr("Cari Data Berdasarkan [ %1 ]").arg(title);
}

} // namespace

TFrBrows::TFrBrows(Env &env, int jenisBrows, const QVariantList &params, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_jenisBrows(jenisBrows)
    , m_params(params)
    , m_model(new BrowseModel(env.db, this))
    , m_label(new QLabel(tr("Cari Data Berdasarkan []"), this))
    , m_edit(new QLineEdit(this))
    , m_grid(new QTableView(this))
    , m_line(new QFrame(this))
    , m_keys(m_grid, {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                      Qt::Key_PageDown})
{
    setWindowTitle(tr("Cari Data . . ."));
    resize(397, 406);

    m_label->setObjectName(QStringLiteral("LabelCari"));
    m_edit->setObjectName(QStringLiteral("EditBrows"));
    m_grid->setObjectName(QStringLiteral("GridBrows"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setHighlightSections(false);
    const QFontMetrics metrics(m_grid->font());
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is one text line plus 4 pixels high, and the vertical header is only wide enough
    // for the row marker.
    m_grid->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
    m_grid->verticalHeader()->setFixedWidth(metrics.horizontalAdvance(u'0') * 2 + 4);
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);

    auto *ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("OKbtn"));
    auto *batal = new QPushButton(tr("&Batal"), this);
    batal->setObjectName(QStringLiteral("BatalBtn"));
    auto *refreshButton = new QToolButton(this);
    refreshButton->setObjectName(QStringLiteral("RefreshBtn"));
    refreshButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    refreshButton->setToolTip(tr("Refresh Data"));
    // With auto-default off, neither button claims Enter, and previewKey alone decides what Enter
    // does.
    for (QPushButton *b : {ok, batal})
        b->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(batal);
    buttons->addWidget(refreshButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 8, 15, 8);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_line);
    layout->addLayout(buttons);

    // The filter lets previewKey see each key before the focused widget handles it.
    for (QWidget *w : std::initializer_list<QWidget *>{m_edit, m_grid, ok, batal, refreshButton})
        w->installEventFilter(this);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(batal, &QPushButton::clicked, this, &QDialog::reject);
    connect(refreshButton, &QToolButton::clicked, this, [this] { refresh(); });
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { gridBrowsTitleButtonClick(column); });
    // Keeps the model's row marker on the grid's current row.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_model->setCurrentRow(current.row()); });
    connect(m_edit, &QLineEdit::textChanged, this,
            [this](const QString &text) { editBrowsChange(text); });
    connect(m_model, &BrowseModel::fetchFailed, this,
            [this](const QString &message) { m_env.messages.error(message); });

    // This call is not guarded: a failure leaves the constructor, and Browse passes it on to its
    // caller.
    buildList();
    m_edit->setFocus();
}

TFrBrows::~TFrBrows() = default;

RowSet TFrBrows::chosenRow() const
{
    return m_model->rowSet(m_grid->currentIndex().row());
}

void TFrBrows::buildList()
{
    // Cleared first so a rebuild that throws leaves no stale search column; the filter and the
    // sort are reset because the list starts afresh.
    m_searchColumn.clear();
    m_list = data::browseKind(m_jenisBrows, m_params);
    setWindowTitle(m_list.caption);
    m_filterColumn.clear();
    m_filterText.clear();
    m_sortColumn = -1;
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    m_model->setColumns(m_list.columns);
    requery();
    sizeToColumns();

    // The search column is looked up by name among the statement's columns and must lie within the
    // shown columns; an empty name means column 0.
    const int search =
        m_list.searchColumn.isEmpty() ? 0 : m_model->columnIndex(m_list.searchColumn);
    if (search < 0 || search >= m_list.columns.size())
        throw std::logic_error("browse kind " + std::to_string(m_jenisBrows) +
                               " does not show its search column");
    // The name is kept in the statement's own spelling, as the model reports it.
    m_searchColumn = m_model->columnNames().at(search);
    m_label->setText(labelText(m_list.columns[search].title));
    // When the starting text differs from the box, textChanged fires and filters the list with a
    // second requery.
    m_edit->setText(m_params.value(0).toString());
}

void TFrBrows::requery()
{
    // The working month and year are converted with toInt, so an unreadable value becomes 0.
    m_model->open({.kind = m_jenisBrows,
                   .params = m_params,
                   .month = m_env.session.workingMonth.toInt(),
                   .year = m_env.session.workingYear.toInt(),
                   .filterColumn = m_filterColumn,
                   .filterText = m_filterText,
                   .sortColumn = m_sortColumn});
    // Selecting row 0 makes chosenRow return the first row when the user presses Enter without
    // moving.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_grid->scrollToTop();
}

void TFrBrows::editBrowsChange(const QString &text)
{
    // An empty box drops the filter; while the search column is TANGGAL, in any case, typing
    // leaves the list as it is.
    if (text.isEmpty()) {
        m_filterColumn.clear();
        m_filterText.clear();
    } else if (m_searchColumn.compare(u"TANGGAL", Qt::CaseInsensitive) != 0) {
        m_filterColumn = m_searchColumn;
        m_filterText = text;
    } else {
        return; // dates are not searched by typing
    }
    guarded(
        m_env.messages, [this] { requery(); }, tr("Mencari data"));
}

// A click beyond the shown columns is ignored; otherwise the clicked column becomes both the sort
// column and the search column, and the list is requeried at once.
void TFrBrows::gridBrowsTitleButtonClick(int column)
{
    if (column < 0 || column >= m_list.columns.size())
        return;
    m_label->setText(labelText(m_list.columns[column].title));
    m_searchColumn = m_model->columnNames().value(column);
    m_sortColumn = column;
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    m_grid->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    guarded(
        m_env.messages, [this] { requery(); }, tr("Mengurutkan data"));
    m_edit->setFocus();
}

void TFrBrows::refresh()
{
    {
        // Blocking signals stops the clear from starting a requery that buildList is about to
        // redo.
        const QSignalBlocker blocker(m_edit);
        m_edit->clear();
    }
    // With the starting text dropped, the rebuilt list is unfiltered.
    if (!m_params.isEmpty())
        m_params[0] = QString();
    guarded(
        m_env.messages, [this] { buildList(); }, tr("Refresh Data"));
    m_edit->setFocus();
}

void TFrBrows::sizeToColumns()
{
    // Each column is its width in characters times the width of "0", plus 8 pixels and 1 for the
    // grid line; width 10 with a 7-pixel digit takes 79.
    const int charWidth = QFontMetrics(m_grid->font()).horizontalAdvance(u'0');
    int total = 0;
    for (int i = 0; i < m_list.columns.size(); ++i) {
        const int width = m_list.columns[i].width * charWidth + 8;
        m_grid->setColumnWidth(i, width);
        total += width + 1; // the grid line
    }
    // The total also makes room for the row header, both frame edges and a vertical scroll bar.
    total += m_grid->verticalHeader()->minimumWidth() + 2 * m_grid->frameWidth() +
             style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    const QScreen *s = screen();
    // The grid is capped at the screen's available width less 40 (800 less 40 with no screen) and
    // kept at least 3 pixels wide; the horizontal scroll bar is allowed only when the columns were
    // cut.
    const int widest = (s ? s->availableGeometry().width() : 800) - 40;
    const int width = std::max(3, std::min(total, widest));
    m_grid->setHorizontalScrollBarPolicy(total <= width ? Qt::ScrollBarAlwaysOff
                                                        : Qt::ScrollBarAsNeeded);
    m_grid->setFixedWidth(width);
    m_edit->setFixedWidth(width);
    m_line->setFixedWidth(width);
    // The dialog is 30 pixels wider than the grid, for the layout's 15-pixel side margins.
    resize(width + 30, 406);
}

bool TFrBrows::previewKey(QObject *target, QKeyEvent *event)
{
    // Escape and Enter act on the dialog whichever widget holds the focus; every other key goes to
    // m_keys.
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return true;
    default:
        return m_keys.handle(target, event);
    }
}

bool TFrBrows::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are previewed, and a key that was used is swallowed, so the watched widget
    // never sees it.
    if (event->type() == QEvent::KeyPress && previewKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TFrBrows::keyPressEvent(QKeyEvent *event)
{
    // Keys that reach the dialog itself get the same preview before QDialog's own handling.
    if (!previewKey(this, event))
        QDialog::keyPressEvent(event);
}

} // namespace stok::browse

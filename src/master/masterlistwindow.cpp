/*
 * A master data list window driven entirely by a ListDescription: a title panel, a search box over
 * one column, a grid on a paged ListModel, a footer with the row count and a row of buttons chosen
 * by the description. Every write goes through updateData, which runs procedure calls in one
 * transaction and then calls reopen to read the list again from its first row. After an accepted
 * edit, the saved code is located so its row becomes current again. Key presses anywhere in the
 * window reach windowKey through an event filter installed on first show, and keyOwner decides
 * which keys the window handles. Handler errors are reported through guarded and connectGuarded,
 * each with a context text.
 */
#include "master/masterlistwindow.h"

#include "database/database.h"
#include "database/procedures.h"
#include "master/editdialog.h"
#include "master/openingstockdialog.h"
#include "master/rowdetails.h"
#include "reports/preview/tfmpreview.h"
#include "shell/dialogrunner.h"
#include "widgets/barrier.h"
#include "widgets/closewindow.h"
#include "widgets/gridfooter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stok::master {

namespace {

// A refusal the clerk reads as the procedure words it.
class WordedRefusal final : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

} // namespace

// The widgets are built and connected first; the query is set last, so the model's first read
// happens with the footer already listening for modelReset and counted.
MasterListWindow::MasterListWindow(Env &env, ListDescription description, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
    , m_description(std::move(description))
    , m_model(std::make_unique<ListModel>(env.db, m_description.columns))
{
    setObjectName(m_description.className);
    setWindowTitle(m_description.caption);
    if (m_description.initialSize.isValid())
        resize(m_description.initialSize);

    auto *layout = new QVBoxLayout(this);
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto *panelLayout = new QHBoxLayout(panel);
    auto *title = new QLabel(m_description.title, panel);
    QFont titleFont = title->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    panelLayout->addWidget(title);
    layout->addWidget(panel);

    auto *searchRow = new QHBoxLayout;
    m_searchLabel = new QLabel(tr("Cari Data"), this);
    m_search = new QLineEdit(this);
    m_search->setToolTip(tr("Ketik huruf yang Anda cari !"));
    m_searchLabel->setBuddy(m_search);
    searchRow->addWidget(m_searchLabel);
    searchRow->addWidget(m_search, 1);
    m_filterBar = new QHBoxLayout;
    searchRow->addLayout(m_filterBar);
    // The inactive box exists only when the description asks for it; toggling it calls reopen,
    // because listQuery reads the box's state.
    if (m_description.activeBox) {
        m_inactive = new QCheckBox(tr("Tidak Aktif"), this);
        m_inactive->setFocusPolicy(Qt::NoFocus);
        m_filterBar->addWidget(m_inactive);
        connect(m_inactive, &QCheckBox::toggled, this, [this] { reopen(); });
    }
    layout->addLayout(searchRow);

    m_grid = new QTableView(this);
    m_grid->setModel(m_model.get());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setToolTip(tr("Clik Judul Kolom untuk ganti urutan"));
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Widths are given in characters; a title is never cut.
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    const QFontMetrics titleMetrics(m_grid->horizontalHeader()->font());
    // Width is the larger of the character width and the title plus 8, then 12 more; with width
    // 10, a 7 px average character and a 50 px title: max(70, 58) + 12 = 82 px.
    for (int c = 0; c < m_description.columns.size(); ++c) {
        const ListColumn &column = m_description.columns[c];
        m_grid->setColumnWidth(c, std::max(column.width * charWidth,
                                           titleMetrics.horizontalAdvance(column.title) + 8) +
                                      12);
    }
    // If the description's detail maker throws, guarded reports it and the callback returns a null
    // widget.
    if (m_description.rowDetail)
        m_details = new RowDetails(
            m_grid, m_model.get(), m_description.codeColumn, [this](const RowSet &row) {
                QWidget *detail = nullptr;
                guarded(
                    m_env.messages, [&] { detail = m_description.rowDetail(*this, row); },
                    tr("Membuka rincian"));
                return detail;
            });
    layout->addWidget(m_grid, 1);
    m_footer = new widgets::GridFooter(m_grid, this);
    // The description's grid keys are handled by this KeyPreview; windowKey passes it every key
    // the window does not take itself.
    m_keys = std::make_unique<widgets::KeyPreview>(m_grid, m_description.gridKeys);
    layout->addWidget(m_footer);

    auto *buttons = new QHBoxLayout;
    // slot is a member function pointer, called through connectGuarded with the hint as the error
    // context. NoFocus keeps focus in the search box or grid, and m_buttons lets button() find a
    // button by caption.
    const auto add = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        connectGuarded(
            b, &QPushButton::clicked, this, m_env.messages, [this, slot] { (this->*slot)(); },
            hint);
        buttons->addWidget(b);
        m_buttons.append(b);
    };
    add(tr("&Tambah"), tr("Tambah Data"), &MasterListWindow::tambah);
    add(tr("&Koreksi"), tr("Koreksi Data"), &MasterListWindow::koreksi);
    add(tr("&Hapus"), tr("Hapus Data"), &MasterListWindow::hapus);
    if (m_description.report)
        add(m_description.printCaption, tr("Cetak Data"), &MasterListWindow::print);
    if (m_description.refreshButton)
        add(tr("&Refresh"), tr("Refresh Data"), &MasterListWindow::refresh);
    if (m_description.openingStock)
        add(tr("&Set Qnt"), tr("Set Stock Awal"), &MasterListWindow::setQnt);
    add(m_description.closeCaption, tr("Keluar Modul"), &MasterListWindow::closeWindow);
    buttons->addStretch();
    layout->addLayout(buttons);

    connectGuarded(
        m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, m_env.messages,
        [this](int column) { titleClicked(column); }, tr("Mengurutkan daftar"));
    connectGuarded(
        m_grid, &QTableView::doubleClicked, this, m_env.messages, [this] { koreksi(); },
        tr("Koreksi Data"));
    connectGuarded(
        m_search, &QLineEdit::textChanged, this, m_env.messages,
        [this](const QString &text) { searchChanged(text); }, tr("Mencari data"));
    // The footer is rewritten when the model resets and again when a background count arrives.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &MasterListWindow::refreshFooter);
    connect(m_model.get(), &ListModel::counted, this, &MasterListWindow::refreshFooter);
    connect(m_model.get(), &ListModel::failed, this,
            [this](const QString &reason) { m_env.messages.error(reason); });
    setFocusProxy(m_search);

    // The search starts on the code column unless some column's field matches firstSearchField,
    // compared without regard to case; if several match, the last one wins.
    int first = m_description.codeColumn;
    for (int c = 0; c < m_description.columns.size(); ++c) {
        if (m_description.columns[c].field.compare(m_description.firstSearchField,
                                                   Qt::CaseInsensitive) == 0)
            first = c;
    }
    showSearchColumn(first);
    m_model->setQuery(MasterListWindow::listQuery());
    setCurrent(0);
}

MasterListWindow::~MasterListWindow() = default;

// Compares the text exactly as given, including any & marker, and returns null when no button has
// that caption.
QPushButton *MasterListWindow::button(const QString &caption) const
{
    for (QPushButton *b : m_buttons) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

QString MasterListWindow::footerText(int column) const
{
    // totalCount waits for a count still running, so the footer is read only after the count has
    // settled.
    m_model->totalCount(); // a count still running ends in the footer
    return m_footer->text(column);
}

ListQuery MasterListWindow::listQuery() const
{
    // A copy of the description's query, narrowed by the active filter; when there is no box, the
    // checked state counts as false.
    ListQuery q = m_description.query;
    if (m_description.activeBox)
        data::requireActive(q, m_inactive && m_inactive->isChecked());
    return q;
}

void MasterListWindow::reopen()
{
    // Called after every write and from the filters: a list that cannot be
    // read is shown empty with the reason, and the next refresh tries again.
    guarded(
        m_env.messages, [this] { m_model->setQuery(listQuery()); }, tr("Membaca daftar"));
    setCurrent(0);
}

void MasterListWindow::setCurrent(int row)
{
    // Rows out of range are ignored, so -1 from a failed locate or an empty list leaves the
    // current row as it is.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
}

int MasterListWindow::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

RowSet MasterListWindow::currentRecord() const
{
    return m_model->rowAt(currentRow());
}

void MasterListWindow::locate(const QString &code)
{
    int row = -1;
    // locate may read further pages to reach the code; if it throws, row stays -1 and nothing
    // moves.
    guarded(
        m_env.messages, [&] { row = m_model->locate(code); }, tr("Mencari data"));
    setCurrent(row);
}

void MasterListWindow::refreshFooter()
{
    // The label goes under the code column and the number under the name column; while a new count
    // runs, the old number stays.
    m_footer->setText(m_description.codeColumn, tr("Record "));
    // The count of a new search follows its rows; until then the last stands.
    if (!m_model->counting())
        m_footer->setText(m_description.nameColumn, QString::number(m_model->totalCount()));
}

void MasterListWindow::showSearchColumn(int column)
{
    m_searchColumn = column;
    m_searchLabel->setText(
        tr("Cari Data Berdasarkan [ %1 ]").arg(m_description.columns[column].title));
}

void MasterListWindow::searchChanged(const QString &text)
{
    // The search applies to the column last chosen by a title click, or the initial column.
    m_model->setSearch(m_searchColumn, text);
    setCurrent(0);
}

void MasterListWindow::titleClicked(int column)
{
    // m_direction holds the direction this click applies. If it is "ASC", this click sorts
    // ascending and stores "DESC" for the next click, on any column.
    showSearchColumn(column);
    // The direction turns on every title click, whichever column it is.
    const bool ascending = m_direction == u"ASC";
    m_direction = ascending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    m_model->setOrder(column, ascending);
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    m_grid->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder
                                                                   : Qt::DescendingOrder);
    setCurrent(0);
    m_search->setFocus();
}

bool MasterListWindow::updateData(const std::function<void(Database &db)> &calls)
{
    // The commit is reached only when every call returned. WordedRefusal is caught before its base
    // DatabaseError, so it shows the procedure's own message; other refusals show the
    // description's refusalMessage. Errors of any other type pass through without reopen.
    bool written = true;
    try {
        Database::Transaction tx(m_env.db);
        calls(m_env.db);
        tx.commit();
    } catch (const WordedRefusal &e) {
        written = false;
        m_env.messages.warning(e.message());
    } catch (const DatabaseError &e) {
        written = false;
        // A busy or lost database is not the record's fault: say what happened.
        m_env.messages.warning(e.isRefusal() ? m_description.refusalMessage : e.message());
    }
    // The list is read again after success and after failure alike, so the grid shows what the
    // database holds now.
    reopen();
    return written;
}

bool MasterListWindow::updateData(const QList<ProcedureArgs> &calls,
                                  const QList<ProcedureArgs> &worded)
{
    // calls run as they are; a refusal from any call in worded becomes a WordedRefusal, and other
    // errors are rethrown unchanged.
    return updateData([&](Database &db) {
        for (const ProcedureArgs &args : calls)
            db.call(args);
        for (const ProcedureArgs &args : worded) {
            try {
                db.call(args);
            } catch (const DatabaseError &e) {
                if (!e.isRefusal())
                    throw;
                throw WordedRefusal(e.message());
            }
        }
    });
}

QString MasterListWindow::codeParam() const
{
    // The description's codeParam when it is set, otherwise the code column's field name.
    return m_description.codeParam.isEmpty() ? m_description.columns[m_description.codeColumn].field
                                             : m_description.codeParam;
}

void MasterListWindow::tambah()
{
    m_mode = EditMode::Add;
    runDialog(m_mode);
}

void MasterListWindow::koreksi()
{
    // Editing needs a current row, so an empty list shows the description's message instead.
    if (m_model->rowCount() == 0) {
        m_env.messages.info(m_description.emptyEditMessage);
        m_grid->setFocus();
        return;
    }
    m_mode = EditMode::Edit;
    runDialog(m_mode);
}

void MasterListWindow::runDialog(EditMode mode)
{
    // A dialog that cannot be opened leaves the list as it was.
    if (!guarded(
            m_env.messages, [&] { openDialog(mode); }, tr("Membuka dialog")))
        m_search->setFocus();
}

void MasterListWindow::openDialog(EditMode mode)
{
    // The description builds the dialog for this window; the unique_ptr owns it until this method
    // returns.
    std::unique_ptr<EditDialog> dialog(m_description.dialog(*this, mode));
    if (m_description.modeCaptions)
        dialog->setWindowTitle(mode == EditMode::Add ? tr("Tambah Data") : tr("Koreksi Data"));
    if (mode == EditMode::Edit)
        dialog->load(currentRecord());
    // Only an accepted edit relocates its saved code; after an add, the position is whatever the
    // reopens that follow writes leave.
    if (DialogRunner::exec(*dialog) == QDialog::Accepted && mode == EditMode::Edit) {
        m_savedCode = dialog->savedCode();
        locate(m_savedCode);
    }
    m_search->setFocus();
    refreshFooter();
}

void MasterListWindow::hapus()
{
    if (m_model->rowCount() == 0) {
        m_env.messages.info(tr("Tabel Kosong"), tr("Informasi"));
        return;
    }
    const RowSet row = currentRecord();
    const QString code = row.text(0, m_description.columns[m_description.codeColumn].field);
    const QString name = row.text(0, m_description.columns[m_description.nameColumn].field);
    // deleteQuestion takes the code as %1 and the name as %2; a no leaves everything as it was.
    if (!m_env.messages.ask(m_description.deleteQuestion.arg(code, name), tr("Peringatan"),
                            Messages::Icon::Warning))
        return;
    m_deleteCode = code;
    // A delete binds the choice and the code only.
    ProcedureArgs args(m_description.procedure);
    // The procedure gets the choice "D" and the code parameter, and no other values.
    args.set(m_description.choiceParam, QStringLiteral("D"));
    args.set(codeParam(), m_deleteCode);
    updateData(args);
    m_search->setFocus();
    refreshFooter();
}

void MasterListWindow::print()
{
    // allRows reads the whole searched list in the grid's current order and direction, not only
    // the pages fetched so far.
    preview(m_model->allRows(m_model->orderColumn(), m_model->ascending()));
}

void MasterListWindow::preview(const RowSet &rows)
{
    if (m_description.report)
        reports::showPreview(m_description.report(rows, m_env.session.firmTexts[1]), this);
}

void MasterListWindow::refresh()
{
    if (m_inactive) {
        // The blocker stops toggled from firing, so unchecking does not call reopen on top of the
        // reopen below.
        const QSignalBlocker quiet(m_inactive);
        m_inactive->setChecked(false);
    }
    reopen();
}

void MasterListWindow::setQnt()
{
    if (!m_description.openingStock)
        return;
    if (m_model->rowCount() == 0) {
        m_env.messages.info(tr("Tabel Kosong"), tr("Informasi"));
        return;
    }
    // Opening stock belongs to the year's first month only.
    Session stored;
    // The month is read from the database into a fresh Session rather than taken from the live
    // session; a failed read is treated like a month other than "01".
    if (!loadWorkingPeriod(m_env.db, stored, m_env.session.userName) ||
        stored.workingMonth != u"01") {
        m_env.messages.info(tr("Set Quantity hanya dibulan Januari !"));
        return;
    }
    const QString code =
        currentRecord().text(0, m_description.columns[m_description.codeColumn].field);
    const OpeningStock &stock = *m_description.openingStock;
    const int year = m_env.session.workingYear.toInt();
    // The check procedure gets the item code, month and year; if it throws, guarded reports it and
    // the dialog is not opened.
    if (!guarded(m_env.messages, [&] {
            ProcedureArgs check(stock.checkProcedure);
            check.set(stock.itemColumn, code)
                .set(u"bulan", m_env.session.workingMonth.toInt())
                .set(u"tahun", year);
            m_env.db.call(check);
        }))
        return;
    OpeningStockDialog dialog(m_env, stock, code, year, this);
    DialogRunner::exec(dialog);
    m_search->setFocus();
}

bool MasterListWindow::closeWindow()
{
    return widgets::closeWindow(this);
}

void MasterListWindow::closeEvent(QCloseEvent *event)
{
    // Every close, whether by button, Escape or the title bar, asks first.
    if (m_env.messages.ask(tr("Anda yakin keluar Modul ?"), tr("Keluar Modul"),
                           Messages::Icon::Stop))
        event->accept();
    else
        event->ignore();
}

void MasterListWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_keysInstalled)
        return;
    m_keysInstalled = true;
    // Runs once, on the first show: the filter goes on every non-window child that exists then and
    // on the window itself, so widgets created later are not filtered.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!w->isWindow())
            w->installEventFilter(this);
    }
    installEventFilter(this);
}

MasterListWindow::KeyOwner MasterListWindow::keyOwner(QObject *, QKeyEvent *)
{
    // By default the window takes every key; KeyOwner::Consumed swallows a key and any other owner
    // lets it pass.
    return KeyOwner::Window;
}

bool MasterListWindow::windowKey(QObject *watched, QKeyEvent *key)
{
    const KeyOwner owner = keyOwner(watched, key);
    if (owner != KeyOwner::Window)
        return owner == KeyOwner::Consumed;
    // Ctrl+Down opens or closes the current row's details, but only when the description supplied
    // a detail maker.
    if (m_details && key->key() == Qt::Key_Down && key->modifiers() == Qt::ControlModifier) {
        m_details->toggle(currentRow());
        return true;
    }
    // Ctrl+End has the whole list read first; the grid then moves itself.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return key->key() == Qt::Key_End && m_keys->handle(watched, key);
    switch (key->key()) {
    case Qt::Key_Escape:
        closeWindow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        koreksi();
        return true;
    case Qt::Key_Insert:
        tambah();
        return true;
    case Qt::Key_Delete:
        hapus();
        return true;
    default:
        break;
    }
    return m_keys->handle(watched, key);
}

bool MasterListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // used starts true, so a key whose handler threw is swallowed and not delivered.
        bool used = true;
        guarded(
            m_env.messages, [&] { used = windowKey(watched, static_cast<QKeyEvent *>(event)); },
            tr("Tombol"));
        return used;
    }
    // Releasing a key on the grid returns focus to the search box, so typing after moving through
    // rows goes into the search.
    if (event->type() == QEvent::KeyRelease &&
        (watched == m_grid || watched == m_grid->viewport()) && isVisible())
        m_search->setFocus();
    return QWidget::eventFilter(watched, event);
}

} // namespace stok::master

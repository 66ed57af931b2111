#include "documents/documentwindow.h"

#include "browse/browse.h"
#include "core/format.h"
#include "core/goodskinds.h"
#include "widgets/barrier.h"
#include "widgets/codefield.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/keypreview.h"
#include "widgets/numberedit.h"
#include "widgets/uppercase.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace stok::documents {

namespace {

const QString kEmptyLabel = QStringLiteral("[ . . . ]");

bool shows(const DocumentKind &kind, Value value)
{
    return std::find(kind.extraFields.begin(), kind.extraFields.end(), value) !=
           kind.extraFields.end();
}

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
    if (kind.goods)
        return {*kind.goods};
    std::vector<GoodsKind> kinds;
    for (const GoodsKindInfo &g : goodsKinds())
        if (g.onTradeLines)
            kinds.push_back(g.kind);
    return kinds;
}

// The browse kind listing the working month's documents of a kind; 0 when
// the kind has none.
int documentBrowseKind(const DocumentKind &kind)
{
    static const std::pair<const char *, int> kinds[] = {
        {"PBL", 693}, {"RBL", 694}, {"PNJ", 691}, {"RPJ", 692}, {"SO", 698}};
    for (const auto &[typeCode, browseKind] : kinds)
        if (qstrcmp(kind.typeCode, typeCode) == 0)
            return browseKind;
    return 0;
}

QString amount(Fixed4 value)
{
    return format::number(value, u",0.00");
}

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

DocumentWindow::DocumentWindow(Env &env, const DocumentKind &kind, QWidget *parent)
    : QWidget(parent)
    , m_env(env)
    , m_controller(env, kind)
    , m_exits(new widgets::FieldExit(env.messages, this))
{
    setObjectName(QString::fromLatin1(kind.className));
    setWindowTitle(QString::fromLatin1(kind.caption));
    auto *layout = new QVBoxLayout(this);
    buildHeader();
    buildGrid();
    buildLinePanel();
    layout->addWidget(m_headerPanel);
    layout->addWidget(m_gridPanel, 1);
    layout->addWidget(m_linePanel);
    m_linePanel->hide();

    // Enter moves on everywhere; the filters below see keys first.
    enterMovesFocus(this);
    QList<QWidget *> watched{m_nomor, m_tanggal, m_keterangan, m_grid, m_qnt, m_harga};
    for (QWidget *w : {static_cast<QWidget *>(m_partner), static_cast<QWidget *>(m_noFaktur),
                       static_cast<QWidget *>(m_ppn), static_cast<QWidget *>(m_jenis)})
        if (w)
            watched.append(w);
    for (widgets::CodeField *item : m_items)
        watched.append(item);
    for (QWidget *w : watched)
        w->installEventFilter(this);
    m_keys = std::make_unique<widgets::KeyPreview>(m_grid, QList<int>{Qt::Key_Up, Qt::Key_Down});
}

DocumentWindow::~DocumentWindow() = default;

void DocumentWindow::buildHeader()
{
    const DocumentKind &kind = m_controller.kind();
    m_headerPanel = new QFrame(this);
    m_headerPanel->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(m_headerPanel);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    m_nomor = new QLineEdit(m_headerPanel);
    m_nomor->setObjectName(QStringLiteral("NOBUKTI"));
    m_nomor->setMaxLength(7);
    m_nomor->setFixedWidth(90);
    keepUpperCase(m_nomor);
    m_suffix = new QLineEdit(m_headerPanel);
    m_suffix->setObjectName(QStringLiteral("Bukti"));
    m_suffix->setReadOnly(true);
    m_suffix->setEnabled(false);
    m_suffix->setFixedWidth(90);
    auto *number = new QHBoxLayout;
    number->addWidget(m_nomor);
    number->addWidget(m_suffix);
    if (documentBrowseKind(kind) != 0) {
        // Like a code field's F2, the button leaves the caret in the number.
        m_browseNomor = new QPushButton(QStringLiteral("..."), m_headerPanel);
        m_browseNomor->setObjectName(QStringLiteral("SpeedButton2"));
        m_browseNomor->setToolTip(QStringLiteral("Cari No Bukti (F2)"));
        m_browseNomor->setFocusPolicy(Qt::NoFocus);
        m_browseNomor->setFixedWidth(30);
        number->addWidget(m_browseNomor);
        connect(m_browseNomor, &QPushButton::clicked, this, [this] { browseNumber(); });
    }
    number->addStretch();
    form->addRow(QStringLiteral("No. Bukti"), number);
    m_exits->watch(m_nomor, [this] {
        bool accepted = false;
        run(
            [&] {
                m_controller.setNomor(m_nomor->text());
                accepted = m_controller.enterNumber();
            },
            false);
        return accepted;
    });

    m_tanggal = new QDateEdit(m_headerPanel);
    m_tanggal->setObjectName(QStringLiteral("TANGGAL"));
    m_tanggal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_tanggal->setCalendarPopup(true);
    form->addRow(QStringLiteral("Tanggal"), m_tanggal);
    m_exits->watch(m_tanggal, [this] {
        bool ok = false;
        run([&] { ok = m_controller.checkTanggal(); }, false);
        return ok;
    });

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
        form->addRow(kind.partner == PartnerKind::Supplier ? QStringLiteral("Supplier")
                                                           : QStringLiteral("Customer"),
                     partner);
        form->addRow(QString(), m_partnerAddress);
        connect(m_partner, &widgets::CodeField::chosen, this,
                [this](const QString &code, const QString &name) {
                    guarded(m_env.messages, [&] {
                        const bool supplier = m_controller.kind().partner == PartnerKind::Supplier;
                        const RowSet rs = BukaQuery(
                            m_env.db,
                            supplier
                                ? QStringLiteral("select Alamat from dbSupplier where KodeSupp=:0")
                                : QStringLiteral("select Alamat from dbCustomer where KodeCust=:0"),
                            {code});
                        DocumentHeader &h = m_controller.header();
                        h.kodeCust = code;
                        h.namaPartner = name;
                        h.alamatPartner = rs.isEmpty() ? QString() : rs.text(0, u"Alamat");
                        m_partnerName->setText(h.namaPartner);
                        m_partnerAddress->setText(h.alamatPartner);
                    });
                });
    }
    if (shows(kind, Value::NoFaktur)) {
        m_noFaktur = new QLineEdit(m_headerPanel);
        m_noFaktur->setObjectName(QStringLiteral("NoFaktur"));
        m_noFaktur->setMaxLength(20);
        m_noFaktur->setMinimumWidth(200);
        form->addRow(QStringLiteral("No. Faktur"), m_noFaktur);
    }
    m_keterangan = new QLineEdit(m_headerPanel);
    m_keterangan->setObjectName(QStringLiteral("Keterangan"));
    m_keterangan->setMaxLength(40);
    m_keterangan->setMinimumWidth(400);
    form->addRow(QStringLiteral("Keterangan"), m_keterangan);
    if (shows(kind, Value::PPn)) {
        m_ppn = new QLineEdit(m_headerPanel);
        m_ppn->setObjectName(QStringLiteral("PPn"));
        m_ppn->setMaxLength(1);
        m_ppn->setMaximumWidth(40);
        keepUpperCase(m_ppn);
        form->addRow(QStringLiteral("PPn [+] / [I] / [ ]"), m_ppn);
        m_exits->watch(m_ppn, [this] {
            bool ok = false;
            run([&] { ok = m_controller.checkPPn(); }, false);
            return ok;
        });
    }
}

void DocumentWindow::buildGrid()
{
    m_gridPanel = new QWidget(this);
    m_gridPanel->setObjectName(QStringLiteral("Panel2"));
    auto *grid = new QVBoxLayout(m_gridPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    m_grid = new QTableWidget(0, 7, m_gridPanel);
    m_grid->setObjectName(QStringLiteral("wwDBGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Deskripsi"),
                                       QStringLiteral("Sat"), QStringLiteral("Qnt"),
                                       QStringLiteral("Harga"), QStringLiteral("Jumlah"),
                                       QStringLiteral("Jenis Barang")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // Widths in characters, as the lines are laid out; the name takes the rest.
    const int widths[] = {25, 45, 5, 10, 15, 18, 18};
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    for (int column = 0; column < 7; ++column)
        m_grid->setColumnWidth(column, widths[column] * charWidth + 12);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { beginCorrect(); });
    grid->addWidget(m_grid, 1);

    // The grid's keys do the same; the buttons never take the focus from it.
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &text, int key) {
        auto *b = new QPushButton(text, m_gridPanel);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, key] { gridKey(key); });
    };
    button(QStringLiteral("&Tambah"), Qt::Key_Insert);
    button(QStringLiteral("&Koreksi"), Qt::Key_Return);
    button(QStringLiteral("&Hapus"), Qt::Key_Delete);
    button(QStringLiteral("<"), Qt::Key_Up);
    button(QStringLiteral(">"), Qt::Key_Down);
    buttons->addStretch();
    grid->addLayout(buttons);
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    const DocumentKind &kind = m_controller.kind();
    const bool amounts = kind.footer == Footer::Amounts;
    const auto addTotal = [&](const QString &caption, QLabel *label, bool visible) {
        auto *title = new QLabel(caption, m_gridPanel);
        totals->addWidget(title);
        totals->addWidget(label);
        title->setVisible(visible);
        label->setVisible(visible);
    };
    m_discount = totalLabel(m_gridPanel);
    m_dpp = totalLabel(m_gridPanel);
    m_pajak = totalLabel(m_gridPanel);
    m_grandTotal = totalLabel(m_gridPanel);
    addTotal(QStringLiteral("Diskon"), m_discount, amounts);
    addTotal(QStringLiteral("DPP"), m_dpp, amounts);
    addTotal(QStringLiteral("PPn"), m_pajak, amounts);
    addTotal(QStringLiteral("Grand Total"), m_grandTotal, kind.footer != Footer::Sums);
    grid->addLayout(totals);
}

void DocumentWindow::buildLinePanel()
{
    const DocumentKind &kind = m_controller.kind();
    m_linePanel = new QFrame(this);
    m_linePanel->setObjectName(QStringLiteral("Panel3"));
    m_linePanel->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(m_linePanel);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    const std::vector<GoodsKind> kinds = lineKinds(kind);
    if (!kind.goods) {
        m_jenis = new QComboBox(m_linePanel);
        m_jenis->setObjectName(QStringLiteral("JenisBrg"));
        form->addRow(QStringLiteral("Jenis Barang"), m_jenis);
    }
    m_itemStack = new QStackedWidget(m_linePanel);
    for (const GoodsKind k : kinds) {
        const GoodsKindInfo &g = goodsKind(k);
        widgets::CodeLookup lookup{QString::fromLatin1(g.master),
                                   QString::fromLatin1(g.code),
                                   QString::fromLatin1(g.name),
                                   g.browseKind,
                                   {},
                                   false};
        if (g.browseKind == 502)
            lookup.browseParams = {QString::fromLatin1(g.text)};
        auto *item =
            new widgets::CodeField(m_env, lookup, browse::opener(m_env), m_exits, m_itemStack);
        item->setObjectName(QStringLiteral("KodeBrg"));
        item->setMaxLength(20);
        m_itemStack->addWidget(item);
        m_items.push_back(item);
        connect(item, &widgets::CodeField::chosen, this, &DocumentWindow::itemChosen);
        if (m_jenis)
            m_jenis->addItem(QString::fromLatin1(g.text));
    }
    if (m_jenis)
        connect(m_jenis, &QComboBox::currentIndexChanged, m_itemStack,
                &QStackedWidget::setCurrentIndex);
    m_itemName = new QLabel(kEmptyLabel, m_linePanel);
    m_itemName->setObjectName(QStringLiteral("NamaBrg"));
    auto *item = new QHBoxLayout;
    item->addWidget(m_itemStack);
    item->addWidget(m_itemName, 1);
    form->addRow(QStringLiteral("Kode Barang"), item);

    m_qnt = new widgets::NumberEdit(0, m_linePanel);
    m_qnt->setObjectName(QStringLiteral("Qnt"));
    m_unit = new QLabel(kEmptyLabel, m_linePanel);
    m_unit->setObjectName(QStringLiteral("NamaSat"));
    auto *qnt = new QHBoxLayout;
    qnt->addWidget(m_qnt);
    qnt->addWidget(m_unit, 1);
    form->addRow(QStringLiteral("Qnt"), qnt);

    m_harga = new widgets::NumberEdit(2, m_linePanel);
    m_harga->setObjectName(QStringLiteral("Harga"));
    m_priceHint = new QLabel(kEmptyLabel, m_linePanel);
    m_priceHint->setObjectName(QStringLiteral("RxLabel2"));
    auto *harga = new QHBoxLayout;
    harga->addWidget(m_harga);
    harga->addWidget(m_priceHint, 1);
    form->addRow(QStringLiteral("Harga"), harga);

    auto *lastPrice = new QPushButton(QStringLiteral("&Cek Harga Terakhir"), m_linePanel);
    lastPrice->setObjectName(QStringLiteral("SpeedButton3"));
    lastPrice->setFocusPolicy(Qt::NoFocus);
    m_lastCount = new QSpinBox(m_linePanel);
    m_lastCount->setObjectName(QStringLiteral("SpinEdit1"));
    m_lastCount->setRange(1, 999);
    m_lastCount->setValue(10);
    // Reached by the mouse only, so Enter still goes from the price to "&Simpan".
    m_lastCount->setFocusPolicy(Qt::ClickFocus);
    auto *show = new QLabel(QStringLiteral("Tampilkan"), m_linePanel);
    auto *last = new QLabel(QStringLiteral("Data Terakhir"), m_linePanel);
    auto *prices = new QHBoxLayout;
    prices->addWidget(lastPrice);
    prices->addWidget(show);
    prices->addWidget(m_lastCount);
    prices->addWidget(last);
    prices->addStretch();
    form->addRow(QString(), prices);
    m_lastPrice = {lastPrice, show, m_lastCount, last};
    connect(lastPrice, &QPushButton::clicked, this, [this] { lastPrices(); });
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

    m_save = new QPushButton(QStringLiteral("&Simpan"), m_linePanel);
    m_close = new QPushButton(QStringLiteral("&Tutup"), m_linePanel);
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
    clearLinePanel();
}

void DocumentWindow::run(const std::function<void()> &work, bool focus)
{
    guarded(m_env.messages, [&] {
        pushHeader();
        work();
    });
    guarded(m_env.messages, [&] { showState(focus); });
}

void DocumentWindow::pushHeader()
{
    DocumentHeader &h = m_controller.header();
    h.tanggal = m_tanggal->date();
    if (m_partner)
        h.kodeCust = m_partner->text();
    if (m_noFaktur)
        h.noFaktur = m_noFaktur->text();
    h.keterangan = m_keterangan->text();
    if (m_ppn)
        h.ppn = m_ppn->text();
}

void DocumentWindow::pullHeader()
{
    const DocumentHeader &h = m_controller.header();
    m_nomor->setText(m_controller.nomor());
    m_suffix->setText(m_controller.suffix());
    m_tanggal->setDate(h.tanggal);
    if (m_partner) {
        m_partner->setText(h.kodeCust);
        m_partnerName->setText(h.namaPartner);
        m_partnerAddress->setText(h.alamatPartner);
        // The partner of an existing document cannot change.
        m_partner->setEnabled(!m_controller.isExisting());
    }
    if (m_noFaktur)
        m_noFaktur->setText(h.noFaktur);
    m_keterangan->setText(h.keterangan);
    if (m_ppn)
        m_ppn->setText(h.ppn);
}

void DocumentWindow::showState(bool focus)
{
    using State = DocumentController::State;
    const State state = m_controller.state();
    const bool lineOpen = state == State::LineAdding || state == State::LineCorrecting;
    pullHeader();
    showLines();
    if (m_browseNomor)
        m_browseNomor->setEnabled(state == State::NumberEntry);
    const bool adding = state == State::LineAdding;
    if (m_jenis)
        m_jenis->setEnabled(adding);
    m_itemStack->setEnabled(adding);
    // What gets the focus is enabled before it moves, what loses it is
    // disabled after, so Qt never moves the focus on its own.
    const bool headerOn = !lineOpen;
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

void DocumentWindow::showLines()
{
    const std::vector<DocumentLine> &lines = m_controller.lines();
    const int before = m_grid->rowCount();
    const int current = m_grid->currentRow();
    m_grid->setRowCount(int(lines.size()));
    const auto cell = [this](int row, int column, const QString &text, bool number) {
        auto *item = new QTableWidgetItem(text);
        if (number)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, column, item);
    };
    for (int row = 0; row < int(lines.size()); ++row) {
        const DocumentLine &l = lines[size_t(row)];
        cell(row, 0, l.kodeBrg, false);
        cell(row, 1, l.namaBrg, false);
        cell(row, 2, l.satuan, false);
        cell(row, 3, format::number(l.qnt, u",0"), true);
        cell(row, 4, amount(l.harga), true);
        cell(row, 5, amount(l.total()), true);
        cell(row, 6, l.jenisBrg, false);
    }
    // A new line is shown as the current one; otherwise the grid stays put.
    if (!lines.empty())
        m_grid->setCurrentCell(int(lines.size()) > before || current < 0
                                   ? int(lines.size()) - 1
                                   : std::min(current, int(lines.size()) - 1),
                               0);
    const Totals &t = m_controller.totals();
    m_grandTotal->setText(amount(t.grandTotal));
    m_dpp->setText(amount(t.dpp));
    m_pajak->setText(amount(t.pajak));
    m_discount->setText(amount(t.discount));
}

void DocumentWindow::moveFocus()
{
    using Focus = DocumentController::Focus;
    QWidget *target = nullptr;
    switch (m_controller.focus()) {
    case Focus::NoBukti:
        target = m_nomor;
        break;
    case Focus::Tanggal:
        target = m_tanggal;
        break;
    case Focus::KodeCust:
        target = m_partner;
        break;
    case Focus::PPn:
        target = m_ppn;
        break;
    case Focus::Tipe:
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
        target = m_qnt;
        break;
    }
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    // A field the window moves to is typed over, as one reached by Tab.
    if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->selectAll();
}

void DocumentWindow::clearLinePanel()
{
    for (widgets::CodeField *item : m_items)
        item->clear();
    if (m_jenis) {
        const int jadi = m_jenis->findText(QString::fromLatin1(goodsKind(GoodsKind::Jadi).text));
        m_jenis->setCurrentIndex(std::max(jadi, 0));
    }
    m_qnt->setValue(1);
    m_harga->setValue(0);
    m_proposedPrice = 0;
    m_satuan.clear();
    m_itemName->setText(kEmptyLabel);
    m_unit->setText(kEmptyLabel);
    m_priceHint->setText(kEmptyLabel);
}

QString DocumentWindow::goodsText() const
{
    if (m_jenis)
        return m_jenis->currentText();
    return QString::fromLatin1(goodsKind(*m_controller.kind().goods).text);
}

widgets::CodeField *DocumentWindow::itemField() const
{
    return m_items[size_t(std::max(m_itemStack->currentIndex(), 0))];
}

void DocumentWindow::itemChosen(const QString &code, const QString &name)
{
    guarded(m_env.messages, [&] {
        const GoodsKind k =
            m_controller.kind().goods
                ? *m_controller.kind().goods
                : lineKinds(m_controller.kind())[size_t(m_itemStack->currentIndex())];
        const GoodsKindInfo &g = goodsKind(k);
        const RowSet row = BukaQuery(m_env.db,
                                     QStringLiteral("select * from %1 where %2=:0")
                                         .arg(QLatin1String(g.master), QLatin1String(g.code)),
                                     {code});
        m_itemName->setText(QStringLiteral("[ %1 ]").arg(name));
        if (row.isEmpty())
            return;
        // The average price when there is one, else the first unit's list price.
        const bool purchase = m_controller.kind().partner == PartnerKind::Supplier;
        const Fixed4 average = row.hasColumn(u"HRGAVG") ? row.fixed(0, u"HRGAVG") : Fixed4();
        m_proposedPrice =
            average > Fixed4() ? average : row.fixed(0, purchase ? u"HRGBELI_1" : u"HRGJUAL_1");
        m_satuan = row.text(0, QString::fromLatin1(g.unit));
        if (m_controller.state() == DocumentController::State::LineAdding)
            m_harga->setValue(m_proposedPrice);
        m_priceHint->setText(QStringLiteral("[ Harga = %1 ]").arg(amount(m_proposedPrice)));
        m_unit->setText(QStringLiteral("[ %1 ]").arg(m_satuan));
    });
}

void DocumentWindow::saveLine()
{
    using State = DocumentController::State;
    const bool adding = m_controller.state() == State::LineAdding;
    DocumentLine line;
    line.kodeBrg = itemField()->text();
    line.jenisBrg = goodsText();
    line.qnt = m_qnt->value();
    line.satuan = m_satuan;
    line.harga = m_harga->value();
    // A new line whose price was changed from the proposed one is marked.
    if (adding)
        line.hargaCustom = line.harga != m_proposedPrice ? QStringLiteral("*") : QString();
    else if (m_controller.state() == State::LineCorrecting)
        line.hargaCustom = m_correcting.hargaCustom;
    bool saved = false;
    run([&] { saved = m_controller.saveLine(line); });
    if (saved && adding)
        clearLinePanel();
}

void DocumentWindow::closeLinePanel()
{
    clearLinePanel();
    run([this] { m_controller.closeLinePanel(); });
}

void DocumentWindow::gridKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        run([this] { m_controller.leave(); });
        break;
    case Qt::Key_Insert:
        clearLinePanel();
        run([this] { m_controller.beginAdd(); });
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        beginCorrect();
        break;
    case Qt::Key_Delete:
        run([this] { m_controller.deleteLine(m_grid->currentRow()); });
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_grid->rowCount() > 0)
            m_grid->setCurrentCell(std::clamp(m_grid->currentRow() + (key == Qt::Key_Up ? -1 : 1),
                                              0, m_grid->rowCount() - 1),
                                   0);
        break;
    default:
        break;
    }
}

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
        m_satuan = m_correcting.satuan;
        m_unit->setText(QStringLiteral("[ %1 ]").arg(m_satuan));
        m_qnt->setValue(m_correcting.qnt);
        m_harga->setValue(m_correcting.harga);
        m_proposedPrice = m_correcting.harga;
    });
}

void DocumentWindow::lineEscape(QObject *watched)
{
    if (watched == m_jenis || m_controller.state() == DocumentController::State::LineCorrecting) {
        closeLinePanel();
        return;
    }
    clearLinePanel();
    if (m_jenis)
        m_jenis->setFocus(Qt::OtherFocusReason);
    else
        itemField()->setFocus(Qt::OtherFocusReason);
}

void DocumentWindow::browseNumber()
{
    if (m_controller.state() != DocumentController::State::NumberEntry)
        return;
    run([this] {
        // A cancelled browse leaves the typed number as it was.
        m_controller.setNomor(m_nomor->text());
        const std::optional<RowSet> row =
            browse::Browse(m_env, documentBrowseKind(m_controller.kind()), {}, this);
        if (!row || row->text(0, u"NoBukti").isEmpty())
            return;
        // The running part; the suffix is the working month's anyway.
        m_controller.setNomor(row->text(0, u"NoBukti").left(7));
        m_controller.enterNumber();
    });
}

void DocumentWindow::lastPrices()
{
    const QString item = itemField()->text();
    if (item.isEmpty())
        return;
    // Shown for reference only: the purchase price stays as typed.
    const int kind = m_controller.kind().partner == PartnerKind::Customer ? 670 : 671;
    guarded(m_env.messages, [&] {
        browse::Browse(m_env, kind,
                       {QString(), m_controller.header().kodeCust, item, m_lastCount->value()},
                       this);
    });
}

void DocumentWindow::closeFrame()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

bool DocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    using State = DocumentController::State;
    if (watched == m_grid && event->type() == QEvent::FocusIn) {
        // Moving into the grid needs a partner; the header stays behind.
        if (m_controller.state() == State::HeaderEntry)
            run([this] { m_controller.enterGrid(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const auto modifiers = static_cast<QKeyEvent *>(event)->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    if (watched == m_grid) {
        if (key == Qt::Key_Escape || key == Qt::Key_Insert || key == Qt::Key_Return ||
            key == Qt::Key_Enter || key == Qt::Key_Delete) {
            gridKey(key);
            return true;
        }
        return false;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Up and Down move the grid from every field whose value they do not step.
    if (watched != m_tanggal && watched != m_jenis &&
        m_keys->handle(watched, static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == m_nomor) {
        if (key == Qt::Key_Escape)
            closeFrame();
        if (key == Qt::Key_F2 && m_browseNomor) {
            browseNumber();
            return true;
        }
        return false;
    }
    const State state = m_controller.state();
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
    if (enter && watched == m_keterangan && state == State::HeaderEntry)
        run([this] { m_controller.saveHeader(); }, false);
    return false;
}

void DocumentWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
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
    QWidget::focusInEvent(event);
    moveFocus();
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    bool mayClose = false;
    guarded(m_env.messages, [&] { mayClose = m_controller.requestClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    m_exits->stop();
    event->accept();
}

} // namespace stok::documents

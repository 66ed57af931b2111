#include "documents/packinglist.h"

#include "browse/browse.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/goodskinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "data/documentsdata.h"
#include "reports/layouts/packinglist.h"
#include "reports/preview/textpreview.h"
#include "shell/dialogrunner.h"
#include "widgets/barrier.h"
#include "widgets/dateedit.h"
#include "widgets/fieldexit.h"
#include "widgets/formkeys.h"
#include "widgets/numberedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <iterator>
#include <optional>

namespace stok::documents {

namespace {

const QString kWhole = QStringLiteral(",0.");
const QString kEmptyLabel = QStringLiteral("[...]");

struct GridColumn
{
    const char *title;
    const char *field;
    int width; // characters
    bool number;
};

constexpr GridColumn kColumns[] = {
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Nama Barang"), "namabrgjadi", 40,
     false},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Jumlah"), "QNT", 14, true},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Tipe Packing"), "PACK", 20, false},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Isi"), "ISI", 15, true},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Total"), "TOTAL", 18, true},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Harga"), "HARGA", 15, true},
    {QT_TRANSLATE_NOOP("stok::documents::TFrPackingListJual", "Jenis Barang"), "JENISBRG", 15,
     false},
};

QPushButton *button(const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

void openPackingList(Env &env, QWidget *parent, const QString &saleNumber)
{
    TFrPackingListJual dialog(env, saleNumber, parent);
    DialogRunner::exec(dialog);
}

TFrPackingListJual::TFrPackingListJual(Env &env, const QString &saleNumber, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
    , m_saleNumber(saleNumber)
{
    setObjectName(QStringLiteral("TFrPackingListJual"));
    setWindowTitle(tr("Packing List"));
    auto *layout = new QVBoxLayout(this);

    m_buttons = new QWidget(this);
    auto *bar = new QHBoxLayout(m_buttons);
    bar->setContentsMargins(0, 0, 0, 0);
    m_add = button(tr("&Tambah"), m_buttons);
    m_add->setObjectName(QStringLiteral("TambahBtn"));
    m_correct = button(tr("&Koreksi"), m_buttons);
    m_correct->setObjectName(QStringLiteral("KoreksiBtn"));
    m_delete = button(tr("&Hapus"), m_buttons);
    m_delete->setObjectName(QStringLiteral("HapusBtn"));
    bar->addWidget(m_add);
    bar->addWidget(m_correct);
    bar->addWidget(m_delete);
    bar->addStretch();
    layout->addWidget(m_buttons);

    m_model = new QStandardItemModel(0, int(std::size(kColumns)), this);
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, tr(kColumns[c].title));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("wwDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_grid->setColumnWidth(c, kColumns[c].width * charWidth);
    layout->addWidget(m_grid, 1);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    auto *form = new QGridLayout(m_panel);
    m_code = new QLineEdit(m_panel);
    m_code->setObjectName(QStringLiteral("Kodebrgjadi"));
    m_code->setReadOnly(true);
    m_itemLabel = new QLabel(kEmptyLabel, m_panel);
    m_itemLabel->setObjectName(QStringLiteral("namabrgjadi"));
    m_fromSaleButton = button(tr("Browse Dari Nota Jual"), m_panel);
    m_pack = new QLineEdit(m_panel);
    m_pack->setObjectName(QStringLiteral("pack"));
    m_pack->setMaxLength(50);
    m_qnt = new widgets::NumberEdit(0, m_panel);
    m_qnt->setObjectName(QStringLiteral("qnt"));
    m_isi = new widgets::NumberEdit(0, m_panel);
    m_isi->setObjectName(QStringLiteral("isi"));
    m_total = new widgets::NumberEdit(0, m_panel);
    m_total->setObjectName(QStringLiteral("total"));
    m_total->setEnabled(false);
    m_price = new widgets::NumberEdit(2, m_panel);
    m_price->setObjectName(tr("Harga"));
    auto *save = button(tr("&Simpan"), m_panel);
    auto *close = button(tr("&Tutup"), m_panel);
    auto *masterBox = new QGroupBox(tr("Browse Dari Master Barang"), m_panel);
    auto *masterRow = new QHBoxLayout(masterBox);
    m_kind = new QComboBox(masterBox);
    m_kind->setObjectName(QStringLiteral("JenisBrg"));
    for (const GoodsKindInfo &k : goodsKinds()) {
        if (k.onTradeLines)
            m_kind->addItem(QString::fromLatin1(k.text));
    }
    m_kind->setCurrentText(QString::fromLatin1(goodsKind(GoodsKind::Jadi).text));
    m_masterButton = button(tr("Browse"), masterBox);
    masterRow->addWidget(m_kind);
    masterRow->addWidget(m_masterButton);

    form->addWidget(new QLabel(tr("Kode Barang"), m_panel), 0, 0);
    form->addWidget(m_code, 0, 1);
    form->addWidget(m_fromSaleButton, 0, 2);
    form->addWidget(masterBox, 0, 3, 2, 1);
    form->addWidget(m_itemLabel, 1, 1, 1, 2);
    form->addWidget(new QLabel(tr("Tipe Packing"), m_panel), 2, 0);
    form->addWidget(m_pack, 2, 1, 1, 2);
    form->addWidget(new QLabel(tr("Jumlah"), m_panel), 3, 0);
    form->addWidget(m_qnt, 3, 1);
    form->addWidget(new QLabel(tr("Isi"), m_panel), 4, 0);
    form->addWidget(m_isi, 4, 1);
    form->addWidget(new QLabel(tr("Total"), m_panel), 5, 0);
    form->addWidget(m_total, 5, 1);
    form->addWidget(new QLabel(tr("Harga"), m_panel), 6, 0);
    form->addWidget(m_price, 6, 1);
    form->addWidget(save, 7, 1);
    form->addWidget(close, 7, 2);
    layout->addWidget(m_panel);
    m_panel->hide();
    setTabOrder(m_code, m_pack);
    setTabOrder(m_pack, m_qnt);
    setTabOrder(m_qnt, m_isi);
    setTabOrder(m_isi, m_price);
    setTabOrder(m_price, save);
    enterMovesFocus(m_panel);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Tanggal Packing List"), this));
    m_date =
        new widgets::DateEdit(m_env.messages, new widgets::FieldExit(m_env.messages, this), this);
    m_date->setDate(Clock::today());
    bottom->addWidget(m_date);
    auto *print = button(tr("&Cetak"), this);
    bottom->addWidget(print);
    bottom->addStretch();
    layout->addLayout(bottom);

    const auto slot = [this](void (TFrPackingListJual::*step)()) {
        return [this, step] { guarded(m_env.messages, [this, step] { (this->*step)(); }); };
    };
    connect(m_add, &QPushButton::clicked, this, slot(&TFrPackingListJual::tambah));
    connect(m_correct, &QPushButton::clicked, this, slot(&TFrPackingListJual::koreksi));
    connect(m_delete, &QPushButton::clicked, this, slot(&TFrPackingListJual::hapus));
    connect(save, &QPushButton::clicked, this, slot(&TFrPackingListJual::simpan));
    connect(close, &QPushButton::clicked, this, slot(&TFrPackingListJual::tutup));
    connect(m_fromSaleButton, &QPushButton::clicked, this,
            slot(&TFrPackingListJual::browseFromSale));
    connect(m_masterButton, &QPushButton::clicked, this,
            slot(&TFrPackingListJual::browseFromMaster));
    connect(print, &QPushButton::clicked, this, slot(&TFrPackingListJual::cetak));
    connect(m_grid, &QTableView::doubleClicked, this, slot(&TFrPackingListJual::koreksi));
    connect(m_qnt, &QLineEdit::textChanged, this, slot(&TFrPackingListJual::recomputeTotal));
    connect(m_isi, &QLineEdit::textChanged, this, slot(&TFrPackingListJual::recomputeTotal));
    (new widgets::FieldExit(m_env.messages, this))->watchNumbers(m_panel);

    resize(900, 520);
    guarded(m_env.messages, [this] { reload(); });
}

int TFrPackingListJual::currentRow() const
{
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
}

void TFrPackingListJual::setCurrentRow(int row)
{
    m_grid->setCurrentIndex(m_model->index(row, 0));
}

void TFrPackingListJual::reload()
{
    m_rows = data::packingList(m_env.db, m_saleNumber);
    m_model->setRowCount(0);
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        QList<QStandardItem *> cells;
        for (const GridColumn &c : kColumns) {
            const QString field = QString::fromLatin1(c.field);
            auto *cell = new QStandardItem(c.number ? format::number(m_rows.fixed(r, field), kWhole)
                                                    : m_rows.text(r, field));
            if (c.number)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells.append(cell);
        }
        m_model->appendRow(cells);
    }
    if (!m_rows.isEmpty())
        setCurrentRow(0);
}

void TFrPackingListJual::write(const QString &choice)
{
    const bool adding = choice == u"I";
    const int row = currentRow();
    ProcedureArgs args(u"sp_jualpackinglist");
    args.set(u"Choice", choice)
        .set(u"NOBUKTI", m_saleNumber)
        .set(u"URUT", adding ? 0 : m_rows.integer(row, u"URUT"))
        .set(u"KODEBRGJADI", adding ? m_code->text() : m_rows.text(row, u"KODEBRGJADI"))
        .set(u"PACK", m_pack->text())
        .set(u"QNT", QVariant::fromValue(m_qnt->value()))
        .set(u"ISI", QVariant::fromValue(m_isi->value()))
        .set(u"TOTAL", QVariant::fromValue(m_total->value()))
        .set(u"TGLINPUT", Clock::now())
        .set(u"PEMAKAI", m_env.session.userAktif)
        .set(u"Harga", QVariant::fromValue(m_price->value()))
        .set(u"JenisBrg", rowKindText());
    const QString kept =
        row >= 0 ? m_rows.text(row, u"URUT") + u';' + m_rows.text(row, u"KODEBRGJADI") : QString();
    try {
        m_env.db.call(args);
    } catch (const DatabaseError &e) {
        if (e.isRefusal())
            m_env.messages.error(tr("Proses Gagal !"));
        else
            m_env.messages.error(errorText(&e, tr("Packing list")));
    }
    reload();
    if (choice != u"U")
        return;
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        if (m_rows.text(r, u"URUT") + u';' + m_rows.text(r, u"KODEBRGJADI") == kept)
            setCurrentRow(int(r));
    }
}

QString TFrPackingListJual::rowKindText() const
{
    return m_fromSale ? m_saleKind : m_kind->currentText();
}

QString TFrPackingListJual::maximumText(const QString &name, const QVariant &quantity) const
{
    return tr("[ %1 ]\n[Maksimum Quantity = %2 ]")
        .arg(name, format::number(Fixed4::fromVariant(quantity), kWhole));
}

void TFrPackingListJual::clearPanel()
{
    m_code->clear();
    m_itemLabel->setText(kEmptyLabel);
    m_pack->clear();
    for (widgets::NumberEdit *n : {m_qnt, m_isi, m_total, m_price})
        n->setValue(Fixed4());
}

void TFrPackingListJual::showPanel(bool shown)
{
    m_panel->setVisible(shown);
    m_buttons->setVisible(!shown);
    m_grid->setEnabled(!shown);
    if (!shown) {
        m_mode = Mode::Idle;
        m_grid->setFocus();
    }
}

void TFrPackingListJual::recomputeTotal()
{
    // While either is being typed and does not read yet there is no total.
    const std::optional<Fixed4> qnt = m_qnt->typedValue();
    const std::optional<Fixed4> isi = m_isi->typedValue();
    if (qnt && isi)
        m_total->setValue(*qnt * *isi);
    else
        m_total->clear();
}

void TFrPackingListJual::tambah()
{
    m_mode = Mode::Adding;
    showPanel(true);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_fromSaleButton, m_masterButton, m_code, m_kind})
        w->setEnabled(true);
    m_code->setFocus();
}

void TFrPackingListJual::koreksi()
{
    const int row = currentRow();
    if (m_rows.isEmpty() || row < 0) {
        m_env.messages.info(tr("Tidak Ada Data yang Dikoreksi..."));
        return;
    }
    const QString item = m_rows.text(row, u"KODEBRGJADI");
    m_code->setText(item);
    m_itemLabel->setText(maximumText(m_rows.text(row, u"namabrgjadi"),
                                     data::soldQuantity(m_env.db, m_saleNumber, item)));
    m_pack->setText(m_rows.text(row, u"PACK"));
    m_qnt->setValue(m_rows.fixed(row, u"QNT"));
    m_isi->setValue(m_rows.fixed(row, u"ISI"));
    m_total->setValue(m_rows.fixed(row, u"TOTAL"));
    m_price->setValue(m_rows.fixed(row, u"HARGA"));
    m_fromSale = false;
    m_kind->setCurrentText(m_rows.text(row, u"JENISBRG"));
    m_mode = Mode::Correcting;
    showPanel(true);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_fromSaleButton, m_masterButton, m_code, m_kind})
        w->setEnabled(false);
    m_pack->setFocus();
}

void TFrPackingListJual::hapus()
{
    const int row = currentRow();
    if (m_rows.isEmpty() || row < 0) {
        m_env.messages.info(tr("Data Kosong..."));
        return;
    }
    const QString question =
        tr("Anda yakin NO %1 dan Barang %2 dihapus ?")
            .arg(m_rows.text(row, u"KODEBRGJADI"), m_rows.text(row, u"namabrgjadi"));
    if (m_env.messages.ask(question, tr("Hapus Data"), Messages::Icon::Stop))
        write(QStringLiteral("D"));
}

void TFrPackingListJual::simpan()
{
    if (m_mode != Mode::Idle && !widgets::numbersRead({m_qnt, m_isi, m_price}, m_env.messages))
        return;
    if (m_mode == Mode::Correcting) {
        write(QStringLiteral("U"));
        clearPanel();
        showPanel(false);
        return;
    }
    if (m_mode != Mode::Adding)
        return;
    const QString code = m_code->text().trimmed();
    if (!code.isEmpty() && !m_fromSale) {
        if (data::goodsExists(m_env.db, tradeLineKind(m_kind->currentText()).value(), code)) {
            write(QStringLiteral("I"));
            clearPanel();
            m_code->setFocus();
            return;
        }
    } else if (!code.isEmpty()) {
        write(QStringLiteral("I"));
        clearPanel();
        m_code->setFocus();
        return;
    }
    m_env.messages.warning(
        tr("Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !"));
    m_code->setFocus();
}

void TFrPackingListJual::tutup()
{
    showPanel(false);
}

void TFrPackingListJual::browseFromSale()
{
    const std::optional<RowSet> chosen = browse::Browse(m_env, 22, {QString(), m_saleNumber}, this);
    if (!chosen)
        return;
    m_code->setText(chosen->text(0, u"KodeBrgJadi"));
    m_itemLabel->setText(maximumText(chosen->text(0, u"NamaBrgJadi"), chosen->value(0, u"qnt")));
    m_price->setValue(chosen->fixed(0, u"harga"));
    m_saleKind = chosen->text(0, u"JenisBrg");
    m_fromSale = true;
}

void TFrPackingListJual::browseFromMaster()
{
    const GoodsKindInfo &k = goodsKind(tradeLineKind(m_kind->currentText()).value());
    const std::optional<RowSet> chosen =
        browse::Browse(m_env, 502, {m_code->text(), QString::fromLatin1(k.text)}, this);
    if (!chosen)
        return;
    m_code->setText(chosen->text(0, QString::fromLatin1(k.code)));
    m_itemLabel->setText(QStringLiteral("[ ") + chosen->text(0, QString::fromLatin1(k.name)) +
                         QStringLiteral(" ]"));
    m_fromSale = false;
}

void TFrPackingListJual::cetak()
{
    if (!m_date->checkDate())
        return;
    reports::showPrintout(reports::escp::FormKind::PackingList,
                          reports::packingListReport(m_env.db, m_saleNumber, m_date->date()), m_env,
                          this);
}

void TFrPackingListJual::reject()
{
    if (m_mode == Mode::Idle)
        QDialog::reject();
}

void TFrPackingListJual::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_mode != Mode::Idle) {
        if (key == Qt::Key_Escape)
            tutup();
        else
            QDialog::keyPressEvent(event);
        return;
    }
    guarded(m_env.messages, [this, key, event] {
        switch (key) {
        case Qt::Key_Escape:
            reject();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            koreksi();
            break;
        case Qt::Key_Delete:
            hapus();
            break;
        case Qt::Key_Insert:
            tambah();
            break;
        default:
            QDialog::keyPressEvent(event);
        }
    });
}

void TFrPackingListJual::closeEvent(QCloseEvent *event)
{
    if (m_mode != Mode::Idle)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

} // namespace stok::documents

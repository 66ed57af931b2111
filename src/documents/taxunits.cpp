#include "documents/taxunits.h"

#include "core/coretax.h"
#include "core/goodskinds.h"
#include "database/database.h"
#include "database/procedures.h"
#include "data/documentsdata.h"
#include "widgets/barrier.h"
#include "widgets/formkeys.h"
#include "widgets/uppercase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace stok::documents {

namespace {

QString unitName(const QString &code)
{
    for (const coretax::UnitCode &u : coretax::unitCodes()) {
        if (code.compare(QLatin1String(u.code), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(u.name);
    }
    return {};
}

} // namespace

TFrSatuanPajak::TFrSatuanPajak(Env &env, QWidget *parent)
    : QDialog(parent)
    , m_env(env)
{
    setObjectName(QStringLiteral("TFrSatuanPajak"));
    setWindowTitle(tr("Satuan Pajak"));
    auto *layout = new QVBoxLayout(this);

    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({tr("Satuan"), tr("Kode Satuan Pajak"), tr("Uraian")});
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);

    auto *form = new QFormLayout;
    m_unit = new QLineEdit(this);
    m_unit->setObjectName(QStringLiteral("SATUAN"));
    m_unit->setMaxLength(50);
    keepUpperCase(m_unit);
    m_code = new QComboBox(this);
    m_code->setObjectName(QStringLiteral("KODESATUAN"));
    m_code->addItem(tr("(tanpa kode)"), QString());
    for (const coretax::UnitCode &u : coretax::unitCodes())
        m_code->addItem(QStringLiteral("%1  %2").arg(QLatin1String(u.code), QLatin1String(u.name)),
                        QString::fromLatin1(u.code));
    form->addRow(tr("Satuan"), m_unit);
    form->addRow(tr("Kode Satuan Pajak"), m_code);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(tr("&Simpan"), this);
    auto *close = new QPushButton(tr("&Tutup"), this);
    save->setAutoDefault(false);
    close->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    enterMovesFocus(this);

    connectGuarded(save, &QPushButton::clicked, this, m_env.messages, [this] { simpan(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showRow(current.row()); });
    resize(520, 420);
    guarded(m_env.messages, [this] { refresh(); });
    m_unit->setFocus();
}

QString TFrSatuanPajak::codeOf(const QString &unit) const
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->item(r, 0)->text().compare(unit, Qt::CaseInsensitive) == 0)
            return m_model->item(r, 1)->text();
    }
    return {};
}

void TFrSatuanPajak::refresh()
{
    const RowSet rows = data::taxUnits(m_env.db);
    m_model->setRowCount(0);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString code = rows.text(r, u"KODESATUAN");
        m_model->appendRow({new QStandardItem(rows.text(r, u"SATUAN")), new QStandardItem(code),
                            new QStandardItem(unitName(code))});
    }
}

void TFrSatuanPajak::showRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_unit->setText(m_model->item(row, 0)->text());
    const QString code = m_model->item(row, 1)->text();
    int at = m_code->findData(code, Qt::UserRole, Qt::MatchFixedString);
    if (at < 0) {
        // A code of a newer list than the program's: kept as it is.
        m_code->addItem(code, code);
        at = m_code->count() - 1;
    }
    m_code->setCurrentIndex(at);
}

void TFrSatuanPajak::simpan()
{
    const QString unit = m_unit->text().trimmed();
    if (unit.isEmpty()) {
        m_env.messages.warning(tr("Satuan harus diisi !"));
        m_unit->setFocus();
        return;
    }
    ProcedureArgs args(u"sp_SatuanPajak");
    args.set(u"SATUAN", unit).set(u"KODESATUAN", m_code->currentData().toString());
    if (!callSayingRefusal(m_env, args))
        return;
    refresh();
    m_unit->clear();
    m_code->setCurrentIndex(0);
    m_unit->setFocus();
}

} // namespace stok::documents

/*
 * Builds one row widget with a tax code field of up to six digits and an A/B choice of goods or
 * service. load() trims the pair and normalises its case, clear() loads "000000" and A, and
 * problem() vets the code through taxid. arguments() turns the pair into one sp_BarangPajak call
 * for an item of a given kind.
 */
#include "master/goodstaxfields.h"

#include "core/taxidentity.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace stok::master {

GoodsTaxFields::GoodsTaxFields(QWidget *parent)
    : m_row(new QWidget(parent))
    , m_code(new QLineEdit(m_row))
    , m_opt(new QComboBox(m_row))
{
    auto *layout = new QHBoxLayout(m_row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_code->setObjectName(QStringLiteral("KODEPAJAK"));
    m_code->setMaxLength(6);
    // The validator lets partial input of zero to six digits through while typing. problem() then
    // judges the whole text with taxid::isDigits.
    m_code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_code));
    // Wide enough for seven zeros plus 12 pixels, so all six digits show.
    m_code->setFixedWidth(m_code->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    m_opt->setObjectName(QStringLiteral("OPTPAJAK"));
    m_opt->addItem(MasterLists::tr("A - Barang"), QStringLiteral("A"));
    m_opt->addItem(MasterLists::tr("B - Jasa"), QStringLiteral("B"));
    layout->addWidget(m_code);
    layout->addWidget(m_opt);
    layout->addStretch();
    clear();
}

void GoodsTaxFields::load(const QString &code, const QString &opt)
{
    m_code->setText(code.trimmed());
    // The option is trimmed and upper-cased first, so "b " selects B. An unknown value makes
    // findData return -1, which max turns into index 0, goods.
    m_opt->setCurrentIndex(std::max(0, m_opt->findData(opt.trimmed().toUpper())));
}

void GoodsTaxFields::clear()
{
    load(QStringLiteral("000000"), QStringLiteral("A"));
}

QString GoodsTaxFields::problem() const
{
    if (taxid::isDigits(m_code->text(), 6))
        return {};
    return taxid::goodsCodeMessage();
}

ProcedureArgs GoodsTaxFields::arguments(GoodsKind kind, const QString &item) const
{
    ProcedureArgs args(u"sp_BarangPajak");
    args.set(u"JenisBrg", QString::fromLatin1(goodsKind(kind).text))
        .set(u"KodeBrg", item)
        .set(u"KODEPAJAK", m_code->text())
        .set(u"OPTPAJAK", m_opt->currentData().toString());
    return args;
}

} // namespace stok::master

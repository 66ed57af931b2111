/*
 * Gives each unit name field of a goods dialog a barcode field, and keeps that barcode field
 * enabled only while its unit has a non-blank name. load() puts each stored barcode into the field
 * whose unit name matches, ignoring case. problem() checks every non-empty field with
 * barcode::check and reports the first one that fails. arguments() turns every named unit into one
 * sp_SimpanBarcode call, so units whose name is blank send nothing.
 */
#include "master/goodsbarcodes.h"

#include "core/barcode.h"
#include "data/masterdata.h"

#include <QLineEdit>

namespace stok::master {

GoodsBarcodes::GoodsBarcodes(QWidget *parent, const QList<QLineEdit *> &units)
    : m_units(units)
{
    for (qsizetype n = 0; n < units.size(); ++n) {
        auto *field = new QLineEdit(parent);
        field->setObjectName(QStringLiteral("Barcode%1").arg(n + 1));
        field->setMaxLength(int(barcode::maxLength));
        QLineEdit *unit = units[n];
        // Runs on every change to the unit name. A blank or all-space name clears the barcode and
        // disables its field, for example after "BOX" is erased. A name such as "Pcs" enables the
        // field again.
        const auto follow = [field](const QString &name) {
            const bool named = !name.trimmed().isEmpty();
            if (!named)
                field->clear();
            field->setEnabled(named);
        };
        // The barcode field is the connection's context object, so the connection lasts only as
        // long as that field.
        QObject::connect(unit, &QLineEdit::textChanged, field, follow);
        // Called once here so the field starts in the state of the unit's current text, because
        // textChanged fires only on later edits.
        follow(unit->text());
        m_fields.append(field);
    }
}

void GoodsBarcodes::load(Database &db, GoodsKind kind, const QString &item)
{
    // Clearing first means a unit with no stored row shows empty, not the barcode of the item
    // loaded before.
    clear();
    const RowSet rows = data::goodsBarcodes(db, kind, item);
    for (qsizetype n = 0; n < m_fields.size(); ++n) {
        const QString unit = m_units[n]->text().trimmed();
        // A blank unit skips the scan entirely. The break keeps the first row whose Satuan
        // matches, so a stored "box" fills the field of unit "BOX".
        for (qsizetype r = 0; !unit.isEmpty() && r < rows.size(); ++r) {
            if (rows.text(r, u"Satuan").compare(unit, Qt::CaseInsensitive) == 0) {
                m_fields[n]->setText(rows.text(r, u"Barcode"));
                break;
            }
        }
    }
}

void GoodsBarcodes::clear()
{
    for (QLineEdit *field : std::as_const(m_fields))
        field->clear();
}

std::optional<GoodsBarcodes::Problem> GoodsBarcodes::problem() const
{
    // Fields are checked in unit order, so the message and focus go to the lowest-numbered bad
    // field.
    for (QLineEdit *field : m_fields) {
        const QString code = field->text().trimmed();
        if (code.isEmpty())
            continue;
        if (const barcode::Check check = barcode::check(code); !check.ok())
            return Problem{field, check.problem};
    }
    return std::nullopt;
}

QList<ProcedureArgs> GoodsBarcodes::arguments(GoodsKind kind, const QString &item) const
{
    QList<ProcedureArgs> calls;
    for (qsizetype n = 0; n < m_fields.size(); ++n) {
        const QString unit = m_units[n]->text().trimmed();
        if (unit.isEmpty())
            continue; // no such unit: the item's save has dropped its barcode
        ProcedureArgs args(u"sp_SimpanBarcode");
        args.set(u"JenisBrg", QString::fromLatin1(goodsKind(kind).text))
            .set(u"KodeBrg", item)
            .set(u"Satuan", unit)
            .set(u"Barcode", m_fields[n]->text().trimmed());
        calls.append(args);
    }
    return calls;
}

} // namespace stok::master

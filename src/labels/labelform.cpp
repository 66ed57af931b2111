/*
 * Reads and writes the workstation's label form in QSettings under the "labels/" keys, checks its
 * bounds and works out the size of one label. loadLabelForm fills each missing key from the first
 * preset, and it drops the whole stored form for that preset when the result fails isValid.
 * saveLabelForm writes every field, including the roll sizes of a sheet form and the grid of a
 * roll form, so switching kind keeps the values of the other kind.
 */
#include "labels/labelform.h"

#include <QPageSize>
#include <QSettings>

namespace stok::labels {

namespace {

const QString kKind = QStringLiteral("labels/form");
const QString kColumns = QStringLiteral("labels/columns");
const QString kRows = QStringLiteral("labels/rows");
const QString kMarginX = QStringLiteral("labels/marginX");
const QString kMarginY = QStringLiteral("labels/marginY");
const QString kRollWidth = QStringLiteral("labels/rollWidth");
const QString kRollHeight = QStringLiteral("labels/rollHeight");

// Both ends are inclusive, so a limit itself passes, such as 8 columns or a 20 mm roll.
bool within(qreal value, qreal low, qreal high)
{
    return value >= low && value <= high;
}

QSizeF a4()
{
    return QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
}

} // namespace

bool LabelForm::isValid() const
{
    // A roll form is checked only on its width and height, so out-of-range columns, rows or
    // margins stored beside it do not reject it.
    if (kind == Kind::Roll)
        return within(rollWidth, MinRoll, MaxRoll) && within(rollHeight, MinRoll, MaxRoll);
    return within(columns, 1, MaxColumns) && within(rows, 1, MaxRows) &&
           within(marginX, 0, MaxMargin) && within(marginY, 0, MaxMargin);
}

QSizeF LabelForm::labelSize() const
{
    if (kind == Kind::Roll)
        return {rollWidth, rollHeight};
    const QSizeF paper = a4();
    // The margins are taken from both sides and the rest is split evenly, for example 2 columns
    // with marginX 5 give (210 − 10) / 2 = 100 mm per label.
    return {(paper.width() - 2 * marginX) / columns, (paper.height() - 2 * marginY) / rows};
}

const std::vector<LabelPreset> &labelPresets()
{
    // 70 x 29.7 mm edge to edge; 48.5 x 25.4 mm inside 8 mm sides and 8.6 mm top and bottom.
    static const std::vector<LabelPreset> presets = {
        {QStringLiteral("A4 3 × 10"),
         {.kind = LabelForm::Kind::Sheet, .columns = 3, .rows = 10, .marginX = 0, .marginY = 0}},
        {QStringLiteral("A4 4 × 11"),
         {.kind = LabelForm::Kind::Sheet, .columns = 4, .rows = 11, .marginX = 8, .marginY = 8.6}},
    };
    // The list is built once, on the first call, and the returned reference stays valid for the
    // rest of the run.
    return presets;
}

LabelForm loadLabelForm(QSettings &settings)
{
    // The front preset is the 3 × 10 sheet, so that form is the fallback; its roll sizes are the
    // LabelForm defaults.
    const LabelForm defaults = labelPresets().front().form;
    LabelForm form;
    // Only the exact text "roll" selects a roll, and a missing or any other value reads as a
    // sheet.
    form.kind = settings.value(kKind).toString() == u"roll" ? LabelForm::Kind::Roll
                                                            : LabelForm::Kind::Sheet;
    form.columns = settings.value(kColumns, defaults.columns).toInt();
    form.rows = settings.value(kRows, defaults.rows).toInt();
    form.marginX = settings.value(kMarginX, defaults.marginX).toDouble();
    form.marginY = settings.value(kMarginY, defaults.marginY).toDouble();
    form.rollWidth = settings.value(kRollWidth, defaults.rollWidth).toDouble();
    form.rollHeight = settings.value(kRollHeight, defaults.rollHeight).toDouble();
    // A single out-of-range value discards the whole stored form, the kind included, so a bad roll
    // setting comes back as the 3 × 10 sheet.
    return form.isValid() ? form : defaults;
}

void saveLabelForm(QSettings &settings, const LabelForm &form)
{
    // These are the texts loadLabelForm compares against, and only "roll" is recognised on
    // reading.
    settings.setValue(kKind, form.kind == LabelForm::Kind::Roll ? QStringLiteral("roll")
                                                                : QStringLiteral("sheet"));
    settings.setValue(kColumns, form.columns);
    settings.setValue(kRows, form.rows);
    settings.setValue(kMarginX, form.marginX);
    settings.setValue(kMarginY, form.marginY);
    settings.setValue(kRollWidth, form.rollWidth);
    settings.setValue(kRollHeight, form.rollHeight);
}

} // namespace stok::labels

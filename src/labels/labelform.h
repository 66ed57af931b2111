#pragma once

#include <QSizeF>
#include <QString>

#include <vector>

class QSettings;

namespace stok::labels {

// The stock labels print on: an A4 sheet of columns x rows labels within
// its margins, or a roll of single labels, one to a page. Lengths in mm.
struct LabelForm
{
    enum class Kind { Sheet, Roll };
    static constexpr int MaxColumns = 8;
    static constexpr int MaxRows = 30;
    static constexpr qreal MaxMargin = 50;
    static constexpr qreal MinRoll = 20;
    static constexpr qreal MaxRoll = 200;

    Kind kind = Kind::Sheet;
    int columns = 3;
    int rows = 10;
    qreal marginX = 0; // left and right
    qreal marginY = 0; // top and bottom
    qreal rollWidth = 50;
    qreal rollHeight = 30;

    // Within the limits above; the form of the settings when a value is out.
    bool isValid() const;
    QSizeF labelSize() const;
    int labelsPerPage() const { return kind == Kind::Roll ? 1 : columns * rows; }

    friend bool operator==(const LabelForm &, const LabelForm &) = default;
};

// The usual A4 sheets, by the names the label dialog offers.
struct LabelPreset
{
    QString name;
    LabelForm form;
};
const std::vector<LabelPreset> &labelPresets();

// The workstation's form (`labels/...` in its settings file, since the
// printer and its labels are the workstation's); the first preset when none
// is set or what is set is out of bounds.
LabelForm loadLabelForm(QSettings &settings);
void saveLabelForm(QSettings &settings, const LabelForm &form);

} // namespace stok::labels

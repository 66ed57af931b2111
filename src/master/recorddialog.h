#pragma once

#include "master/editdialog.h"

#include <QList>
#include <QVariant>

class QLineEdit;

namespace stok::master {

// One field of a record dialog, loaded from the list row's column of the same name.
struct RecordField
{
    enum class Kind { Code, Text, Whole, Amount };

    QString label;
    QString column;
    Kind kind = Kind::Text;
    int maxLength = 0;
    bool shown = true;
};

// One argument of the dialog's procedure call, set by its parameter name.
struct RecordArg
{
    enum class Source { Choice, Field, Fixed };

    QString param;
    Source source = Source::Fixed;
    QString column;
    QVariant value;

    // "I" when adding, "U" when editing.
    static RecordArg choice() { return {QStringLiteral("Choice"), Source::Choice, {}, {}}; }
    // The field of `column`, into the parameter of the same name.
    static RecordArg field(const char *column) { return field(column, column); }
    static RecordArg field(const char *param, const char *column)
    {
        return {QString::fromLatin1(param), Source::Field, QString::fromLatin1(column), {}};
    }
    static RecordArg fixed(const char *param, const QVariant &value)
    {
        return {QString::fromLatin1(param), Source::Fixed, {}, value};
    }
};

// Everything that makes one record dialog differ from another.
struct RecordDialogSpec
{
    QString className;
    QString caption = QStringLiteral("Input Data");
    QList<RecordField> fields; // the code first, the name second
    QList<RecordArg> args;
    // The look-up that finds an existing code.
    QString lookupTable;
    QString lookupColumn;
    QString emptyCodeMessage = QStringLiteral("Data Tidak Boleh Kosong !");
    QString duplicateMessage = QStringLiteral("Data Sudah Ada !");
    // "&Ambil Data" copies another record: the browse kind (0: no button),
    // the statement that reads the chosen record by its code (empty: the
    // browse row is enough), the browse row's code column and the columns copied.
    int copyBrowseKind = 0;
    QString copyStatement;
    QString copyCodeColumn;
    QStringList copyColumns;
};

// The add/edit dialog of the lists whose dialogs differ only by their
// fields: groups, subgroups, customers, suppliers and controllers.
class RecordDialog final : public EditDialog
{
    Q_OBJECT

public:
    RecordDialog(MasterListWindow &list, EditMode mode, RecordDialogSpec spec);

    void load(const RowSet &row) override;
    // The field of a column, or nullptr.
    QLineEdit *field(const QString &column) const;

    void simpan();
    void ambilData();

protected:
    void clear() override;

private:
    bool checkCode();
    QVariant valueOf(const QString &column) const;
    void setValue(int field, const QVariant &value);

    RecordDialogSpec m_spec;
    QList<QLineEdit *> m_edits; // one per field, in the order of the description
};

} // namespace stok::master

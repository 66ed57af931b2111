#pragma once

#include "master/editdialog.h"
#include "master/listtexts.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;

namespace stok::master {

class RecordDialog;

// One field of a record dialog, loaded from the list row's column of the same name.
struct RecordField
{
    enum class Kind { Code, Text, Whole, Amount, Choice };

    QString label;
    QString column;
    Kind kind = Kind::Text;
    int maxLength = 0;
    bool shown = true;
    // What a new record starts with.
    QString initial = {};
    // Choice: the values stored and their captions, in the list's order.
    QList<std::pair<QString, QString>> choices = {};
    // Run when the field is left: may tidy fields; a message when the
    // value cannot stand (the focus goes back).
    std::function<QString(RecordDialog &)> onLeave = {};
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

// A further procedure the dialog calls after its list's, in the same transaction.
struct RecordCall
{
    QString procedure;
    QList<RecordArg> args;
};

// What is wrong with the fields before saving: the column at fault and the message.
using RecordProblem = std::optional<std::pair<QString, QString>>;

// Everything that makes one record dialog differ from another.
struct RecordDialogSpec
{
    QString className;
    QString caption = MasterLists::tr("Input Data");
    QList<RecordField> fields; // the code first, the name second
    QList<RecordArg> args;
    // The look-up that finds an existing code (and reads the record copied).
    QString lookupTable;
    QString lookupColumn;
    QString emptyCodeMessage = MasterLists::tr("Data Tidak Boleh Kosong !");
    QString duplicateMessage = MasterLists::tr("Data Sudah Ada !");
    // "&Ambil Data" copies another record: the browse kind (0: no button),
    // whether the chosen record is read by its code from the look-up table
    // (else the browse row is enough), the browse row's code column and the
    // columns copied.
    int copyBrowseKind = 0;
    bool copyReadsRecord = false;
    QString copyCodeColumn;
    QStringList copyColumns;
    // Checked before saving; a problem is shown and nothing is saved.
    std::function<RecordProblem(RecordDialog &)> check = {};
    QList<RecordCall> moreCalls = {};
};

// The add/edit dialog of the lists whose dialogs differ only by their
// fields: groups, subgroups, customers, suppliers and controllers.
class RecordDialog final : public EditDialog
{
    Q_OBJECT

public:
    RecordDialog(MasterListWindow &list, EditMode mode, RecordDialogSpec spec);

    void load(const RowSet &row) override;
    // The text field of a column, or nullptr.
    QLineEdit *field(const QString &column) const;
    // The choice field of a column, or nullptr.
    QComboBox *choice(const QString &column) const;
    // The value of a column's field as it is saved (a choice's stored value).
    QString text(const QString &column) const;
    void setText(const QString &column, const QString &text);

    void simpan();
    void ambilData();

protected:
    void clear() override;

private:
    bool checkCode();
    QVariant valueOf(const QString &column) const;
    void setValue(int field, const QVariant &value);
    QWidget *widget(const QString &column) const;
    ProcedureArgs argsOf(const QString &procedure, const QList<RecordArg> &args) const;

    RecordDialogSpec m_spec;
    QList<QWidget *> m_edits; // one per field, in the order of the description
};

} // namespace stok::master

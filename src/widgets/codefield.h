#pragma once

#include "database/rowset.h"
#include "shell/routines.h"

#include <QLineEdit>
#include <QVariantList>

#include <functional>
#include <optional>

namespace stok::widgets {

class FieldExit;

// What a code field looks its code up in: the table and its code and name
// columns (a pair `data::findCode` accepts), and the browse kind that lists the
// codes, with the browse inputs that follow the typed text.
struct CodeLookup
{
    QString table;      // "dbgroup"
    QString codeColumn; // "kodegrp"
    QString nameColumn; // "NamaGrp": read from the chosen browse row
    int browseKind = 0; // 2
    QVariantList browseParams;
    // An empty field passes its exit check (a range "from" field); otherwise
    // leaving it empty opens the browse window.
    bool emptyAllowed = false;
};

// Opens the browse window of a kind with its inputs (params[0] is the
// starting text) and gives the chosen row, or nothing when cancelled. The
// browse library supplies it (`browse::opener`), so widgets do not depend
// on the browse window.
using BrowseOpener =
    std::function<std::optional<RowSet>(int kind, const QVariantList &params, QWidget *parent)>;

// A code typed in upper case and looked up when it is left: a code that is
// found is replaced by the stored one; one that is not found, or an empty
// field, opens the browse window with the typed text as its starting
// search, and the chosen row fills it. F2 opens the browse window at once.
// Either way `chosen` hands on the code and its name.
class CodeField final : public QLineEdit
{
    Q_OBJECT

public:
    // With `exits`, the look-up is the field's exit check under that rule.
    CodeField(Env &env, CodeLookup lookup, BrowseOpener browse, FieldExit *exits,
              QWidget *parent = nullptr);

    // The browse inputs after the typed text (the goods kind of kind 502).
    void setBrowseParams(const QVariantList &params) { m_lookup.browseParams = params; }
    // The exit check: true when the field holds a known code (or is empty
    // where that is allowed); cancelling the browse window gives false.
    bool lookUp();
    // Opens the browse window on the typed text; true when a row was chosen.
    bool browse();
    // The stored name of the code in the field; empty when there is none.
    QString storedName() const;

Q_SIGNALS:
    void chosen(const QString &code, const QString &name);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Env &m_env;
    CodeLookup m_lookup;
    BrowseOpener m_browse;
};

} // namespace stok::widgets

#pragma once

#include "shell/session.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace stok::browse {

// One grid column of a browse kind: its title, its width in characters and
// how its values are shown (a number pattern such as ",0.00", a date pattern
// such as "dd/mm/yyyy", or empty for the value as it stands).
struct BrowseColumn
{
    QString title;
    int width = 10;
    QString format;
};

// A browse kind made ready to run: the statement with its values, and what
// the window needs to show it. The statement's columns come first in title
// order; columns past the titles are only there to order the list.
struct BrowseList
{
    QString caption;
    QString statement;
    QVariantList values;
    // The list's order over the statement's column names ("tanggal desc, nobukti").
    QString order;
    // The column the typed text searches; empty means the first column.
    QString searchColumn;
    QList<BrowseColumn> columns;
    // Lists of goods: the goods kind's line text, and the column of the
    // item's code, so that a typed barcode finds the item it belongs to.
    // Empty for every other list.
    QString barcodeKind;
    QString codeColumn;
};

// Builds the list of one browse kind from the caller's inputs (see browse.h
// for what `params` holds per kind). Throws std::invalid_argument for a kind
// or a goods kind that has no list.
BrowseList browseList(int jenisBrows, const QVariantList &params, const Session &session);

// Every kind that browseList accepts, for the 502 lists each goods kind.
struct KindAndInputs
{
    int jenisBrows;
    QString goodsKind;
};
QList<KindAndInputs> allKinds();

} // namespace stok::browse

#pragma once

#include <QCoreApplication>

namespace stok::master {

// The texts of the master lists' descriptions. A description is made as its
// window opens, so MasterLists::tr() gives the language of that moment; texts
// kept in tables are marked QT_TRANSLATE_NOOP("stok::master::MasterLists", ...)
// and pass through MasterLists::tr() where shown.
struct MasterLists
{
    Q_DECLARE_TR_FUNCTIONS(stok::master::MasterLists)

public:
    // A marked text kept as a string.
    static QString shown(const QString &source) { return tr(source.toUtf8().constData()); }
};

} // namespace stok::master

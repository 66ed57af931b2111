#pragma once

#include <QCoreApplication>

namespace stok::reports {

// The texts of the reports: captions, titles and column heads. A layout is
// made as it is printed, so ReportTexts::tr() gives the language of that
// moment; texts kept in tables for the whole run are marked
// QT_TRANSLATE_NOOP("stok::reports::ReportTexts", ...) and pass through
// shown() where they are shown or printed. The source texts are the printed
// Indonesian, so an Indonesian printout stays as it was.
struct ReportTexts
{
    Q_DECLARE_TR_FUNCTIONS(stok::reports::ReportTexts)

public:
    // A marked text kept as a string.
    static QString shown(const QString &source) { return tr(source.toUtf8().constData()); }
};

} // namespace stok::reports

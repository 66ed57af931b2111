#include "cli/commands.h"
#include "shell/preferences.h"

#include <QCoreApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Reports paint with fonts, which need a GUI application even headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("stok"));
    QCoreApplication::setOrganizationName(QStringLiteral("stok"));
    stok::applyUserSettings();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return stok::cli::run(QCoreApplication::arguments().mid(1), out, err);
}

#include "data/sessiondata.h"
#include "database/database.h"
#include "reports/engine/registry.h"
#include "reports/layouts/layouts.h"
#include "server/server.h"
#include "shell/artwork.h"
#include "shell/connectiondialog.h"
#include "shell/logfile.h"
#include "shell/mainwindow.h"
#include "shell/preferences.h"
#include "shell/qtmessages.h"
#include "shell/routines.h"
#include "shell/session.h"
#include "shell/splash.h"
#include "shell/windowfamilies.h"
#include "widgets/barrier.h"
#include "widgets/guardedapplication.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStyle>

#include <memory>

namespace {

// Nothing when the user cancels the database password asked for at start
// (over the splash, which stays on top).
std::unique_ptr<stok::Database> connect(const QString &text, QWidget *splash)
{
    using stok::DatabaseError;
    QString problem;
    const auto url = stok::ConnectionUrl::parse(text, &problem);
    if (!url)
        throw DatabaseError(problem);
    const auto password = stok::startPassword(text, *url, splash);
    if (!password)
        return nullptr;
    auto db =
        std::make_unique<stok::Database>(*url, stok::Database::OpenMode::MustExist, *password);
    db->checkSchema();
    return db;
}

// The database tells the user what happened to it through the message seam,
// and shows the busy cursor while it waits for another workstation.
void wireDatabase(stok::Database &db, stok::Messages &messages)
{
    db.setNotifier(
        [&messages](const QString &text) { messages.info(text, QStringLiteral("stok")); });
    db.setBusyHook([](bool waiting) {
        if (waiting)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    if (db.isReadOnly())
        messages.warning(QCoreApplication::translate(
                             "stok::Database", "Database %1 hanya bisa dibaca: data bisa "
                                               "dilihat, tetapi tidak ada yang bisa disimpan.")
                             .arg(db.url().toString()),
                         QStringLiteral("stok"));
}

void readConfiguration(stok::Database &db, stok::Session &session)
{
    if (const auto texts = stok::data::configurationTexts(db))
        session.firmTexts = *texts;
}

// The options the program takes; help and version are the parser's own.
struct CommandLine
{
    QCommandLineParser parser;
    QCommandLineOption database{QStringList{QStringLiteral("database")},
                                QStringLiteral("Database URL (sqlite:PATH or "
                                               "postgresql://user@host:port/name)."),
                                QStringLiteral("URL")};
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral(
            "Stock, trade and production records of a small trading firm.\n\n"
            "The database is the one --database names, else the one the STOK_DATABASE\n"
            "environment variable names, else database/url in ~/.config/stok/stok.ini,\n"
            "else the embedded file ~/.local/share/stok/stok.db."));
        parser.addOption(database);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // No display name: Qt would add it to every window title, and the main
    // window's caption is the firm's name alone.
    QApplication::setApplicationName(QStringLiteral("stok"));
    QApplication::setApplicationVersion(QStringLiteral(STOK_VERSION));
    QApplication::setOrganizationName(QStringLiteral("stok"));
    QGuiApplication::setDesktopFileName(QStringLiteral("stok"));
    CommandLine commandLine;
    QCommandLineParser &parser = commandLine.parser;
    // Help and version need no display: a core application answers them (and
    // names the program in the usage line). A Qt option such as -platform
    // fails this parse and is read below, once QApplication has taken it out.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (parser.parse(arguments) &&
        (parser.isSet(commandLine.help) || parser.isSet(commandLine.version))) {
        const QCoreApplication answer(argc, argv);
        parser.process(answer);
    }

    stok::widgets::GuardedApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setWindowIcon(stok::logoIcon());
    parser.process(app);
    stok::installLog();
    stok::applyUserSettings();

    stok::TFrSplsh splash;
    splash.show();
    splash.repaint();
    stok::pumpEvents(250);

    stok::server::registerProcedures();
    stok::reports::registerReports(stok::reports::ReportRegistry::instance());
    stok::registerWindowFamilies();

    stok::QtMessages messages;
    stok::Session session;
    std::unique_ptr<stok::Database> db;
    try {
        db = connect(stok::chooseConnectionUrl(parser.value(commandLine.database)), &splash);
        if (!db)
            return 0;
        wireDatabase(*db, messages);
        readConfiguration(*db, session);
    } catch (const std::exception &e) {
        splash.close();
        messages.error(
            stok::errorText(&e, QCoreApplication::translate("stok::Database", "Membuka database")),
            QStringLiteral("stok"));
        return 1;
    }

    app.setMessages(&messages);
    stok::Env env{*db, session, messages};
    stok::TFrUtama frame(env);
    QObject::connect(&frame, &stok::TFrUtama::quitRequested, &app,
                     [] { QCoreApplication::exit(0); });
    splash.close();
    stok::pumpEvents(250);
    frame.show();
    const int status = app.exec();
    app.setMessages(nullptr);
    return status;
}

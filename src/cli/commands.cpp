#include "cli/commands.h"

#include "cli/reportcommand.h"
#include "database/csv.h"
#include "database/database.h"
#include "database/procedures.h"
#include "reports/engine/registry.h"
#include "reports/layouts/layouts.h"
#include "seed/seed.h"
#include "server/server.h"
#include "shell/password.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTextStream>

#include <memory>

namespace stok::cli {

namespace {

const char *const kUsage =
    "usage: stokctl [--database URL] COMMAND ...\n"
    "  init [--demo] [--firm NAME] [--admin-password-file FILE]\n"
    "                    create a new database (the administrator SA's password comes from\n"
    "                    the file, from STOK_ADMIN_PASSWORD, or is generated and printed once)\n"
    "  upgrade           apply pending schema migrations\n"
    "  version           program and schema version\n"
    "  call NAME ARG...  run one procedure; prints its rows as CSV\n"
    "  report --list | NAME [--pdf FILE] [--csv FILE] [ARG...]\n"
    "                    render a report headless\n"
    "  generate [--goods N] [--customers N] [--suppliers N]\n"
    "                    add a scaled synthetic firm (for measurements)\n"
    "The database URL is sqlite:PATH or postgresql://user@host:port/name; without --database\n"
    "it comes from STOK_DATABASE, the settings file, or the embedded default.\n";

std::unique_ptr<Database> open(const QString &urlText)
{
    const QString chosen = chooseConnectionUrl(urlText);
    const auto url = ConnectionUrl::parse(chosen);
    if (!url)
        throw DatabaseError(QStringLiteral("not a database URL: %1").arg(chosen));
    if (url->backend == Backend::SQLite)
        QDir().mkpath(QFileInfo(url->path).absolutePath());
    return std::make_unique<Database>(*url);
}

QString takeOption(QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    if (i < 0)
        return {};
    if (i + 1 >= args.size())
        throw DatabaseError(QStringLiteral("%1 needs a value").arg(name));
    const QString v = args.at(i + 1);
    args.remove(i, 2);
    return v;
}

bool takeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(name) > 0;
}

int init(QStringList args, const QString &dbUrl, QTextStream &out)
{
    const bool demo = takeFlag(args, QStringLiteral("--demo"));
    InitOptions options;
    const QString firm = takeOption(args, QStringLiteral("--firm"));
    if (!firm.isEmpty())
        options.firmName = firm;
    else if (demo)
        options.firmName = QStringLiteral("PT Sumber Makmur Sejahtera");
    const QString file = takeOption(args, QStringLiteral("--admin-password-file"));
    bool generated = false;
    if (!file.isEmpty()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw DatabaseError(QStringLiteral("cannot read %1").arg(file));
        options.adminPassword = QString::fromUtf8(f.readAll()).trimmed();
    } else if (!qEnvironmentVariableIsEmpty("STOK_ADMIN_PASSWORD")) {
        options.adminPassword = qEnvironmentVariable("STOK_ADMIN_PASSWORD");
    } else {
        options.adminPassword = password::generate();
        generated = true;
    }
    if (!args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
    auto db = open(dbUrl);
    initDatabase(*db, options);
    if (demo) {
        const QDate today = QDate::currentDate();
        addDemoData(*db, today.year(), today.month());
    }
    out << "created " << db->url().toString() << (demo ? " with demo data" : "") << "\n";
    if (generated)
        out << "administrator SA, password: " << options.adminPassword
            << "\n(shown once; it is stored only as a hash)\n";
    return 0;
}

int call(const QStringList &args, const QString &dbUrl, QTextStream &out)
{
    if (args.isEmpty())
        throw DatabaseError(QStringLiteral("call needs a procedure name"));
    auto db = open(dbUrl);
    QVariantList values;
    for (qsizetype i = 1; i < args.size(); ++i)
        values.append(args[i]);
    const RowSet rs = db->call(args.first(), values);
    if (rs.columns().isEmpty())
        return 0;
    writeCsv(rs, out);
    return 0;
}

int generate(QStringList args, const QString &dbUrl, QTextStream &out)
{
    GenerateOptions options;
    options.goods = takeOption(args, QStringLiteral("--goods")).toInt();
    options.customers = takeOption(args, QStringLiteral("--customers")).toInt();
    options.suppliers = takeOption(args, QStringLiteral("--suppliers")).toInt();
    if (!args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
    auto db = open(dbUrl);
    generateData(*db, options);
    out << "generated " << options.goods << " goods, " << options.customers << " customers, "
        << options.suppliers << " suppliers\n";
    return 0;
}

} // namespace

int run(const QStringList &argsIn, QTextStream &out, QTextStream &err)
{
    QStringList args = argsIn;
    try {
        const QString dbUrl = takeOption(args, QStringLiteral("--database"));
        if (args.isEmpty() || args.first() == u"--help" || args.first() == u"help") {
            out << kUsage;
            return args.isEmpty() ? 2 : 0;
        }
        server::registerProcedures();
        const QString command = args.takeFirst();
        if (command == u"init")
            return init(args, dbUrl, out);
        if (command == u"upgrade") {
            auto db = open(dbUrl);
            const int before = db->schemaVersion();
            db->migrate();
            out << "schema " << before << " -> " << db->schemaVersion() << "\n";
            return 0;
        }
        if (command == u"version") {
            out << "stokctl " << STOK_VERSION << "\n";
            auto db = open(dbUrl);
            out << "schema " << db->schemaVersion() << " of " << db->latestSchemaVersion() << "\n";
            return 0;
        }
        if (command == u"call")
            return call(args, dbUrl, out);
        if (command == u"report") {
            auto db = open(dbUrl);
            reports::registerReports(reports::ReportRegistry::instance());
            return runReportCommand(reports::ReportRegistry::instance(), *db, args, out, err);
        }
        if (command == u"generate")
            return generate(args, dbUrl, out);
        err << "unknown command " << command << "\n" << kUsage;
        return 2;
    } catch (const DatabaseError &e) {
        err << "error: " << e.message() << "\n";
        return 1;
    } catch (const std::exception &e) {
        err << "error: " << e.what() << "\n";
        return 1;
    }
}

} // namespace stok::cli

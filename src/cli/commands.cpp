#include "cli/commands.h"

#include "cli/backupcommand.h"
#include "cli/options.h"
#include "cli/programuser.h"
#include "cli/recalccommand.h"
#include "cli/reportcommand.h"
#include "cli/taxinvoicecommand.h"
#include "cli/yeargenerator.h"
#include "core/clock.h"
#include "database/csv.h"
#include "database/database.h"
#include "database/procedures.h"
#include "reports/engine/registry.h"
#include "reports/layouts/layouts.h"
#include "server/stockcheck.h"
#include "seed/seed.h"
#include "server/server.h"
#include "shell/password.h"

#include <QDate>
#include <QFileInfo>
#include <QDir>
#include <QTextStream>

#include <memory>
#include <optional>

namespace stok::cli {

namespace {

const char *const kUsage =
    "usage: stokctl [--database URL] [--user NAME] [--password-file FILE] COMMAND ...\n"
    "  init [--demo] [--firm NAME] [--admin-password-file FILE]\n"
    "                    create a new database (the administrator SA's password comes from\n"
    "                    the file, from STOK_ADMIN_PASSWORD, or is generated and printed once)\n"
    "  upgrade           apply pending schema migrations, after a backup into the backup folder\n"
    "  version           program and schema version (fails when the schema is newer)\n"
    "  call NAME ARG...  run one procedure; prints its rows as CSV. An empty ARG for a date\n"
    "                    or number parameter is not given (null), as the windows send it.\n"
    "                    The user column (Pemakai) is the signed-in user, whatever ARG says\n"
    "  report --list | NAME [--pdf FILE] [--csv FILE] [ARG...]\n"
    "                    render a report headless\n"
    "  tax-invoices --from YYYY-MM-DD --to YYYY-MM-DD --xml FILE\n"
    "                    write the upload file of the output tax invoices of those days for\n"
    "                    the tax office (docs/taxinvoice.md); names each sale left out and why\n"
    "  check             recompute the stock rows' movements from the document lines; prints\n"
    "                    each difference and fails when there is one\n"
    "  generate [--goods N] [--customers N] [--suppliers N] [--year YYYY --lines N]\n"
    "                    add a scaled synthetic firm (for measurements), once per database;\n"
    "                    --year writes N document lines over that year, without posting them\n"
    "                    (recalc --all values them)\n"
    "  recalc --from YYYY-MM --to YYYY-MM [--all]\n"
    "                    recalculate the stock rows and average costs of the months, of the\n"
    "                    goods posted into since the last recalculation; --all: of every\n"
    "                    item (after data was changed other than through the program)\n"
    "  backup [FILE]     copy the database into FILE, or into the backup folder (keeping the\n"
    "                    newest backups: STOK_BACKUP_DIR, STOK_BACKUP_KEEP, docs/backup.md)\n"
    "  restore FILE      replace the database's content with a backup, then migrate it\n"
    "A command that writes (call of a writing procedure, generate, recalc, restore) runs as a "
    "program\n"
    "user: --user NAME or STOK_USER, the password from --password-file FILE, STOK_PASSWORD\n"
    "or a prompt. The user needs the menu right of the window that does the same work\n"
    "(recalc: the recalculation's; generate and restore: the users and rights\n"
    "window's, the administrator's). Reading commands need no user.\n"
    "The database URL is sqlite:PATH or postgresql://user@host:port/name; without --database\n"
    "it comes from STOK_DATABASE, the settings file, or ~/.local/share/stok/stok.db. A\n"
    "PostgreSQL password goes in PGPASSWORD or ~/.pgpass, never in the URL. Only init\n"
    "creates a database.\n";

// What a command does with the database decides how it is opened.
enum class Use {
    Create,  // init: the only command that may make a new SQLite file
    Upgrade, // an older schema is expected
    Inspect, // read the versions only
    Work,    // the schema must be this program's
};

std::unique_ptr<Database> open(const QString &urlText, Use use)
{
    const QString chosen = chooseConnectionUrl(urlText);
    QString problem;
    const auto url = ConnectionUrl::parse(chosen, &problem);
    if (!url)
        throw DatabaseError(problem);
    if (use == Use::Create && url->backend == Backend::SQLite)
        QDir().mkpath(QFileInfo(url->path).absolutePath());
    auto db = std::make_unique<Database>(*url, use == Use::Create ? Database::OpenMode::Create
                                                                  : Database::OpenMode::MustExist);
    if (use == Use::Work)
        db->checkSchema();
    return db;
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
        options.adminPassword = readPasswordFile(file);
    } else if (!qEnvironmentVariableIsEmpty("STOK_ADMIN_PASSWORD")) {
        options.adminPassword = qEnvironmentVariable("STOK_ADMIN_PASSWORD");
    } else {
        options.adminPassword = password::generate();
        generated = true;
    }
    if (!args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
    auto db = open(dbUrl, Use::Create);
    initDatabase(*db, options);
    if (demo)
        addDemoFirm(*db, Clock::today());
    out << "created " << db->url().toString() << (demo ? " with demo data" : "") << "\n";
    if (generated)
        out << "administrator SA, password: " << options.adminPassword
            << "\n(shown once; it is stored only as a hash)\n";
    return 0;
}

// What calling a procedure needs: nothing for one that only reads (or one the
// catalog does not know, which the call refuses), otherwise the right of a
// window that makes the same call.
std::optional<Right> callRight(const QStringList &args)
{
    const ProcedureSpec *spec = ProcedureRegistry::instance().find(args.value(0));
    if (!spec || spec->readsOnly)
        return std::nullopt;
    return Right{accessCodesFor(*spec, args.mid(1)), QStringLiteral("call %1").arg(spec->name)};
}

// `user` is the signed-in user of a writing call, empty for a reading one.
int call(Database &db, const QStringList &args, const QString &user, QTextStream &out)
{
    if (args.isEmpty())
        throw DatabaseError(QStringLiteral("call needs a procedure name"));
    const ProcedureSpec *spec = ProcedureRegistry::instance().find(args.first());
    QVariantList values;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const ParamSpec *param =
            spec && i <= qsizetype(spec->params.size()) ? &spec->params[size_t(i - 1)] : nullptr;
        // The row records who signed in, never a name typed with the arguments.
        if (param && param->author && !user.isEmpty()) {
            values.append(user);
            continue;
        }
        // An empty date or number is one not given, as the windows send it.
        const bool text = !param || param->type == ParamType::Text;
        values.append(args[i].isEmpty() && !text ? QVariant() : QVariant(args[i]));
    }
    const RowSet rs = db.call(args.first(), values);
    if (rs.columns().isEmpty())
        return 0;
    writeCsv(rs, out);
    return 0;
}

// A count option: absent is 0, anything but a whole number of 0 or more is refused.
int countOption(QStringList &args, const QString &name)
{
    const QString text = takeOption(args, name);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0)
        throw DatabaseError(
            QStringLiteral("%1 takes a whole number of 0 or more, not \"%2\"").arg(name, text));
    return n;
}

int generate(Database &db, QStringList args, QTextStream &out)
{
    GenerateOptions options;
    options.goods = countOption(args, QStringLiteral("--goods"));
    options.customers = countOption(args, QStringLiteral("--customers"));
    options.suppliers = countOption(args, QStringLiteral("--suppliers"));
    const YearOptions year{countOption(args, QStringLiteral("--year")),
                           countOption(args, QStringLiteral("--lines"))};
    if (!args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
    if ((year.year > 0) != (year.lines > 0))
        throw DatabaseError(QStringLiteral("--year and --lines go together"));
    if (options.goods + options.customers + options.suppliers > 0 || year.year == 0) {
        // Every run makes the generic group; its codes would collide with a second run's.
        if (!db.query(QStringLiteral("select 1 from dbGroup where KODEGRP='GEN'")).isEmpty())
            throw DatabaseError(QStringLiteral("%1 already holds generated data; generate runs "
                                               "once on a database")
                                    .arg(db.url().toString()));
        generateData(db, options);
        out << "generated " << options.goods << " goods, " << options.customers << " customers, "
            << options.suppliers << " suppliers\n";
    }
    if (year.year > 0) {
        const GeneratedYear made = generateYear(db, year);
        out << "generated " << made.composites << " composite goods, " << made.documents
            << " documents with " << made.lines << " lines in " << year.year << "\n";
    }
    return 0;
}

// recalc does the recalculation window's work, so it needs the right of that
// window's procedure.
Right recalcRight()
{
    const ProcedureSpec *spec = ProcedureRegistry::instance().find(u"sp_proseshitungulang");
    return {accessCodesFor(*spec, {}), QStringLiteral("recalc")};
}

int version(const QString &dbUrl, QTextStream &out, QTextStream &err)
{
    out << "stokctl " << STOK_VERSION << "\n";
    auto db = open(dbUrl, Use::Inspect);
    out << "schema " << db->schemaVersion() << " of " << db->latestSchemaVersion() << "\n";
    try {
        db->checkSchema(true);
    } catch (const DatabaseError &e) {
        err << "error: " << e.message() << "\n";
        return 1;
    }
    return 0;
}

// One line per difference: item, warehouse, month/year, column, stored, recomputed.
int check(const QString &dbUrl, QTextStream &out)
{
    auto db = open(dbUrl, Use::Work);
    const std::vector<server::StockDifference> differences = server::checkStock(*db);
    for (const server::StockDifference &d : differences) {
        out << d.item << ' ' << d.warehouse << ' ' << d.month << '/' << d.year << ' ' << d.column
            << " stored " << d.stored.toString(2) << " recomputed " << d.recomputed.toString(2)
            << '\n';
    }
    return differences.empty() ? 0 : 1;
}

// Replacing a firm is the administrator's. A database that does not exist
// yet, or holds no firm, has no one to ask.
void signInToReplace(const QString &dbUrl, const Credentials &who)
{
    std::unique_ptr<Database> current;
    try {
        current = open(dbUrl, Use::Inspect);
    } catch (const DatabaseError &e) {
        if (e.kind() != DatabaseError::Kind::Schema)
            throw;
        return;
    }
    if (current->schemaVersion() > 0)
        signIn(*current, who, {{administratorAccess}, QStringLiteral("restore")});
}

} // namespace

int run(const QStringList &argsIn, QTextStream &out, QTextStream &err)
{
    QStringList args = argsIn;
    try {
        const QString dbUrl = takeOption(args, QStringLiteral("--database"));
        const Credentials who = takeCredentials(args);
        if (args.isEmpty() || args.first() == u"--help" || args.first() == u"help") {
            out << kUsage;
            return args.isEmpty() ? 2 : 0;
        }
        server::registerProcedures();
        const QString command = args.takeFirst();
        if (command == u"init")
            return init(args, dbUrl, out);
        if (command == u"upgrade")
            return runUpgradeCommand(*open(dbUrl, Use::Upgrade), out);
        if (command == u"backup")
            return runBackupCommand(*open(dbUrl, Use::Inspect), args, out, err);
        if (command == u"restore") {
            signInToReplace(dbUrl, who);
            return runRestoreCommand(dbUrl, args, out, err);
        }
        if (command == u"version")
            return version(dbUrl, out, err);
        // A command that writes signs its user in first (signIn).
        if (command == u"call") {
            auto db = open(dbUrl, Use::Work);
            const std::optional<Right> right = callRight(args);
            return call(*db, args, right ? signIn(*db, who, *right) : QString(), out);
        }
        if (command == u"report") {
            reports::ReportRegistry &registry = reports::ReportRegistry::instance();
            reports::registerReports(registry);
            // The list is the program's own: it needs no database.
            if (args.value(0) == u"--list")
                return listReports(registry, out);
            auto db = open(dbUrl, Use::Work);
            return runReportCommand(registry, *db, args, out, err);
        }
        if (command == u"check")
            return check(dbUrl, out);
        if (command == u"tax-invoices")
            return runTaxInvoiceCommand(*open(dbUrl, Use::Work), args, out, err);
        if (command == u"generate") {
            auto db = open(dbUrl, Use::Work);
            signIn(*db, who, {{administratorAccess}, QStringLiteral("generate")});
            return generate(*db, args, out);
        }
        if (command == u"recalc") {
            auto db = open(dbUrl, Use::Work);
            signIn(*db, who, recalcRight());
            return runRecalcCommand(*db, args, out, err);
        }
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

/*
 * Parses the program's own options, finds the command named after them in the kCommands table and
 * runs its handler with a Context that holds the database URL, the credentials and the remaining
 * words. Help of any kind is answered before the database is opened or the procedures are
 * registered. Each handler opens the database itself, with the Use its work needs, and writing
 * handlers sign a program user in first. Every DatabaseError or std::exception that escapes a
 * handler becomes a message on `err` and exit status 1.
 */
#include "cli/commands.h"

#include "cli/backupcommand.h"
#include "cli/callcommand.h"
#include "cli/labelscommand.h"
#include "cli/opendatabase.h"
#include "cli/options.h"
#include "cli/programuser.h"
#include "cli/recalccommand.h"
#include "cli/reportcommand.h"
#include "cli/taxinvoicecommand.h"
#include "cli/usercommand.h"
#include "core/clock.h"
#include "database/database.h"
#include "database/procedures.h"
#include "reports/engine/registry.h"
#include "reports/layouts/layouts.h"
#include "server/stockcheck.h"
#include "seed/seed.h"
#include "seed/yeargenerator.h"
#include "server/server.h"
#include "shell/password.h"

#include <QTextStream>

#include <algorithm>
#include <memory>

namespace stok::cli {

namespace {

// These are the exit statuses that printHelp lists; kUpgradePending is returned only by version,
// and kUsage only by run's own parsing.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kUpgradePending = 3;

// removeAll drops every copy, so a flag given twice still counts once and leaves nothing behind
// for the later check on unexpected arguments.
bool takeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(name) > 0;
}

// `args` is a copy: each option is taken out of it, so whatever is left afterwards was not
// understood and is refused.
int init(QStringList args, const QString &dbUrl, QTextStream &out)
{
    const bool demo = takeFlag(args, QStringLiteral("--demo"));
    InitOptions options;
    const QString firm = takeOption(args, QStringLiteral("--firm"));
    if (!firm.isEmpty())
        options.firmName = firm;
    else if (demo)
        options.firmName = QStringLiteral("PT Sumber Makmur Sejahtera");
    // SA's password comes from the file first, then STOK_ADMIN_PASSWORD, and is generated only
    // when neither is given; only a generated one is printed, because the user supplied any other.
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
    // The leftover words are checked before openDatabase, so a mistyped option stops the command
    // before any database is created.
    if (!args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
    auto db = openDatabase(dbUrl, Use::Create);
    initDatabase(*db, options);
    // The demo firm is dated from Clock::today(), so its data lies around the day init runs.
    if (demo)
        addDemoFirm(*db, Clock::today());
    out << "created " << db->url().toString() << (demo ? " with demo data" : "") << "\n";
    if (generated)
        out << "administrator SA, password: " << options.adminPassword
            << "\n(shown once; it is stored only as a hash)\n";
    return 0;
}

// A count option: absent is 0, anything but a whole number of 0 or more is refused.
int countOption(QStringList &args, const QString &name)
{
    // An absent option gives an empty text and reads as 0. "12" gives 12, while "abc" fails toInt
    // and "-3" is below 0, and both are refused with the option's name.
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
    // Both counts are read before the leftover check, so "--year 2024" alone passes that check and
    // is refused only by the pairing test that follows.
    const YearOptions year{countOption(args, QStringLiteral("--year")),
                           countOption(args, QStringLiteral("--lines"))};
    if (!args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
    if ((year.year > 0) != (year.lines > 0))
        throw DatabaseError(QStringLiteral("--year and --lines go together"));
    // One transaction: a run broken off leaves nothing, and runs again.
    Database::Transaction tx(db);
    if (options.goods + options.customers + options.suppliers > 0 || year.year == 0) {
        // Every run makes the generic group; its codes would collide with a second run's.
        if (holdsGeneratedData(db))
            throw DatabaseError(QStringLiteral("%1 already holds generated data; generate runs "
                                               "once on a database")
                                    .arg(db.url().toString()));
        generateData(db, options);
        out << "generated " << options.goods << " goods, " << options.customers << " customers, "
            << options.suppliers << " suppliers\n";
    }
    if (year.year > 0) {
        // The year is generated after the master records, inside the same transaction, so it can
        // use records made a moment earlier in this run.
        const GeneratedYear made = generateYear(db, year);
        out << "generated " << made.composites << " composite goods, " << made.documents
            << " documents with " << made.lines << " lines in " << year.year << "\n";
    }
    // The commit comes only after both parts; an exception from either part leaves tx uncommitted.
    tx.commit();
    return 0;
}

// recalc does the recalculation window's work, so it needs the right of that
// window's procedure.
Right recalcRight()
{
    // This lookup runs from the recalc handler, after run has called server::registerProcedures.
    // No words are passed, because recalc supplies no procedure values.
    const ProcedureSpec *spec = ProcedureRegistry::instance().find(u"sp_proseshitungulang");
    return {accessCodesFor(*spec, {}), QStringLiteral("recalc")};
}

int version(const QString &dbUrl, QTextStream &out, QTextStream &err)
{
    // The program's version is printed before the database is opened, so it still appears when
    // opening fails.
    out << "stokctl " << STOK_VERSION << "\n";
    auto db = openDatabase(dbUrl, Use::Inspect);
    const int schema = db->schemaVersion();
    out << "schema " << schema << " of " << db->latestSchemaVersion() << "\n";
    try {
        // A schema this program cannot work with is reported here as status 1 after the two
        // version lines. Its help text names a schema newer than the program as one such case.
        db->checkSchema(true);
    } catch (const DatabaseError &e) {
        err << "error: " << e.message() << "\n";
        return kFailed;
    }
    // A schema of 0 is not reported as pending. An older, non-zero schema is, for example schema 5
    // of latest 7, which gives 3.
    if (schema > 0 && schema < db->latestSchemaVersion()) {
        err << "upgrade pending: run \"stokctl --database " << db->url().toString()
            << " upgrade\"\n";
        return kUpgradePending;
    }
    return kDone;
}

// One line per difference: item, warehouse, month/year, column, stored, recomputed.
int check(const QString &dbUrl, QTextStream &out)
{
    // Checking only reads, so no user signs in.
    auto db = openDatabase(dbUrl, Use::Work);
    const std::vector<server::StockDifference> differences = server::checkStock(*db);
    for (const server::StockDifference &d : differences) {
        out << d.item << ' ' << d.warehouse << ' ' << d.month << '/' << d.year << ' ' << d.column
            << " stored " << d.stored.toString(2) << " recomputed " << d.recomputed.toString(2)
            << '\n';
    }
    // Any difference gives status 1; an empty list gives 0.
    return differences.empty() ? 0 : 1;
}

// Replacing a firm is the administrator's. A database that does not exist
// yet, or holds no firm, has no one to ask.
void signInToReplace(const QString &dbUrl, const Credentials &who)
{
    std::unique_ptr<Database> current;
    try {
        // Use::Inspect opens the database without asking for it to be up to date, so a restore can
        // still replace one whose schema is old.
        current = openDatabase(dbUrl, Use::Inspect);
    } catch (const DatabaseError &e) {
        // Only a Schema-kind failure means there is nothing to protect yet. Any other failure,
        // such as an unreachable server, goes on to run's handler.
        if (e.kind() != DatabaseError::Kind::Schema)
            throw;
        return;
    }
    // A schema version of 0 means the database holds no firm, so the restore goes ahead without a
    // sign-in.
    if (current->schemaVersion() > 0)
        signIn(*current, who, {{administratorAccess}, QStringLiteral("restore")});
}

// What a command's handler gets: the program's options and the words after
// the command's name.
struct Context
{
    QString dbUrl;
    Credentials who;
    QStringList args;
    // The streams are references to run's own streams, so a Context lives only for the call to
    // command->run.
    QTextStream &out;
    QTextStream &err;
};

// One command: its name, what follows the name, a line for the program's
// help, its own help and what runs it.
struct Command
{
    const char *name;
    const char *synopsis;
    const char *summary;
    // Both help and run are plain function pointers. This is why the table's lambdas capture
    // nothing and take everything they need from the Context.
    QString (*help)();
    int (*run)(Context &);
    // Words after the name are values, not options: only a first "--help"
    // asks for help.
    bool takesValues = false;
    // Reports paint with fonts, which need a GUI application even headless.
    bool paints = false;
};

// This is used by commands that take no words, and is called before the database is opened.
void noArguments(const Context &c)
{
    if (!c.args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(c.args.join(u' ')));
}

// The order of this table is the order of "stokctl --help". Names are matched exactly, so no two
// entries may share one.
const Command kCommands[] = {
    {.name = "init",
     .synopsis = "[--demo] [--firm NAME] [--admin-password-file FILE]",
     .summary = "create a new firm's database",
     .help =
         [] {
             return QStringLiteral(
                 "Creates a new firm's database: the schema and the administrator SA.\n"
                 "  --demo              add a small demo firm\n"
                 "  --firm NAME         the firm's name\n"
                 "  --admin-password-file FILE\n"
                 "                      SA's password; else STOK_ADMIN_PASSWORD, else one is\n"
                 "                      generated and printed once\n"
                 "An SQLite file is made where the URL says; a PostgreSQL database must exist\n"
                 "(createdb). A database that already holds a firm is left alone.\n");
         },
     .run = [](Context &c) { return init(c.args, c.dbUrl, c.out); }},
    {.name = "upgrade",
     .synopsis = "",
     .summary = "apply the pending schema migrations, after a backup",
     .help =
         [] {
             return QStringLiteral(
                 "Applies the pending schema migrations, after a backup into the backup folder.\n");
         },
     .run =
         [](Context &c) {
             // Use::Upgrade is the mode that lets runUpgradeCommand migrate, where the other modes
             // ask for a schema that is already current.
             noArguments(c);
             return runUpgradeCommand(*openDatabase(c.dbUrl, Use::Upgrade), c.out);
         }},
    {.name = "version",
     .synopsis = "",
     .summary = "print the program's and the database's schema version",
     .help =
         [] {
             return QStringLiteral(
                 "Prints the program's version and the database's schema version.\n"
                 "Exit status: 0 when the schema is this program's, 3 when an upgrade is\n"
                 "pending (run upgrade), 1 when the schema is newer than the program or the\n"
                 "database cannot be read.\n");
         },
     .run =
         [](Context &c) {
             noArguments(c);
             return version(c.dbUrl, c.out, c.err);
         }},
    {.name = "call",
     .synopsis = "NAME [VALUE]... [PARAM=VALUE]...",
     .summary = "run one procedure; print its rows as CSV",
     .help =
         [] {
             return QStringLiteral(
                 "Runs one procedure in one transaction and prints its rows as CSV.\n"
                 "Values go by position, then by name (PARAM=VALUE, names ignore case); a\n"
                 "name the procedure does not declare, or one given twice, is refused. Given\n"
                 "only by position, every value must be there; once one is named, those left\n"
                 "out are not given. An empty value for a date or number is not given (null),\n"
                 "as the windows send it. A writing procedure signs its user in (--user) and\n"
                 "needs the menu right of a window that makes the same call; its user column\n"
                 "(Pemakai) is the signed-in user, whatever is given.\n"
                 "\"stokctl call NAME --help\" lists a procedure's parameters and rights.\n");
         },
     .run = [](Context &c) { return runCallCommand(c.dbUrl, c.who, c.args, c.out); },
     .takesValues = true},
    {.name = "report",
     .synopsis = "--list | NAME [--pdf FILE] [--csv FILE|-] [--xlsx FILE] [--escp FILE] [ARG...]",
     .summary = "render a report headless",
     .help = reportHelp,
     .run =
         [](Context &c) {
             reports::ReportRegistry &registry = reports::ReportRegistry::instance();
             // Reports are registered each time the report command runs, before the --list check,
             // because the list is read from the same registry.
             reports::registerReports(registry);
             // The list is the program's own: it needs no database.
             if (c.args.value(0) == u"--list")
                 return listReports(registry, c.out);
             return runReportCommand(registry, *openDatabase(c.dbUrl, Use::Work), c.args, c.out,
                                     c.err);
         },
     .takesValues = true,
     .paints = true},
    {.name = "tax-invoices",
     .synopsis = "--from YYYY-MM-DD --to YYYY-MM-DD --xml FILE",
     .summary = "write the tax office's upload file of output tax invoices",
     .help =
         [] {
             return QStringLiteral(
                 "Writes the upload file of the output tax invoices of those days for the tax\n"
                 "office (docs/taxinvoice.md); names each sale left out and why, and then\n"
                 "exits with 1.\n");
         },
     .run =
         [](Context &c) {
             return runTaxInvoiceCommand(*openDatabase(c.dbUrl, Use::Work), c.args, c.out, c.err);
         }},
    {.name = "labels",
     .synopsis = "--purchase NUMBER --pdf FILE",
     .summary = "print a purchase's barcode labels to PDF",
     .help =
         [] {
             return QStringLiteral(
                 "Prints the barcode labels of a purchase into a PDF file: one label per unit\n"
                 "received, a fraction counting as one more, on the label form of the settings\n"
                 "file (labels/..., as the label dialog saves it; else A4 sheets of 3 x 10).\n"
                 "Exits with 1 when there is no such purchase or it has nothing to label\n"
                 "(docs/labels.md).\n");
         },
     .run =
         [](Context &c) {
             return runLabelsCommand(*openDatabase(c.dbUrl, Use::Work), c.args, c.out);
         },
     .paints = true},
    {.name = "check",
     .synopsis = "",
     .summary = "compare the stock rows with the document lines",
     .help =
         [] {
             return QStringLiteral(
                 "Recomputes the stock rows' movements from the document lines and each\n"
                 "January's opening from December; prints each difference and exits with 1\n"
                 "when there is one.\n");
         },
     .run =
         [](Context &c) {
             noArguments(c);
             return check(c.dbUrl, c.out);
         }},
    {.name = "generate",
     .synopsis = "[--goods N] [--customers N] [--suppliers N] [--year YYYY --lines N]",
     .summary = "add a synthetic firm for measurements",
     .help =
         [] {
             return QStringLiteral(
                 "Adds a scaled synthetic firm for measurements, once per database.\n"
                 "  --goods N, --customers N, --suppliers N\n"
                 "                      that many generated master records\n"
                 "  --year YYYY --lines N\n"
                 "                      N document lines over that year, not posted\n"
                 "                      (recalc --all values them)\n"
                 "A run is one transaction: one broken off leaves nothing and may run again.\n"
                 "Needs the users and rights window's right (the administrator's).\n");
         },
     .run =
         [](Context &c) {
             auto db = openDatabase(c.dbUrl, Use::Work);
             // Sign-in comes before generate reads its options, so a usage mistake is reported
             // only after the password is checked.
             signIn(*db, c.who, {{administratorAccess}, QStringLiteral("generate")});
             return generate(*db, c.args, c.out);
         }},
    {.name = "recalc",
     .synopsis = "--from YYYY-MM --to YYYY-MM [--all]",
     .summary = "recalculate stock rows and average costs",
     .help =
         [] {
             return QStringLiteral(
                 "Recalculates the stock rows and average costs of the months, of the goods\n"
                 "posted into since the last recalculation (docs/recalc.md).\n"
                 "  --all               every item (after data was changed other than\n"
                 "                      through the program)\n"
                 "A progress bar is drawn on a terminal; elsewhere one line per step.\n"
                 "Needs the recalculation window's right.\n");
         },
     .run =
         [](Context &c) {
             auto db = openDatabase(c.dbUrl, Use::Work);
             // The right asked for is that of sp_proseshitungulang's window, so a user who may
             // recalculate in the program may also do it here.
             signIn(*db, c.who, recalcRight());
             return runRecalcCommand(*db, c.args, c.out, c.err);
         }},
    {.name = "backup",
     .synopsis = "[FILE]",
     .summary = "copy the database into a file or the backup folder",
     .help =
         [] {
             return QStringLiteral(
                 "Copies the database into FILE, or into the backup folder, keeping the newest\n"
                 "backups there (STOK_BACKUP_DIR, STOK_BACKUP_KEEP; docs/backup.md).\n");
         },
     .run =
         [](Context &c) {
             // Use::Inspect lets a database with a pending upgrade still be backed up;
             // runUpgradeCommand does its own backup first.
             return runBackupCommand(*openDatabase(c.dbUrl, Use::Inspect), c.args, c.out, c.err);
         }},
    {.name = "restore",
     .synopsis = "FILE",
     .summary = "replace the database's content with a backup",
     .help =
         [] {
             return QStringLiteral(
                 "Replaces the database's content with a backup, then migrates it. Over a\n"
                 "firm it needs the users and rights window's right (the administrator's).\n");
         },
     .run =
         [](Context &c) {
             // The right is checked against the database being replaced, before runRestoreCommand
             // overwrites it.
             signInToReplace(c.dbUrl, c.who);
             return runRestoreCommand(c.dbUrl, c.args, c.out, c.err);
         }},
    {.name = "user",
     .synopsis = "add|passwd|rights NAME [OPTION]...",
     .summary = "add program users, set their passwords and menu rights",
     .help = userHelp,
     .run = [](Context &c) { return runUserCommand(c.dbUrl, c.who, c.args, c.out); }},
};

const Command *findCommand(const QString &name)
{
    // The search is linear and exact, so "Init" does not find init. Callers get nullptr for an
    // unknown name.
    for (const Command &c : kCommands) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

QString nameAndSynopsis(const Command &c)
{
    // trimmed drops the trailing space left by an empty synopsis, so "upgrade" prints without one.
    return QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.synopsis)).trimmed();
}

void printHelp(QTextStream &out)
{
    out << "Usage: stokctl [OPTION]... COMMAND [ARG]...\n"
           "Sets up, upgrades and works with a stok firm's database from the command line.\n"
           "\n"
           "Options (before the command):\n"
           "      --database URL        the database: a file path or sqlite:PATH (SQLite), or\n"
           "                            postgresql://user@host:port/name; without it\n"
           "                            STOK_DATABASE, the settings file, or\n"
           "                            ~/.local/share/stok/stok.db\n"
           "      --user NAME           the program user a writing command runs as\n"
           "                            (else STOK_USER)\n"
           "      --password-file FILE  that user's password (else STOK_PASSWORD, else a\n"
           "                            prompt on the terminal)\n"
           "  -h, --help                display this help and exit\n"
           "      --version             output version information and exit\n"
           "\n"
           "Commands:\n";
    for (const Command &c : kCommands) {
        out << "  " << nameAndSynopsis(c) << "\n"
            << "      " << c.summary << "\n";
    }
    out << "\n"
           "\"stokctl COMMAND --help\" prints a command's help without opening the database;\n"
           "\"stokctl call NAME --help\" a procedure's parameters.\n"
           "\n"
           "A command that writes (a writing call, generate, recalc, restore, user) runs as a\n"
           "program user who needs the menu right of the window that does the same work;\n"
           "reading commands need no user. A PostgreSQL password goes in PGPASSWORD or\n"
           "~/.pgpass, never in the URL. Only init creates a database.\n"
           "\n"
           "Exit status: 0 done, 1 failed, 2 wrong usage, 3 (version) an upgrade is pending.\n"
           "See docs/cli.md.\n";
}

void printCommandHelp(const Command &c, QTextStream &out)
{
    // report's help carries its own usage lines.
    if (c.help != reportHelp)
        out << "Usage: stokctl [OPTION]... " << nameAndSynopsis(c) << "\n";
    out << c.help();
}

// `--help` or `-h` among a command's words asks for its help; where the
// words are values, only as the first.
bool asksForHelp(const Command &c, const QStringList &args)
{
    const auto isHelp = [](const QString &w) { return w == u"--help" || w == u"-h"; };
    // For a command that takes values, only the first word is checked. In `call sp_x -h` the first
    // word is sp_x, so this returns false and the procedure's own help is printed further down in
    // run.
    if (c.takesValues)
        return !args.isEmpty() && isHelp(args.first());
    return std::any_of(args.begin(), args.end(), isHelp);
}

// The program's options that take a value.
bool takesValue(const QString &option)
{
    return option == u"--database" || option == u"--user" || option == u"--password-file";
}

// Where the command's name stands: after the program's options.
qsizetype commandIndex(const QStringList &args)
{
    // Each leading option is skipped, together with its value when it takes one. For
    // ["--database", "a.db", "report", "X"] the index goes 0 → 2, which points at "report".
    // "--database=a.db" is not found by takesValue, so it moves the index by 1, which is also
    // right.
    qsizetype i = 0;
    while (i < args.size() && args[i].startsWith(u'-'))
        i += takesValue(args[i]) ? 2 : 1;
    return i;
}

} // namespace

bool paints(const QStringList &args)
{
    // paints is asked before run, with the raw arguments. A missing or unknown command name gives
    // nullptr and false, because value() returns an empty string past the end.
    const Command *c = findCommand(args.value(commandIndex(args)));
    return c && c->paints;
}

int run(const QStringList &argsIn, QTextStream &out, QTextStream &err)
{
    try {
        QStringList options;
        QStringList args = argsIn;
        // Only the words before the command name are the program's options. "--help" or
        // "--version" among them answers at once, even when an option before it still lacks its
        // value.
        while (!args.isEmpty() && args.first().startsWith(u'-')) {
            const QString word = args.takeFirst();
            if (word == u"--help" || word == u"-h") {
                printHelp(out);
                return kDone;
            }
            if (word == u"--version") {
                out << "stokctl " << STOK_VERSION << "\n";
                return kDone;
            }
            // Both spellings are accepted: "--user=SA" splits at the '=' into name and value, and
            // "--user SA" takes the next word as the value.
            const qsizetype eq = word.indexOf(u'=');
            const QString name = eq < 0 ? word : word.left(eq);
            if (!takesValue(name)) {
                err << "stokctl: unknown option " << word << "\nTry \"stokctl --help\".\n";
                return kUsage;
            }
            options << name;
            if (eq >= 0)
                options << word.mid(eq + 1);
            else if (!args.isEmpty())
                options << args.takeFirst();
            else
                throw DatabaseError(QStringLiteral("%1 needs a value").arg(name));
        }
        if (args.isEmpty()) {
            err << "Usage: stokctl [OPTION]... COMMAND [ARG]...\nTry \"stokctl --help\".\n";
            return kUsage;
        }
        const QString name = args.takeFirst();
        // `stokctl help recalc` prints recalc's help. `stokctl help` and `stokctl help nosuch`
        // both print the general help, and all three exit with 0.
        if (name == u"help") {
            const Command *c = findCommand(args.value(0));
            if (c)
                printCommandHelp(*c, out);
            else
                printHelp(out);
            return kDone;
        }
        const Command *command = findCommand(name);
        if (!command) {
            err << "stokctl: unknown command " << name << "\nTry \"stokctl --help\".\n";
            return kUsage;
        }
        // Every help path returns before the procedures are registered and before any database is
        // opened.
        if (asksForHelp(*command, args)) {
            printCommandHelp(*command, out);
            return kDone;
        }
        // Here args[0] is the procedure's name and args[1] is the help flag, so at least two words
        // are needed. A procedure the catalog does not know gives status 1.
        if (name == u"call" && args.size() >= 2 && (args[1] == u"--help" || args[1] == u"-h"))
            return printProcedureHelp(args.first(), out, err);
        // Registration comes before any handler runs, which callCommand's catalog lookups and
        // recalcRight rely on.
        server::registerProcedures();
        // --database is taken out of `options` first; takeCredentials is then given whatever
        // options remain.
        Context context{takeOption(options, QStringLiteral("--database")), takeCredentials(options),
                        args, out, err};
        return command->run(context);
    } catch (const DatabaseError &e) {
        err << "error: " << e.message() << "\n";
        return kFailed;
    } catch (const std::exception &e) {
        err << "error: " << e.what() << "\n";
        return kFailed;
    }
}

} // namespace stok::cli

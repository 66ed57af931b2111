// How fast the lists over a large database answer: the browse window's and
// every master list's first screen and each keystroke of a typed filter,
// over 100 000 goods and the composite goods, customers and suppliers that
// `stokctl generate` makes beside them.
//
//   bench_lists [--database postgresql://user@host:port/name] [--goods N]
//               [--customers N] [--suppliers N] [--runs N] [--filter ABC]
//
// Without --database the data go into an SQLite file in a temporary folder;
// with it a fresh database is created on that server and dropped at the end.
// Each list gets a line of its own on standard output, medians over the runs:
// `NAME first_rows_ms=A keystroke_ms=B worst_keystroke_ms=C count_ms=D`, where
// the first rows and a keystroke are timed until the grid is painted, and the
// count until the footer shows it (it is made on a connection of its own
// while the rows are shown).

#include "browse/tfrbrows.h"
#include "benchdatabase.h"
#include "database/database.h"
#include "master/compositegoods.h"
#include "master/goods.h"
#include "master/members.h"
#include "seed/seed.h"
#include "seed/yeargenerator.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace stok;
using stok::bench::BenchDatabase;
using stok::bench::err;

namespace {

// Nothing in a browse window asks the user anything; errors are printed.
class PrintedMessages final : public Messages
{
public:
    void show(Icon, const QString &text, const QString &) override
    {
        err() << "message: " << text << Qt::endl;
    }
    bool ask(const QString &text, const QString &, Icon) override
    {
        err() << "question: " << text << Qt::endl;
        return false;
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Lets the window lay itself out and paint what it shows.
void settle(QWidget &window)
{
    QApplication::processEvents();
    window.repaint();
}

void typeKey(QWidget *target, QChar c)
{
    const int key = c.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
}

struct Figures
{
    std::vector<double> firstRows;
    std::vector<double> keystrokes;
    std::vector<double> worstKeystrokes;
    std::vector<double> counts;
};

// The goods browse (kind 501): open it until its first rows are painted, then
// type the filter a key at a time, each key until its rows are painted.
void measureBrowse(Env &env, const QString &filter, Figures &figures)
{
    QElapsedTimer timer;
    timer.start();
    browse::TFrBrows window(env, 501, {});
    window.show();
    settle(window);
    const double first = elapsedMs(timer);
    auto *grid = window.findChild<QTableView *>(QStringLiteral("GridBrows"));
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("EditBrows"));
    if (grid->model()->rowCount() == 0)
        throw DatabaseError(QStringLiteral("the goods browse shows no rows"));
    figures.firstRows.push_back(first);
    QStringList keys;
    for (const QChar c : filter) {
        timer.restart();
        typeKey(edit, c);
        settle(window);
        const double ms = elapsedMs(timer);
        figures.keystrokes.push_back(ms);
        keys.append(
            QStringLiteral("%1 ms (%2 rows)").arg(ms, 0, 'f', 1).arg(grid->model()->rowCount()));
    }
    // A click on the name title sorts the filtered list by name.
    timer.restart();
    Q_EMIT grid->horizontalHeader()->sectionClicked(1);
    settle(window);
    const double sorted = elapsedMs(timer);
    err() << "browse: first rows " << QString::number(first, 'f', 1) << " ms; \"" << filter
          << "\": " << keys.join(QStringLiteral(", ")) << "; sorted by name "
          << QString::number(sorted, 'f', 1) << " ms" << Qt::endl;
}

// Waits until the list's footer shows its count; the time since `timer` started.
double countShown(master::MasterListWindow &window, const QElapsedTimer &timer)
{
    while (window.model().counting())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return elapsedMs(timer);
}

struct MasterList
{
    QString name;
    std::function<std::unique_ptr<master::MasterListWindow>(Env &env)> open;
    QString filter; // typed a key at a time into the name column
};

// A master list window: open it until its first rows are painted, click the
// name title, then type the filter a key at a time, each key until its rows
// are painted; each count until the footer shows it.
void measureList(Env &env, const MasterList &list, Figures &figures)
{
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<master::MasterListWindow> window = list.open(env);
    window->show();
    settle(*window);
    const double first = elapsedMs(timer);
    const double firstCount = countShown(*window, timer);
    if (window->model().rowCount() == 0)
        throw DatabaseError(QStringLiteral("the list %1 shows no rows").arg(list.name));
    figures.firstRows.push_back(first);
    figures.counts.push_back(firstCount);
    timer.restart();
    Q_EMIT window->grid()->horizontalHeader()->sectionClicked(1);
    settle(*window);
    const double sorted = elapsedMs(timer);
    QStringList keys;
    double worst = 0;
    for (const QChar c : list.filter) {
        timer.restart();
        typeKey(window->searchBox(), c);
        settle(*window);
        const double ms = elapsedMs(timer);
        const double counted = countShown(*window, timer);
        figures.keystrokes.push_back(ms);
        figures.counts.push_back(counted);
        worst = std::max(worst, ms);
        keys.append(QStringLiteral("%1 ms, counted %2 ms (%3 of %4 rows read)")
                        .arg(ms, 0, 'f', 1)
                        .arg(counted, 0, 'f', 1)
                        .arg(window->model().rowCount())
                        .arg(window->model().totalCount()));
    }
    figures.worstKeystrokes.push_back(worst);
    err() << list.name << ": first rows " << QString::number(first, 'f', 1) << " ms, counted "
          << QString::number(firstCount, 'f', 1) << " ms; sorted by name "
          << QString::number(sorted, 'f', 1) << " ms; \"" << list.filter
          << "\": " << keys.join(QStringLiteral("; ")) << Qt::endl;
}

QString figure(const std::vector<double> &values)
{
    return QString::number(median(values), 'f', 1);
}

template <typename Window, typename... Args> auto opener(Args... args)
{
    return [args...](Env &env) -> std::unique_ptr<master::MasterListWindow> {
        return std::make_unique<Window>(env, args...);
    };
}

int run(const QStringList &args)
{
    QString serverUrl;
    int goods = 100000;
    int customers = 20000;
    int suppliers = 5000;
    int runs = 7;
    QString filter = QStringLiteral("lem");
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--database")
            serverUrl = value;
        else if (a == u"--goods")
            goods = std::max(1, value.toInt());
        else if (a == u"--customers")
            customers = std::max(1, value.toInt());
        else if (a == u"--suppliers")
            suppliers = std::max(1, value.toInt());
        else if (a == u"--filter" && value.size() == 3)
            filter = value;
        else if (a == u"--runs")
            runs = std::max(1, value.toInt());
        else
            throw DatabaseError(QStringLiteral("unknown argument %1").arg(a));
        ++i;
    }

    BenchDatabase bench(serverUrl, QStringLiteral("stok_bench"));
    Database &db = bench.db();
    QElapsedTimer timer;
    timer.start();
    InitOptions init;
    init.adminPassword = QStringLiteral("bench");
    initDatabase(db, init);
    generateData(db, GenerateOptions{goods, customers, suppliers});
    // The composite goods `generate --year` makes, without its documents.
    const GeneratedYear composites = generateYear(db, {2024, 0});
    // generate makes no controllers: a firm's few dozen.
    {
        Database::Transaction tx(db);
        for (int i = 0; i < 40; ++i)
            db.exec(QStringLiteral("insert into dbController(KodeController, NamaController, "
                                   "Kota) values (:0, :1, 'Jakarta')"),
                    {QStringLiteral("GK%1").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("Pengawas %1").arg(i)});
        tx.commit();
    }
    // The tables are read as autovacuum leaves a table soon after it is
    // filled: with its statistics and with its pages marked all-visible.
    // Only our own tables: a database owner who is no superuser gets a
    // warning for every shared catalog a plain "vacuum" passes.
    if (db.backend() == Backend::PostgreSQL) {
        const QString tables =
            db.query(QStringLiteral("select string_agg(quote_ident(tablename), ', ') as t "
                                    "from pg_tables where schemaname = current_schema()"))
                .text(0, u"t");
        db.exec(QStringLiteral("vacuum analyze ") + tables);
    }
    err() << (db.backend() == Backend::SQLite ? "sqlite" : "postgresql") << ": " << goods
          << " goods, " << composites.composites << " composite goods, " << customers
          << " customers, " << suppliers << " suppliers generated in "
          << QString::number(elapsedMs(timer) / 1000, 'f', 1) << " s" << Qt::endl;

    const QDate today = QDate::currentDate();
    Session session{QStringLiteral("SA"),
                    QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')),
                    QString::number(today.year()),
                    QDate(today.year(), today.month(), 1),
                    {}};
    PrintedMessages messages;
    Env env{db, session, messages};

    using master::MasterListWindow;
    const auto described = [](master::ListDescription (*describe)()) {
        return [describe](Env &env) -> std::unique_ptr<MasterListWindow> {
            return std::make_unique<MasterListWindow>(env, describe());
        };
    };
    const auto composite = [](const master::CompositeFamily &family) {
        return [&family](Env &env) -> std::unique_ptr<MasterListWindow> {
            return std::make_unique<MasterListWindow>(env, master::compositeList(family));
        };
    };
    const QList<MasterList> lists{
        {QStringLiteral("goods"), opener<master::GoodsListWindow>(), filter},
        {QStringLiteral("finished_goods"), composite(master::finishedGoods()),
         QStringLiteral("123")},
        {QStringLiteral("level1_goods"), composite(master::levelOneGoods()), QStringLiteral("123")},
        {QStringLiteral("level2_goods"), composite(master::levelTwoGoods()), QStringLiteral("123")},
        {QStringLiteral("groups"), described(master::groupList), QStringLiteral("gen")},
        {QStringLiteral("subgroups"), described(master::subGroupList), QStringLiteral("gen")},
        {QStringLiteral("customers"), described(master::customerList), QStringLiteral("123")},
        {QStringLiteral("suppliers"), described(master::supplierList), QStringLiteral("123")},
        {QStringLiteral("controllers"), described(master::controllerList), QStringLiteral("12")},
    };

    Figures browseFigures;
    std::vector<Figures> listFigures(size_t(lists.size()));
    for (int i = 0; i < runs; ++i) {
        measureBrowse(env, filter, browseFigures);
        for (qsizetype l = 0; l < lists.size(); ++l)
            measureList(env, lists[l], listFigures[size_t(l)]);
    }

    QTextStream out(stdout);
    out << "browse first_rows_ms=" << figure(browseFigures.firstRows)
        << " keystroke_ms=" << figure(browseFigures.keystrokes) << Qt::endl;
    for (qsizetype l = 0; l < lists.size(); ++l) {
        const Figures &f = listFigures[size_t(l)];
        out << lists[l].name << " first_rows_ms=" << figure(f.firstRows)
            << " keystroke_ms=" << figure(f.keystrokes)
            << " worst_keystroke_ms=" << figure(f.worstKeystrokes)
            << " count_ms=" << figure(f.counts) << Qt::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform warns about every window it cannot size by hints.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        if (!message.contains(u"propagateSizeHints"))
            err() << message << Qt::endl;
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return run(QApplication::arguments());
    } catch (const std::exception &e) {
        err() << "error: " << e.what() << Qt::endl;
        return 1;
    }
}

// How fast the lists over a large goods table answer: the browse window's and
// the base goods list's first screen and each keystroke of a typed filter,
// over 100 000 goods.
//
//   bench_lists [--database postgresql://user@host:port/name] [--goods N] [--runs N]
//               [--filter ABC]
//
// Without --database the goods go into an SQLite file in a temporary folder;
// with it a fresh database is created on that server and dropped at the end.
// The last line is `first_rows_ms=A filter_ms=B list_first_rows_ms=C
// list_filter_ms=D` (browse, then goods list), medians over the runs.

#include "browse/tfrbrows.h"
#include "benchdatabase.h"
#include "database/database.h"
#include "master/goods.h"
#include "seed/seed.h"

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

// The base goods list (`TFrBarang`): open it until its first rows are
// painted, click the name title, then type the filter a key at a time.
void measureGoodsList(Env &env, const QString &filter, Figures &figures)
{
    QElapsedTimer timer;
    timer.start();
    master::GoodsListWindow window(env);
    window.show();
    settle(window);
    const double first = elapsedMs(timer);
    if (window.model().rowCount() == 0)
        throw DatabaseError(QStringLiteral("the goods list shows no rows"));
    figures.firstRows.push_back(first);
    timer.restart();
    Q_EMIT window.grid()->horizontalHeader()->sectionClicked(1);
    settle(window);
    const double sorted = elapsedMs(timer);
    QStringList keys;
    for (const QChar c : filter) {
        timer.restart();
        typeKey(window.searchBox(), c);
        settle(window);
        const double ms = elapsedMs(timer);
        figures.keystrokes.push_back(ms);
        keys.append(QStringLiteral("%1 ms (%2 of %3 rows read)")
                        .arg(ms, 0, 'f', 1)
                        .arg(window.model().rowCount())
                        .arg(window.model().totalCount()));
    }
    err() << "goods list: first rows " << QString::number(first, 'f', 1) << " ms; sorted by name "
          << QString::number(sorted, 'f', 1) << " ms; \"" << filter
          << "\": " << keys.join(QStringLiteral(", ")) << Qt::endl;
}

int run(const QStringList &args)
{
    QString serverUrl;
    int goods = 100000;
    int runs = 7;
    QString filter = QStringLiteral("lem");
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--database")
            serverUrl = value;
        else if (a == u"--goods")
            goods = value.toInt();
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
    generateData(db, GenerateOptions{goods, 0, 0});
    // The goods are read as autovacuum leaves a table soon after it is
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
          << " goods generated in " << QString::number(elapsedMs(timer) / 1000, 'f', 1) << " s"
          << Qt::endl;

    const QDate today = QDate::currentDate();
    Session session{QStringLiteral("SA"),
                    QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')),
                    QString::number(today.year()),
                    QDate(today.year(), today.month(), 1),
                    {}};
    PrintedMessages messages;
    Env env{db, session, messages};

    // The browse window over the goods. The master list window over the same
    // goods is measured next to it, into figures of its own.
    Figures browseFigures;
    Figures listFigures;
    for (int i = 0; i < runs; ++i) {
        measureBrowse(env, filter, browseFigures);
        measureGoodsList(env, filter, listFigures);
    }

    QTextStream out(stdout);
    out << "first_rows_ms=" << QString::number(median(browseFigures.firstRows), 'f', 1)
        << " filter_ms=" << QString::number(median(browseFigures.keystrokes), 'f', 1)
        << " list_first_rows_ms=" << QString::number(median(listFigures.firstRows), 'f', 1)
        << " list_filter_ms=" << QString::number(median(listFigures.keystrokes), 'f', 1)
        << Qt::endl;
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

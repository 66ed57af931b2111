/*
 * Checks ListModel on every test database backend: paging, searching, sorting, counting, display
 * and locate. Each test seeds a TestDatabase, builds a model from goodsColumns and goodsQuery,
 * then changes the search text and the order. The rows the model reads page by page (keysRead) are
 * checked against one full read from allRows (keysOf), row for row. Ties in the price column and
 * nulls in the date column make sure paging stays correct when the sort value alone does not
 * decide the order.
 */
#include "master/goods.h"
#include "master/listmodel.h"

#include "database/database.h"
#include "seed/seed.h"
#include "testdatabase.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace stok;
using stok::master::ListColumn;
using stok::master::ListModel;
using stok::master::ListQuery;
using stok::test::TestDatabase;

namespace {

// Positions in goodsColumns, so Code is 0 and AverageDate is 4; the tests pass these as column
// numbers, and they must follow the order of that list.
enum Column { Code, Name, Group, Price, AverageDate };

// Five columns in the order of Column; Code carries the extra string "a.KODEBRG", the same key
// joinedGoodsQuery uses, and Group gives only field, title and width, leaving the rest at their
// defaults.
QList<ListColumn> goodsColumns()
{
    using K = ListColumn::Kind;
    return {{QStringLiteral("KODEBRG"),
             QStringLiteral("Kode"),
             10,
             K::Text,
             {},
             QStringLiteral("a.KODEBRG")},
            {QStringLiteral("NAMABRG"), QStringLiteral("Barang"), 30, K::Text, {}, {}, true},
            {QStringLiteral("namagrp"), QStringLiteral("Group"), 15},
            {QStringLiteral("HRGBELI_1"), QStringLiteral("Harga Beli"), 12, K::Number,
             QStringLiteral(",0.")},
            {QStringLiteral("TGLAVG"), QStringLiteral("Tgl. Harga Rerata"), 12, K::Date,
             QStringLiteral("dd-mm-yyyy")}};
}

// The active goods of the base goods list, whose group and subgroup exist.
ListQuery goodsQuery()
{
    // Starts from the base goods list's own query and adds one more condition to it.
    ListQuery q = master::goodsList().query;
    // bind(0) yields the placeholder for the value 0; the search test shows the value lives in
    // q.values, since replacing them with {1} changes which rows are listed.
    q.require(QStringLiteral("a.Aktif=%1").arg(q.bind(0)));
    return q;
}

// The same list with the groups joined in the statement itself.
ListQuery joinedGoodsQuery()
{
    // The same filter written as a plain join, used as the expected result: a row with a group or
    // subgroup code that names no row has no partner in the join and drops out.
    ListQuery q;
    q.from = QStringLiteral("dbBarang a,dbgroup b,dbsubgroup c");
    q.where = QStringLiteral("a.kodegrp=b.kodegrp and a.kodesubgrp=c.kodesubgrp and a.Aktif=:0");
    q.values = {0};
    q.key = QStringLiteral("a.KODEBRG");
    q.keyField = QStringLiteral("KODEBRG");
    return q;
}

// A demo firm with enough goods for three pages, with repeated prices and
// averages that are partly missing, so that orders have ties and nulls.
void addGoods(Database &db)
{
    // Adds 450 generated goods, so with the demo's 31 active items the list holds 481 rows, the
    // total pagesFollowTheOrder expects.
    generateData(db, {450, 0, 0});
    // substr from the third character drops the "GB" prefix, so GB0000300 gives 300, and 300 % 7 *
    // 100 = 600; only seven distinct prices (0 to 600) exist, which gives many ties.
    db.exec(QStringLiteral("update dbBarang set HRGBELI_1 = cast(substr(KODEBRG,3) as integer) "
                           "% 7 * 100 where KODEBRG like 'GB%'"));
    // Every code number divisible by 3 gets the February date.
    db.exec(QStringLiteral("update dbBarang set TGLAVG = '2007-02-28 00:00:00' where KODEBRG "
                           "like 'GB%' and cast(substr(KODEBRG,3) as integer) % 3 = 0"));
    // Runs after the February update, so numbers divisible by both 3 and 5 (15, 30, …) end with
    // the January date; the rest keep their earlier value, which gives the missing averages.
    db.exec(QStringLiteral("update dbBarang set TGLAVG = '2007-01-31 00:00:00' where KODEBRG "
                           "like 'GB%' and cast(substr(KODEBRG,3) as integer) % 5 = 0"));
}

// Drains every remaining page through fetchMore before reading, so the result is the whole list in
// the model's current order, not just the first page.
QStringList keysRead(ListModel &model)
{
    // The loop ends only when the model reports that no more rows can be fetched.
    while (model.canFetchMore({}))
        model.fetchMore({});
    QStringList keys;
    for (int r = 0; r < model.rowCount(); ++r)
        keys.append(model.value(r, u"KODEBRG").toString());
    return keys;
}

// The same key list taken from a RowSet, such as the single full read from allRows, for a
// row-for-row comparison with keysRead.
QStringList keysOf(const RowSet &rows)
{
    QStringList keys;
    for (qsizetype r = 0; r < rows.size(); ++r)
        keys.append(rows.text(r, u"KODEBRG"));
    return keys;
}

} // namespace

// Each slot is data-driven over TestDatabase::backends(), so every case runs once per backend.
class TestListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesFollowTheOrder_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            for (const bool asc : {true, false}) {
                const QByteArray d = asc ? " asc" : " desc";
                // A column of -1 means key order.
                QTest::newRow(n + " key" + d) << b << -1 << asc;
                QTest::newRow(n + " name" + d) << b << int(Name) << asc;
                QTest::newRow(n + " group" + d) << b << int(Group) << asc;
                QTest::newRow(n + " price with ties" + d) << b << int(Price) << asc;
                QTest::newRow(n + " date with nulls" + d) << b << int(AverageDate) << asc;
            }
        }
    }
    void pagesFollowTheOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(int, column);
        QFETCH(bool, ascending);
        TestDatabase t(backend);
        addGoods(t.db());
        ListModel model(t.db(), goodsColumns());
        model.setQuery(goodsQuery());
        model.setOrder(column, ascending);
        // Right after setOrder, only one page of rows is present.
        QCOMPARE(model.rowCount(), ListModel::PageSize); // only the first page is read
        // The total is known before the later pages are read: 450 generated plus 31 demo rows.
        QCOMPARE(model.totalCount(), 481);
        const QStringList paged = keysRead(model);
        QCOMPARE(paged.size(), 481);
        // Equal lists mean every page boundary continued exactly where the last page stopped, even
        // inside runs of equal prices or null dates.
        QCOMPARE(paged, keysOf(model.allRows(column, ascending)));
        // The set check shows that no key appears twice, so no row was read on two pages.
        QCOMPARE(QSet<QString>(paged.begin(), paged.end()).size(), 481);
    }

    void search_data() { test::addBackendRows(); }
    void search()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        // The doubled quote is SQL escaping; the stored name is Kabel O'Neil 2, which the search
        // below finds in lower case.
        db.exec(QStringLiteral("update dbBarang set NAMABRG='Kabel O''Neil 2' where "
                               "KODEBRG='KBL-0102'"));
        ListModel model(db, goodsColumns());
        model.setQuery(goodsQuery());
        const int all = model.totalCount();
        QCOMPARE(all, 31); // the demo's last item is inactive

        model.setSearch(Name, QStringLiteral("o'neil"));
        QCOMPARE(model.totalCount(), 1);
        QCOMPARE(model.value(0, u"KODEBRG").toString(), QStringLiteral("KBL-0102"));

        model.setSearch(Name, QStringLiteral("kabel"));
        QCOMPARE(model.totalCount(), 5);
        // All five matches fit in the first page, so rowCount already equals the total.
        QCOMPARE(model.rowCount(), 5);

        // The search matches a substring of the price, so 23 500 matches as well as 3 500.
        model.setSearch(Price, QStringLiteral("3500")); // 3 500 twice and 23 500
        QCOMPARE(model.totalCount(), 3);

        model.setSearch(AverageDate, QStringLiteral("2007"));
        // The total is back to every row, so this search replaced the price search rather than
        // being added to it.
        QCOMPARE(model.totalCount(), all);

        model.setSearch(Name, QString());
        QCOMPARE(model.totalCount(), all);

        // Replacing the query keeps the columns; the bound value 1 selects the one row the 0
        // filter leaves out.
        model.setQuery([] {
            ListQuery q = goodsQuery();
            q.values = {1};
            return q;
        }());
        QCOMPARE(model.totalCount(), 1);
        QCOMPARE(model.value(0, u"KODEBRG").toString(), QStringLiteral("PRT-0103"));
    }

    // Rows whose group or subgroup code names no row are not listed, however
    // the list is searched or sorted; codes compare without regard to case.
    void codesWithoutMasterRow_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("listed");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // Nothing is changed, so all 31 active demo goods are listed.
            QTest::newRow(n + " every code names a row") << b << QString() << 31;
            QTest::newRow(n + " missing group")
                << b << "update dbBarang set KODEGRP='ZZZ' where KODEBRG in ('KBL-0101','LMP-0101')"
                << 29;
            QTest::newRow(n + " no subgroup")
                << b << "update dbBarang set KODESUBGRP=null where KODEBRG='KBL-0102'" << 30;
            // The lower-case code still counts as naming its group, so all 31 stay listed.
            QTest::newRow(n + " group in other letter case")
                << b << "update dbBarang set KODEGRP='elk' where KODEBRG='KBL-0201'" << 31;
        }
    }
    void codesWithoutMasterRow()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, change);
        QFETCH(int, listed);
        TestDatabase t(backend);
        if (!change.isEmpty())
            t->exec(change);
        ListModel model(t.db(), goodsColumns());
        ListModel joined(t.db(), goodsColumns());
        model.setQuery(goodsQuery());
        joined.setQuery(joinedGoodsQuery());
        QCOMPARE(model.totalCount(), listed);
        // Each view is one search and one order; a search column of -1 with empty text means no
        // search, and an order of -1 means key order.
        const struct
        {
            int searchColumn;
            const char *text;
            int order;
        } views[] = {{-1, "", -1},
                     {Name, "kabel", Name},
                     {Name, "a", Group},
                     {Group, "ik", -1},
                     {Group, "tro", Group}};
        for (const auto &v : views) {
            // Both models get the same view before they are compared.
            for (ListModel *m : {&model, &joined}) {
                m->setSearch(v.searchColumn, QString::fromLatin1(v.text));
                m->setOrder(v.order, true);
            }
            const QStringList keys = keysRead(model);
            // The model must list exactly the rows the join gives, in the same order, and its
            // count must agree with the rows it actually read.
            QCOMPARE(keys, keysRead(joined));
            QCOMPARE(model.totalCount(), joined.totalCount());
            QCOMPARE(model.totalCount(), keys.size());
        }
    }

    // The first page of a search starts at its first match, wherever that is
    // in the order, with nulls of the order column before or after the values.
    void searchedPagesFollowTheOrder_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("matches");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // The counts are the matches among the 481 rows made by addGoods.
            QTest::newRow(n + " codes, three pages") << b << int(Code) << "gb" << 450;
            QTest::newRow(n + " names, one cluster") << b << int(Name) << "LEM" << 28;
            QTest::newRow(n + " names, one letter") << b << int(Name) << "k" << 253;
            QTest::newRow(n + " names, two letters") << b << int(Name) << "eM" << 59;
            QTest::newRow(n + " group names") << b << int(Group) << "generik" << 450;
            QTest::newRow(n + " prices") << b << int(Price) << "50" << 79;
        }
    }
    void searchedPagesFollowTheOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, matches);
        TestDatabase t(backend);
        addGoods(t.db());
        ListModel model(t.db(), goodsColumns());
        model.setQuery(goodsQuery());
        // The search is set once and is kept while the order changes in the loop below.
        model.setSearch(column, text);
        for (const int order : {-1, int(Name), int(Group), int(Price), int(AverageDate)}) {
            for (const bool ascending : {true, false}) {
                model.setOrder(order, ascending);
                QCOMPARE(model.totalCount(), matches);
                // A first read holds at most one page; with 28 matches all rows are already there,
                // while with 450 only PageSize are.
                QCOMPARE(model.rowCount(), std::min(matches, int(ListModel::PageSize)));
                const QStringList paged = keysRead(model);
                // The first page of a search must start at its first match in the order, so
                // drained pages equal the full read for every order and direction.
                QCOMPARE(paged, keysOf(model.allRows(order, ascending)));
                QCOMPARE(paged.size(), matches);
            }
        }
    }

    // Typed text is matched literally, letters without regard to case.
    void literalSearch_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // % in typed text is not a wildcard; only the name that contains "100%" matches, and
            // "Kabel 1000 axb cd" does not.
            QTest::newRow(n + " percent") << b << "100%" << QStringList{"KBL-0101"};
            // _ is matched as itself, so "axb" in KBL-0301 does not match a_b.
            QTest::newRow(n + " underscore") << b << "a_b" << QStringList{"KBL-0102"};
            QTest::newRow(n + " backslash") << b << "c\\d" << QStringList{"KBL-0201"};
            // Matching ignores letter case, so ÉLAN finds Kabel ÉLAN.
            QTest::newRow(n + " case") << b << "ÉLAN" << QStringList{"KBL-0202"};
            QTest::newRow(n + " ascii in accented name") << b << "lAn" << QStringList{"KBL-0202"};
            // Two characters are looked up by their pair on PostgreSQL.
            QTest::newRow(n + " two, percent") << b << "0%" << QStringList{"KBL-0101"};
            QTest::newRow(n + " two, underscore") << b << "_B" << QStringList{"KBL-0102"};
            QTest::newRow(n + " two, backslash") << b << "\\d" << QStringList{"KBL-0201"};
            // Only KBL-0301's name contains "xb", in "axb", ignoring case.
            QTest::newRow(n + " two, case") << b << "Xb" << QStringList{"KBL-0301"};
            QTest::newRow(n + " two, accented") << b << "Él" << QStringList{"KBL-0202"};
            // The lower-case é matches É only where the backend folds accented letters.
            if (b == Backend::PostgreSQL) // SQLite folds ASCII letters only
                QTest::newRow(n + " accented letters fold")
                    << b << "élan" << QStringList{"KBL-0202"};
        }
    }
    void literalSearch()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        TestDatabase t(backend);
        const QStringList names = {QStringLiteral("Kabel 100% tembaga"),
                                   QStringLiteral("Kabel a_b"), QStringLiteral("Kabel c\\d"),
                                   QStringLiteral("Kabel ÉLAN"),
                                   QStringLiteral("Kabel 1000 axb cd")};
        const QStringList items = {QStringLiteral("KBL-0101"), QStringLiteral("KBL-0102"),
                                   QStringLiteral("KBL-0201"), QStringLiteral("KBL-0202"),
                                   QStringLiteral("KBL-0301")};
        // Each name goes to the item at the same index in items, so the expected codes follow from
        // the names.
        for (int i = 0; i < names.size(); ++i)
            t->exec(QStringLiteral("update dbBarang set NAMABRG=:0 where KODEBRG=:1"),
                    {names[i], items[i]});
        ListModel model(t.db(), goodsColumns());
        model.setQuery(goodsQuery());
        model.setSearch(Name, typed);
        // The keys must equal the expected codes exactly, so no other demo good may match.
        QCOMPARE(keysRead(model), codes);
        QCOMPARE(model.totalCount(), int(codes.size()));
    }

    // The order alone keeps the count; a reload reads the rows and counts again.
    void reloadCountsAgain_data() { test::addBackendRows(); }
    void reloadCountsAgain()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        ListModel model(t.db(), goodsColumns());
        model.setQuery(goodsQuery());
        model.setSearch(Name, QStringLiteral("kabel"));
        QCOMPARE(model.totalCount(), 5);
        // The change makes a sixth name contain "kabel", but the model has not yet counted again.
        t->exec(
            QStringLiteral("update dbBarang set NAMABRG='Kabel Baru' where KODEBRG='LMP-0101'"));
        model.setOrder(Name, false);
        // Changing the order reads the rows again, so the sixth row shows up in the rows read.
        QCOMPARE(model.rowCount(), 6);
        // Only a reload counts again, which brings the total up to 6.
        model.reload();
        QCOMPARE(model.totalCount(), 6);
        model.setSearch(Name, QStringLiteral("kabel n"));
        QCOMPARE(model.totalCount(), 4);
    }

    // The rows are shown before they are counted: the count comes in by
    // itself, and it is the count of the text typed last, not of one typed
    // before it; the rows read to the end are as many.
    void countFollowsTheTyping_data() { test::addBackendRows(); }
    void countFollowsTheTyping()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        addGoods(t.db());
        ListModel model(t.db(), goodsColumns());
        model.setQuery(goodsQuery());
        // Three searches follow each other at once, as if typed; a count started for an earlier
        // text must not become the final total.
        for (const QString &typed :
             {QStringLiteral("g"), QStringLiteral("gb"), QStringLiteral("gb00003")})
            model.setSearch(Code, typed);
        // The count arrives by itself, so the test waits until counting() is false.
        QTRY_VERIFY(!model.counting());
        const QStringList keys = keysRead(model);
        // "gb00003" matches only GB0000300 through GB0000399, which gives 100 rows.
        QCOMPARE(keys.size(), 100);
        QCOMPARE(keys.first(), QStringLiteral("GB0000300"));
        QCOMPARE(keys.last(), QStringLiteral("GB0000399"));
        QCOMPARE(model.totalCount(), 100);
    }

    void display()
    {
        // Runs only on SQLite, since it checks how values are shown, not how they are queried.
        TestDatabase t(Backend::SQLite);
        t->exec(QStringLiteral("update dbBarang set HRGBELI_1=1234567.5, TGLAVG='2007-02-05 "
                               "00:00:00' where KODEBRG='KBL-0101'"));
        ListModel model(t.db(), goodsColumns());
        model.setQuery(goodsQuery());
        // locate returns the row where the model shows this key.
        const int row = model.locate(QStringLiteral("KBL-0101"));
        QCOMPARE(model.index(row, Code).data().toString(), QStringLiteral("KBL-0101"));
        // Shown with the fraction it has, though the column has no decimals.
        QCOMPARE(model.index(row, Price).data().toString(), QStringLiteral("1,234,567.5"));
        // The column's dd-mm-yyyy format turns the stored 2007-02-05 into 05-02-2007.
        QCOMPARE(model.index(row, AverageDate).data().toString(), QStringLiteral("05-02-2007"));
        // The next row has no average date, and an empty value shows as empty text.
        QCOMPARE(model.index(row + 1, AverageDate).data().toString(), QString());
        QCOMPARE(model.headerData(Group, Qt::Horizontal).toString(), QStringLiteral("Group"));
        // Number columns are right-aligned and centred vertically.
        QCOMPARE(model.index(0, Price).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
    }

    void locate_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            // The row lies far past the first page, so locate must find rows that have not been
            // read yet.
            QTest::newRow(n + " far down by key") << b << -1 << true << "GB0000444" << true;
            // The code is given in lower case and still matches the stored upper-case key.
            QTest::newRow(n + " lower case, by name desc")
                << b << int(Name) << false << "gb0000123" << true;
            // A prefix matches several codes (GB0000300 to GB0000309), so which row comes first
            // depends on the order and its direction.
            QTest::newRow(n + " prefix, by date")
                << b << int(AverageDate) << true << "GB000030" << true;
            QTest::newRow(n + " prefix, by date desc")
                << b << int(AverageDate) << false << "GB000030" << true;
            QTest::newRow(n + " prefix, by key desc") << b << -1 << false << "GB000030" << true;
            // The underscore is literal, and no key starts with "GB_".
            QTest::newRow(n + " wildcards are literal") << b << -1 << true << "GB_" << false;
            QTest::newRow(n + " missing") << b << int(Price) << true << "ZZZ" << false;
        }
    }
    void locate()
    {
        QFETCH(Backend, backend);
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(QString, code);
        QFETCH(bool, found);
        TestDatabase t(backend);
        addGoods(t.db());
        ListModel model(t.db(), goodsColumns());
        model.setQuery(goodsQuery());
        model.setOrder(column, ascending);
        const int row = model.locate(code);
        if (!found) {
            QCOMPARE(row, -1);
            return;
        }
        // The first row of the whole list, in its order, that starts with the code.
        const QStringList all = keysOf(model.allRows(column, ascending));
        // The expected row is the first one in the full read, in the same order, whose key starts
        // with the code, ignoring case.
        const auto first = std::find_if(all.begin(), all.end(), [&](const QString &k) {
            return k.startsWith(code, Qt::CaseInsensitive);
        });
        QVERIFY(first != all.end());
        QCOMPARE(row, int(first - all.begin()));
        QCOMPARE(model.value(row, u"KODEBRG").toString(), *first);
    }
};

// The tests use a model and a database but no widgets, so no GUI is started.
QTEST_GUILESS_MAIN(TestListModel)
#include "tst_listmodel.moc"

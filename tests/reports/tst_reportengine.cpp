/*
 * Tests the report engine: `formatValue` patterns, `PageSetup` paper sizes, and `paginate`, which
 * lays a `Layout` over rows into a `Document` of pages of `DrawOp`s. Most tests read pages back as
 * text sequences from `Page::texts()` and match them against the source rows. They recompute group
 * and page sums, counts, header reprints and page breaks independently with `Fixed4`. Streaming
 * runs pass pages one at a time to a callback from a `RowSource`, directly or through `ReadAhead`,
 * and must match the whole-document result. `init` pins `Clock` to a fixed time and `cleanup`
 * clears it, so printed dates stay reproducible.
 */
#include "reports/engine/paginator.h"
#include "reports/engine/valueformat.h"
#include "testmain.h"

#include "core/clock.h"
#include "database/databaseerror.h"

#include <QFile>
#include <QTest>

#include <atomic>

// Needed so that `PageSetup` can be a `QTest` data column in `paperSizes_data`.
Q_DECLARE_METATYPE(stok::reports::PageSetup)

using namespace stok;
using namespace stok::reports;

namespace {

// Rows of `groups` groups; group g holds (g % 23) + 1 rows, amounts 0.10, 0.20, ...
RowSet groupedRows(int groups)
{
    // Group g holds (g % 23) + 1 rows, so 20 groups give 1 + 2 + … + 20 = 210 rows. Names are "G"
    // plus three zero-padded digits, such as G000 or G007; `groupsOverManyRows` recognises headers
    // by that leading 'G'. The amount is 0.1 × (n % 7 + 1): row 6 gives 0.7 and row 7 gives 0.1.
    QList<QVariantList> rows;
    int n = 0;
    for (int g = 0; g < groups; ++g) {
        for (int i = 0; i <= g % 23; ++i) {
            ++n;
            // Amounts as SQLite returns them: doubles that are not exact.
            rows.append({QStringLiteral("G%1").arg(g, 3, 10, QChar(u'0')), n, 0.1 * (n % 7 + 1)});
        }
    }
    return RowSet({QStringLiteral("grp"), QStringLiteral("no"), QStringLiteral("amount")},
                  std::move(rows));
}

Fixed4 amountOf(const RowSet &rows, qsizetype r)
{
    // The upper-case name is looked up against the column named "amount". Converting to `Fixed4`
    // makes the expected sums exact decimals instead of accumulating double noise.
    return Fixed4::fromVariant(rows.value(r, u"AMOUNT"));
}

// Texts are tagged so that a page reads back as a sequence of bands.
Layout groupedLayout(bool keepTogether, bool reprint, bool newPage)
{
    Layout layout;
    // All sizes are in mm. Per page there is a 10 mm margin at each edge and an 8 mm page header
    // and footer; detail rows are 5 mm.
    layout.page = PageSetup::a4().withMargins(10, 10, 10, 10);
    layout.title.height = 20;
    layout.title.text({0, 0, 100, 10}, QStringLiteral("T"));
    layout.pageHeader.height = 8;
    layout.pageHeader.text({0, 0, 100, 8}, QStringLiteral("PH"));
    Group &g = layout.addGroup(QStringLiteral("GRP"));
    g.keepTogether = keepTogether;
    g.reprintHeader = reprint;
    g.startOnNewPage = newPage;
    g.header.height = 7;
    // The header's field prints the group value, such as "G003". The footer prints "F", the
    // group's amount sum and its row count. Each detail band prints the row's "no" and a running
    // count within the group.
    g.header.field({0, 0, 40, 7}, QStringLiteral("grp")).named(QStringLiteral("H"));
    g.footer.height = 6;
    g.footer.text({0, 0, 10, 6}, QStringLiteral("F"));
    g.footer.sum({10, 0, 40, 6}, QStringLiteral("amount"), Scope::group(0),
                 QStringLiteral(",0.00"));
    g.footer.count({50, 0, 20, 6}, Scope::group(0));
    layout.detail.height = 5;
    layout.detail.field({0, 0, 20, 5}, QStringLiteral("no"));
    layout.detail.count({20, 0, 10, 5}, Scope::group(0));
    layout.pageFooter.height = 8;
    layout.pageFooter.text({0, 0, 20, 8}, QStringLiteral("PF"));
    layout.pageFooter.pageNumber({20, 0, 10, 8});
    layout.pageFooter.sum({30, 0, 40, 8}, QStringLiteral("amount"), Scope::page(),
                          QStringLiteral(",0.00"));
    layout.summary.height = 6;
    layout.summary.text({0, 0, 10, 6}, QStringLiteral("S"));
    layout.summary.sum({10, 0, 40, 6}, QStringLiteral("amount"), Scope::report(),
                       QStringLiteral(",0.00"));
    layout.summary.count({50, 0, 20, 6}, Scope::report());
    return layout;
}

// Rows counted as they are read, and the most ever read ahead of the pages
// handed on.
class CountingSource final : public RowSource
{
public:
    // Only a reference to the rows is kept, so the `RowSet` must outlive the source.
    explicit CountingSource(const RowSet &rows)
        : m_rows(rows)
    {}
    QStringList columns() const override { return m_rows.columns(); }
    bool next(QVariantList &row) override
    {
        if (m_read >= m_rows.size())
            return false;
        row = m_rows.rows()[m_read++];
        return true;
    }
    // How many rows have been handed out so far; `streamedRowsGiveTheSamePages` uses it to check
    // how far the pager reads ahead.
    qsizetype read() const { return m_read; }

private:
    const RowSet &m_rows;
    qsizetype m_read = 0;
};

// Numbered rows; the row numbered `failAt` throws instead.
class NumberSource final : public RowSource
{
public:
    NumberSource(int rows, int failAt)
        : m_rows(rows)
        , m_failAt(failAt)
    {}
    QStringList columns() const override { return {QStringLiteral("n")}; }
    bool next(QVariantList &row) override
    {
        // The failure check comes before the end check, so `failAt` equal to the row count still
        // throws. Passing -1 never matches, because `m_read` counts up from 0.
        if (m_read == m_failAt)
            throw DatabaseError(QStringLiteral("lost"));
        if (m_read >= m_rows)
            return false;
        // Row values are 0, 1, 2, …; the value is the count before it is incremented.
        row = {m_read++};
        return true;
    }
    int read() const { return m_read; }

private:
    int m_rows;
    int m_failAt;
    // Atomic because `ReadAhead` calls `next` on its own thread while the test reads `read()` on
    // the main thread.
    std::atomic<int> m_read = 0;
};

qreal bottomOf(const DrawOp &op)
{
    return op.rect.bottom();
}

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A fixed clock keeps the date printed by `printDateTime` in `goldenPageTexts` the same on
        // every run.
        Clock::set([] { return QDateTime(QDate(2007, 3, 14), QTime(9, 5, 7)); });
    }
    void cleanup() { Clock::set({}); }

    void valueFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("amount") << QVariant(1234567.5) << ",0.00"
                                << "1,234,567.50";
        QTest::newRow("real noise") << QVariant(0.1 + 0.2) << ",0.00"
                                    << "0.30";
        // With ",0" or ",0." decimals show only when the value is not whole: "2.5" stays 2.5 and
        // -1234.56 keeps its fraction, but "1234.00" prints as 1,234.
        QTest::newRow("no decimals, a half") << QVariant(QStringLiteral("2.5")) << ",0"
                                             << "2.5";
        QTest::newRow("no decimals, a fraction") << QVariant(-1234.56) << ",0."
                                                 << "-1,234.56";
        QTest::newRow("no decimals, whole") << QVariant(QStringLiteral("1234.00")) << ",0"
                                            << "1,234";
        QTest::newRow("prefix") << QVariant(1500000) << "Rp ,0.00"
                                << "Rp 1,500,000.00";
        // A raw value of 12345678 is 1234.5678 in `Fixed4`, and two decimals round it to 1,234.57.
        QTest::newRow("fixed4") << QVariant::fromValue(Fixed4::fromRaw(12345678)) << ",0.00"
                                << "1,234.57";
        QTest::newRow("date") << QVariant(QDate(2007, 3, 4)) << "dd/mm/yyyy"
                              << "04/03/2007";
        QTest::newRow("date text")
            << QVariant(QStringLiteral("2007-03-04 00:00:00")) << "dd mmm yyyy"
            << "04 Mar 2007";
        QTest::newRow("date and time")
            << QVariant(QDateTime(QDate(2007, 3, 4), QTime(9, 5, 7))) << "dd-mm-yyyy, hh:nn"
            << "04-03-2007, 09:05";
        QTest::newRow("seconds") << QVariant(QStringLiteral("2007-03-04 23:59:58"))
                                 << "dd/mm/yyyy hh:nn:ss"
                                 << "04/03/2007 23:59:58";
        // An empty pattern passes text through unchanged, and a null value prints as an empty
        // string under any pattern.
        QTest::newRow("plain text") << QVariant(QStringLiteral("BRG-01")) << ""
                                    << "BRG-01";
        QTest::newRow("null") << QVariant() << ",0.00"
                              << "";
    }
    void valueFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(formatValue(value, pattern), expected);
    }

    void paperSizes_data()
    {
        QTest::addColumn<PageSetup>("page");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("a4") << PageSetup::a4() << QSizeF(210, 297);
        QTest::newRow("a4 landscape") << PageSetup::a4(QPageLayout::Landscape) << QSizeF(297, 210);
        QTest::newRow("letter") << PageSetup::letter() << QSizeF(215.9, 279.4);
        QTest::newRow("custom") << PageSetup::custom(216, 140) << QSizeF(216, 140);
    }
    void paperSizes()
    {
        QFETCH(PageSetup, page);
        QFETCH(QSizeF, size);
        // A tolerance of 0.1 mm allows for Letter's inch-based size not converting to exact
        // millimetres.
        QVERIFY(qAbs(page.sizeMm().width() - size.width()) < 0.1);
        QVERIFY(qAbs(page.sizeMm().height() - size.height()) < 0.1);
    }

    // Reads the pages back as bands and checks every rule of group printing.
    void groupsOverManyRows_data()
    {
        QTest::addColumn<bool>("keepTogether");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<bool>("newPage");
        QTest::newRow("plain") << false << true << false;
        QTest::newRow("keep together") << true << true << false;
        QTest::newRow("no reprint") << false << false << false;
        QTest::newRow("new page per group") << false << true << true;
    }
    void groupsOverManyRows()
    {
        QFETCH(bool, keepTogether);
        QFETCH(bool, reprint);
        QFETCH(bool, newPage);
        const RowSet rows = groupedRows(20);
        QVERIFY(rows.size() > 200);
        const Layout layout = groupedLayout(keepTogether, reprint, newPage);
        const Document doc = paginate(layout, rows);
        QVERIFY(doc.pageCount() > 3);

        // The body ends above the bottom margin and the page footer: 297 − 10 − 8 = 279 mm.
        const qreal bodyBottom = 297 - 10 - 8;
        qsizetype next = 0; // the next row expected
        QString openGroup;
        int inGroup = 0;
        QHash<QString, QList<int>> pagesOfGroup;
        Fixed4 reportSum;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const std::vector<DrawOp> &ops = doc.pages[p].ops;
            QStringList texts = doc.pages[p].texts();
            // Page 1 starts with the title and then the page header; every later page starts with
            // the page header.
            QCOMPARE(texts.first(), p == 0 ? QStringLiteral("T") : QStringLiteral("PH"));
            texts.removeFirst();
            if (p == 0)
                QCOMPARE(texts.takeFirst(), QStringLiteral("PH"));
            // Page footer: "PF", page number, sum of the page's rows.
            QCOMPARE(texts.mid(texts.size() - 3, 2), (QStringList{"PF", QString::number(p + 1)}));
            const QString pageSumText = texts.last();
            // The page footer's three texts are removed so that only body bands remain for the
            // walk below; the loop above allows only those footer texts to reach below the body.
            texts.resize(texts.size() - 3);
            for (const DrawOp &op : ops) {
                if (op.text != u"PF" && op.text != QString::number(p + 1) && op.text != pageSumText)
                    QVERIFY2(bottomOf(op) <= bodyBottom + 1e-6, qPrintable(op.text));
            }

            Fixed4 pageSum;
            bool first = true;
            for (qsizetype i = 0; i < texts.size();) {
                const QString t = texts[i];
                if (t.startsWith(u'G')) { // group header
                    // A header equal to the open group is a reprint and may only appear as the
                    // first body text on a page, and only with `reprint` on. A new group's header
                    // must match the next expected row and comes only after the previous group's
                    // footer.
                    const bool repeated = t == openGroup;
                    if (repeated) {
                        QVERIFY2(reprint && first, "a header repeats only at the top of a page");
                    } else {
                        QCOMPARE(t, rows.text(next, u"grp"));
                        QVERIFY(openGroup.isEmpty());
                        openGroup = t;
                        inGroup = 0;
                    }
                    ++i;
                } else if (t == u"F") {
                    QVERIFY(!openGroup.isEmpty());
                    Fixed4 expected;
                    for (qsizetype r = 0; r < rows.size(); ++r) {
                        if (rows.text(r, u"grp") == openGroup)
                            expected += amountOf(rows, r);
                    }
                    // Group sums are recomputed from every row of that group, so a sum split
                    // across pages must still add up to the whole group.
                    QCOMPARE(texts[i + 1], formatNumber(expected, u",0.00"));
                    QCOMPARE(texts[i + 2], QString::number(inGroup));
                    openGroup.clear();
                    i += 3;
                } else if (t == u"S") {
                    QCOMPARE(next, rows.size());
                    QCOMPARE(texts[i + 1], formatNumber(reportSum, u",0.00"));
                    QCOMPARE(texts[i + 2], QString::number(rows.size()));
                    i += 3;
                } else { // detail: row number, running count in the group
                    // With reprint on, a page that continues an open group must begin with that
                    // group's header, not with a detail row.
                    if (first && !openGroup.isEmpty() && reprint)
                        QFAIL("a continued group must start the page with its header");
                    QCOMPARE(t, rows.text(next, u"no"));
                    QCOMPARE(rows.text(next, u"grp"), openGroup);
                    QCOMPARE(texts[i + 1], QString::number(++inGroup));
                    pagesOfGroup[openGroup].append(p);
                    pageSum += amountOf(rows, next);
                    reportSum += amountOf(rows, next);
                    ++next;
                    i += 2;
                }
                first = false;
            }
            QCOMPARE(pageSumText, formatNumber(pageSum, u",0.00"));
        }
        QCOMPARE(next, rows.size());

        // Detail rows that fit on a page after the 10 mm top margin and the 8 mm header: (279 −
        // 18) / 5 = 52.2, so 52.
        const int perPage = int((bodyBottom - 10 - 8) / 5);
        for (auto it = pagesOfGroup.cbegin(); it != pagesOfGroup.cend(); ++it) {
            const QList<int> &pages = it.value();
            const bool onePage = pages.first() == pages.last();
            // `pages` holds one entry per detail row, so its size is the group's row count. With
            // three bands of slack, such a group must sit on a single page when kept together.
            if (keepTogether && pages.size() + 3 < perPage)
                QVERIFY2(onePage, qPrintable(it.key()));
            // G000 opens on page 1 after the title, so only later groups are checked for having
            // their header as the second text on the page, right after "PH".
            if (newPage && it.key() != u"G000")
                QVERIFY2(doc.pages[pages.first()].texts().at(1) == it.key(),
                         "each group starts a page");
        }
        if (!keepTogether && !newPage) {
            const bool someSplit =
                std::any_of(pagesOfGroup.cbegin(), pagesOfGroup.cend(),
                            [](const QList<int> &p) { return p.first() != p.last(); });
            QVERIFY2(someSplit, "the data must make groups run over page breaks");
        }
    }

    // A document's fields print on its first line and again on the first line of a page.
    // Streamed rows give the same pages as a row set, page by page while
    // reading: the source is never read further than the group being laid
    // out (and a batch of rows kept behind it).
    void streamedRowsGiveTheSamePages_data()
    {
        QTest::addColumn<bool>("keepTogether");
        QTest::addColumn<int>("groups");
        QTest::addRow("flowing") << false << 800;
        QTest::addRow("kept together") << true << 800;
    }
    void streamedRowsGiveTheSamePages()
    {
        QFETCH(bool, keepTogether);
        QFETCH(int, groups);
        const RowSet rows = groupedRows(groups);
        const Layout layout = groupedLayout(keepTogether, true, false);
        // The whole-document result is the reference that both streaming runs must match page by
        // page.
        const Document whole = paginate(layout, rows);
        CountingSource source(rows);
        int handed = 0;
        qsizetype readAtFirstPage = -1;
        {
            // Read on another thread, the rows make the same pages.
            CountingSource again(rows);
            // Both `ReadAhead` and its source live inside this block, so the reading thread is
            // gone before the second run begins.
            ReadAhead ahead(again);
            int compared = 0;
            QCOMPARE(paginate(layout, ahead,
                              [&](Page &&page) {
                                  QCOMPARE(page.texts(),
                                           whole.pages.at(size_t(compared++)).texts());
                              }),
                     whole.pageCount());
            QCOMPARE(compared, whole.pageCount());
        }
        const int pages = paginate(layout, source, [&](Page &&page) {
            QCOMPARE(page.texts(), whole.pages.at(size_t(handed)).texts());
            if (handed++ == 0)
                readAtFirstPage = source.read();
        });
        QCOMPARE(pages, whole.pageCount());
        QCOMPARE(handed, whole.pageCount());
        QVERIFY(rows.size() > 5000);
        // Fewer than 100 rows read by the time the first page is handed on shows that the rows are
        // not all read up front.
        QVERIFY2(readAtFirstPage < 100, qPrintable(QString::number(readAtFirstPage)));
    }

    // Read ahead on another thread, every row comes in order; what the source
    // throws comes after the rows read before it.
    void readAheadHandsOnEveryRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("failAt");
        // Covers no rows, a short run, more rows than are read ahead at once, failure on the first
        // row and failure partway through.
        QTest::addRow("none") << 0 << -1;
        QTest::addRow("part of a batch") << 10 << -1;
        QTest::addRow("more than are read ahead") << 20000 << -1;
        QTest::addRow("fails at once") << 100 << 0;
        QTest::addRow("fails mid-batch") << 5000 << 3001;
    }
    void readAheadHandsOnEveryRow()
    {
        QFETCH(int, rows);
        QFETCH(int, failAt);
        NumberSource source(rows, failAt);
        ReadAhead ahead(source);
        QCOMPARE(ahead.columns(), QStringList{QStringLiteral("n")});
        int read = 0;
        bool threw = false;
        QVariantList row;
        try {
            while (ahead.next(row)) {
                QCOMPARE(row, QVariantList{read});
                ++read;
            }
        } catch (const DatabaseError &e) {
            threw = true;
            QCOMPARE(e.message(), QStringLiteral("lost"));
        }
        QCOMPARE(threw, failAt >= 0);
        // When the source throws, exactly the `failAt` rows before the failure arrive in order
        // before the exception.
        QCOMPARE(read, failAt >= 0 ? failAt : rows);
        // After the end or an exception, `next` keeps returning false.
        QVERIFY(!ahead.next(row));
    }

    // Left part-way, the reading stops with a few batches read ahead.
    void readAheadLeftPartWay()
    {
        constexpr int kRows = 200000;
        NumberSource source(kRows, -1);
        {
            // Destroying `ReadAhead` after a single row must stop its thread well before it
            // reaches a tenth of the 200000 rows.
            ReadAhead ahead(source);
            QVariantList row;
            QVERIFY(ahead.next(row));
            QCOMPARE(row, QVariantList{0});
        }
        QVERIFY2(source.read() < kRows / 10, qPrintable(QString::number(source.read())));
    }

    void printOncePerDocumentAndPage()
    {
        QList<QVariantList> data;
        // 70 documents of three lines each give 210 rows, so documents break across several Letter
        // pages.
        for (int d = 0; d < 70; ++d) {
            for (int line = 0; line < 3; ++line)
                data.append({QStringLiteral("%1/03/2007").arg(d, 7, 10, QChar(u'0')), line});
        }
        const RowSet rows({QStringLiteral("NOBUKTI"), QStringLiteral("line")}, data);
        Layout layout;
        layout.page = PageSetup::letter().withMargins(7.5, 6.35, 2.54, 6.35);
        layout.detail.height = 6;
        layout.detail.field({0, 0, 40, 6}, QStringLiteral("nobukti")).named(QStringLiteral("no"));
        layout.detail.box({0, 0, 40, 6}).named(QStringLiteral("frame"));
        layout.detail.field({40, 0, 10, 6}, QStringLiteral("line"));
        layout.pageFooter.height = 5;
        // `printOncePerPage` keys on "nobukti": the items named "no" and "frame" print only on a
        // document's first line or on the first detail line of a page. Every row still prints its
        // "line" field.
        printOncePerPage(layout, layout.detail, QStringLiteral("nobukti"),
                         {QStringLiteral("no"), QStringLiteral("frame")});

        // A second `paginate` on the same layout must start without the previous run's last key,
        // otherwise its first row would lose its number and frame.
        for (int run = 0; run < 2; ++run) { // a second run starts afresh
            const Document doc = paginate(layout, rows);
            QVERIFY(doc.pageCount() >= 3);
            qsizetype r = 0;
            int splitDocuments = 0;
            for (int p = 0; p < doc.pageCount(); ++p) {
                bool firstOnPage = true;
                const std::vector<DrawOp> &ops = doc.pages[p].ops;
                // `r` moves one row per pass. A shown row takes three ops (number, box, line) and
                // a suppressed row takes one.
                for (size_t i = 0; i < ops.size(); ++r) {
                    const bool firstLine =
                        r == 0 || rows.text(r, u"nobukti") != rows.text(r - 1, u"nobukti");
                    const bool shown = firstLine || firstOnPage;
                    // Counts pages that begin in the middle of a document; at least one must occur
                    // for the rule to be tested.
                    if (firstOnPage && !firstLine)
                        ++splitDocuments;
                    if (shown) {
                        QCOMPARE(ops[i].text, rows.text(r, u"nobukti"));
                        QCOMPARE(ops[i + 1].kind, DrawOp::Kind::Box);
                        i += 2;
                    }
                    QCOMPARE(ops[i].text, rows.text(r, u"line"));
                    ++i;
                    firstOnPage = false;
                }
            }
            QCOMPARE(r, rows.size());
            QVERIFY2(splitDocuments > 0, "the data must split documents over pages");
        }
    }

    void hooksChangeTextAndUnknownNamesThrow()
    {
        const RowSet rows({QStringLiteral("a")}, {{1}, {2}});
        Layout layout;
        layout.title.height = 5;
        layout.title.text({0, 0, 20, 5}, QString()).named(QStringLiteral("firm"));
        // `setText` fills the named title item before paginating, so the empty text passed to
        // `text()` is replaced.
        layout.setText(QStringLiteral("firm"), QStringLiteral("PT Maju"));
        layout.detail.height = 5;
        layout.detail.field({0, 0, 20, 5}, QStringLiteral("a")).named(QStringLiteral("f"));
        layout.detail.text({20, 0, 20, 5}, QStringLiteral("!"))
            .named(QStringLiteral("mark"))
            .hidden();
        // The hook runs per detail row. Only row 2 gets its field text replaced and the hidden
        // "mark" item shown, so the expected texts are the title, "1", "two", "!".
        layout.detail.beforePrint.push_back([](PrintContext &ctx) {
            if (ctx.value(u"A").toInt() == 2) {
                ctx.setText(u"f", QStringLiteral("two"));
                ctx.setVisible(u"mark", true);
            }
        });
        QCOMPARE(paginate(layout, rows).pages[0].texts(),
                 (QStringList{"PT Maju", "1", "two", "!"}));

        // A hook that names an item not in the layout makes `paginate` throw
        // `std::invalid_argument`.
        layout.detail.beforePrint.push_back(
            [](PrintContext &ctx) { ctx.setVisible(u"nope", false); });
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, paginate(layout, rows));
    }

    void invalidLayoutsThrow()
    {
        const RowSet rows({QStringLiteral("a")}, {{1}});
        Layout missingGroup;
        // A group scope in a layout without groups throws `std::invalid_argument`; a field over a
        // column the rows lack throws `DatabaseError`.
        missingGroup.summary.sum({0, 0, 10, 5}, QStringLiteral("a"), Scope::group(0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, paginate(missingGroup, rows));
        Layout missingColumn;
        missingColumn.detail.field({0, 0, 10, 5}, QStringLiteral("b"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, paginate(missingColumn, rows));
    }

    void emptyReportHasOnePage()
    {
        Layout layout = groupedLayout(true, true, false);
        const Document doc = paginate(
            layout,
            RowSet({QStringLiteral("grp"), QStringLiteral("no"), QStringLiteral("amount")}, {}));
        QCOMPARE(doc.pageCount(), 1);
        // With no rows there are no group headers, footers or details, but the title, page header,
        // summary with a zero sum and count, and page footer still fill one page.
        QCOMPARE(doc.pages[0].texts(),
                 (QStringList{"T", "PH", "S", "0.00", "0", "PF", "1", "0.00"}));
    }

    void multiLineTextGrowsItsBand()
    {
        const QString address = QStringLiteral("Jl. Raya Pasar Minggu No. 12 RT 003 RW 004 "
                                               "Kelurahan Pejaten Barat Kecamatan Pasar Minggu "
                                               "Jakarta Selatan 12510");
        const RowSet rows({QStringLiteral("alamat")}, {{address}, {QStringLiteral("Bogor")}});
        Layout layout;
        layout.detail.height = 6;
        layout.detail.field({0, 0, 40, 6}, QStringLiteral("alamat")).multiLine();
        const Document doc = paginate(layout, rows);
        const std::vector<DrawOp> &ops = doc.pages[0].ops;
        // Two rows give two ops: the word-wrapped address and the second row.
        QCOMPARE(ops.size(), size_t(2));
        QVERIFY(ops[0].flags & Qt::TextWordWrap);
        QVERIFY2(ops[0].rect.height() > 12, "the long address needs several lines");
        // The second row starts where the grown first band ends and keeps the normal 6 mm height.
        QCOMPARE(ops[1].rect.top(), ops[0].rect.bottom());
        QCOMPARE(ops[1].rect.height(), 6.0);
    }

    // A figure wider than its box breaks after its group separators instead
    // of being cut off: the band grows, what stands under it moves down, and
    // a rule from the band's top to its bottom follows it.
    void wideNumberBreaksAndPushesDown()
    {
        const RowSet rows({QStringLiteral("amount")}, {{QStringLiteral("123456789012.34")}});
        Layout layout;
        layout.summary.height = 12;
        layout.summary
            .sum({0, 0, 20, 5}, QStringLiteral("amount"), Scope::report(), QStringLiteral(",0.00"))
            .align(Qt::AlignRight);
        layout.summary.text({0, 6, 20, 5}, QStringLiteral("under"));
        layout.summary.text({22, 0, 20, 5}, QStringLiteral("beside"));
        layout.summary.line({45, 0}, {45, 12});
        layout.summary.line({50, 6}, {60, 6});
        const Document doc = paginate(layout, rows);
        const std::vector<DrawOp> &ops = doc.pages[0].ops;
        // Five ops in order: the sum, the "under" text, the "beside" text, the vertical rule and
        // the horizontal rule.
        QCOMPARE(ops.size(), size_t(5));
        const DrawOp &number = ops[0];
        QCOMPARE(number.text, QStringLiteral("123,456,\n789,012.34"));
        QVERIFY(!textExtent(number).clipped);
        const qreal grown = number.rect.height() - 5;
        QVERIFY(grown > 2);
        // Items below the sum's top edge move down by the growth; "beside" shares the sum's top
        // and stays put; the rule from band top to bottom stretches to 12 mm plus the growth.
        QCOMPARE(ops[1].rect.top(), ops[0].rect.top() + 6 + grown);
        QCOMPARE(ops[2].rect.top(), ops[0].rect.top());
        QCOMPARE(ops[3].rect.height(), 12 + grown);
        QCOMPARE(ops[4].rect.top(), ops[0].rect.top() + 6 + grown);
    }

    void bandTallerThanPagePrintsOnce()
    {
        const RowSet rows({QStringLiteral("a")}, {{1}, {2}});
        Layout layout;
        // 50 mm less two 5 mm margins leaves 40 mm, but each detail band is 60 mm. Each row still
        // prints once on a page of its own, so two rows give two pages.
        layout.page = PageSetup::custom(100, 50).withMargins(5, 5, 5, 5);
        layout.detail.height = 60;
        layout.detail.field({0, 0, 20, 5}, QStringLiteral("a"));
        const Document doc = paginate(layout, rows);
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pages[1].texts(), QStringList{"2"});
    }

    // Checked-in reference of a small report over three pages: where each text
    // lands (top edge in mm) and what it says.
    void goldenPageTexts()
    {
        Layout layout = groupedLayout(true, true, false);
        layout.page = PageSetup::custom(120, 100).withMargins(10, 10, 10, 10);
        layout.pageFooter.printDateTime({70, 0, 40, 8}, QStringLiteral("dd-mm-yyyy"));
        // Six groups give 1 + 2 + … + 6 = 21 rows on a 120 × 100 mm page. Each line of the dump is
        // the text's top edge to one decimal and then its text.
        const Document doc = paginate(layout, groupedRows(6));
        QString dump;
        for (int p = 0; p < doc.pageCount(); ++p) {
            dump += QStringLiteral("-- page %1\n").arg(p + 1);
            for (const DrawOp &op : doc.pages[p].ops)
                dump += QStringLiteral("%1 %2\n").arg(op.rect.top(), 0, 'f', 1).arg(op.text);
        }
        QFile golden(QFINDTESTDATA("golden/grouped.txt"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        // Any change in placement or wording changes the dump, so the golden file must be updated
        // together with deliberate layout changes.
        QCOMPARE(dump, QString::fromUtf8(golden.readAll()));
    }
};

STOK_TEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"

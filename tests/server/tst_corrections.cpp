#include "database/procedures.h"
#include "testdatabase.h"
#include "tradelines.h"

#include <QTest>

#include <iterator>

using namespace stok;
using namespace stok::test;

namespace {

using LineCall = ProcedureArgs (*)(QAnyStringView choice, QAnyStringView kodet,
                                   QAnyStringView document, int urut, QAnyStringView qnt,
                                   QAnyStringView price);

// A document family as its line procedure sees it: what the firm holds
// before the document, the call, what is compared, and the line tables of
// a document and of its return.
struct Family
{
    const char *name;
    void (*prepare)(Database &db, const QString &kodet);
    LineCall line;
    QStringList (*state)(Database &db);
    const char *lines;
    const char *returnLines;
};

// 20 pieces bought at 1,000 before the purchase.
void beforePurchase(Database &db, const QString &)
{
    purchasing::addGoods(db);
    db.call(purchasing::line("I", "BL", "P0", 1, "20", "1000"));
}

// A sale of 8 pieces at 1,500 before the sale or return, which holds a
// second line of 1 piece that names that sale.
void beforeSale(Database &db, const QString &kodet)
{
    selling::addFirm(db);
    db.call(selling::line("I", "BL", "J0", 1, "8", "1500"));
    db.call(selling::line("I", kodet, "D1", 2, "1", "2500").set(u"NoPnj", QStringLiteral("J0")));
}

const Family kFamilies[] = {
    {"purchases", beforePurchase, purchasing::line, stockState, "dbBelidet", "dbRBelidet"},
    {"sales", beforeSale, selling::line, selling::state, "dbJualdet", "dbRJualdet"},
};

} // namespace

class TestCorrections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Correcting or deleting a line leaves stock, cost and totals as if the
    // line had been posted with its new values, or never.
    void correctionsLeaveNoTrace_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("kodet");
        for (const Backend b : TestDatabase::backends()) {
            for (int f = 0; f < int(std::size(kFamilies)); ++f) {
                for (const char *kodet : {"BL", "BR"}) {
                    for (const char *choice : {"U", "D"})
                        QTest::addRow("%s %s %s %s", TestDatabase::name(b), kFamilies[f].name,
                                      kodet, choice)
                            << b << f << QString::fromLatin1(choice) << QString::fromLatin1(kodet);
                }
            }
        }
    }
    void correctionsLeaveNoTrace()
    {
        QFETCH(Backend, backend);
        QFETCH(int, family);
        QFETCH(QString, choice);
        QFETCH(QString, kodet);
        const Family &f = kFamilies[family];
        TestDatabase edited(backend, TestDatabase::Content::Firm);
        TestDatabase direct(backend, TestDatabase::Content::Firm);
        for (TestDatabase *t : {&edited, &direct})
            f.prepare(t->db(), kodet);
        edited->call(f.line("I", kodet, "D1", 1, "5", "3000"));
        edited->call(f.line(choice, kodet, "D1", 1, "2", "1500"));
        if (choice == u"U")
            direct->call(f.line("I", kodet, "D1", 1, "2", "1500"));
        QCOMPARE(f.state(edited.db()), f.state(direct.db()));
        const char *table = kodet == u"BL" ? f.lines : f.returnLines;
        QCOMPARE(lineCount(edited.db(), table), lineCount(direct.db(), table));
        QCOMPARE(stockDifferences(edited.db()), QString());
    }
};

QTEST_GUILESS_MAIN(TestCorrections)
#include "tst_corrections.moc"

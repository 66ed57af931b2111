/*
 * Checks that ReportRegistry holds one entry per name and that registerReports fills it with the
 * master reports. The first test builds a registry by hand. It adds a duplicate name and expects
 * the later entry to replace the earlier one, with the entries ordered by name. The data-driven
 * test looks up each master report by name in a freshly filled registry. It checks the report's
 * title and that it carries a factory.
 */
#include "reports/engine/registry.h"
#include "reports/layouts/layouts.h"

#include <QTest>

using namespace stok;
using namespace stok::reports;

class TestReportRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registryKeepsOneEntryPerNameInOrder()
    {
        ReportRegistry registry;
        // The factory ignores the database and arguments and returns a Report holding only the
        // title, so each entry shows which add call produced it.
        const auto make = [](const QString &title) {
            return [title](Database &, const QStringList &) { return Report{title, {}, {}}; };
        };
        registry.add({QStringLiteral("b"), QStringLiteral("B"), make(QStringLiteral("B"))});
        registry.add({QStringLiteral("a"), QStringLiteral("A"), make(QStringLiteral("A"))});
        // A second "b" is the duplicate case: the count must stay at two and the later title "B2"
        // must be the one found.
        registry.add({QStringLiteral("b"), QStringLiteral("B2"), make(QStringLiteral("B2"))});
        QCOMPARE(registry.entries().size(), size_t(2));
        // "a" was added after "b" yet is expected at index 0, so entries come out ordered by name
        // rather than by insertion.
        QCOMPARE(registry.entries()[0].name, QStringLiteral("a"));
        QCOMPARE(registry.find(u"b")->title, QStringLiteral("B2"));
        // An unknown name yields a null pointer rather than an empty entry.
        QVERIFY(!registry.find(u"c"));
    }

    void layoutsRegisterTheirReports_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("goods") << "master-barang"
                               << "Laporan Master Barang";
        QTest::newRow("groups") << "master-group"
                                << "LAPORAN MASTER GROUP";
        QTest::newRow("subgroups") << "master-subgroup"
                                   << "LAPORAN MASTER SUB GROUP";
        QTest::newRow("customers") << "master-customer"
                                   << "LAPORAN MASTER CUSTOMER";
        QTest::newRow("suppliers") << "master-supplier"
                                   << "LAPORAN MASTER SUPPLIER";
        QTest::newRow("controllers") << "master-controller"
                                     << "LAPORAN MASTER CONTROLLER";
    }
    void layoutsRegisterTheirReports()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        ReportRegistry registry;
        // Each row fills its own registry, so rows do not depend on one another.
        registerReports(registry);
        const ReportEntry *entry = registry.find(name);
        QVERIFY(entry);
        QCOMPARE(entry->title, title);
        // A name registered without a factory would pass the title check but fail here.
        QVERIFY(entry->make);
    }
};

QTEST_GUILESS_MAIN(TestReportRegistry)
#include "tst_reportregistry.moc"

#include "cli/reportcommand.h"
#include "reports/engine/paginator.h"
#include "reports/engine/registry.h"
#include "reports/engine/valueformat.h"
#include "reports/layouts/layouts.h"
#include "reports/layouts/masterbarang.h"

#include "testdatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace stok;
using namespace stok::reports;
using stok::test::TestDatabase;

namespace {

struct Run
{
    int code = 0;
    QString out;
    QString err;
};

Run run(const ReportRegistry &registry, Database &db, const QStringList &args)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = cli::runReportCommand(registry, db, args, out, err);
    out.flush();
    err.flush();
    return r;
}

// What stokctl renders: the registry as the program fills it.
Run run(Database &db, const QStringList &args)
{
    ReportRegistry registry;
    registerReports(registry);
    return run(registry, db, args);
}

QStringList csvLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int pdfPageCount(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

QString activeGoodsCount(Database &db)
{
    return db
        .query(QStringLiteral("select count(*) as n from dbBarang a, dbgroup b, dbsubgroup c "
                              "where a.kodegrp=b.kodegrp and a.kodesubgrp=c.kodesubgrp and "
                              "a.Aktif=0"))
        .text(0, u"n");
}

} // namespace

class TestReportCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listNamesTheReports()
    {
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Schema);
        const Run r = run(t.db(), {QStringLiteral("--list")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("master-barang\tLaporan Master Barang\n")));
    }

    void rendersTheRegisteredEntry()
    {
        ReportRegistry registry;
        const auto make = [](const QString &title) {
            return [title](Database &, const QStringList &) { return Report{title, {}, {}}; };
        };
        registry.add({QStringLiteral("b"), QStringLiteral("B"), make(QStringLiteral("B"))});
        registry.add({QStringLiteral("b"), QStringLiteral("B2"), make(QStringLiteral("B2"))});
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Schema);
        const Run r = run(registry, t.db(), {QStringLiteral("b")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("B2: 0 rows, 1 pages\n"));
    }

    void masterBarangRendersPdfAndCsv_data() { test::addBackendRows(); }
    void masterBarangRendersPdfAndCsv()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("barang.pdf"));
        const QString csv = dir.filePath(QStringLiteral("barang.csv"));
        const Run r = run(t.db(), {QStringLiteral("master-barang"), QStringLiteral("--pdf"), pdf,
                                   QStringLiteral("--csv"), csv});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);

        const QStringList lines = csvLines(csv);
        const int goods = activeGoodsCount(t.db()).toInt();
        QVERIFY(goods > 0);
        QCOMPARE(lines.size(), goods + 1);
        QVERIFY(lines.first().startsWith(QStringLiteral("KODEBRG,NAMABRG,"), Qt::CaseInsensitive));
        QStringList codes;
        for (qsizetype i = 1; i < lines.size(); ++i)
            codes.append(lines[i].section(u',', 0, 0));
        QStringList sorted = codes;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(codes, sorted);

        const Report report = masterBarangReport(t.db(), {});
        const Document doc = paginate(report.layout, report.rows);
        QCOMPARE(pdfPageCount(pdf), doc.pageCount());
        QVERIFY(
            r.out.contains(QStringLiteral("%1 rows, %2 pages").arg(goods).arg(doc.pageCount())));
        const QStringList first = doc.pages[0].texts();
        QCOMPARE(first.mid(0, 4),
                 (QStringList{"PT Uji Coba", "Laporan Master Barang", "Kode", "Nama Barang"}));
        const qsizetype firstDetail = first.indexOf(QStringLiteral("Isi")) + 1;
        QCOMPARE(first.at(firstDetail), report.rows.text(0, u"kodebrg"));
        QCOMPARE(first.at(firstDetail + 4),
                 formatNumber(report.rows.fixed(0, u"hrgbeli_1"), u",0.00"));
    }

    void sortColumnComesFromAList()
    {
        TestDatabase t(Backend::SQLite);
        const Report byName = masterBarangReport(t.db(), {QStringLiteral("NAMABRG")});
        QStringList names;
        for (qsizetype r = 0; r < byName.rows.size(); ++r)
            names.append(byName.rows.text(r, u"namabrg"));
        QStringList sorted = names;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);

        const QString goods = activeGoodsCount(t.db());
        const Run r = run(t.db(), {QStringLiteral("master-barang"),
                                   QStringLiteral("KodeBrg; delete from dbBarang")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("sort column")));
        QCOMPARE(activeGoodsCount(t.db()), goods);
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{} << 2 << "usage: report --list";
        QTest::newRow("unknown") << QStringList{"laporan-x"} << 2 << "unknown report: laporan-x";
        QTest::newRow("pdf without file")
            << QStringList{"master-barang", "--pdf"} << 2 << "--pdf needs a file name";
        QTest::newRow("unwritable pdf")
            << QStringList{"master-barang", "--pdf", "/nonexistent-dir/x.pdf"} << 1
            << "cannot write /nonexistent-dir/x.pdf";
        QTest::newRow("unwritable csv")
            << QStringList{"master-barang", "--csv", "/nonexistent-dir/x.csv"} << 1
            << "cannot write /nonexistent-dir/x.csv";
        // A period that runs backwards is refused, not printed empty.
        const QString backwards = QStringLiteral("Tanggal akhir sebelum tanggal awal !");
        QTest::newRow("report period backwards")
            << QStringList{"laporan-penjualan", "--from", "2007-03-31", "--to", "2007-03-01"} << 1
            << backwards;
        QTest::newRow("ledger period backwards")
            << QStringList{"saldo-piutang", "2007-03-31", "2007-03-01"} << 1 << backwards;
        QTest::newRow("last prices period backwards")
            << QStringList{"harga-terakhir", "0", "2007-03-31", "2007-03-01"} << 1 << backwards;
    }
    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        TestDatabase t(Backend::SQLite);
        if (args.contains(QStringLiteral("/nonexistent-dir/x.pdf")))
            QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        const Run r = run(t.db(), args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }
};

QTEST_MAIN(TestReportCommand)
#include "tst_reportcommand.moc"

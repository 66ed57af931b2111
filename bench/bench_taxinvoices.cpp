// The upload file of a month's output tax invoices for the tax office, as
// the tax invoice window and `stokctl tax-invoices` write it: the sales
// read with their customers and lines, each checked, the file written.
//
//   bench_taxinvoices [--database postgresql://user@host:port/name] [--sales N]
//                     [--lines N]
//
// Without --database the run uses an SQLite file in a temporary folder; with
// it a fresh database is created on that server and dropped at the end. The
// demo firm (its NPWP and its customers' identities set) gets N sales in
// March 2007 (default 1,000) of N lines each (default 3), VAT added and
// included in turn, every fourth with a header discount, their totals as
// the sales procedure stores them. The last line is `sales=N lines=N
// invoices=N refused=N bytes=N seconds=S`: the time of the export alone.

#include "benchdatabase.h"
#include "core/coretax.h"
#include "core/totals.h"
#include "database/database.h"
#include "seed/seed.h"
#include "server/server.h"
#include "shell/coretaxexport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace stok;
using stok::bench::BenchDatabase;
using stok::bench::err;

namespace {

struct Item
{
    const char *code;
    const char *kind;
    int price;
};

const Item kItems[] = {{"KBL-0101", "Barang Dasar", 4375},   {"LMP-0102", "Barang Dasar", 24688},
                       {"SKL-0201", "Barang Dasar", 14125},  {"ALT-0102", "Barang Dasar", 111875},
                       {"BJ-PKT-01", "Barang Jadi", 250000}, {"R1-SKL-01", "Barang Rakit", 45000},
                       {"PRT-0103", "Barang Dasar", 27500}};
const char *const kCustomers[] = {"C0001", "C0002", "C0003", "C0004", "C0005", "C0006"};

// The month's sales written directly, headers with the totals the sales
// procedure stores from the lines.
void generateSales(Database &db, int sales, int lines)
{
    Database::Transaction transaction(db);
    for (int s = 0; s < sales; ++s) {
        const QString number = QStringLiteral("%1/03/RQ/2007").arg(s + 1, 7, 10, QLatin1Char('0'));
        const QString vat = s % 2 == 0 ? QStringLiteral("+") : QStringLiteral("I");
        const Fixed4 discount = s % 4 == 3 ? Fixed4(5) / Fixed4(2) : Fixed4();
        Fixed4 subtotal;
        for (int l = 0; l < lines; ++l) {
            const Item &item = kItems[size_t(s + l) % std::size(kItems)];
            const Fixed4 qty(1 + (s * 7 + l * 3) % 24);
            const Fixed4 price(item.price);
            const Fixed4 unitDiscount = l == 1 ? Fixed4(125) : Fixed4();
            subtotal += qty * price - qty * unitDiscount;
            db.exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, "
                                   "SATUAN, QNT, HARGA, DISCRP) values (:0, :1, :2, :3, 'PCS', "
                                   ":4, :5, :6)"),
                    {number, l + 1, QString::fromLatin1(item.code), QString::fromLatin1(item.kind),
                     QVariant::fromValue(qty), QVariant::fromValue(price),
                     QVariant::fromValue(unitDiscount)});
        }
        const DocumentTotals t = documentTotals(subtotal, discount, vat, coretax::headerVatRate());
        db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, PPN, DISC, BRUTTO, "
                               "DPP, PPnRp, DISKON) values (:0, :1, :2, :3, :4, :5, :6, :7, :8)"),
                {number, QDateTime(QDate(2007, 3, 1 + s % 28), QTime(0, 0)),
                 QString::fromLatin1(kCustomers[size_t(s) % std::size(kCustomers)]), vat,
                 QVariant::fromValue(discount), QVariant::fromValue(t.grandTotal.rounded(2)),
                 QVariant::fromValue(t.dpp.rounded(2)), QVariant::fromValue(t.pajak.rounded(2)),
                 QVariant::fromValue(t.discount.rounded(2))});
    }
    transaction.commit();
    db.exec(QStringLiteral("analyze"));
}

int run(const QStringList &args)
{
    QString serverUrl;
    int sales = 1000;
    int lines = 3;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--database")
            serverUrl = value;
        else if (a == u"--sales")
            sales = std::max(1, value.toInt());
        else if (a == u"--lines")
            lines = std::max(1, value.toInt());
        else
            throw DatabaseError(QStringLiteral("unknown argument %1").arg(a));
        ++i;
    }

    server::registerProcedures();
    BenchDatabase bench(serverUrl, QStringLiteral("stok_bench_taxinvoices"));
    Database &db = bench.db();
    InitOptions init;
    init.adminPassword = QStringLiteral("bench");
    init.firmName = QStringLiteral("PT Bench");
    initDatabase(db, init);
    addDemoData(db, 2007, 3);
    QElapsedTimer timer;
    timer.start();
    generateSales(db, sales, lines);
    err() << (db.backend() == Backend::SQLite ? "sqlite" : "postgresql") << ": " << sales
          << " sales of " << lines << " lines generated in " << timer.elapsed() / 1000.0 << " s"
          << Qt::endl;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("faktur-keluaran.xml"));
    timer.start();
    const TaxInvoiceExport result =
        exportTaxInvoices(db, QDate(2007, 3, 1), QDate(2007, 3, 31), {}, file);
    const double seconds = timer.elapsed() / 1000.0;
    for (const RefusedSale &r : result.refused)
        err() << "left out " << r.sale << ": " << r.reason << Qt::endl;
    QTextStream out(stdout);
    out << "sales=" << sales << " lines=" << sales * lines << " invoices=" << result.written.size()
        << " refused=" << result.refused.size() << " bytes=" << QFileInfo(file).size()
        << " seconds=" << seconds << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const std::exception &e) {
        err() << e.what() << Qt::endl;
        return 1;
    }
}

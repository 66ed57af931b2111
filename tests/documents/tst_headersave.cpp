#include "core/clock.h"
#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "documents/documentcontroller.h"
#include "documents/returnkinds.h"
#include "documents/stockkinds.h"
#include "recordingmessages.h"
#include "bodyswap.h"
#include "testdatabase.h"
#include "workstation.h"

#include <QTest>

using namespace stok;
using namespace stok::documents;
using stok::test::BodySwap;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// Makes every update of `column` in `table` fail, as a write the database
// refuses halfway through a user's action.
void refuseUpdates(Database &db, const QString &table, const QString &column)
{
    if (db.backend() == Backend::SQLite) {
        db.exec(QStringLiteral("create trigger refuse_update before update of %2 on %1 "
                               "begin select raise(abort, 'ditolak'); end")
                    .arg(table, column));
        return;
    }
    db.exec(QStringLiteral("create function refuse_update() returns trigger language plpgsql "
                           "as $$ begin raise exception 'ditolak'; end $$"));
    db.exec(QStringLiteral("create trigger refuse_update before update of %2 on %1 "
                           "for each row execute function refuse_update()")
                .arg(table, column));
}

// A document window on the demo firm in March 2007.
struct Desk : test::Workstation
{
    explicit Desk(Backend backend)
        : Workstation(backend)
    {
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
    }
    ~Desk() { Clock::set({}); }

    // What a sales header save may write, as text.
    QStringList salesState(const QString &sale)
    {
        const RowSet s = t->query(
            QStringLiteral("select noppn, KETERANGAN, HARI from dbJual where NOBUKTI=:0"), {sale});
        const RowSet series =
            t->query(QStringLiteral("select nourutpajakbelakang from dbparameterPPN"));
        const RowSet customer =
            t->query(QStringLiteral("select JatuhTempo from dbCustomer where KodeCust='C0001'"));
        return {QStringLiteral("noppn=%1").arg(s.integer(0, u"noppn")),
                QStringLiteral("keterangan=%1").arg(s.text(0, u"KETERANGAN")),
                QStringLiteral("hari=%1").arg(s.integer(0, u"HARI")),
                QStringLiteral("series=%1").arg(series.text(0, u"nourutpajakbelakang")),
                QStringLiteral("terms=%1").arg(customer.integer(0, u"JatuhTempo"))};
    }

    // The purchase's header, its lines' recorded postings and every stock
    // row of the month its lines posted to and of the next.
    QStringList purchaseState()
    {
        QStringList out;
        const RowSet h = t->query(QStringLiteral("select TANGGAL, KODEGDG from dbBeli"));
        for (qsizetype i = 0; i < h.size(); ++i)
            out << h.date(i, u"TANGGAL").toString(Qt::ISODate) + u' ' + h.text(i, u"KODEGDG");
        const RowSet lines = t->query(QStringLiteral(
            "select URUT, HPP, STOKGDG, STOKBULAN, STOKTAHUN from dbBelidet order by URUT"));
        for (qsizetype i = 0; i < lines.size(); ++i)
            out << QStringLiteral("line %1 %2 %3 %4/%5")
                       .arg(lines.integer(i, u"URUT"))
                       .arg(lines.fixed(i, u"HPP").toString(2), lines.text(i, u"STOKGDG"))
                       .arg(lines.integer(i, u"STOKBULAN"))
                       .arg(lines.integer(i, u"STOKTAHUN"));
        const RowSet stock = t->query(QStringLiteral(
            "select KODEBRG, KODEGDG, BULAN, QNTPBL, HRGPBL from dbStock "
            "where TAHUN=2007 and BULAN in (3, 4) order by KODEBRG, KODEGDG, BULAN"));
        for (qsizetype i = 0; i < stock.size(); ++i)
            out << QStringLiteral("stock %1 %2 %3 %4 %5")
                       .arg(stock.text(i, u"KODEBRG"), stock.text(i, u"KODEGDG"))
                       .arg(stock.integer(i, u"BULAN"))
                       .arg(stock.fixed(i, u"QNTPBL").toString(2),
                            stock.fixed(i, u"HRGPBL").toString(2));
        return out;
    }
};

// Every document window that saves its header, and what it alone writes:
// the supplier's invoice number (purchases), the customer (sales orders).
struct SavingKind
{
    const char *name;
    const DocumentKind &(*kind)();
    bool writesInvoice;
    bool writesCustomer;
};

const SavingKind kSavingKinds[] = {
    {"purchases", purchases, true, false},
    {"sales", sales, false, false},
    {"sales orders", salesOrders, false, true},
    {"purchase returns", purchaseReturns, false, false},
    {"sales returns", salesReturns, false, false},
    {"production Jadi", []() -> const DocumentKind & { return production(GoodsKind::Jadi); }, false,
     false},
    {"production Rakit1", []() -> const DocumentKind & { return production(GoodsKind::Rakit1); },
     false, false},
    {"production Rakit2", []() -> const DocumentKind & { return production(GoodsKind::Rakit2); },
     false, false},
    {"correction Dasar", []() -> const DocumentKind & { return correction(GoodsKind::Dasar); },
     false, false},
    {"correction Rakit1", []() -> const DocumentKind & { return correction(GoodsKind::Rakit1); },
     false, false},
    {"correction Rakit2", []() -> const DocumentKind & { return correction(GoodsKind::Rakit2); },
     false, false},
    {"correction Jadi", []() -> const DocumentKind & { return correction(GoodsKind::Jadi); }, false,
     false},
};

} // namespace

class TestHeaderSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each window's header save writes its own header table: the date and
    // remark everywhere, the invoice number and the customer only where the
    // window has them; the other columns stay as the first line left them.
    void everyKindSavesItsOwnHeader_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("kind");
        for (const Backend b : TestDatabase::backends()) {
            for (size_t i = 0; i < std::size(kSavingKinds); ++i)
                QTest::addRow("%s %s", TestDatabase::name(b), kSavingKinds[i].name) << b << int(i);
        }
    }
    void everyKindSavesItsOwnHeader()
    {
        QFETCH(Backend, backend);
        QFETCH(int, kind);
        const SavingKind &saving = kSavingKinds[kind];
        const DocumentKind &k = saving.kind();
        Desk d(backend);
        DocumentController w(d.env, k);
        w.open();
        QVERIFY(w.enterNumber());
        const QString number = w.documentNumber();
        const QString table = QString::fromLatin1(k.headerTable);
        d.t->exec(QStringLiteral("insert into %1(NOBUKTI, TANGGAL, KETERANGAN) "
                                 "values (:0, :1, 'lama')")
                      .arg(table),
                  {number, QDate(2007, 3, 15)});
        DocumentHeader &h = w.header();
        h.tanggal = QDate(2007, 3, 20);
        h.keterangan = QStringLiteral("baru");
        h.noFaktur = QStringLiteral("F-9");
        h.kodeCust = QStringLiteral("C0002");
        w.saveHeader();
        const RowSet r =
            d.t->query(QStringLiteral("select * from %1 where NOBUKTI=:0").arg(table), {number});
        QCOMPARE(r.date(0, u"TANGGAL"), QDate(2007, 3, 20));
        QCOMPARE(r.text(0, u"KETERANGAN"), QStringLiteral("baru"));
        if (r.hasColumn(u"NoFaktur"))
            QCOMPARE(r.text(0, u"NoFaktur"),
                     saving.writesInvoice ? QStringLiteral("F-9") : QString());
        if (r.hasColumn(u"KODECUST"))
            QCOMPARE(r.text(0, u"KODECUST"),
                     saving.writesCustomer ? QStringLiteral("C0002") : QString());
    }

    // The procedure saves no header a window would not: one of a kind no
    // window numbers, or one without a date, is refused and changes nothing.
    void refusesWhatNoWindowSaves_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("refusal");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s unknown kind", n) << b << "XYZ" << QDate(2007, 3, 20) << "baru"
                                                << "Dokumen XYZ tidak dikenal";
            QTest::addRow("%s no date", n) << b << "PBL" << QDate() << "baru"
                                           << "Tanggal dokumen 0000001/03/2007 kosong";
            // The parameter is as wide as a correction's remark; a purchase's is 40.
            QTest::addRow("%s remark wider than the header's", n)
                << b << "PBL" << QDate(2007, 3, 20) << QString(41, u'x')
                << "sp_SimpanHeader: value for Keterangan is longer than 40 characters";
        }
    }
    void refusesWhatNoWindowSaves()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, document);
        QFETCH(QDate, date);
        QFETCH(QString, remark);
        QFETCH(QString, refusal);
        Desk d(backend);
        const QString number = QStringLiteral("0000001/03/2007");
        d.t->exec(QStringLiteral("insert into dbBeli(NOBUKTI, TANGGAL, KETERANGAN) "
                                 "values (:0, :1, 'lama')"),
                  {number, QDate(2007, 3, 15)});
        ProcedureArgs args(QStringLiteral("sp_SimpanHeader"));
        args.set(u"Dokumen", document);
        args.set(u"NoBukti", number);
        args.set(u"Tanggal", date.isValid() ? QVariant(date.startOfDay()) : QVariant());
        args.set(u"Keterangan", remark);
        try {
            d.t->call(args);
            QFAIL("saved");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), refusal);
        }
        const RowSet r = d.t->query(QStringLiteral("select TANGGAL, KETERANGAN from dbBeli"));
        QCOMPARE(r.date(0, u"TANGGAL"), QDate(2007, 3, 15));
        QCOMPARE(r.text(0, u"KETERANGAN"), QStringLiteral("lama"));
    }

    // A sales header save takes the tax invoice number, writes the header
    // and makes the credit days the customer's: when a later step fails,
    // nothing of an earlier one stays.
    void salesHeaderSaveIsOneTransaction_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("table"); // whose update fails; none: all succeed
        QTest::addColumn<QString>("column");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s nothing fails", n) << b << QString() << QString();
            QTest::addRow("%s the header fails", n)
                << b << QStringLiteral("dbJual") << QStringLiteral("KETERANGAN");
            QTest::addRow("%s the customer's terms fail", n)
                << b << QStringLiteral("dbCustomer") << QStringLiteral("JatuhTempo");
        }
    }
    void salesHeaderSaveIsOneTransaction()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, table);
        QFETCH(QString, column);
        Desk d(backend);
        SalesController w(d.env, sales());
        w.open();
        QVERIFY(w.enterNumber());
        const QString sale = w.documentNumber();
        // The sale as its first line left it: cash, no VAT, no tax invoice number.
        d.t->exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, TIPE, HARI, "
                                 "KETERANGAN) values (:0, :1, 'C0001', 'T', 0, 'lama')"),
                  {sale, QDate(2007, 3, 15)});
        const QStringList before = d.salesState(sale);
        QCOMPARE(before, (QStringList{"noppn=0", "keterangan=lama", "hari=0", "series=00000000",
                                      "terms=30"}));
        DocumentHeader &h = w.header();
        h.tanggal = QDate(2007, 3, 15);
        h.kodeCust = QStringLiteral("C0001");
        h.tipe = QStringLiteral("K");
        h.hari = 45;
        h.ppn = QStringLiteral("+");
        h.keterangan = QStringLiteral("baru");
        if (table.isEmpty()) {
            w.saveHeader();
            QCOMPARE(d.salesState(sale), (QStringList{"noppn=1", "keterangan=baru", "hari=45",
                                                      "series=00000001", "terms=45"}));
            return;
        }
        refuseUpdates(d.t.db(), table, column);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, w.saveHeader());
        QVERIFY(!d.t->inTransaction());
        QCOMPARE(d.salesState(sale), before);
    }

    // A header save that changes the discount or the VAT mode stores the
    // totals the lines then give, as a line save would: what receivables
    // read never stays at the old discount.
    void salesTotalsFollowTheHeader_data() { test::addBackendRows(); }
    void salesTotalsFollowTheHeader()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        SalesController w(d.env, sales());
        w.open();
        QVERIFY(w.enterNumber());
        const QString sale = w.documentNumber();
        // 10 x 1,000, no discount, no VAT, as the line left it.
        d.t->exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, TIPE, HARI, "
                                 "BRUTTO, DPP) values (:0, :1, 'C0001', 'T', 0, 10000, 10000)"),
                  {sale, QDate(2007, 3, 15)});
        d.t->exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, "
                                 "SATUAN, ISI, QNT, HARGA) values (:0, 1, 'X', 'Barang Dasar', "
                                 "'PCS', 1, 10, 1000)"),
                  {sale});
        DocumentHeader &h = w.header();
        h.tanggal = QDate(2007, 3, 15);
        h.kodeCust = QStringLiteral("C0001");
        h.tipe = QStringLiteral("T");
        h.diskon = Fixed4(10);
        h.ppn = QStringLiteral("+");
        w.saveHeader();
        const RowSet r = d.t->query(
            QStringLiteral("select DISKON, DPP, PPnRp, BRUTTO from dbJual where NOBUKTI=:0"),
            {sale});
        QCOMPARE(r.fixed(0, u"DISKON"), Fixed4(1000));
        QCOMPARE(r.fixed(0, u"DPP"), Fixed4(9000));
        QVERIFY(r.fixed(0, u"PPnRp") > Fixed4());
        QCOMPARE(r.fixed(0, u"BRUTTO"), r.fixed(0, u"DPP") + r.fixed(0, u"PPnRp"));
    }

    // A purchase header save whose re-posting of the lines fails keeps the
    // header's old date and warehouse, and what the lines posted stays where
    // it was: the header update and the re-posting are one transaction.
    void failedRepostKeepsTheHeader_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("afterMoving"); // the re-posting fails after its own writes
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s refused at once", TestDatabase::name(b)) << b << false;
            QTest::addRow("%s refused after moving the lines", TestDatabase::name(b)) << b << true;
        }
    }
    void failedRepostKeepsTheHeader()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, afterMoving);
        Desk d(backend);
        DocumentController w(d.env, purchases());
        w.open();
        QVERIFY(w.enterNumber());
        w.header().kodeCust = QStringLiteral("S0001");
        QVERIFY(w.enterGrid());
        QVERIFY(w.beginAdd());
        DocumentLine line;
        line.kodeBrg =
            d.t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                .text(0, u"KODEBRG");
        line.jenisBrg = QStringLiteral("Barang Dasar");
        line.qnt = 4;
        line.satuan = QStringLiteral("PCS");
        line.harga = 2500;
        QVERIFY2(w.saveLine(line), qPrintable(d.messages.texts().join(u"|")));
        w.closeLinePanel();
        const QStringList before = d.purchaseState();
        QVERIFY2(before.first().startsWith(u"2007-03-15 "), qPrintable(before.join(u"\n")));

        const ProcedureBody repost = *ProcedureRegistry::instance().body(u"sp_RepostBeli"_qs);
        BodySwap failing(u"sp_RepostBeli"_qs, [repost, afterMoving](ProcedureCall &c) -> RowSet {
            if (afterMoving)
                repost(c);
            throw DatabaseError(QStringLiteral("ditolak"));
        });
        w.header().tanggal = QDate(2007, 4, 2);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, w.saveHeader());
        QVERIFY(!d.t->inTransaction());
        QCOMPARE(d.purchaseState(), before);
    }
};

QTEST_GUILESS_MAIN(TestHeaderSave)
#include "tst_headersave.moc"

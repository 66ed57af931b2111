#include "core/clock.h"
#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "documents/documentcontroller.h"
#include "recordingmessages.h"
#include "server/stockcheck.h"
#include "shell/routines.h"
#include "bodyswap.h"
#include "correctionkind.h"
#include "recordedcall.h"
#include "purchasebody.h"
#include "testdatabase.h"

#include <QTest>

#include <map>
#include <memory>

using namespace stok;
using namespace stok::documents;
using stok::test::BodySwap;
using stok::test::Call;
using stok::test::record;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

using State = DocumentController::State;
// The shared test body, recording each call; a zero quantity is refused, as
// the server refuses a bad line.
RowSet purchaseLineBody(ProcedureCall &call, std::vector<Call> &calls)
{
    calls.push_back(record(call));
    if (call.text(u"Choice") == u"I" && call.decimal(u"Qnt").isZero())
        throw DatabaseError(QStringLiteral("quantity zero"));
    return test::purchaseLineBody(call);
}

// One purchase window on a demo database, with its clock in the working
// month and a recorder for the line procedure's calls.
struct Desk
{
    // `posting`: the server's own line procedure, which posts to stock.
    explicit Desk(Backend backend, bool posting = false)
        : t(backend)
        , env{t.db(), session, messages}
        , body(QStringLiteral("sp_Blr"),
               posting ? *ProcedureRegistry::instance().body(QStringLiteral("sp_Blr"))
                       : ProcedureBody(
                             [this](ProcedureCall &call) { return purchaseLineBody(call, calls); }))
    {
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        session.userAktif = QStringLiteral("SA");
        session.bulanAktif = QStringLiteral("03");
        session.tahunAktif = QStringLiteral("2007");
        session.tglAwalPeriode = QDate(2007, 3, 1);
        item = t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                   .text(0, u"KODEBRG");
    }
    ~Desk() { Clock::set({}); }

    std::unique_ptr<DocumentController> window(const DocumentKind &kind = purchases())
    {
        auto w = std::make_unique<DocumentController>(env, kind);
        w->open();
        return w;
    }
    QString counter()
    {
        const RowSet rs = t->query(QStringLiteral("select nomor from dbnomor where tipe='PBL' "
                                                  "and ppn='*' and bulan=3 and tahun=2007"));
        return rs.isEmpty() ? QString() : rs.text(0, u"nomor");
    }
    qsizetype held() { return t->query(QStringLiteral("select * from dbNOMORPK")).size(); }
    qsizetype headers() { return t->query(QStringLiteral("select * from dbBeli")).size(); }
    DocumentLine line(const char *harga = "1500")
    {
        DocumentLine l;
        l.kodeBrg = item;
        l.jenisBrg = QStringLiteral("Barang Dasar");
        l.qnt = 2;
        l.satuan = QStringLiteral("PCS");
        l.harga = *Fixed4::parse(QString::fromLatin1(harga));
        return l;
    }
    // Opens a new document on the proposed number, fills the supplier and
    // goes to the line panel.
    void startAdding(DocumentController &w)
    {
        QVERIFY(w.enterNumber());
        w.header().kodeCust = QStringLiteral("S0001");
        w.header().noFaktur = QStringLiteral("F-77");
        QVERIFY(w.enterGrid());
        QVERIFY(w.beginAdd());
    }

    TestDatabase t;
    Session session;
    RecordingMessages messages;
    Env env;
    std::vector<Call> calls;
    BodySwap body;
    QString item;
};

// An order-linked member: its remaining-quantity check refuses more than
// is left on the order.
class OrderWindow final : public DocumentController
{
public:
    using DocumentController::DocumentController;
    Fixed4 remaining = 3;
    QList<bool> checked; // one entry per check: correcting or not

protected:
    bool acceptLinkedLine(const DocumentLine &line, bool correcting) override
    {
        checked.append(correcting);
        if (line.qnt > remaining) {
            env().messages.warning(QStringLiteral("sisa order kurang"));
            return false;
        }
        return true;
    }
};

QString padded(int n)
{
    return IsiNol(QString::number(n), 7);
}

} // namespace

class TestDocumentController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void proposesTheRunningNumber_data() { test::addBackendRows(); }
    void proposesTheRunningNumber()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.window();
        QCOMPARE(w->nomor(), QStringLiteral("0000001"));
        QCOMPARE(w->suffix(), QStringLiteral("/03/2007"));
        QCOMPARE(w->documentNumber(), QStringLiteral("0000001/03/2007"));
        QCOMPARE(d.counter(), QStringLiteral("0000001"));
        QCOMPARE(w->state(), State::NumberEntry);

        DocumentKind sales = purchases();
        sales.typeCode = "PNJ";
        sales.suffixInfix = "/RQ/";
        auto s = d.window(sales);
        QCOMPARE(s->documentNumber(), QStringLiteral("0000001/03/RQ/2007"));
    }

    void numberEntryRefusals_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message");
        for (Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s empty", n) << b << "empty"
                                         << "No Bukti Tidak Boleh Kosong !";
            QTest::addRow("%s locked", n)
                << b << "locked"
                << "No Bukti tidak sesuai dengan Periode atau Periode diLOCK";
            QTest::addRow("%s held", n) << b << "held"
                                        << "Nomor Masih dipakai !";
        }
    }
    void numberEntryRefusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        Desk d(backend);
        auto w = d.window();
        std::unique_ptr<Database> other = d.t.connectAgain();
        if (refusal == u"empty")
            w->setNomor(QString());
        else if (refusal == u"locked")
            d.t->exec(
                QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('03', '2007')"));
        else
            other->exec(QStringLiteral("insert into dbNOMORPK(tipe, NoBukti, pemakai) "
                                       "values ('PBL', :0, 'LAIN')"),
                        {w->documentNumber()});
        QVERIFY(!w->enterNumber());
        QCOMPARE(d.messages.texts(), QStringList{message});
        QCOMPARE(w->state(), State::NumberEntry);
        QCOMPARE(w->focus(), DocumentController::Focus::NoBukti);
        // Nothing is held for this window: only the other workstation's row.
        QCOMPARE(d.held(), refusal == u"held" ? 1 : 0);
        QVERIFY(w->requestClose());
    }

    void noHeaderBeforeTheFirstLine_data() { test::addBackendRows(); }
    void noHeaderBeforeTheFirstLine()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.window();
        QVERIFY(w->enterNumber());
        QVERIFY(!w->isExisting());
        QCOMPARE(d.held(), 1);
        w->header().kodeCust = QStringLiteral("S0001");
        w->header().noFaktur = QStringLiteral("F-77");
        w->header().keterangan = QStringLiteral("pertama");
        w->header().ppn = QStringLiteral("+");
        w->saveHeader();
        QCOMPARE(d.headers(), 0);

        QVERIFY(w->enterGrid());
        QVERIFY(w->beginAdd());
        QCOMPARE(w->lineCounter(), 1);
        QVERIFY2(w->saveLine(d.line()), qPrintable(d.messages.texts().join(u"|")));
        QCOMPARE(d.headers(), 1);
        QCOMPARE(d.calls.size(), size_t(1));
        Call first = d.calls.back();
        QCOMPARE(first["choice"].toString(), QStringLiteral("I"));
        QCOMPARE(first["kodet"].toString(), QStringLiteral("BL"));
        QCOMPARE(first["nobukti"].toString(), QStringLiteral("0000001/03/2007"));
        QCOMPARE(first["urut"].toInt(), 1);
        QCOMPARE(first["kodecust"].toString(), QStringLiteral("S0001"));
        QCOMPARE(first["keterangan"].toString(), QStringLiteral("pertama"));
        QCOMPARE(first["nopbl"].toString(), QString());
        QVERIFY(!first["nopbl"].isNull());
        QCOMPARE(first["nofaktur"].toString(), QStringLiteral("F-77"));
        QCOMPARE(first["jenisbrg"].toString(), QStringLiteral("Barang Dasar"));
        QVERIFY(!first["hargacustom"].isNull());
        QCOMPARE(first["pemakai"].toString(), QStringLiteral("SA"));

        // The panel stays open; the second line carries no header values.
        QCOMPARE(w->state(), State::LineAdding);
        QCOMPARE(w->lineCounter(), 2);
        QVERIFY(w->saveLine(d.line("2500")));
        Call second = d.calls.back();
        QCOMPARE(second["urut"].toInt(), 2);
        QVERIFY(second["kodecust"].isNull());
        QVERIFY(second["tanggal"].isNull());
        QCOMPARE(second["nofaktur"].toString(), QStringLiteral("F-77"));
        QCOMPARE(w->lines().size(), size_t(2));
        // 2 x 1,500 + 2 x 2,500, VAT added at 10 %.
        QCOMPARE(w->totals().subtotal, Fixed4(8000));
        QCOMPARE(w->totals().grandTotal, Fixed4(8800));

        // A correction sends the stored line's place and item, without the flag.
        w->closeLinePanel();
        QVERIFY(w->beginCorrect(0));
        DocumentLine changed = d.line("1750");
        changed.kodeBrg = QStringLiteral("LAIN");
        QVERIFY(w->saveLine(changed));
        Call corrected = d.calls.back();
        QCOMPARE(corrected["choice"].toString(), QStringLiteral("U"));
        QCOMPARE(corrected["urut"].toInt(), 1);
        QCOMPARE(corrected["kodebrg"].toString(), d.item);
        QVERIFY(corrected["hargacustom"].isNull());
        QCOMPARE(w->state(), State::Grid);
        QCOMPARE(w->lines().front().harga, Fixed4(1750));

        // Later header changes are written by the header save.
        w->header().noFaktur = QStringLiteral("F-78");
        w->header().ppn = QString();
        w->saveHeader();
        const RowSet header = d.t->query(QStringLiteral("select NoFaktur, PPN from dbBeli"));
        QCOMPARE(header.text(0, u"NoFaktur"), QStringLiteral("F-78"));
        QCOMPARE(header.text(0, u"PPN"), QString());
        // 2 x 1,750 + 2 x 2,500 without VAT now.
        QCOMPARE(w->totals().grandTotal, Fixed4(8500));
    }

    // A new date moves what the lines posted to the new month's stock row.
    void headerDateMovesPostedLines_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QDate>("tanggal");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s same month", TestDatabase::name(b)) << b << QDate(2007, 3, 20);
            QTest::addRow("%s other month", TestDatabase::name(b)) << b << QDate(2007, 4, 2);
            QTest::addRow("%s other year", TestDatabase::name(b)) << b << QDate(2008, 1, 5);
        }
    }
    void headerDateMovesPostedLines()
    {
        QFETCH(Backend, backend);
        QFETCH(QDate, tanggal);
        Desk d(backend, true);
        auto w = d.window();
        d.startAdding(*w);
        QVERIFY2(w->saveLine(d.line()), qPrintable(d.messages.texts().join(u"|")));
        QVERIFY(w->saveLine(d.line("2500")));
        w->closeLinePanel();
        QCOMPARE(server::checkStock(d.t.db()).size(), size_t(0));

        w->header().tanggal = tanggal;
        w->saveHeader();
        QVERIFY2(d.messages.entries().isEmpty(), qPrintable(d.messages.texts().join(u"|")));
        QCOMPARE(d.t->query(QStringLiteral("select TANGGAL from dbBeli")).date(0, u"TANGGAL"),
                 tanggal);
        const RowSet lines =
            d.t->query(QStringLiteral("select STOKBULAN, STOKTAHUN from dbBelidet order by URUT"));
        QCOMPARE(lines.size(), 2);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(int(lines.integer(i, u"STOKBULAN")), tanggal.month());
            QCOMPARE(int(lines.integer(i, u"STOKTAHUN")), tanggal.year());
        }
        for (const server::StockDifference &diff : server::checkStock(d.t.db()))
            QFAIL(qPrintable(QStringLiteral("%1 %2 %3/%4 %5")
                                 .arg(diff.item, diff.warehouse)
                                 .arg(diff.month)
                                 .arg(diff.year)
                                 .arg(diff.column)));
    }

    // Sorted lines are corrected and deleted by the URUT of the row shown,
    // the sort outlives the reload, and the counter follows the last URUT.
    void sortedLinesKeepTheirUrut_data() { test::addBackendRows(); }
    void sortedLinesKeepTheirUrut()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.window();
        d.startAdding(*w);
        for (const char *harga : {"2000", "3000", "1000"})
            QVERIFY(w->saveLine(d.line(harga)));
        w->closeLinePanel();
        const auto order = [&w] {
            QList<int> urut;
            for (const DocumentLine &l : w->lines())
                urut.append(l.urut);
            return urut;
        };
        QCOMPARE(order(), (QList<int>{1, 2, 3}));
        w->sortLines(LineField::Harga, false);
        QCOMPARE(order(), (QList<int>{3, 1, 2}));
        w->sortLines(LineField::Total, true);
        QCOMPARE(order(), (QList<int>{2, 1, 3}));
        // Equal codes keep the order of entry.
        w->sortLines(LineField::Kode, true);
        QCOMPARE(order(), (QList<int>{1, 2, 3}));

        w->sortLines(LineField::Harga, true);
        QVERIFY(w->beginCorrect(2)); // the third row: URUT 3 at 1,000.00
        QVERIFY(w->saveLine(d.line("4000")));
        QCOMPARE(d.calls.back()["urut"].toInt(), 3);
        QCOMPARE(order(), (QList<int>{3, 2, 1}));
        d.messages.answer(true);
        QVERIFY(w->deleteLine(1)); // the second row: URUT 2
        QCOMPARE(d.calls.back()["choice"].toString(), QStringLiteral("D"));
        QCOMPARE(d.calls.back()["urut"].toInt(), 2);
        QCOMPARE(order(), (QList<int>{3, 1}));
        QCOMPARE(w->lineCounter(), 4);
        QCOMPARE(w->sums().qnt, Fixed4(4));
        QCOMPARE(w->sums().total, Fixed4(12000));
    }

    void counterBackToOneAfterDeletingEveryLine_data() { test::addBackendRows(); }
    void counterBackToOneAfterDeletingEveryLine()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.window();
        d.startAdding(*w);
        QVERIFY(w->saveLine(d.line()));
        QVERIFY(w->saveLine(d.line()));
        w->closeLinePanel();
        d.messages.answer(false);
        QVERIFY(!w->deleteLine(0));
        QCOMPARE(w->lines().size(), size_t(2));
        d.messages.answer(true);
        d.messages.answer(true);
        QVERIFY(w->deleteLine(0));
        QVERIFY(w->deleteLine(0));
        const QString name =
            d.t->query(QStringLiteral("select NAMABRG from dbBarang where KODEBRG=:0"), {d.item})
                .text(0, u"NAMABRG");
        QCOMPARE(d.messages.entries().last().text,
                 QStringLiteral("Anda yakin NO %1 dan Nama %2 dihapus ?").arg(d.item, name));
        QCOMPARE(d.messages.entries().last().caption, QStringLiteral("Hapus Data"));
        QVERIFY(w->lines().empty());
        QCOMPARE(w->lineCounter(), 1);
        QVERIFY(!w->deleteLine(0));
        QCOMPARE(d.messages.last(), QStringLiteral("Tabel Kosong"));
        QVERIFY(!w->beginCorrect(0));
        QCOMPARE(d.messages.last(), QStringLiteral("Tidak ada transaksi yang dikoreksi !"));
        QCOMPARE(w->state(), State::Grid);

        QVERIFY(w->beginAdd());
        QVERIFY(w->saveLine(d.line()));
        Call again = d.calls.back();
        QCOMPARE(again["urut"].toInt(), 1);
        QCOMPARE(again["kodecust"].toString(), QStringLiteral("S0001"));
        QVERIFY(!again["tanggal"].isNull());
    }

    void refusedLineKeepsTheCounter_data() { test::addBackendRows(); }
    void refusedLineKeepsTheCounter()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.window();
        d.startAdding(*w);
        DocumentLine zero = d.line();
        zero.qnt = 0;
        QVERIFY(!w->saveLine(zero));
        QCOMPARE(d.messages.last(), QStringLiteral("Proses Gagal !"));
        QCOMPARE(w->lineCounter(), 1);
        QCOMPARE(d.headers(), 0);

        DocumentLine unknown = d.line();
        unknown.jenisBrg = QStringLiteral("Barang Jadi");
        QVERIFY(!w->saveLine(unknown));
        QCOMPARE(
            d.messages.last(),
            QStringLiteral("Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !"));

        d.t->exec(QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('03', '2007')"));
        QVERIFY(!w->saveLine(d.line()));
        QCOMPARE(d.messages.last(), QStringLiteral("Periode Sudah Di Kunci !"));
        QCOMPARE(w->focus(), DocumentController::Focus::Qnt);
        QVERIFY(!w->deleteLine(0));
        QCOMPARE(d.messages.last(), QStringLiteral("Periode Sudah Di Kunci !"));
        QCOMPARE(w->focus(), DocumentController::Focus::KodeBrg);
        QCOMPARE(d.calls.size(), size_t(1));
    }

    void leavingAndTheRunningNumber_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("storedTipe"); // how the counter row spells the kind
        QTest::addColumn<int>("counterBefore");  // the stored running number
        QTest::addColumn<int>("typed");          // the number the user works on
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<bool>("abandon");
        QTest::addColumn<QString>("proposedAfter");
        for (Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s leave with lines", n)
                << b << "PBL" << 4 << 4 << true << false << "0000005";
            QTest::addRow("%s leave without lines", n)
                << b << "PBL" << 4 << 4 << false << false << "0000004";
            QTest::addRow("%s number above the counter", n)
                << b << "PBL" << 4 << 9 << true << false << "0000010";
            QTest::addRow("%s older document", n)
                << b << "PBL" << 4 << 2 << true << false << "0000004";
            QTest::addRow("%s abandon with lines", n)
                << b << "PBL" << 4 << 4 << true << true << "0000004";
            // The row found differs from the window's own kind: width 5.
            QTest::addRow("%s counter row spelled otherwise", n)
                << b << "pbl" << 4 << 4 << true << false << "00005";
        }
    }
    void leavingAndTheRunningNumber()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, storedTipe);
        QFETCH(int, counterBefore);
        QFETCH(int, typed);
        QFETCH(bool, withLines);
        QFETCH(bool, abandon);
        QFETCH(QString, proposedAfter);
        Desk d(backend);
        d.t->exec(QStringLiteral("insert into dbnomor(bulan, tahun, tipe, ppn, nomor) "
                                 "values (3, 2007, :0, '*', :1)"),
                  {storedTipe, padded(counterBefore)});
        auto w = d.window();
        QCOMPARE(w->nomor(), padded(counterBefore));
        w->setNomor(QString::number(typed));
        d.startAdding(*w);
        QCOMPARE(w->documentNumber(), padded(typed) + QStringLiteral("/03/2007"));
        if (withLines)
            QVERIFY(w->saveLine(d.line()));
        w->closeLinePanel();
        if (abandon)
            w->abandon();
        else
            w->leave();
        QCOMPARE(w->state(), State::NumberEntry);
        QCOMPARE(d.held(), 0);
        QCOMPARE(w->nomor(), proposedAfter);
        QCOMPARE(d.counter(), proposedAfter);
        if (abandon) {
            // The same number again opens what was saved.
            QVERIFY(w->enterNumber());
            QVERIFY(w->isExisting());
            QCOMPARE(w->header().kodeCust, QStringLiteral("S0001"));
            QCOMPARE(w->header().namaPartner, QStringLiteral("PT Kabel Nusantara"));
            QCOMPARE(w->lines().size(), size_t(1));
            QCOMPARE(w->lineCounter(), 2);
        }
    }

    void orderLinkedLines_data() { test::addBackendRows(); }
    void orderLinkedLines()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        DocumentKind kind = purchases();
        kind.link = DocumentLink::Order;
        OrderWindow w(d.env, kind);
        w.open();
        d.startAdding(w);
        // Without an order the plain path runs and the check is not asked.
        QVERIFY(w.saveLine(d.line()));
        QVERIFY(w.checked.isEmpty());

        w.header().noSO = QStringLiteral("0000001/03/SO/2007");
        DocumentLine empty = d.line();
        empty.kodeBrg.clear();
        QVERIFY(!w.saveLine(empty));
        QCOMPARE(d.messages.last(), QStringLiteral("Kode barang tidak boleh kosong !"));
        QVERIFY(w.checked.isEmpty());

        DocumentLine tooMany = d.line();
        tooMany.qnt = 5;
        QVERIFY(!w.saveLine(tooMany));
        QCOMPARE(d.messages.last(), QStringLiteral("sisa order kurang"));
        QCOMPARE(d.calls.size(), size_t(1));

        QVERIFY(w.saveLine(d.line()));
        QCOMPARE(d.calls.size(), size_t(2));
        QCOMPARE(w.focus(), DocumentController::Focus::KodeBrg);
        w.closeLinePanel();
        QVERIFY(w.beginCorrect(1));
        QVERIFY(w.saveLine(d.line()));
        QCOMPARE(w.checked, (QList<bool>{false, false, true}));
        w.closeLinePanel();
        w.leave();
    }

    void closesOnlyFromTheNumberField_data() { test::addBackendRows(); }
    void closesOnlyFromTheNumberField()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        auto w = d.window();
        QVERIFY(w->requestClose());
        QVERIFY(w->enterNumber());
        QVERIFY(!w->requestClose());
        QVERIFY(!w->enterGrid()); // the partner is still empty
        QCOMPARE(d.messages.last(),
                 QStringLiteral("Form Master Tidak Lengkap, Silahkan Anda Periksa !"));
        QCOMPARE(w->state(), State::NumberEntry);
        QCOMPARE(d.held(), 0);
        QVERIFY(w->requestClose());

        QVERIFY(w->enterNumber());
        w->header().kodeCust = QStringLiteral("S0001");
        QVERIFY(w->enterGrid());
        QVERIFY(!w->requestClose());
        QVERIFY(w->beginAdd());
        QVERIFY(!w->requestClose());
        w->closeLinePanel();
        w->leave();
        QVERIFY(w->requestClose());

        // A window that goes away holding a number gives it back.
        QVERIFY(w->enterNumber());
        QCOMPARE(d.held(), 1);
        w.reset();
        QCOMPARE(d.held(), 0);
    }

    void headerFieldChecks_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        for (Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s ppn I", n) << b << "ppn"
                                         << "I"
                                         << "";
            QTest::addRow("%s ppn +", n) << b << "ppn"
                                         << "+"
                                         << "";
            QTest::addRow("%s ppn empty", n) << b << "ppn"
                                             << ""
                                             << "";
            QTest::addRow("%s ppn X", n) << b << "ppn"
                                         << "X"
                                         << "Silahkan Anda Pilih [I], [+], [ ] !";
            QTest::addRow("%s tipe k", n) << b << "tipe"
                                          << "k"
                                          << "";
            QTest::addRow("%s tipe Z", n) << b << "tipe"
                                          << "Z"
                                          << "Silahkan Anda Pilih [T] atau [K] !";
            QTest::addRow("%s date in period", n) << b << "tanggal"
                                                  << "2007-03-31"
                                                  << "";
            QTest::addRow("%s date outside", n) << b << "tanggal"
                                                << "2007-04-01"
                                                << "Periode Tidak Sesuai !";
        }
    }
    void headerFieldChecks()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Desk d(backend);
        auto w = d.window();
        QVERIFY(w->enterNumber());
        bool ok = false;
        if (field == u"ppn") {
            w->header().ppn = value;
            ok = w->checkPPn();
        } else if (field == u"tipe") {
            w->header().tipe = value;
            ok = w->checkTipe();
        } else {
            w->header().tanggal = QDate::fromString(value, Qt::ISODate);
            ok = w->checkTanggal();
        }
        QCOMPARE(ok, message.isEmpty());
        QCOMPARE(d.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A correction window told as data: no partner, one goods kind, two
    // quantity columns and its own procedure, through the same controller.
    void correctionLikeDescription_data() { test::addBackendRows(); }
    void correctionLikeDescription()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        const DocumentKind correction = test::correctionKind();
        std::vector<Call> calls;
        BodySwap body(QStringLiteral("sp_Koreksi"), [&calls](ProcedureCall &call) {
            calls.push_back(record(call));
            return test::correctionLineBody(call);
        });
        auto w = d.window(correction);
        QVERIFY(w->enterNumber());
        w->header().keterangan = QStringLiteral("stock opname");
        QVERIFY(w->enterGrid()); // no partner to ask for
        QVERIFY(w->beginAdd());
        DocumentLine l = d.line();
        l.jenisBrg = QStringLiteral("Barang Jadi"); // ignored: the kind is fixed
        l.qnt = 0;
        l.qntOut = 3;
        QVERIFY(w->saveLine(l));
        QVERIFY(w->saveLine(l));
        QCOMPARE(calls.size(), size_t(2));
        QCOMPARE(calls[0]["keterangan"].toString(), QStringLiteral("stock opname"));
        QCOMPARE(calls[0]["kodebrg"].toString(), d.item);
        QCOMPARE(Fixed4::fromVariant(calls[0]["qntout"]), Fixed4(3));
        QVERIFY(calls[1]["keterangan"].isNull());
        QCOMPARE(calls[1]["urut"].toInt(), 2);
        QCOMPARE(w->lines().size(), size_t(2));
        QCOMPARE(w->lines().back().qntOut, Fixed4(3));
        QCOMPARE(w->sums().qnt, Fixed4(0));
        QCOMPARE(w->sums().qntOut, Fixed4(6));
        QVERIFY(!w->lines().back().namaBrg.isEmpty());
        QCOMPARE(w->lineCounter(), 3);
        w->closeLinePanel();
        w->leave();
        QCOMPARE(w->nomor(), QStringLiteral("0000002"));
    }
};

QTEST_GUILESS_MAIN(TestDocumentController)
#include "tst_documentcontroller.moc"

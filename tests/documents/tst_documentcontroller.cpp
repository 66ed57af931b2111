/*
 * Tests `DocumentController`'s document flow on every backend. A number is proposed and reserved,
 * the header is filled, lines are added, corrected or deleted, and the window leaves or abandons
 * the document. `Desk` replaces the `sp_Blr` line procedure with a recording body, or with the
 * server's own posting body. It also fixes the clock in the working month and counts reserved
 * numbers and stored headers. `Sales` does the same for a sales window, with `sp_Jlr` and the
 * order's remaining-quantity procedure, and `OrderWindow` overrides the linked-line check. The
 * tests compare recorded procedure arguments, stored rows and the `shown()` snapshot against a
 * full `reload()`.
 */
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
#include "workstation.h"

#include <QTest>

#include <algorithm>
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
    // The call is recorded before any refusal, so refused calls also appear in `calls`.
    calls.push_back(record(call));
    // Only an insert with quantity zero is refused. The window reports it as "Proses Gagal !, "
    // followed by this text.
    if (call.text(u"Choice") == u"I" && call.decimal(u"Qnt").isZero())
        throw DatabaseError(QStringLiteral("quantity zero"));
    return test::purchaseLineBody(call);
}

// One purchase window on a demo database, with its clock in the working
// month and a recorder for the line procedure's calls.
struct Desk : test::Workstation
{
    // `posting`: the server's own line procedure, which posts to stock.
    explicit Desk(Backend backend, bool posting = false)
        : Workstation(backend)
        , body(QStringLiteral("sp_Blr"),
               posting ? *ProcedureRegistry::instance().body(QStringLiteral("sp_Blr"))
                       : ProcedureBody(
                             [this](ProcedureCall &call) { return purchaseLineBody(call, calls); }))
    {
        // Number proposals, period checks and counter rows all follow this working month.
        Clock::set([] { return QDateTime(QDate(2007, 3, 15), QTime(10, 0)); });
        // The lowest item code serves as the item on every default line.
        item = t->query(QStringLiteral("select KODEBRG from dbBarang order by KODEBRG limit 1"))
                   .text(0, u"KODEBRG");
    }
    ~Desk() { Clock::set({}); }

    std::unique_ptr<DocumentController> window(const DocumentKind &kind = purchases())
    {
        // `open()` already proposes a number, and proposing writes the counter row, as
        // `proposesTheRunningNumber` shows.
        auto w = std::make_unique<DocumentController>(env, kind);
        w->open();
        return w;
    }
    QString counter()
    {
        // Reads the purchase counter for the working month, or an empty string when no counter row
        // exists.
        const RowSet rs = t->query(QStringLiteral("select nomor from dbnomor where tipe='PBL' "
                                                  "and ppn='*' and bulan=3 and tahun=2007"));
        return rs.isEmpty() ? QString() : rs.text(0, u"nomor");
    }
    // Counts the numbers reserved by any workstation, since this counts every row of `dbNOMORPK`.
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

    // `calls` is declared before `body`, so it is constructed before the swap can deliver a call
    // into it.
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
    // Three are left on the order, so a line of 2 passes and a line of 5 is refused.
    Fixed4 remaining = 3;
    QList<bool> checked; // one entry per check: correcting or not

protected:
    // The check records whether the line is a correction before it compares, so refused lines are
    // counted too.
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

// A sales window on the desk: its line procedure writes header and line, and
// the order holds 5 of anything, as the server would say.
struct Sales
{
    explicit Sales(Desk &d)
        : w(d.env, sales())
        , line(QStringLiteral("sp_Jlr"),
               [](ProcedureCall &call) {
                   // The header is inserted only when `kodeCust` is not null. Per
                   // `noHeaderBeforeTheFirstLine`, the controller sends header values with the
                   // first line only.
                   Database &db = call.db();
                   const QVariant noBukti = call.value(u"NoBukti");
                   if (!call.isNull(u"kodeCust"))
                       db.exec(
                           QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, NOSO) "
                                          "values (:0, :1, :2, :3)"),
                           {noBukti, call.value(u"Tanggal"), call.value(u"kodeCust"),
                            call.value(u"NoSo")});
                   // An insert writes the full line. Any other choice only updates `QNT`; this
                   // fake handles deletes the same way.
                   if (call.text(u"Choice") == u"I")
                       db.exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, "
                                              "JENISBRG, QNT, ISI, HARGA, SATUAN) values (:0, :1, "
                                              ":2, :3, :4, :5, :6, :7)"),
                               {noBukti, call.value(u"Urut"), call.value(u"KodeBrgJadi"),
                                call.value(u"JenisBrg"), call.value(u"Qnt"), call.value(u"Isi1"),
                                call.value(u"Harga"), call.value(u"Satuan")});
                   else
                       db.exec(QStringLiteral("update dbJualdet set QNT=:0 where NOBUKTI=:1 and "
                                              "URUT=:2"),
                               {call.value(u"Qnt"), noBukti, call.value(u"Urut")});
                   return RowSet();
               })
        , open(QStringLiteral("sp_cekQntSO"), [this](ProcedureCall &call) {
            // Each question is logged as order and item, joined by "|".
            asked.append(call.text(u"Nobukti") + u'|' + call.text(u"KodeBrgJadi"));
            // Every question gets the same answer: 5 left, whatever the order or item.
            return RowSet({QStringLiteral("sisa")}, {{5}});
        })
    {
        // The window opens only after both swaps exist, so its first procedure calls already reach
        // the fakes.
        w.open();
    }

    SalesController w;
    BodySwap line;
    BodySwap open;
    QStringList asked; // order|item of each remaining-quantity question
};

QString padded(int n)
{
    // `padded(4)` gives "0000004", the width of the purchase counter.
    return zeroPad(QString::number(n), 7);
}

// Everything the window shows of its lines: each line, then the sums, the
// totals and the line counter.
QStringList shown(const DocumentController &w)
{
    // Each line becomes one string of fifteen "|"-separated fields, starting with URUT. Two
    // snapshots taken before and after a reload must match string for string.
    QStringList out;
    for (const DocumentLine &l : w.lines())
        out.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(l.urut)
                       .arg(l.kodeBrg, l.namaBrg, l.jenisBrg, l.qnt.toString(), l.qntOut.toString(),
                            l.satuan)
                       .arg(l.noSat)
                       .arg(l.isi.toString()) +
                   QStringLiteral("|%1|%2|%3|%4|%5|%6")
                       .arg(l.harga.toString(), l.discP.toString(), l.discRp.toString(),
                            l.perkiraan, l.hargaCustom, l.total().toString()));
    const LineSums &s = w.sums();
    const Totals &t = w.totals();
    out.append(QStringLiteral("sums %1 %2 %3")
                   .arg(s.qnt.toString(), s.qntOut.toString(), s.total.toString()));
    out.append(QStringLiteral("totals %1 %2 %3 %4 %5")
                   .arg(t.subtotal.toString(), t.discount.toString(), t.dpp.toString(),
                        t.pajak.toString(), t.grandTotal.toString()));
    out.append(QStringLiteral("counter %1").arg(w.lineCounter()));
    return out;
}

// The row the line of `urut` is shown in; -1 when none.
int rowOf(const DocumentController &w, int urut)
{
    const auto &lines = w.lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].urut == urut)
            return int(i);
    return -1;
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
        // The proposed number is the first of the month, and proposing has already written it as
        // the counter.
        QCOMPARE(w->number(), QStringLiteral("0000001"));
        QCOMPARE(w->suffix(), QStringLiteral("/03/2007"));
        QCOMPARE(w->documentNumber(), QStringLiteral("0000001/03/2007"));
        QCOMPARE(d.counter(), QStringLiteral("0000001"));
        QCOMPARE(w->state(), State::NumberEntry);

        // A sales kind made by changing only the type code and infix shows that the infix is
        // placed between the month and the year.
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
        // The second connection plays another workstation. Its reservation has another user's
        // name, so the window cannot take that number.
        std::unique_ptr<Database> other = d.t.connectAgain();
        if (refusal == u"empty")
            w->setNumber(QString());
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
        // A refused number leaves the window in number entry, where closing is allowed.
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
        // Entering a new number reserves it at once.
        QCOMPARE(d.held(), 1);
        w->header().kodeCust = QStringLiteral("S0001");
        w->header().noFaktur = QStringLiteral("F-77");
        w->header().keterangan = QStringLiteral("pertama");
        w->header().ppn = QStringLiteral("+");
        w->saveHeader();
        // Before any line exists, saving the header writes nothing: the header reaches the
        // database with the first line's call.
        QCOMPARE(d.headers(), 0);

        QVERIFY(w->enterGrid());
        QVERIFY(w->beginAdd());
        QCOMPARE(w->lineCounter(), 1);
        QVERIFY2(w->saveLine(d.line()), qPrintable(d.messages.texts().join(u"|")));
        QCOMPARE(d.headers(), 1);
        QCOMPARE(d.calls.size(), size_t(1));
        Call first = d.calls.back();
        // The first call carries every header value with the line. `nopbl` is sent as an empty,
        // non-null text, and `pemakai` is the workstation's user.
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
        // Later lines send null for the header values that created the row, but still pass
        // `noFaktur`.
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
        // The item sent is the stored line's item, not the changed code "LAIN"; only the price
        // change is taken.
        QCOMPARE(corrected["kodebrg"].toString(), d.item);
        QVERIFY(corrected["hargacustom"].isNull());
        // A correction closes the line panel after saving, unlike adding, which keeps the panel
        // open.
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

    // A header whose date does not read is refused before anything is
    // written: not the stored date, not a sale's tax invoice number nor the
    // customer's credit days.
    void headerWithoutADateIsRefused_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("sale");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s purchase", TestDatabase::name(b)) << b << false;
            QTest::addRow("%s sale", TestDatabase::name(b)) << b << true;
        }
    }
    void headerWithoutADateIsRefused()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, sale);
        // The server's posting line procedure is used, so the purchase branch stores real lines
        // before the date check runs.
        Desk d(backend, true);
        const QStringList refused{QStringLiteral("Tanggal tidak valid !")};
        if (sale) {
            int taxNumbers = 0;
            // This swap lives until the sale branch returns. It counts requests for a tax invoice
            // number, which must stay at zero.
            BodySwap taxNumber(QStringLiteral("Sp_getnoppn"), [&taxNumbers](ProcedureCall &) {
                ++taxNumbers;
                return RowSet();
            });
            Sales s(d);
            QVERIFY(s.w.enterNumber());
            s.w.header().kodeCust = QStringLiteral("C0001");
            s.w.header().tipe = QStringLiteral("K");
            // 45 credit days are set, but because the date is refused the customer's stored terms
            // must stay at 30.
            s.w.header().hari = 45;
            s.w.header().tanggal = QDate();
            s.w.saveHeader();
            QCOMPARE(d.messages.texts(), refused);
            QCOMPARE(s.w.focus(), DocumentController::Focus::Tanggal);
            QCOMPARE(taxNumbers, 0);
            QCOMPARE(d.t->query(QStringLiteral(
                                    "select JatuhTempo from dbCustomer where KodeCust='C0001'"))
                         .integer(0, u"JatuhTempo"),
                     30);
            return;
        }
        auto w = d.window();
        d.startAdding(*w);
        QVERIFY(w->saveLine(d.line()));
        w->closeLinePanel();
        w->header().tanggal = QDate();
        w->saveHeader();
        QCOMPARE(d.messages.texts(), refused);
        QCOMPARE(w->focus(), DocumentController::Focus::Tanggal);
        // The stored date is still the clock's day, written by the first line, even though the
        // header now holds an invalid date.
        QCOMPARE(d.t->query(QStringLiteral("select TANGGAL from dbBeli")).date(0, u"TANGGAL"),
                 QDate(2007, 3, 15));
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
        // Before the date changes, the posted stock agrees with the lines.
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
            // Each line's stock month and year follow the new header date, even when it crosses
            // into another month or year.
            QCOMPARE(int(lines.integer(i, u"STOKBULAN")), tanggal.month());
            QCOMPARE(int(lines.integer(i, u"STOKTAHUN")), tanggal.year());
        }
        // Any remaining stock difference fails the test, and the message names the item,
        // warehouse, period and column.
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
        // Lines at 2000, 3000 and 1000 get URUT 1, 2 and 3.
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
        // The second argument means descending. Ascending by price, 1000, 2000 and 3000 give URUT
        // 3, 1, 2.
        QCOMPARE(order(), (QList<int>{3, 1, 2}));
        w->sortLines(LineField::Total, true);
        // Totals in descending order: 6000 (URUT 2), 4000 (URUT 1), 2000 (URUT 3).
        QCOMPARE(order(), (QList<int>{2, 1, 3}));
        // Equal codes keep the order of entry.
        w->sortLines(LineField::Kode, true);
        QCOMPARE(order(), (QList<int>{1, 2, 3}));

        // Descending by price the rows are URUT 2, 1, 3, so row 2 holds URUT 3.
        w->sortLines(LineField::Harga, true);
        QVERIFY(w->beginCorrect(2)); // the third row: URUT 3 at 1,000.00
        QVERIFY(w->saveLine(d.line("4000")));
        QCOMPARE(d.calls.back()["urut"].toInt(), 3);
        // At 4000, URUT 3 now leads the descending price order.
        QCOMPARE(order(), (QList<int>{3, 2, 1}));
        // Each queued "yes" answers one deletion question.
        d.messages.answer(true);
        QVERIFY(w->deleteLine(1)); // the second row: URUT 2
        QCOMPARE(d.calls.back()["choice"].toString(), QStringLiteral("D"));
        QCOMPARE(d.calls.back()["urut"].toInt(), 2);
        QCOMPARE(order(), (QList<int>{3, 1}));
        // The counter stays at 4 because the deleted URUT 2 was not the last one. Sums: 2 + 2 = 4
        // pieces, 2 x 4000 + 2 x 2000 = 12000.
        QCOMPARE(w->lineCounter(), 4);
        QCOMPARE(w->sums().qnt, Fixed4(4));
        QCOMPARE(w->sums().total, Fixed4(12000));
    }

    // A saved, corrected or deleted line is put in place without reading
    // the document again: lines, sums, totals and counter are what a full
    // reload gives, in every sort order, with a line landing in the middle.
    void savedLinesMatchAReload_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("sort"); // a LineField, or -1 for the order of entry
        QTest::addColumn<bool>("descending");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s entry order", n) << b << -1 << false;
            QTest::addRow("%s price up", n) << b << int(LineField::Harga) << false;
            QTest::addRow("%s price down", n) << b << int(LineField::Harga) << true;
            QTest::addRow("%s name up", n) << b << int(LineField::Nama) << false;
            QTest::addRow("%s total down", n) << b << int(LineField::Total) << true;
        }
    }
    void savedLinesMatchAReload()
    {
        QFETCH(Backend, backend);
        QFETCH(int, sort);
        QFETCH(bool, descending);
        Desk d(backend, true);
        // Five items in the order of their names.
        const RowSet goods = d.t->query(
            QStringLiteral("select KODEBRG from dbBarang order by NAMABRG, KODEBRG limit 5"));
        QCOMPARE(goods.size(), 5);
        auto w = d.window();
        d.startAdding(*w);
        // VAT and a discount of 5 make the totals line of `shown()` part of every comparison.
        w->header().ppn = QStringLiteral("+");
        w->header().diskon = 5;
        const auto line = [&](int item, const char *harga, int qnt) {
            DocumentLine l = d.line(harga);
            l.kodeBrg = goods.text(item, u"KODEBRG");
            l.qnt = qnt;
            return l;
        };
        // Returns an empty string when the kept lines match a fresh reload. Otherwise it returns
        // both listings, so a failure shows the difference.
        const auto sameAsReload = [&w] {
            const QStringList incremental = shown(*w);
            w->reload();
            return incremental == shown(*w)
                       ? QString()
                       : incremental.join(u'\n') + QStringLiteral("\n--\n") + shown(*w).join(u'\n');
        };
        QVERIFY(w->saveLine(line(4, "2000", 2)));
        // Sorting after the first line means the later saves must land in the sorted place, not at
        // the end.
        if (sort >= 0)
            w->sortLines(LineField(sort), descending);
        QVERIFY(w->saveLine(line(0, "3000", 1)));
        QCOMPARE(sameAsReload(), QString());
        QVERIFY(w->saveLine(line(2, "1000", 5)));
        QCOMPARE(sameAsReload(), QString());
        // Between the others by price and by name; level with URUT 3 by total.
        QVERIFY(w->saveLine(line(1, "2500", 2)));
        if (sort >= 0)
            QVERIFY(rowOf(*w, 4) > 0 && rowOf(*w, 4) < 3);
        QCOMPARE(sameAsReload(), QString());
        w->closeLinePanel();

        QVERIFY(w->beginCorrect(0));
        const int corrected = w->lines().front().urut;
        // The first row keeps its quantity and only its price changes to 3500, which the stored
        // row must show.
        QVERIFY(w->saveLine(line(0, "3500", int(w->lines().front().qnt.toInteger()))));
        QCOMPARE(
            d.t->query(QStringLiteral("select HARGA from dbBelidet where URUT=:0"), {corrected})
                .fixed(0, u"HARGA"),
            Fixed4(3500));
        QCOMPARE(sameAsReload(), QString());

        d.messages.answer(true);
        QVERIFY(w->deleteLine(1));
        QCOMPARE(w->lines().size(), size_t(3));
        QCOMPARE(sameAsReload(), QString());
        // The newest line gone: the counter goes back with it.
        const auto newest = std::max_element(
            w->lines().begin(), w->lines().end(),
            [](const DocumentLine &a, const DocumentLine &b) { return a.urut < b.urut; });
        const int last = newest->urut;
        d.messages.answer(true);
        // The row index of the highest URUT is found from the iterator's distance to the start of
        // the shown lines.
        QVERIFY(w->deleteLine(int(newest - w->lines().begin())));
        int kept = 0;
        for (const DocumentLine &l : w->lines())
            kept = std::max(kept, l.urut);
        QVERIFY(kept < last);
        // With the newest line gone, the counter goes back to one past the highest URUT still
        // kept.
        QCOMPARE(w->lineCounter(), kept + 1);
        QCOMPARE(sameAsReload(), QString());
        QVERIFY(w->beginAdd());
        QVERIFY(w->saveLine(line(3, "1800", 3)));
        QCOMPARE(sameAsReload(), QString());
        QCOMPARE(w->lines().size(), size_t(3));
        // The only messages allowed are the deletion questions. Any warning or error fails with
        // its text.
        for (const RecordingMessages::Entry &e : d.messages.entries())
            QVERIFY2(e.question, qPrintable(e.text));
    }

    // While the window holds the number nobody else changes the document,
    // so a saved line is the only one read back; a refused call reads the
    // whole document again, as it may have met other workstations' changes.
    void onlyTheSavedLineIsReadBack_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("refused");
        for (const Backend b : TestDatabase::backends())
            for (const char *choice : {"I", "U", "D"})
                for (const bool refused : {false, true})
                    QTest::addRow("%s %s %s", TestDatabase::name(b), choice,
                                  refused ? "refused" : "saved")
                        << b << QString::fromLatin1(choice) << refused;
    }
    void onlyTheSavedLineIsReadBack()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, choice);
        QFETCH(bool, refused);
        Desk d(backend);
        test::RefusablePurchaseLines purchaseLines;
        auto w = d.window();
        d.startAdding(*w);
        for (const char *harga : {"2000", "3000", "1000"})
            QVERIFY(w->saveLine(d.line(harga)));
        w->closeLinePanel();
        // Sorting by price makes row numbers differ from URUT, so `rowOf` is needed to find each
        // line.
        w->sortLines(LineField::Harga, false);
        // Written past the number's reservation, as only a stray program would.
        std::unique_ptr<Database> other = d.t.connectAgain();
        // URUT 1's quantity becomes 9 behind the window's back. That change only shows once the
        // window reads the whole document again.
        other->exec(QStringLiteral("update dbBelidet set QNT=9 where URUT=1"));
        purchaseLines.refuse = refused;
        // The queued "yes" is used only by the delete case.
        d.messages.answer(true);
        bool done = false;
        if (choice == u"I") {
            QVERIFY(w->beginAdd());
            done = w->saveLine(d.line("2500"));
        } else if (choice == u"U") {
            QVERIFY(w->beginCorrect(rowOf(*w, 2)));
            done = w->saveLine(d.line("500"));
        } else {
            done = w->deleteLine(rowOf(*w, 2));
        }
        QCOMPARE(done, !refused);
        const QStringList before = shown(*w);
        // After a refusal the window has read everything again and already shows 9. After a
        // success it still shows its own 2.
        const Fixed4 first = w->lines()[size_t(rowOf(*w, 1))].qnt;
        w->reload();
        if (refused) {
            // The text thrown by the refusing body follows the window's failure prefix.
            QCOMPARE(d.messages.last(), QStringLiteral("Proses Gagal !, ditolak"));
            QCOMPARE(first, Fixed4(9));
            QCOMPARE(before, shown(*w));
            // Still usable: the next line goes in as usual.
            purchaseLines.refuse = false;
            // A refused insert may leave the line panel open. A refused correction or delete
            // returns to the grid, where a new add must be begun first.
            if (w->state() == State::Grid)
                QVERIFY(w->beginAdd());
            QVERIFY(w->saveLine(d.line("1500")));
            const QStringList after = shown(*w);
            w->reload();
            QCOMPARE(after, shown(*w));
            return;
        }
        QCOMPARE(first, Fixed4(2));
        // The reload shows the stored 9 that the saved line alone did not bring back.
        QCOMPARE(w->lines()[size_t(rowOf(*w, 1))].qnt, Fixed4(9));
        // Apart from the line changed behind its back, the window holds
        // what is stored.
        QCOMPARE(before.size(), shown(*w).size());
        for (qsizetype i = 0; i < before.size(); ++i)
            if (!before[i].startsWith(u"1|") && !before[i].startsWith(u"sums") &&
                !before[i].startsWith(u"totals"))
                QCOMPARE(before[i], shown(*w)[i]);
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
        // A "no" answer refuses the deletion, and both lines stay.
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
        // The question names the item's code and its name as stored in `dbBarang`.
        QCOMPARE(d.messages.entries().last().text,
                 QStringLiteral("Anda yakin NO %1 dan Nama %2 dihapus ?").arg(d.item, name));
        QCOMPARE(d.messages.entries().last().caption, QStringLiteral("Hapus Data"));
        QVERIFY(w->lines().empty());
        // With every line deleted, the counter returns to 1.
        QCOMPARE(w->lineCounter(), 1);
        // Deleting from an empty table and correcting with no lines are both refused, and the
        // state stays Grid.
        QVERIFY(!w->deleteLine(0));
        QCOMPARE(d.messages.last(), QStringLiteral("Tabel Kosong"));
        QVERIFY(!w->beginCorrect(0));
        QCOMPARE(d.messages.last(), QStringLiteral("Tidak ada transaksi yang dikoreksi !"));
        QCOMPARE(w->state(), State::Grid);

        QVERIFY(w->beginAdd());
        QVERIFY(w->saveLine(d.line()));
        Call again = d.calls.back();
        // With no line stored, the next line is a first line again: URUT 1, sent with the header
        // values.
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
        QCOMPARE(d.messages.last(), QStringLiteral("Proses Gagal !, quantity zero"));
        // The refused line keeps the counter at 1, and no header was written because the body
        // threw before inserting.
        QCOMPARE(w->lineCounter(), 1);
        QCOMPARE(d.headers(), 0);

        DocumentLine unknown = d.line();
        unknown.jenisBrg = QStringLiteral("Barang Jadi");
        // "Barang Jadi" does not match the desk's item, so the window refuses the line before any
        // procedure call.
        QVERIFY(!w->saveLine(unknown));
        QCOMPARE(
            d.messages.last(),
            QStringLiteral("Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !"));

        d.t->exec(QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values ('03', '2007')"));
        // The lock is checked before the line is sent and before the empty-table check, since
        // deleting from an empty table gives the lock message.
        QVERIFY(!w->saveLine(d.line()));
        QCOMPARE(d.messages.last(), QStringLiteral("Periode Sudah Di Kunci !"));
        QCOMPARE(w->focus(), DocumentController::Focus::Qnt);
        QVERIFY(!w->deleteLine(0));
        QCOMPARE(d.messages.last(), QStringLiteral("Periode Sudah Di Kunci !"));
        QCOMPARE(w->focus(), DocumentController::Focus::KodeBrg);
        // Of all these attempts, only the zero-quantity line reached the procedure.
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
        QTest::addColumn<QString>("counterAfter");
        for (Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // With counter 4 and number 4 in use, leaving with lines moves both the counter and
            // the proposal to 5.
            QTest::addRow("%s leave with lines", n)
                << b << "PBL" << 4 << 4 << true << false << "0000005"
                << "0000005";
            // Without lines the number was never used, so it stays at 4.
            QTest::addRow("%s leave without lines", n)
                << b << "PBL" << 4 << 4 << false << false << "0000004"
                << "0000004";
            // A typed number above the counter sets the counter to one past it: 9 gives 10.
            QTest::addRow("%s number above the counter", n)
                << b << "PBL" << 4 << 9 << true << false << "0000010"
                << "0000010";
            // An older number leaves the counter where it was.
            QTest::addRow("%s older document", n)
                << b << "PBL" << 4 << 2 << true << false << "0000004"
                << "0000004";
            // The counter stays, but the number written is not offered again.
            QTest::addRow("%s abandon with lines", n)
                << b << "PBL" << 4 << 4 << true << true << "0000005"
                << "0000004";
            // The row found differs from the window's own kind: width 5.
            QTest::addRow("%s counter row spelled otherwise", n)
                << b << "pbl" << 4 << 4 << true << false << "00005"
                << "00005";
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
        QFETCH(QString, counterAfter);
        Desk d(backend);
        d.t->exec(QStringLiteral("insert into dbnomor(bulan, tahun, tipe, ppn, nomor) "
                                 "values (3, 2007, :0, '*', :1)"),
                  {storedTipe, padded(counterBefore)});
        auto w = d.window();
        // The stored number is proposed as it stands, not the number after it.
        QCOMPARE(w->number(), padded(counterBefore));
        w->setNumber(QString::number(typed));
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
        // Leaving or abandoning always gives the reservation back.
        QCOMPARE(d.held(), 0);
        QCOMPARE(w->number(), proposedAfter);
        QCOMPARE(d.counter(), counterAfter);
        if (abandon) {
            // Typed, the number opens what was saved.
            w->setNumber(QString::number(typed));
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
        // Without an order number the check is not asked, and the plain path saves the line.
        QVERIFY(w.checked.isEmpty());

        w.header().noSO = QStringLiteral("0000001/03/SO/2007");
        DocumentLine empty = d.line();
        empty.kodeBrg.clear();
        QVERIFY(!w.saveLine(empty));
        QCOMPARE(d.messages.last(), QStringLiteral("Kode barang tidak boleh kosong !"));
        // An empty item code is refused before the order check is asked.
        QVERIFY(w.checked.isEmpty());

        DocumentLine tooMany = d.line();
        tooMany.qnt = 5;
        QVERIFY(!w.saveLine(tooMany));
        QCOMPARE(d.messages.last(), QStringLiteral("sisa order kurang"));
        // The refused quantity of 5 never reached the line procedure; only the first line has been
        // sent.
        QCOMPARE(d.calls.size(), size_t(1));

        QVERIFY(w.saveLine(d.line()));
        QCOMPARE(d.calls.size(), size_t(2));
        QCOMPARE(w.focus(), DocumentController::Focus::KodeBrg);
        w.closeLinePanel();
        QVERIFY(w.beginCorrect(1));
        QVERIFY(w.saveLine(d.line()));
        // The checks were: the refused 5 (not correcting), the accepted 2 (not correcting) and the
        // correction (correcting).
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
        // Holding a number blocks closing.
        QVERIFY(!w->requestClose());
        // Without a partner the grid refuses to open. The window goes back to number entry and
        // gives its number back, so closing is allowed again.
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
        // Destroying the controller while it holds a number removes the reservation.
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
            // The payment type "k" is accepted in lower case.
            QTest::addRow("%s tipe k", n) << b << "tipe"
                                          << "k"
                                          << "";
            QTest::addRow("%s tipe Z", n) << b << "tipe"
                                          << "Z"
                                          << "Silahkan Anda Pilih [T] atau [K] !";
            // The last day of the working month passes and the first day of the next month is
            // refused.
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
        // A check passes exactly when no message is expected, and a refusal shows exactly one
        // message.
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
        // This kind has no partner, so the grid opens with only a description filled in.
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
        // As with purchases, only the first call carries the header's description.
        QVERIFY(calls[1]["keterangan"].isNull());
        QCOMPARE(calls[1]["urut"].toInt(), 2);
        QCOMPARE(w->lines().size(), size_t(2));
        QCOMPARE(w->lines().back().qntOut, Fixed4(3));
        QCOMPARE(w->sums().qnt, Fixed4(0));
        // Only `qntOut` moves: two lines of 3 give 6, while the plain quantity sums to 0.
        QCOMPARE(w->sums().qntOut, Fixed4(6));
        QVERIFY(!w->lines().back().namaBrg.isEmpty());
        QCOMPARE(w->lineCounter(), 3);
        w->closeLinePanel();
        w->leave();
        // Leaving with lines moved the counter, so the next proposal is 0000002.
        QCOMPARE(w->number(), QStringLiteral("0000002"));
    }

    // Sales lines drawn on an order: no more than the order has open,
    // counted again with the corrected line's own quantity, in the exact
    // words and line break of the refusal.
    void salesOrderQuantity_data() { test::addBackendRows(); }
    void salesOrderQuantity()
    {
        QFETCH(Backend, backend);
        Desk d(backend);
        Sales s(d);
        QVERIFY(s.w.enterNumber());
        QCOMPARE(s.w.documentNumber(), QStringLiteral("0000001/03/RQ/2007"));
        // The delivery note number is proposed with the new sale.
        QCOMPARE(s.w.header().noSJLN, QStringLiteral("000103-07"));
        s.w.header().kodeCust = QStringLiteral("C0001");
        s.w.header().noSO = QStringLiteral("0000001/03/SO/2007");
        QVERIFY(s.w.enterGrid());
        QVERIFY(s.w.beginAdd());
        QCOMPARE(s.w.focus(), DocumentController::Focus::KodeBrg); // the kind is the order's
        DocumentLine line = d.line();
        line.qnt = 6;
        QVERIFY(!s.w.saveLine(line));
        // The refusal text holds a carriage return before "Maksimum". The limit is the 5 the order
        // procedure reports, in the line's unit.
        QCOMPARE(d.messages.last(), QStringLiteral("Qnt Melebihi di SO ! \rMaksimum = 5 PCS"));
        QCOMPARE(s.w.focus(), DocumentController::Focus::Qnt);
        QCOMPARE(s.asked, QStringList{QStringLiteral("0000001/03/SO/2007|") + d.item});
        line.qnt = 5;
        QVERIFY(s.w.saveLine(line));
        s.w.closeLinePanel();

        // Correcting: the remainder and the line's own 5 x 1.
        QVERIFY(s.w.beginCorrect(0));
        line.qnt = 11;
        QVERIFY(!s.w.saveLine(line));
        // When correcting, the line's own 5 x 1 counts as open again: 5 left + 5 = 10, so 11 is
        // refused.
        QCOMPARE(d.messages.last(), QStringLiteral("Qnt Melebihi di SO ! \rMaksimum = 10 PCS"));
        line.qnt = 10;
        QVERIFY(s.w.saveLine(line));
        QCOMPARE(s.w.lines().front().qnt, Fixed4(10));

        // Leaving the sale moves the delivery notes on; the next sale gets
        // the next one.
        s.w.leave();
        QVERIFY(s.w.enterNumber());
        QVERIFY(!s.w.isExisting());
        // Leaving a sale with lines moves the delivery note on to the next number.
        QCOMPARE(s.w.header().noSJLN, QStringLiteral("000203-07"));
        // Without lines, or with the note emptied, the counter stays.
        s.w.header().kodeCust = QStringLiteral("C0001");
        QVERIFY(s.w.enterGrid());
        s.w.leave();
        QVERIFY(s.w.enterNumber());
        // Leaving without lines leaves the note counter unchanged.
        QCOMPARE(s.w.header().noSJLN, QStringLiteral("000203-07"));
    }

    // The order link: an open order of the customer is taken as typed, with
    // its header values; otherwise the browse window lists the customer's
    // open orders, and choosing none says how to go without.
    void salesOrderLink_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("delivered");  // the order's line went out in full
        QTest::addColumn<QString>("browsed"); // "-": cancelled; else the chosen number
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            const QString order = QStringLiteral("0000001/03/SO/2007");
            QTest::addRow("%s typed", n) << b << order << false << "" << true << "";
            QTest::addRow("%s delivered, chosen", n) << b << order << true << order << true << "";
            QTest::addRow("%s empty, chosen", n) << b << "" << false << order << true << "";
            QTest::addRow("%s empty choice", n)
                << b << "X" << false << "" << false << "Tanpa PO ketik - !";
            QTest::addRow("%s cancelled", n) << b << "X" << false << "-" << false << "";
        }
    }
    void salesOrderLink()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, typed);
        QFETCH(bool, delivered);
        QFETCH(QString, browsed);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        Desk d(backend);
        const QString order = QStringLiteral("0000001/03/SO/2007");
        const QString jadi =
            d.t->query(QStringLiteral("select KODEBRGJADI from dbBarangJadi order by 1 limit 1"))
                .text(0, u"KODEBRGJADI");
        // An open order for C0001 with 4 of one finished item, holding the header values expected
        // once the link is accepted.
        d.t->exec(QStringLiteral("insert into dbSO(NOBUKTI, TANGGAL, KODECUST, KodeController, "
                                 "TIPE, HARI, DISC, PPN) values (:0, '2007-03-02', 'C0001', "
                                 "'K002', 'K', 21, 2.5, '+')"),
                  {order});
        d.t->exec(QStringLiteral("insert into dbSODet(NOBUKTI, URUT, KODEBRGJADI, QNT, ISI) "
                                 "values (:0, 1, :1, 4, 1)"),
                  {order, jadi});
        // A sale of all 4 against the order leaves nothing open, so even the typed number has to
        // go through the browse list.
        if (delivered) {
            d.t->exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, NOSO) values "
                                     "('0000009/03/RQ/2007', '2007-03-05', 'C0001', :0)"),
                      {order});
            d.t->exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, QNT, ISI) "
                                     "values ('0000009/03/RQ/2007', 1, :0, 4, 1)"),
                      {jadi});
        }
        Sales s(d);
        QList<QVariantList> browses;
        // The fake browser logs the list kind and its parameters. A "-" cancels; any other value
        // returns one row with that number, even an empty one.
        s.w.setBrowser([&](int kind, const QVariantList &params) -> std::optional<RowSet> {
            browses.append(QVariantList{kind} + params);
            if (browsed == u"-")
                return std::nullopt;
            return RowSet({QStringLiteral("NoBukti")}, {{browsed}});
        });
        QVERIFY(s.w.enterNumber());
        s.w.header().kodeCust = QStringLiteral("C0001");
        s.w.header().noSO = typed;
        QCOMPARE(s.w.checkLink(), accepted);
        QCOMPARE(d.messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The list opens when the typed order is delivered or is not the open order.
        const bool browsedAtAll = delivered || typed != order;
        QCOMPARE(browses.size(), browsedAtAll ? 1 : 0);
        if (browsedAtAll)
            QCOMPARE(browses.front(), (QVariantList{303, typed, QStringLiteral("C0001")}));
        // A refused link keeps the caret in the order field. An empty choice also explains how to
        // go on without an order, while a cancelled list shows nothing.
        if (!accepted) {
            QCOMPARE(s.w.focus(), DocumentController::Focus::NoSO);
            return;
        }
        const DocumentHeader &h = s.w.header();
        QCOMPARE(h.noSO, order);
        QCOMPARE(h.tipe, QStringLiteral("K"));
        QCOMPARE(h.hari, 21);
        // The accepted order copies its type, days, discount and VAT mark into the header, along
        // with the partner and controller names.
        QCOMPARE(h.diskon, *Fixed4::parse(u"2.5"));
        QCOMPARE(h.ppn, QStringLiteral("+"));
        QCOMPARE(h.namaPartner, QStringLiteral("Toko Sinar Terang"));
        QCOMPARE(h.namaController, QStringLiteral("Dewi Lestari"));
    }

    // Credit: the remaining credit is shown and only warned about, once,
    // after the window has shown it, with the caret back in the payment
    // type; the credit days come from the customer, and the header save
    // gives the days back to the customer.
    void salesCreditAndHeaderSave_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("tipe");
        QTest::addColumn<int>("sisa");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s credit, limit used up", TestDatabase::name(b))
                << b << QStringLiteral("k") << 0;
            QTest::addRow("%s credit, limit overrun", TestDatabase::name(b))
                << b << QStringLiteral("K") << -250;
            QTest::addRow("%s credit left", TestDatabase::name(b))
                << b << QStringLiteral("K") << 1000;
            QTest::addRow("%s cash", TestDatabase::name(b)) << b << QStringLiteral("T") << 0;
        }
    }
    void salesCreditAndHeaderSave()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, tipe);
        QFETCH(int, sisa);
        Desk d(backend);
        // The remaining credit procedure reports `sisa` for any customer.
        BodySwap plafond(QStringLiteral("sp_GetSisaPlafond"), [sisa](ProcedureCall &) {
            return RowSet({QStringLiteral("sisaplafond")}, {{sisa}});
        });
        Sales s(d);
        // What the window showed, and how many messages had been shown then.
        QStringList shown;
        // The header callback records the remaining credit and the number of messages at the
        // moment it runs, which shows the credit was displayed before any warning.
        s.w.setShowHeader([&] {
            shown.append(QStringLiteral("%1 after %2 messages")
                             .arg(s.w.sisaPlafond().toString())
                             .arg(d.messages.texts().size()));
        });
        QVERIFY(s.w.enterNumber());
        s.w.header().kodeCust = QStringLiteral("C0001");
        s.w.header().namaPartner = QStringLiteral("Toko Sinar Terang");
        s.w.header().tipe = tipe;
        const bool credit = tipe.toUpper() == u"K";
        // A warning comes only for credit with nothing left: a remainder of 0 or below.
        const bool warned = credit && sisa <= 0;
        QCOMPARE(s.w.checkTipe(), !warned);
        const QStringList warning{
            QStringLiteral("Plafond Piutang untuk Customer Toko Sinar Terang sudah habis")};
        QCOMPARE(d.messages.texts(), warned ? warning : QStringList());
        QCOMPARE(
            shown,
            warned ? QStringList{QStringLiteral("%1 after 0 messages").arg(Fixed4(sisa).toString())}
                   : QStringList());
        if (warned)
            QCOMPARE(s.w.focus(), DocumentController::Focus::Tipe);
        QCOMPARE(s.w.sisaPlafond(), Fixed4(credit ? sisa : 0));
        // Credit takes the customer's 30 days; cash has 0.
        QCOMPARE(s.w.header().hari, credit ? 30 : 0); // the customer's terms
        // Leaving the payment type again goes on, without a second warning.
        QVERIFY(s.w.checkTipe());
        QCOMPARE(d.messages.texts(), warned ? warning : QStringList());

        s.w.header().hari = credit ? 45 : 0;
        s.w.header().ppn = QStringLiteral("+");
        s.w.saveHeader();
        // Saving the header writes credit days back to the customer; a cash sale leaves the stored
        // 30 alone.
        QCOMPARE(
            d.t->query(QStringLiteral("select JatuhTempo from dbCustomer where KodeCust='C0001'"))
                .integer(0, u"JatuhTempo"),
            credit ? 45 : 30);
    }

    // The item of a line drawn on an order: a typed code among the order's
    // open lines gives that line's kind, unit and price (the item's average
    // when it has one); a line delivered in full is not found, so the list
    // of the open lines (kind 304, given the order) is asked, and a
    // cancelled list chooses nothing.
    void salesItemFromTheOrder_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("average");    // the item's HRGAVG
        QTest::addColumn<bool>("delivered"); // a sale took the ten already
        QTest::addColumn<bool>("cancelled"); // the list is cancelled
        QTest::addColumn<QString>("price");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s open, order price", n) << b << 0 << false << false << "1500";
            QTest::addRow("%s open, average", n) << b << 800 << false << false << "800";
            QTest::addRow("%s delivered, from the list", n) << b << 0 << true << false << "2000";
            QTest::addRow("%s delivered, cancelled", n) << b << 0 << true << true << "";
        }
    }
    void salesItemFromTheOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(int, average);
        QFETCH(bool, delivered);
        QFETCH(bool, cancelled);
        QFETCH(QString, price);
        Desk d(backend);
        const QString order = QStringLiteral("0000001/03/SO/2007");
        // An average of 0 means none, so the order line's price is used; 800 replaces it.
        d.t->exec(QStringLiteral("update dbBarang set HRGAVG=:0 where KODEBRG=:1"),
                  {average, d.item});
        d.t->exec(QStringLiteral("insert into dbSO(NOBUKTI, TANGGAL, KODECUST) "
                                 "values (:0, '2007-03-02', 'C0001')"),
                  {order});
        d.t->exec(QStringLiteral("insert into dbSODet(NOBUKTI, URUT, KODEBRGJADI, JENISBRG, "
                                 "SATUAN, QNT, ISI, HARGA) values (:0, 1, :1, 'Barang Dasar', "
                                 "'DUS', 10, 1, 1500)"),
                  {order, d.item});
        if (delivered) {
            d.t->exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, NOSO) values "
                                     "('0000009/03/RQ/2007', '2007-03-05', 'C0001', :0)"),
                      {order});
            d.t->exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, QNT, ISI) "
                                     "values ('0000009/03/RQ/2007', 1, :0, 10, 1)"),
                      {d.item});
        }
        Sales s(d);
        QList<QVariantList> browses;
        s.w.setBrowser([&](int kind, const QVariantList &params) -> std::optional<RowSet> {
            browses.append(QVariantList{kind} + params);
            if (cancelled)
                return std::nullopt;
            // The list row gives a different item, kind, unit and price, so the test can tell a
            // listed choice from the order line.
            return RowSet({QStringLiteral("KodeBrgjadi"), QStringLiteral("namabrgjadi"),
                           QStringLiteral("JENISBRG"), QStringLiteral("hrgavg"),
                           QStringLiteral("Satuan"), QStringLiteral("Harga")},
                          {{QStringLiteral("J9"), QStringLiteral("Lampu"),
                            QStringLiteral("Barang Jadi"), 0, QStringLiteral("PCS"), 2000}});
        });
        QVERIFY(s.w.enterNumber());
        s.w.header().kodeCust = QStringLiteral("C0001");
        s.w.header().noSO = order;
        QVERIFY(s.w.choosesLinkedItems());
        QVERIFY(s.w.enterGrid());
        QVERIFY(s.w.beginAdd());
        // The typed code has a leading space and lower case. The list is asked with the space gone
        // but the case kept.
        const std::optional<LinkedItem> item = s.w.chooseLinkedItem(u' ' + d.item.toLower());
        QCOMPARE(browses.size(), delivered ? 1 : 0);
        if (delivered)
            QCOMPARE(browses.front(), (QVariantList{304, d.item.toLower(), order}));
        QCOMPARE(item.has_value(), !cancelled);
        if (cancelled) {
            // A cancelled list chooses nothing and leaves the caret on the item code.
            QCOMPARE(s.w.focus(), DocumentController::Focus::KodeBrg);
            return;
        }
        QCOMPARE(item->kodeBrg, delivered ? QStringLiteral("J9") : d.item);
        QCOMPARE(item->jenisBrg,
                 delivered ? QStringLiteral("Barang Jadi") : QStringLiteral("Barang Dasar"));
        QCOMPARE(item->satuan, delivered ? QStringLiteral("PCS") : QStringLiteral("DUS"));
        QCOMPARE(item->harga, *Fixed4::parse(price));
        QVERIFY(!item->namaBrg.isEmpty());
        // "-" means no order, so items are no longer chosen from the order.
        s.w.header().noSO = QStringLiteral("-");
        QVERIFY(!s.w.choosesLinkedItems());
    }
};

QTEST_GUILESS_MAIN(TestDocumentController)
#include "tst_documentcontroller.moc"

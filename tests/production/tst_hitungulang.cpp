#include "database/procedures.h"
#include "production/hitungulang.h"
#include "shell/session.h"
#include "bodyswap.h"
#include "guitest.h"
#include "recordingmessages.h"
#include "testdatabase.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace stok;
using stok::test::BodySwap;
using stok::test::RecordingMessages;
using stok::test::TestDatabase;

namespace {

// One item of each kind but level II, so that kind has an empty list.
void addGoods(Database &db)
{
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG) values ('B1', 'Baut')"));
    db.exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG) values ('B2', 'Mur')"));
    db.exec(QStringLiteral(
        "insert into dbBarangRakit1(KodeBrgRakit1, NamaBrgRakit1) values ('R1', 'Rakit')"));
    db.exec(
        QStringLiteral("insert into dbBarangJadi(KodeBrgJadi, NamaBrgJadi) values ('J1', 'Jadi')"));
}

// The calls the window makes, as "prep month/year kind" and "item month/year kind code".
class CallLog final
{
public:
    CallLog()
        : m_prep(u"sp_proseshitungulangprep"_qs,
                 [this](ProcedureCall &c) {
                     m_calls.append(QStringLiteral("prep %1/%2 %3")
                                        .arg(c.integer(u"bulan"))
                                        .arg(c.integer(u"tahun"))
                                        .arg(c.integer(u"tipebrg")));
                     return RowSet();
                 })
        , m_item(u"sp_proseshitungulang"_qs, [this](ProcedureCall &c) {
            if (c.text(u"kodebrg") == failOn)
                throw DatabaseError(QStringLiteral("Barang %1 rusak").arg(failOn));
            m_calls.append(QStringLiteral("item %1/%2 %3 %4")
                               .arg(c.integer(u"bulan"))
                               .arg(c.integer(u"tahun"))
                               .arg(c.integer(u"tipebrg"))
                               .arg(c.text(u"kodebrg")));
            return RowSet();
        })
    {}

    const QStringList &calls() const { return m_calls; }
    QString failOn;

private:
    QStringList m_calls;
    BodySwap m_prep;
    BodySwap m_item;
};

// What one month calls: every kind in order, level II between level I and
// finished goods, each with its items in code order.
QStringList monthCalls(int month, int year)
{
    const QString p = QStringLiteral("%1/%2").arg(month).arg(year);
    return {QStringLiteral("prep %1 0").arg(p),    QStringLiteral("item %1 0 B1").arg(p),
            QStringLiteral("item %1 0 B2").arg(p), QStringLiteral("prep %1 1").arg(p),
            QStringLiteral("item %1 1 R1").arg(p), QStringLiteral("prep %1 2").arg(p),
            QStringLiteral("prep %1 3").arg(p),    QStringLiteral("item %1 3 J1").arg(p)};
}

struct Fixture : test::Workstation
{
    explicit Fixture(Backend backend)
        : Workstation(backend, TestDatabase::Content::Firm)
    {
        addGoods(t.db());
    }
};

} // namespace

class TestHitungUlang : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fields open on the working month and year.
    void opensOnTheWorkingPeriod()
    {
        Fixture f(Backend::SQLite);
        production::TFrHitungUlang w(f.env);
        QCOMPARE(w.windowTitle(), QStringLiteral("Proses Hitung Ulang Stock & Harga Rata-Rata"));
        for (QSpinBox *b : {w.month(), w.toMonth()})
            QCOMPARE(b->value(), 3);
        for (QSpinBox *t : {w.year(), w.toYear()})
            QCOMPARE(t->value(), 2007);
        QVERIFY(w.step()->isHidden());
        QVERIFY(w.gauge()->isHidden());
    }

    // The months of the range in calendar order, every goods kind of each.
    void processesTheRange_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QList<int>>("range"); // month, year, month, year
        QTest::addColumn<QList<int>>("months");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s one month", n)
                << b << QList<int>{3, 2007, 3, 2007} << QList<int>{3, 2007};
            QTest::addRow("%s February to March", n)
                << b << QList<int>{2, 2007, 3, 2007} << QList<int>{2, 2007, 3, 2007};
            QTest::addRow("%s December to January", n)
                << b << QList<int>{12, 2006, 1, 2007} << QList<int>{12, 2006, 1, 2007};
            QTest::addRow("%s end before start", n)
                << b << QList<int>{3, 2007, 2, 2007} << QList<int>{};
        }
    }
    void processesTheRange()
    {
        QFETCH(Backend, backend);
        QFETCH(QList<int>, range);
        QFETCH(QList<int>, months);
        Fixture f(backend);
        CallLog log;
        production::TFrHitungUlang w(f.env);
        w.month()->setValue(range[0]);
        w.year()->setValue(range[1]);
        w.toMonth()->setValue(range[2]);
        w.toYear()->setValue(range[3]);
        w.prosesButton()->click();
        QStringList expected;
        for (qsizetype i = 0; i < months.size(); i += 2)
            expected += monthCalls(months[i], months[i + 1]);
        QCOMPARE(log.calls(), expected);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Proses Selesai...")});
        QVERIFY(w.prosesButton()->isEnabled());
        QVERIFY(w.toYear()->isEnabled());
        QVERIFY(w.gauge()->isHidden());
    }

    // Leaving the end year before the start takes the caret back to it; in
    // the start's year an end month before the start month takes it to the
    // end month.
    void endBeforeStartTakesTheCaretBack_data()
    {
        QTest::addColumn<int>("bulan2");
        QTest::addColumn<int>("tahun2");
        QTest::addColumn<QString>("caret");
        QTest::newRow("year before") << 5 << 2006 << "tahun2";
        QTest::newRow("month before") << 2 << 2007 << "bulan2";
        QTest::newRow("after") << 4 << 2007 << "BitBtn1";
    }
    void endBeforeStartTakesTheCaretBack()
    {
        QFETCH(int, bulan2);
        QFETCH(int, tahun2);
        QFETCH(QString, caret);
        Fixture f(Backend::SQLite);
        production::TFrHitungUlang w(f.env);
        test::activate(&w);
        w.toMonth()->setValue(bulan2);
        w.toYear()->setValue(tahun2);
        w.toYear()->setFocus(Qt::TabFocusReason);
        test::key(Qt::Key_Tab);
        QCOMPARE(test::focused()->objectName(), caret);
        QVERIFY(f.messages.entries().isEmpty());
    }

    // A failing item ends the run there; the window keeps its fields
    // disabled and its progress shown.
    void anErrorEndsTheRun_data() { test::addBackendRows(); }
    void anErrorEndsTheRun()
    {
        QFETCH(Backend, backend);
        Fixture f(backend);
        CallLog log;
        log.failOn = QStringLiteral("R1");
        production::TFrHitungUlang w(f.env);
        w.prosesButton()->click();
        QCOMPARE(log.calls(), monthCalls(3, 2007).mid(0, 4));
        QCOMPARE(f.messages.entries().size(), 1);
        QCOMPARE(f.messages.entries().first().icon, Messages::Icon::Error);
        QVERIFY(f.messages.last().contains(QStringLiteral("Barang R1 rusak")));
        QVERIFY(!w.prosesButton()->isEnabled());
        QVERIFY(!w.month()->isEnabled());
        QVERIFY(!w.gauge()->isHidden());
        QCOMPARE(w.step()->text(),
                 QStringLiteral("Proses hitung ulang barang rakit periode : 3-2007"));
    }

    // Showing the step and the progress moves nothing: the range fields
    // and the two lines of the introduction keep their sizes.
    void progressKeepsTheLayout()
    {
        Fixture f(Backend::SQLite);
        CallLog log;
        log.failOn = QStringLiteral("R1"); // the run stops with the progress shown
        production::TFrHitungUlang w(f.env);
        test::activate(&w);
        QLabel *intro = nullptr;
        for (QLabel *label : w.findChildren<QLabel *>()) {
            if (label->text().startsWith(u"Proses ini"))
                intro = label;
        }
        QVERIFY(intro);
        const auto sizes = [&] {
            QList<QSize> out;
            for (QWidget *field : {w.month(), w.year(), w.toMonth(), w.toYear()})
                out.append(field->size());
            out.append(intro->size());
            return out;
        };
        const QList<QSize> idle = sizes();
        QVERIFY(intro->height() >= 2 * intro->fontMetrics().lineSpacing());
        test::altKey(test::focused(), Qt::Key_P, w.prosesButton());
        QVERIFY(!w.gauge()->isHidden());
        QVERIFY(!w.step()->isHidden());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(sizes(), idle);
        QVERIFY(w.step()->height() >= w.step()->fontMetrics().height());
        QVERIFY(w.gauge()->height() >= w.gauge()->sizeHint().height());
    }

    // The run is one transaction: one that fails changes nothing, not even
    // the month it prepared or the items it counted again before the
    // failure. A run that ends counts the month's movements again.
    void aFailedRunChangesNothing_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("kept"); // B1's March purchases afterwards
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s level I fails", TestDatabase::name(b)) << b << true << "5.00 5000.00";
            QTest::addRow("%s run ends", TestDatabase::name(b)) << b << false << "0.00 0.00";
        }
    }
    void aFailedRunChangesNothing()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, fails);
        QFETCH(QString, kept);
        Fixture f(backend);
        Database &db = f.t.db();
        // Movements no document backs: counting March again clears them.
        db.exec(QStringLiteral("insert into dbStock(KODEBRG, KODEGDG, BULAN, TAHUN, QNTPBL, "
                               "HRGPBL) values ('B1', 'G01', 3, 2007, 5, 5000)"));
        const ProcedureBody item = *ProcedureRegistry::instance().body(u"sp_proseshitungulang"_qs);
        BodySwap failing(u"sp_proseshitungulang"_qs, [item, fails](ProcedureCall &c) -> RowSet {
            if (fails && c.text(u"kodebrg") == u"R1")
                throw DatabaseError(QStringLiteral("Barang R1 rusak"));
            return item(c);
        });
        production::TFrHitungUlang w(f.env);
        w.prosesButton()->click();
        const QString said =
            fails ? QStringLiteral("Barang R1 rusak") : QStringLiteral("Proses Selesai...");
        QVERIFY2(f.messages.last().contains(said), qPrintable(f.messages.last()));
        QVERIFY(!db.inTransaction());
        const RowSet row = db.query(QStringLiteral("select QNTPBL, HRGPBL from dbStock where "
                                                   "KODEBRG='B1' and BULAN=3 and TAHUN=2007"));
        QCOMPARE(row.fixed(0, u"QNTPBL").toString(2) + u' ' + row.fixed(0, u"HRGPBL").toString(2),
                 kept);
    }

    // Batal, or Escape, while the run is under way stops it after the item
    // being done and rolls the whole run back: the prepared month and the
    // items already counted again are as before. Pressed while B1 of March
    // is done, one item of the first of two months.
    void cancelLeavesTheStockAsBefore_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("escape");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s batal", TestDatabase::name(b)) << b << false;
            QTest::addRow("%s escape", TestDatabase::name(b)) << b << true;
        }
    }
    void cancelLeavesTheStockAsBefore()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, escape);
        Fixture f(backend);
        Database &db = f.t.db();
        // Movements no document backs: counting a month again clears them.
        for (const char *row : {"('B1', 'G01', 3, 2007, 5, 5000)", "('B2', 'G01', 3, 2007, 7, 700)",
                                "('B1', 'G01', 4, 2007, 2, 2000)"})
            db.exec(QStringLiteral("insert into dbStock(KODEBRG, KODEGDG, BULAN, TAHUN, QNTPBL, "
                                   "HRGPBL) values %1")
                        .arg(QLatin1String(row)));
        const auto stock = [&db] {
            const RowSet rs = db.query(QStringLiteral(
                "select KODEBRG, BULAN, QNTPBL, HRGPBL, HITUNG from dbStock order by 1, 2"));
            QStringList out;
            for (qsizetype i = 0; i < rs.size(); ++i)
                out.append(rs.text(i, u"KODEBRG") + u' ' + rs.text(i, u"BULAN") + u' ' +
                           rs.fixed(i, u"QNTPBL").toString(2) + u' ' +
                           rs.fixed(i, u"HRGPBL").toString(2) + u' ' + rs.text(i, u"HITUNG"));
            return out;
        };
        const QStringList before = stock();
        production::TFrHitungUlang w(f.env);
        w.toMonth()->setValue(4);
        QVERIFY(!w.cancelButton()->isEnabled());
        QSignalSpy closed(&w, &QDialog::finished);
        int pressed = 0;
        connect(w.gauge(), &QProgressBar::valueChanged, &w, [&](int value) {
            if (value != 1 || pressed++ > 0)
                return;
            QVERIFY(w.cancelButton()->isEnabled());
            if (escape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::keyClick(w.cancelButton(), Qt::Key_Space);
        });
        w.prosesButton()->click();
        QCOMPARE(pressed, 1);
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("Proses hitung ulang dibatalkan; stock dan harga "
                                            "rata-rata tetap seperti sebelum proses")});
        QVERIFY(!db.inTransaction());
        QCOMPARE(stock(), before);
        // The window is ready for another run, and still open.
        QVERIFY(w.prosesButton()->isEnabled());
        QVERIFY(!w.cancelButton()->isEnabled());
        QVERIFY(w.gauge()->isHidden());
        QCOMPARE(closed.count(), 0);
        // A run to its end then counts the months again.
        f.messages.clear();
        w.prosesButton()->click();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Proses Selesai...")});
        QVERIFY(stock() != before);
    }
};

STOK_TEST_MAIN(TestHitungUlang)
#include "tst_hitungulang.moc"

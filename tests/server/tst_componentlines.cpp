#include "database/procedures.h"
#include "refusal.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::refusalOf;
using stok::test::TestDatabase;

namespace {

const QDateTime kEntered(QDate(2007, 3, 1), QTime(9, 0));

// sp_KomponenBarang on the lines of the item `code` of the kind `kind`.
ProcedureArgs components(const QString &choice, const QString &kind, const QString &code)
{
    ProcedureArgs a(u"sp_KomponenBarang");
    a.set(u"Choice", choice).set(u"JenisBrg", kind).set(u"Kode", code);
    return a;
}

ProcedureArgs copy(const QString &code, const QString &source)
{
    return components(QStringLiteral("S"), QStringLiteral("Barang Jadi"), code)
        .set(u"Sumber", source)
        .set(u"tglInput", kEntered)
        .set(u"IDUser", QStringLiteral("SA"));
}

// A finished item's lines, by component.
RowSet finishedLines(Database &db, const QString &code)
{
    return db.query(QStringLiteral("select KodeBrg, TipeKodeBrg, Qnt, HRGBELI_1, HRGJUAL_1, "
                                   "isSave, IDUser from dbBarangJadidet where KodeBrgJadi=:0 "
                                   "order by KodeBrg"),
                    {code});
}

QStringList column(const RowSet &rows, QStringView name)
{
    QStringList values;
    for (qsizetype r = 0; r < rows.size(); ++r)
        values.append(rows.text(r, name));
    return values;
}

} // namespace

class TestComponentLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "S" replaces every line of the item by an unsaved copy of the source's
    // and gives back the saved lines it replaced; the source keeps its own.
    void copyReplacesTheLines_data() { test::addBackendRows(); }
    void copyReplacesTheLines()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString own = QStringLiteral("BJ-PKT-03");
        const QString source = QStringLiteral("BJ-PKT-02");
        const RowSet saved = finishedLines(db, own);
        const RowSet copied = finishedLines(db, source);
        QCOMPARE(saved.size(), 4);
        // An unsaved line is replaced too, but not given back.
        db.call(ProcedureArgs(u"sp_barangJadi")
                    .set(u"Mode", QStringLiteral("I"))
                    .set(u"KodeBrgJadi", own)
                    .set(u"KodeBrg", QStringLiteral("KBL-0101"))
                    .set(u"TipeKodeBrg", QStringLiteral("Barang Dasar"))
                    .set(u"Hrgbeli_1", 100)
                    .set(u"Hrgjual_1", 200));

        const RowSet replaced = db.call(copy(own, source));
        QCOMPARE(column(replaced, u"KodeBrg"), column(saved, u"KodeBrg"));
        QCOMPARE(column(replaced, u"isSave"), QStringList(4, QStringLiteral("Y")));
        QCOMPARE(replaced.fixed(0, u"Qnt"), saved.fixed(0, u"Qnt"));

        const RowSet after = finishedLines(db, own);
        QCOMPARE(column(after, u"KodeBrg"), column(copied, u"KodeBrg"));
        QCOMPARE(column(after, u"TipeKodeBrg"), column(copied, u"TipeKodeBrg"));
        QCOMPARE(column(after, u"Qnt"), column(copied, u"Qnt"));
        QCOMPARE(column(after, u"HRGBELI_1"), column(copied, u"HRGBELI_1"));
        QCOMPARE(column(after, u"isSave"), QStringList(4, QStringLiteral("N")));
        QCOMPARE(column(after, u"IDUser"), QStringList(4, QStringLiteral("SA")));
        QCOMPARE(finishedLines(db, source).rows(), copied.rows());

        // An item not yet stored (a new code in the dialog) takes the lines
        // under the kind given, as the level-I dialog gives its chooser's.
        const QString fresh = QStringLiteral("R1-BARU");
        db.call(components(QStringLiteral("S"), QStringLiteral("Barang Rakit"), fresh)
                    .set(u"Sumber", QStringLiteral("R1-SKL-01"))
                    .set(u"TipeKodeBrg", QStringLiteral("Barang Dasar")));
        const RowSet levelOne =
            db.query(QStringLiteral("select KodeBrg, TipeKodeBrg from dbBarangRakit1det where "
                                    "KodeBrgRakit1=:0 order by KodeBrg"),
                     {fresh});
        QCOMPARE(column(levelOne, u"KodeBrg"),
                 (QStringList{QStringLiteral("KBL-0201"), QStringLiteral("LMP-0201"),
                              QStringLiteral("SKL-0101")}));
        QCOMPARE(column(levelOne, u"TipeKodeBrg"), QStringList(3, QStringLiteral("Barang Dasar")));
        // The kind given is every copied line's: a base item of the source
        // is then looked for among the level-I goods.
        QCOMPARE(refusalOf(db, components(QStringLiteral("S"), QStringLiteral("Barang Rakit II"),
                                          QStringLiteral("R2-BARU"))
                                   .set(u"Sumber", QStringLiteral("R2-LMP-01"))
                                   .set(u"TipeKodeBrg", QStringLiteral("Barang Rakit I"))),
                 QStringLiteral("Komponen SKL-0101 tidak ada"));
    }

    // "U" writes the quantity and prices it is given and keeps the rest.
    void changeKeepsWhatIsNotGiven_data() { test::addBackendRows(); }
    void changeKeepsWhatIsNotGiven()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString own = QStringLiteral("BJ-PKT-03");
        const RowSet before = finishedLines(db, own);
        const ProcedureArgs change =
            components(QStringLiteral("U"), QStringLiteral("barang jadi"), own)
                .set(u"Komponen", QStringLiteral(" PRT-0102 "));
        db.call(ProcedureArgs(change).set(u"Qnt", QVariant::fromValue(*Fixed4::parse(u"2.5"))));
        db.call(ProcedureArgs(change).set(u"Hrgjual_1", 7000));
        const RowSet after = finishedLines(db, own);
        QCOMPARE(after.size(), before.size());
        for (qsizetype r = 0; r < after.size(); ++r) {
            const bool changed = after.text(r, u"KodeBrg") == u"PRT-0102";
            QCOMPARE(after.fixed(r, u"Qnt"),
                     changed ? *Fixed4::parse(u"2.5") : before.fixed(r, u"Qnt"));
            QCOMPARE(after.fixed(r, u"HRGBELI_1"), before.fixed(r, u"HRGBELI_1"));
            QCOMPARE(after.fixed(r, u"HRGJUAL_1"),
                     changed ? Fixed4(7000) : before.fixed(r, u"HRGJUAL_1"));
        }
    }

    // What the procedure refuses, with the words it says; the lines stay.
    void refusals_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        const QString own = QStringLiteral("BJ-PKT-03");
        const QString jadi = QStringLiteral("Barang Jadi");
        const QString s = QStringLiteral("S");
        for (const Backend b : TestDatabase::backends()) {
            const QByteArray n = TestDatabase::name(b);
            QTest::newRow(n + " base goods have no lines")
                << b << s << QStringLiteral("Barang Dasar") << own << QStringLiteral("BJ-PKT-02")
                << QStringLiteral("Jenis barang Barang Dasar tidak dikenal");
            QTest::newRow(n + " unknown choice")
                << b << QStringLiteral("X") << jadi << own << QStringLiteral("BJ-PKT-02")
                << QStringLiteral("Choice X tidak dikenal");
            QTest::newRow(n + " empty item")
                << b << s << jadi << QStringLiteral("  ") << QStringLiteral("BJ-PKT-02")
                << QStringLiteral("Kode kosong");
            QTest::newRow(n + " missing source")
                << b << s << jadi << own << QStringLiteral("BJ-TIDAK-ADA")
                << QStringLiteral("Barang BJ-TIDAK-ADA tidak ada");
            // Another kind's item of the same code is not a source.
            QTest::newRow(n + " source of another kind")
                << b << s << jadi << own << QStringLiteral("R1-SKL-01")
                << QStringLiteral("Barang R1-SKL-01 tidak ada");
        }
    }
    void refusals()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, choice);
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, source);
        QFETCH(QString, message);
        TestDatabase t(backend);
        Database &db = t.db();
        const RowSet before = finishedLines(db, QStringLiteral("BJ-PKT-03"));
        QVERIFY(!before.isEmpty());
        QCOMPARE(refusalOf(db, components(choice, kind, code).set(u"Sumber", source)), message);
        QCOMPARE(finishedLines(db, QStringLiteral("BJ-PKT-03")).rows(), before.rows());
    }

    // A copy that fails on its last line leaves the item's lines as they
    // were: the delete and the lines before it go with it.
    void failedCopyLeavesNothing_data() { test::addBackendRows(); }
    void failedCopyLeavesNothing()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend);
        Database &db = t.db();
        const QString own = QStringLiteral("BJ-PKT-03");
        const RowSet before = finishedLines(db, own);
        test::refuse(db, QStringLiteral("insert"), QStringLiteral("dbBarangJadidet"),
                     QStringLiteral("new.KodeBrg = 'DUS-0103'"));
        QVERIFY(refusalOf(db, copy(own, QStringLiteral("BJ-PKT-02"))).contains(u"refused"));
        QCOMPARE(finishedLines(db, own).rows(), before.rows());
    }
};

QTEST_GUILESS_MAIN(TestComponentLines)
#include "tst_componentlines.moc"

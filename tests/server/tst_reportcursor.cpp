#include "database/procedures.h"
#include "server/reports.h"
#include "testdatabase.h"
#include "testmain.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

namespace {

ProcedureArgs salesReport(int kind)
{
    ProcedureArgs args(u"sp_reportJual");
    args.set(u"Urutan", kind)
        .set(u"Tgl1", QDate(2007, 3, 1).startOfDay())
        .set(u"Tgl2", QDate(2007, 3, 31).startOfDay());
    return args;
}

} // namespace

class TestReportCursor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The cursor hands out the procedure's rows, in its order and shape.
    void cursorGivesTheProcedureRows_data() { test::addBackendRows(); }
    void cursorGivesTheProcedureRows()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        db.exec(QStringLiteral("insert into dbCustomer(KodeCust, NamaCust) values ('X1', 'Satu'), "
                               "('X2', 'Dua')"));
        // Texts that repeat from row to row, with a null and an empty one between.
        db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, KODECUST, KETERANGAN) values "
                               "('N1', :0, 'X2', 'sama'), ('N2', :1, 'X1', null), "
                               "('N3', :2, 'X1', 'sama'), ('N4', :3, 'X1', ''), "
                               "('N5', :4, 'X2', 'sama')"),
                {QDate(2007, 3, 9), QDate(2007, 3, 2), QDate(2007, 4, 1), QDate(2007, 3, 9),
                 QDate(2007, 3, 10)});
        db.exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, QNT, HARGA, "
                               "DISCRP) values ('N1', 1, 'B', 3, 10.5, 0.25), "
                               "('N1', 2, 'A', 1, 7, 0), ('N2', 1, 'B', 2, 4, 1), "
                               "('N3', 1, 'A', 9, 9, 0), ('N4', 1, 'A', 1, 1, 0), "
                               "('N5', 1, 'A', 1, 1, 0)"));
        for (int kind = 0; kind < 4; ++kind) {
            const RowSet called = db.call(salesReport(kind));
            QCOMPARE(called.size(), 5);
            server::ReportCursor cursor(db, salesReport(kind));
            QCOMPARE(cursor.columns(), called.columns());
            QList<QVariantList> read;
            QVariantList row;
            while (cursor.next(row))
                read.append(row);
            QCOMPARE(read, called.rows());
        }
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 server::ReportCursor(db, ProcedureArgs(u"sp_cekstockawal")));
    }

    // A report closed part-way gives up the rest of its rows: the connection
    // reads and writes on, and the next report reads every row.
    void cursorLeftPartWay_data() { test::addBackendRows(); }
    void cursorLeftPartWay()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        constexpr int kLines = 3000;
        {
            Database::Transaction tx(db);
            db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL) values ('N1', :0)"),
                    {QDate(2007, 3, 9)});
            for (int i = 1; i <= kLines; ++i)
                db.exec(QStringLiteral("insert into dbJualdet(NOBUKTI, URUT, KODEBRGJADI, QNT, "
                                       "HARGA) values ('N1', :0, :1, 1, 2)"),
                        {i, QStringLiteral("B%1").arg(i % 7)});
            tx.commit();
        }
        QVariantList row;
        {
            server::ReportCursor cursor(db, salesReport(0));
            QVERIFY(cursor.next(row));
        }
        db.exec(QStringLiteral("update dbJual set KETERANGAN='dibaca' where NOBUKTI='N1'"));
        QCOMPARE(db.query(QStringLiteral("select KETERANGAN from dbJual")).text(0, u"KETERANGAN"),
                 QStringLiteral("dibaca"));
        server::ReportCursor cursor(db, salesReport(0));
        int rows = 0;
        while (cursor.next(row))
            ++rows;
        QCOMPARE(rows, kLines);
        QCOMPARE(row.at(2).toString(), QStringLiteral("dibaca"));
    }
};

STOK_TEST_MAIN(TestReportCursor)
#include "tst_reportcursor.moc"

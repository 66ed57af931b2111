/*
 * Calls the working-period, period-lock and user-deletion procedures through refusalOf, which
 * returns the refusal text, or an empty string on success. Each test then reads the affected
 * tables back as short text lists. Every test starts from a fresh database whose only period row
 * is SA's March 2007. test::refuse makes the database turn down one chosen write, so a call that
 * fails part-way can be checked to have left nothing behind.
 */
#include "database/procedures.h"
#include "refusal.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::refusalOf;
using stok::test::TestDatabase;

namespace {

// Gives one line per user as "user month/year", for example "SA 03/2007", ordered by user so BUDI
// comes before SA.
QStringList periods(Database &db)
{
    const RowSet rows =
        db.query(QStringLiteral("select Pemakai, Bulan, Tahun from dbPeriode order by Pemakai"));
    QStringList out;
    for (qsizetype r = 0; r < rows.size(); ++r)
        out.append(rows.text(r, u"Pemakai") + u' ' + rows.text(r, u"Bulan") + u'/' +
                   rows.text(r, u"Tahun"));
    return out;
}

// Gives one line per lock as "year/month", for example "2007/03", in date order.
QStringList locks(Database &db)
{
    const RowSet rows =
        db.query(QStringLiteral("select Bulan, Tahun from dbLockPeriode order by Tahun, Bulan"));
    QStringList out;
    for (qsizetype r = 0; r < rows.size(); ++r)
        out.append(rows.text(r, u"Tahun") + u'/' + rows.text(r, u"Bulan"));
    return out;
}

// The rows a user owns: the password row, then the menu rows.
QStringList userRows(Database &db, const QString &user)
{
    QStringList out;
    for (const char *table : {"dbFlPass", "dbFlMenu"}) {
        const RowSet rows = db.query(
            QStringLiteral("select UserID from %1 where UserID=:0").arg(QLatin1String(table)),
            {user});
        // Counts rows rather than listing them, for example "dbFlPass 1" then "dbFlMenu 2", so the
        // lists taken before and after a call compare directly.
        out.append(QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(rows.size()));
    }
    return out;
}

} // namespace

// The period, lock and user dialogs write through these procedures: each
// call stores all of its rows or none, and refuses what the dialogs refuse.
class TestAdminProcedures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A user's working period: a row updated, or made for a user without one.
    void workingPeriod_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("stored"); // the user's row after the call; empty: none
        QTest::addColumn<QString>("refusal");
        const QString month = QStringLiteral("Penulisan Bulan Tidak Sesuai !");
        const QString year = QStringLiteral("Penulisan Tahun minimal 1900 dan maksimal 9999 !");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // 1900 and 9999 are the bounds named in the year refusal; the rows below show that
            // both ends are accepted.
            QTest::addRow("%s update", n) << b << "SA" << 11 << 2008 << "SA 11/2008"
                                          << "";
            QTest::addRow("%s insert", n) << b << "BUDI" << 1 << 1900 << "BUDI 01/1900"
                                          << "";
            QTest::addRow("%s last year", n) << b << "BUDI" << 12 << 9999 << "BUDI 12/9999"
                                             << "";
            // A refused call for BUDI leaves BUDI without a row, while a refused call for SA
            // leaves SA's March 2007 untouched.
            QTest::addRow("%s month 0", n) << b << "BUDI" << 0 << 2007 << "" << month;
            QTest::addRow("%s month 13", n) << b << "SA" << 13 << 2007 << "SA 03/2007" << month;
            QTest::addRow("%s year 1899", n) << b << "SA" << 3 << 1899 << "SA 03/2007" << year;
            QTest::addRow("%s year 10000", n) << b << "BUDI" << 3 << 10000 << "" << year;
            // A user name of one space is refused as if it were empty.
            QTest::addRow("%s no user", n)
                << b << " " << 3 << 2007 << "" << QStringLiteral("Pemakai harus di isi !");
        }
    }
    void workingPeriod()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, user);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        TestDatabase t(backend);
        // Precondition for every row: only SA's March 2007 period exists before the call.
        QCOMPARE(periods(t.db()), QStringList{QStringLiteral("SA 03/2007")});
        const QString answer = refusalOf(t.db(), ProcedureArgs(u"sp_SetPeriode")
                                                     .set(u"Pemakai", user)
                                                     .set(u"Bulan", month)
                                                     .set(u"Tahun", year));
        QCOMPARE(answer, refusal);
        // In user order: BUDI's row, when made, before SA's.
        QStringList expected{QStringLiteral("SA 03/2007")};
        // A successful call for SA replaces its only row; for BUDI the new row goes in front,
        // which matches the order by user.
        if (user == u"SA")
            expected = QStringList{stored};
        else if (!stored.isEmpty())
            expected.prepend(stored);
        QCOMPARE(periods(t.db()), expected);
    }

    // A year's locks are replaced as a whole; other years keep theirs, and a
    // refusal half-way leaves the year as it was.
    void lockedMonths_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("refuseApril");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("refused");
        const QStringList before{QStringLiteral("2006/05"), QStringLiteral("2007/01"),
                                 QStringLiteral("2007/02")};
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Each mask character stands for a month, starting with January: "001100000000" marks
            // the third and fourth months. That gives 2007/03 and 2007/04, drops 2007's January
            // and February, and keeps 2006/05.
            QTest::addRow("%s March and April", n)
                << b << "001100000000" << false
                << QStringList{QStringLiteral("2006/05"), QStringLiteral("2007/03"),
                               QStringLiteral("2007/04")}
                << false;
            QTest::addRow("%s December", n)
                << b << "000000000001" << false
                << QStringList{QStringLiteral("2006/05"), QStringLiteral("2007/12")} << false;
            // A one-character mask locks January alone, and an empty mask clears the whole year
            // while other years keep their locks.
            QTest::addRow("%s January only", n)
                << b << "1" << false
                << QStringList{QStringLiteral("2006/05"), QStringLiteral("2007/01")} << false;
            QTest::addRow("%s none", n)
                << b << "" << false << QStringList{QStringLiteral("2006/05")} << false;
            // A mask with a character other than 0 or 1 is refused, and the three starting locks
            // remain.
            QTest::addRow("%s not a mask", n) << b << "0011x" << false << before << true;
            // With April refused, the call fails, and the starting list must still be there,
            // including 2007's January and February.
            QTest::addRow("%s April refused", n) << b << "001100000000" << true << before << true;
        }
    }
    void lockedMonths()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, mask);
        QFETCH(bool, refuseApril);
        QFETCH(QStringList, expected);
        QFETCH(bool, refused);
        TestDatabase t(backend);
        t->exec(QStringLiteral("insert into dbLockPeriode(Bulan, Tahun) values "
                               "('05', '2006'), ('01', '2007'), ('02', '2007')"));
        // Makes the database refuse only the insert of an April lock, so the mask for March and
        // April fails part-way through.
        if (refuseApril)
            test::refuse(t.db(), QStringLiteral("insert"), QStringLiteral("dbLockPeriode"),
                         QStringLiteral("new.Bulan = '04'"));
        const QString answer = refusalOf(
            t.db(), ProcedureArgs(u"sp_LockPeriode").set(u"Tahun", 2007).set(u"Kunci", mask));
        // A successful call answers with empty text, and a refused one with some message.
        QCOMPARE(answer.isEmpty(), !refused);
        QCOMPARE(locks(t.db()), expected);
    }

    // A user's password row and menu rows go together, or neither goes; the
    // template of every menu is never deleted.
    void deleteUser_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("refuseMenu");
        QTest::addColumn<QString>("refusal");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s user", n) << b << "BUDI" << false << "";
            QTest::addRow("%s menu refused", n) << b << "BUDI" << true << "refused";
            QTest::addRow("%s template", n) << b << "SA" << false << "User SA tidak dapat dihapus";
            // The template user is recognised with the space trimmed and in any letter case, so "
            // sa" is refused just like "SA".
            QTest::addRow("%s template in lower case", n)
                << b << " sa" << false << "User SA tidak dapat dihapus";
        }
    }
    void deleteUser()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, user);
        QFETCH(bool, refuseMenu);
        QFETCH(QString, refusal);
        TestDatabase t(backend);
        // BUDI gets a password row and copies of two of SA's menu rows, so the deletion has rows
        // to remove in both tables.
        t->exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values ('BUDI', 'x', '')"));
        t->exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                               "select 'BUDI', L0, L1, Caption, Access, HasAccess from dbFlMenu "
                               "where UserID='SA' and L1 in ('02', '0201')"));
        // Refusing every delete on dbFlMenu must also keep BUDI's password row.
        if (refuseMenu)
            test::refuse(t.db(), QStringLiteral("delete"), QStringLiteral("dbFlMenu"));
        const QStringList before = userRows(t.db(), user.trimmed());
        const QString answer =
            refusalOf(t.db(), ProcedureArgs(u"sp_HapusUser").set(u"UserID", user));
        // A refusal only has to contain the expected text, not equal it.
        QVERIFY2(refusal.isEmpty() ? answer.isEmpty() : answer.contains(refusal),
                 qPrintable(answer));
        const QStringList gone{QStringLiteral("dbFlPass 0"), QStringLiteral("dbFlMenu 0")};
        // On success both counts drop to zero; after a refusal both stay as they were before the
        // call.
        QCOMPARE(userRows(t.db(), user.trimmed()), refusal.isEmpty() ? gone : before);
    }
};

QTEST_MAIN(TestAdminProcedures)
#include "tst_adminprocedures.moc"

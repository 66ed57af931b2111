/*
 * Exercises the database layer against each test backend: positional parameter binding, connection
 * URL parsing, schema checks and case-insensitive text, the SQL functions and exact amounts both
 * backends provide, and the procedure registry that declares, coerces and runs stored procedures
 * in one transaction. Most tests open a fresh TestDatabase with the schema for the backend a _data
 * row names, filled by test::addBackendRows or by loops over TestDatabase::backends. Further tests
 * cover the per-connection statement cache, statement batches, waits on another connection's locks
 * through a second Database on a std::thread, and reconnection after a dropped server connection.
 * Others cover deadlock retry, error texts and kinds, and SQLite files that are read-only, missing
 * or carry a newer schema. failureOf turns a thrown DatabaseError into its message, so one string
 * tells both success (empty) and the reason.
 */
#include "database/procedures.h"
#include "database/schema.h"
#include "bodyswap.h"
#include "testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace stok;
using stok::test::BodySwap;
using stok::test::TestDatabase;

namespace {

// Returns the DatabaseError message, or an empty string when the action does not throw. An empty
// result means success only because errors never carry an empty message (see errorsAlwaysSayWhy).
// Exceptions of other types pass through.
QString failureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const DatabaseError &e) {
        return e.message();
    }
    return {};
}

// The tables each writing procedure stores its arguments in.
struct Writes
{
    const char *procedure;
    QStringList tables;
};

// Used by parametersFitTheirColumns: a procedure listed with several tables must fit the
// same-named column in each of them.
QList<Writes> writingProcedures()
{
    // Turns a list of Latin-1 names into a QStringList.
    const auto t = [](std::initializer_list<const char *> names) {
        QStringList out;
        for (const char *n : names)
            out.append(QString::fromLatin1(n));
        return out;
    };
    return {
        {"sp_barang", t({"dbBarang"})},
        {"Sp_SetQnt", t({"dbStock"})},
        {"Sp_SetQntBarangJadi", t({"dbStockbarangjadi"})},
        {"Sp_SetQntBarangRakit1", t({"dbStockbarangRakit1"})},
        {"Sp_SetQntBarangRakit2", t({"dbStockBarangRakit2"})},
        {"sp_barangJadi", t({"dbBarangJadi", "dbBarangJadidet"})},
        {"sp_barangRakit1", t({"dbBarangRakit1", "dbBarangRakit1det"})},
        {"sp_barangRakit2", t({"dbBarangRakit2", "dbBarangRakit2det"})},
        {"Sp_Grp", t({"dbGroup"})},
        {"Sp_SubGrp", t({"dbSubGroup"})},
        {"Sp_Customer", t({"dbCustomer"})},
        {"Sp_Supplier", t({"dbSupplier"})},
        {"Sp_Controller", t({"dbController"})},
        {"sp_SimpanBarcode", t({"dbBarcode"})},
        {"sp_Blr", t({"dbBeli", "dbBelidet", "dbRBeli", "dbRBelidet"})},
        {"sp_Jlr", t({"dbJual", "dbJualdet", "dbRJual", "dbRJualdet"})},
        {"sp_SO", t({"dbSO", "dbSODet"})},
        {"sp_PrdBarangJadi", t({"dbPrdBarangjadi", "dbPrdBarangjadiDet"})},
        {"sp_PrdBarangRakit1", t({"dbPrdBarangRakit1", "dbPrdBarangRakit1Det"})},
        {"sp_PrdBarangRakit2", t({"dbPrdBarangRakit2", "dbPrdBarangRakit2Det"})},
        {"sp_Koreksi", t({"dbKoreksi", "dbKoreksidet"})},
        {"sp_KoreksiBarangJadi", t({"dbKoreksiBarangJadi", "dbKoreksiBarangJadidet"})},
        {"sp_KoreksiBarangRakit1", t({"dbKoreksiBarangRakit1", "dbKoreksiBarangRakit1det"})},
        {"sp_KoreksiBarangRakit2", t({"dbKoreksiBarangRakit2", "dbKoreksiBarangRakit2det"})},
        {"sp_JatuhTempo", t({"dbjatuhtempodet"})},
        {"sp_parameterPPN", t({"dbparameterPPN"})},
        {"sp_jualpackinglist", t({"dbjualpackinglist"})},
        {"sp_CustomerPajak", t({"dbCustomer"})},
        {"sp_BarangPajak", t({"dbBarang", "dbBarangRakit1", "dbBarangRakit2", "dbBarangJadi"})},
        {"sp_SatuanPajak", t({"dbSatuanPajak"})},
        {"sp_NoFakturPajak", t({"dbJual"})},
        {"sp_SetPeriode", t({"dbPeriode"})},
        {"sp_LockPeriode", t({"dbLockPeriode"})},
        {"sp_HapusUser", t({"dbFlPass", "dbFlMenu"})},
    };
}

// Makes the file unwritable even for root (immutable); false when this
// system cannot.
bool makeReadOnly(const QString &path)
{
    // Removes the write bits first. If the process may still write, as root can, it falls back to
    // chattr +i, whose exit code 0 is the only other success.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return true;
    return QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
}

} // namespace

class TestDatabaseLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bindPositional()
    {
        // Each :n outside quotes becomes ? and the n-th value is copied into its place, so :1, :0,
        // :1 gives values 1, "zero", 1. The quoted ':0' and the :: of the cast are left alone.
        const BoundStatement b = stok::bindPositional(
            QStringLiteral("select ':0' as t, x::text from t where a=:1 or b=:0 or c=:1"),
            {QStringLiteral("zero"), 1});
        QCOMPARE(b.sql, QStringLiteral("select ':0' as t, x::text from t where a=? or b=? or c=?"));
        QCOMPARE(b.values, (QVariantList{1, QStringLiteral("zero"), 1}));
        // A reference past the end of the values is refused, and so is a value no placeholder uses
        // (:0 with two values).
        QVERIFY_THROWS_EXCEPTION(DatabaseError, stok::bindPositional(QStringLiteral("x=:2"), {1}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 stok::bindPositional(QStringLiteral("x=:0"), {1, 2}));
    }

    void connectionUrls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("normalised");
        // Valid URLs come back normalised, with a missing PostgreSQL port filled in as 5432. A
        // password in the URL, a missing database name or any scheme besides sqlite and postgresql
        // is refused.
        QTest::newRow("sqlite") << "sqlite:/tmp/a.db" << true << "sqlite:/tmp/a.db";
        QTest::newRow("postgresql") << "postgresql://kasir@db.local:5433/stok" << true
                                    << "postgresql://kasir@db.local:5433/stok";
        QTest::newRow("default port")
            << "postgresql://kasir@db/stok" << true << "postgresql://kasir@db:5432/stok";
        QTest::newRow("password refused") << "postgresql://kasir:geheim@db/stok" << false << "";
        QTest::newRow("no database") << "postgresql://kasir@db" << false << "";
        QTest::newRow("other scheme") << "mysql://db/stok" << false << "";
    }
    void connectionUrls()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, normalised);
        const auto url = ConnectionUrl::parse(text);
        QCOMPARE(url.has_value(), valid);
        if (valid)
            QCOMPARE(url->toString(), normalised);
    }

    void schemaIsCurrentAndCaseInsensitive_data() { test::addBackendRows(); }
    void schemaIsCurrentAndCaseInsensitive()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // A fresh schema is already at the latest version, so migrate has nothing to apply.
        QCOMPARE(db.schemaVersion(), db.latestSchemaVersion());
        db.migrate(); // nothing left to apply
        QCOMPARE(db.schemaVersion(), db.latestSchemaVersion());

        db.exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('ABC', 'beta'), "
                               "('XYZ', 'Alpha'), ('MNO', 'gamma')"));
        // The table name in another case and 'abc' both match, so table names and text comparison
        // ignore case; the like below must too.
        QCOMPARE(db.query(QStringLiteral("select * from DBGROUP where kodegrp=:0"),
                          {QStringLiteral("abc")})
                     .size(),
                 1);
        QCOMPARE(db.query(QStringLiteral("select * from dbgroup where NamaGrp like :0"),
                          {QStringLiteral("%ALP%")})
                     .size(),
                 1);
        const RowSet sorted =
            db.query(QStringLiteral("select namagrp from dbGroup order by namagrp"));
        // The column is asked for as NAMAGRP and NamaGrp although it was selected as namagrp, so
        // RowSet column names ignore case.
        QCOMPARE(sorted.text(0, u"NAMAGRP"), QStringLiteral("Alpha"));
        QCOMPARE(sorted.text(2, u"NamaGrp"), QStringLiteral("gamma"));
        // 'abc' collides with the existing 'ABC' key, so the unique key ignores case as well.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, db.exec(QStringLiteral("insert into dbGroup(KODEGRP) values ('abc')")));
    }

    void sqlFunctions_data() { test::addBackendRows(); }
    void sqlFunctions()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // One sale dated 30 March 2007. The query's where clause uses the same functions as its
        // select, so the row is found only if they work in both places.
        db.exec(QStringLiteral("insert into dbJual(NOBUKTI, TANGGAL, noppn, nourutpajakdepan, "
                               "nourutpajakbelakang) values ('0000001/03/RQ/2007', :0, 7, "
                               "'010.000-07.', '00000000')"),
                {QDate(2007, 3, 30)});
        const RowSet rs = db.query(
            QStringLiteral(
                "select month(TANGGAL) as m, year(TANGGAL) as y, add_days(TANGGAL, 3) as due, "
                "setnoppn(nourutpajakdepan, nourutpajakbelakang, noppn) as nomorppn from dbJual "
                "where month(TANGGAL)=:0 and year(TANGGAL)=:1 and add_days(TANGGAL, 3) > :2"),
            {3, 2007, QDate(2007, 4, 1)});
        QCOMPARE(rs.size(), 1);
        QCOMPARE(rs.integer(0, u"m"), 3);
        QCOMPARE(rs.integer(0, u"y"), 2007);
        // 30 March plus three days is 2 April, which is later than the bound 1 April and so passes
        // the filter.
        QCOMPARE(rs.date(0, u"due"), QDate(2007, 4, 2));
        // The number 7 appears as the last digits of the eight-digit back part, after the front
        // part.
        QCOMPARE(rs.text(0, u"nomorppn"), QStringLiteral("010.000-07.00000007"));
    }

    void amountsReadRounded_data() { test::addBackendRows(); }
    void amountsReadRounded()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        db.exec(QStringLiteral("insert into dbValas(KodeVls, Kurs) values ('A', :0), ('B', :1)"),
                {QVariant::fromValue(*Fixed4::parse(u"0.1")),
                 QVariant::fromValue(*Fixed4::parse(u"0.2"))});
        const RowSet rs = db.query(QStringLiteral("select sum(Kurs) as total from dbValas"));
        // Summing 0.1 and 0.2 as binary doubles would not give 0.3 exactly. The read value must
        // equal the parsed 0.3, not just print as 0.30.
        QCOMPARE(rs.fixed(0, u"total").toString(2), QStringLiteral("0.30"));
        QCOMPARE(rs.fixed(0, u"total"), *Fixed4::parse(u"0.3"));
    }

    void callChecksTheDeclaration_data() { test::addBackendRows(); }
    void callChecksTheDeclaration()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        // Same as failureOf, but runs the call on the test database.
        const auto failure = [&](const QString &name, const QVariantList &args) {
            try {
                t->call(name, args);
            } catch (const DatabaseError &e) {
                return e.message();
            }
            return QString();
        };
        QVERIFY(failure(QStringLiteral("sp_tidak_ada"), {})
                    .contains(QStringLiteral("unknown procedure")));
        // A ";1" suffix still finds Sp_Grp, which then counts its arguments.
        QVERIFY(failure(QStringLiteral("Sp_Grp;1"), {QStringLiteral("I")})
                    .contains(QStringLiteral("takes 3 arguments")));
        // Sixty characters exceed the width declared for the code argument.
        QVERIFY(failure(QStringLiteral("Sp_Grp"),
                        {QStringLiteral("I"), QString(60, u'X'), QStringLiteral("n")})
                    .contains(QStringLiteral("longer than")));
        // ProcedureArgs checks the procedure name on construction and each parameter name on set;
        // KodeBrg is not a parameter of Sp_Grp.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ProcedureArgs(u"sp_tidak_ada"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ProcedureArgs(u"Sp_Grp").set(u"KodeBrg", 1));
    }

    // Arguments set by name land in their declared places; the rest are null.
    void namedArguments()
    {
        // Procedure and parameter names match regardless of case, and the suffix is dropped. The
        // values come back in declared order with the unset second argument null.
        ProcedureArgs args(u"sp_grp;1");
        args.set(u"namagrp", QStringLiteral("Satu")).set(u"Choice", QStringLiteral("I"));
        QCOMPARE(args.spec().name, QStringLiteral("Sp_Grp"));
        QCOMPARE(args.values(),
                 (QVariantList{QStringLiteral("I"), QVariant(), QStringLiteral("Satu")}));
    }

    // A body that fails half-way leaves nothing behind; one that succeeds
    // commits and hands back its rows.
    void callIsOneTransaction_data() { test::addBackendRows(); }
    void callIsOneTransaction()
    {
        // Builds Sp_Grp arguments by name for one call.
        const auto grp = [](const char *choice, const char *code, const char *name) {
            return ProcedureArgs(u"sp_grp;1")
                .set(u"Choice", QString::fromLatin1(choice))
                .set(u"KodeGrp", QString::fromLatin1(code))
                .set(u"NamaGrp", QString::fromLatin1(name));
        };
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        ProcedureRegistry &registry = ProcedureRegistry::instance();
        // The registered body is saved and put back at the end, since the registry is one
        // process-wide instance.
        const ProcedureBody *previous = registry.body(u"Sp_Grp");
        const ProcedureBody saved = previous ? *previous : ProcedureBody();
        // The replacement inserts first and only then throws for choice X, so a leftover row would
        // show that the call did not roll back.
        registry.setBody(u"Sp_Grp", [](ProcedureCall &call) {
            call.db().exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values (:0, :1)"),
                           {call.text(u"KodeGrp"), call.text(u"NamaGrp")});
            if (call.text(u"Choice") == u"X")
                throw DatabaseError(QStringLiteral("refused"));
            return call.db().query(QStringLiteral("select count(*) as n from dbGroup"));
        });
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->call(grp("X", "G1", "satu")));
        QVERIFY(t->query(QStringLiteral("select * from dbGroup")).isEmpty());
        const RowSet rs = t->call(grp("I", "G2", "dua"));
        QCOMPARE(rs.integer(0, u"n"), 1);
        // A second connection sees the row, so the successful call committed.
        QCOMPARE(t.connectAgain()->query(QStringLiteral("select * from dbGroup")).size(), 1);
        if (saved)
            registry.setBody(u"Sp_Grp", saved);
        else
            registry.setBody(u"Sp_Grp", {});
    }

    void catalogDeclaresSharedSignatures()
    {
        const auto names = [](const char *proc) {
            QStringList out;
            // A procedure that is not found gives an empty list, which then fails the comparison.
            const ProcedureSpec *spec =
                ProcedureRegistry::instance().find(QString::fromLatin1(proc));
            if (spec) {
                for (const ParamSpec &p : spec->params)
                    out.append(p.name.toLower());
            }
            return out;
        };
        const QStringList trade{QStringLiteral("urutan"), QStringLiteral("tgl1"),
                                QStringLiteral("tgl2"), QStringLiteral("code"),
                                QStringLiteral("code2")};
        // Several report procedures share one parameter list; sp_reportSO adds a status after it.
        QCOMPARE(names("sp_reportJual"), trade);
        QCOMPARE(names("sp_reportReturBeli;1"), trade);
        QCOMPARE(names("sp_reportSO"), trade + QStringList{QStringLiteral("status")});
        QCOMPARE(names("Proc_LapKoreksiBarangRakit2").first(), QStringLiteral("tipe"));
        QCOMPARE(names("Proc_LapKoreksiBarangRakit2").size(), 7);
        for (const ProcedureSpec &spec : procedureCatalog()) {
            // find must return the catalog entry itself, not a copy, for each spec. Every text
            // parameter must declare a positive width.
            QVERIFY2(ProcedureRegistry::instance().find(spec.name) == &spec, qPrintable(spec.name));
            for (const ParamSpec &p : spec.params)
                QVERIFY2(p.type != ParamType::Text || p.width > 0,
                         qPrintable(spec.name + u'.' + p.name));
        }
    }

    // Widths count characters, however many UTF-16 units each takes.
    void widthsCountCharacters_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x93\xA6"); // one character, two units
        // 11 emoji are 22 UTF-16 units, over the 20 allowed if units were counted, yet they are
        // accepted.
        QTest::newRow("11 emoji") << emoji.repeated(11) << true;
        QTest::newRow("20 emoji") << emoji.repeated(20) << true;
        QTest::newRow("21 emoji") << emoji.repeated(21) << false;
        QTest::newRow("20 letters") << QString(20, u'A') << true;
        QTest::newRow("21 letters") << QString(21, u'A') << false;
        // Each É here is a single UTF-16 unit and a single character, so twenty of them fit.
        QTest::newRow("accents") << QString::fromUtf8("\xC3\x89").repeated(20) << true;
    }
    void widthsCountCharacters()
    {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        // The second argument, the code, is the one whose width is checked.
        const ProcedureSpec &spec = *ProcedureRegistry::instance().find(u"Sp_Grp");
        const QString failure = failureOf([&] {
            ProcedureRegistry::coerce(spec, {QStringLiteral("I"), code, QString()});
        });
        QCOMPARE(failure.isEmpty(), accepted);
        if (!accepted)
            QVERIFY(failure.contains(QStringLiteral("longer than 20")));
    }

    // Only a whole date, or a date with a valid time of day, is a date.
    void datesAreWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: refused
        const QDate march(2007, 3, 1);
        QTest::newRow("date") << "2007-03-01" << march.startOfDay();
        QTest::newRow("date and time")
            << "2007-03-01 10:20:30" << QDateTime(march, QTime(10, 20, 30));
        QTest::newRow("iso T, minutes") << "2007-03-01T10:20" << QDateTime(march, QTime(10, 20));
        QTest::newRow("fraction") << "2007-03-01 10:20:30.5"
                                  << QDateTime(march, QTime(10, 20, 30, 500));
        // Up to six decimals are accepted and cut to milliseconds, .123456 giving 123 ms; a
        // seventh decimal is refused.
        QTest::newRow("microseconds")
            << "2007-03-01 10:20:30.123456" << QDateTime(march, QTime(10, 20, 30, 123));
        QTest::newRow("seven decimals") << "2007-03-01 10:20:30.1234567" << QDateTime();
        QTest::newRow("seconds cut short") << "2007-03-01 10:20:3" << QDateTime();
        QTest::newRow("trailing text") << "2007-03-01xyz" << QDateTime();
        QTest::newRow("bad time") << "2007-03-01 25:61:99" << QDateTime();
        QTest::newRow("no such day") << "2007-02-30" << QDateTime();
        QTest::newRow("short year") << "07-03-01" << QDateTime();
        QTest::newRow("words") << "kemarin" << QDateTime();
    }
    void datesAreWhole()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // When expected is invalid, expected.date() is an invalid date too, so both parsers must
        // refuse the same texts.
        QCOMPARE(sqlvalue::toDateTime(text), expected);
        QCOMPARE(sqlvalue::toDate(text), expected.date());
        const ProcedureSpec &spec = *ProcedureRegistry::instance().find(u"sp_selectjatuhtempo");
        QVariantList coerced;
        // sp_selectjatuhtempo takes one date argument; the coerced value must be the same date and
        // time the parser gives.
        const QString failure =
            failureOf([&] { coerced = ProcedureRegistry::coerce(spec, {text}); });
        QCOMPARE(failure.isEmpty(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(coerced.first().toDateTime(), expected);
    }

    // Amounts either backend would store inexactly are refused by both, as
    // procedure arguments and as bound values; the largest one allowed
    // comes back to the cent.
    void amountsBothBackendsKeep_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("accepted");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s largest", n) << b << "70368744177663.99" << true;
            QTest::addRow("%s most negative", n) << b << "-70368744177663.99" << true;
            QTest::addRow("%s cents", n) << b << "1234567890123.45" << true;
            // 70368744177664.00 is 2^46, one cent over the largest amount allowed. The limit is
            // the same on both sides of zero.
            QTest::addRow("%s one cent more", n) << b << "70368744177664.00" << false;
            QTest::addRow("%s 2^46 and a cent", n) << b << "70368744177664.01" << false;
            QTest::addRow("%s 90 trillion", n) << b << "90071992547409.91" << false;
            QTest::addRow("%s negative", n) << b << "-80000000000000" << false;
        }
    }
    void amountsBothBackendsKeep()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, amount);
        QFETCH(bool, accepted);
        const Fixed4 value = *Fixed4::parse(amount);
        const ProcedureSpec &spec = *ProcedureRegistry::instance().find(u"sp_JatuhTempo");
        // The amount goes in as text, as the third of sp_JatuhTempo's six arguments.
        const QString coerced = failureOf([&] {
            ProcedureRegistry::coerce(spec, {QStringLiteral("C1"), QVariant(), amount, QVariant(),
                                             QVariant(), QVariant()});
        });
        QVERIFY2(coerced.isEmpty() == accepted, qPrintable(coerced));
        TestDatabase t(backend, TestDatabase::Content::Schema);
        const QString bound = failureOf([&] {
            t->exec(QStringLiteral("insert into dbValas(KodeVls, Kurs) values ('X', :0)"),
                    {QVariant::fromValue(value)});
        });
        QCOMPARE(bound.isEmpty(), accepted);
        if (!accepted) {
            // A refused bound amount names the limit in its message and leaves the table empty.
            QVERIFY(bound.contains(QStringLiteral("70368744177663.99")));
            QVERIFY(t->query(QStringLiteral("select * from dbValas")).isEmpty());
            return;
        }
        QCOMPARE(t->query(QStringLiteral("select Kurs from dbValas")).fixed(0, u"Kurs"), value);
    }

    // Every text parameter fits the column of the same name in each table
    // its procedure writes.
    void parametersFitTheirColumns()
    {
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Schema);
        // Captures the declared width from a column type such as varchar(20); types without one
        // are skipped.
        static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
        QStringList tooWide;
        int compared = 0;
        for (const Writes &w : writingProcedures()) {
            const ProcedureSpec *spec =
                ProcedureRegistry::instance().find(QString::fromLatin1(w.procedure));
            QVERIFY2(spec, w.procedure);
            for (const QString &table : w.tables) {
                // A table missing from the schema gives an empty result and fails the check.
                const RowSet columns = t->query(QStringLiteral("pragma table_info(%1)").arg(table));
                QVERIFY2(!columns.isEmpty(), qPrintable(table));
                for (const ParamSpec &p : spec->params) {
                    if (p.type != ParamType::Text)
                        continue;
                    for (qsizetype i = 0; i < columns.size(); ++i) {
                        // Columns match a parameter by name regardless of case.
                        if (columns.text(i, u"name").compare(p.name, Qt::CaseInsensitive) != 0)
                            continue;
                        const auto m = width.match(columns.text(i, u"type"));
                        if (!m.hasMatch())
                            continue;
                        ++compared;
                        // A parameter wider than its column is recorded, e.g. width 30 against
                        // varchar(20).
                        if (p.width > m.captured(1).toInt())
                            tooWide.append(QStringLiteral("%1.%2 (%3) > %4.%5 (%6)")
                                               .arg(spec->name, p.name)
                                               .arg(p.width)
                                               .arg(table, columns.text(i, u"name"))
                                               .arg(m.captured(1)));
                    }
                }
            }
        }
        // Requires more than 100 comparisons, so that names matching nowhere could not pass with
        // an empty tooWide list.
        QVERIFY(compared > 100);
        // Compared with an empty list so that a failure prints every parameter that is too wide.
        QCOMPARE(tooWide, QStringList());
    }

    // Prepared statements are kept per connection; a cached one starts afresh
    // on every use, sees what other connections committed meanwhile, and
    // leaves open cursors of the same text alone.
    void statementsAreReused_data() { test::addBackendRows(); }
    void statementsAreReused()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const QString insert =
            QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values (:0, :1)");
        for (int i = 0; i < 5; ++i)
            QCOMPARE(db.exec(insert, {QStringLiteral("G%1").arg(i), QStringLiteral("n")}), 1);
        const QString select =
            QStringLiteral("select KODEGRP from dbGroup where KODEGRP>=:0 order by KODEGRP");
        // With G0 to G4 present, G3 and up gives two rows and G1 and up gives four. Both use the
        // same cached select with new bound values.
        QCOMPARE(db.query(select, {QStringLiteral("G3")}).size(), 2);
        QCOMPARE(db.query(select, {QStringLiteral("G1")}).size(), 4);
        const auto other = t.connectAgain();
        // Committed on its own connection; the cached select must see G9 and return three rows.
        other->exec(insert, {QStringLiteral("G9"), QStringLiteral("n")});
        QCOMPARE(db.query(select, {QStringLiteral("G3")}).size(), 3);
        // More distinct statements than the cache holds, then the first again.
        for (int i = 0; i < Database::StatementCacheSize + 8; ++i)
            QCOMPARE(db.query(QStringLiteral("select %1 as n from dbGroup where KODEGRP=:0").arg(i),
                              {QStringLiteral("G2")})
                         .integer(0, u"n"),
                     i);
        // After the cache has evicted it, the select still works, now over all six codes.
        QCOMPARE(db.query(select, {QStringLiteral("G0")}).size(), 6);
        if (backend == Backend::PostgreSQL)
            return; // QPSQL reads a cursor row by row: nothing may run beside it
        // The cursor and the next query share the select's text. The query must not disturb the
        // rows the cursor has yet to read.
        QSqlQuery open = db.cursor(select, {QStringLiteral("G0")});
        QVERIFY(open.next());
        QCOMPARE(open.value(0).toString(), QStringLiteral("G0"));
        QCOMPARE(db.query(select, {QStringLiteral("G3")}).size(), 3);
        QStringList rest;
        while (open.next())
            rest.append(open.value(0).toString());
        QCOMPARE(rest,
                 (QStringList{QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("G3"),
                              QStringLiteral("G4"), QStringLiteral("G9")}));
    }

    // A batch hands back each statement's rows in order, and a statement
    // sees what the ones before it wrote. A failure stops the batch there: in
    // a transaction nothing of it stays, outside one the statements after it
    // never ran. With a cache too small for the batch (statements run one at
    // a time) the answers are the same.
    void batchesRunInOrder_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<int>("cache");
        for (const Backend b : TestDatabase::backends()) {
            QTest::addRow("%s kept", TestDatabase::name(b)) << b << Database::StatementCacheSize;
            QTest::addRow("%s one kept", TestDatabase::name(b)) << b << 1;
        }
    }
    void batchesRunInOrder()
    {
        QFETCH(Backend, backend);
        QFETCH(int, cache);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        // With a cache of one, the batch cannot keep all its statements prepared and runs them one
        // at a time.
        db.setStatementCacheSize(cache);
        const QString insert =
            QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values (:0, :1)");
        const QString count = QStringLiteral("select count(*) as n from dbGroup where NAMAGRP=:0");
        const auto row = [&](const char *code) {
            return Database::Statement{insert, {QString::fromLatin1(code), QStringLiteral("x")}};
        };
        const Database::Statement counted{count, {QStringLiteral("x")}};
        {
            Database::Transaction tx(db);
            // Each insert yields an empty RowSet, and the counts after A and after B see 1 and 2.
            // So each statement sees the writes made before it.
            const std::vector<RowSet> rows = db.queries({row("A"), counted, row("B"), counted});
            QCOMPARE(rows.size(), size_t(4));
            QVERIFY(rows[0].isEmpty());
            QCOMPARE(rows[1].integer(0, u"n"), 1);
            QCOMPARE(rows[3].integer(0, u"n"), 2);
            tx.commit();
        }
        // "A" is taken: the first, the middle and the last place.
        const QList<std::vector<Database::Statement>> failing{{row("A"), row("C"), row("D")},
                                                              {row("C"), row("A"), row("D")},
                                                              {row("C"), row("D"), row("A")}};
        // Each batch fails on the duplicate A wherever it sits, and its transaction is never
        // committed. C and D leave no trace, and the count stays 2.
        for (const auto &batch : failing) {
            Database::Transaction tx(db);
            QVERIFY_THROWS_EXCEPTION(DatabaseError, db.queries(batch));
        }
        QCOMPARE(db.query(count, {QStringLiteral("x")}).integer(0, u"n"), 2);
        // Outside a transaction, A fails first, so E never runs.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.queries({row("A"), row("E")}));
        QCOMPARE(db.query(QStringLiteral("select count(*) as n from dbGroup where KODEGRP='E'"))
                     .integer(0, u"n"),
                 0);
        // A batch of reads alone; only the last result is checked.
        QCOMPARE(db.queries({counted, counted}).back().integer(0, u"n"), 2);
    }

    // A statement of a batch that waited for another workstation's lock sees
    // what that workstation committed, and so does the statement after it:
    // each runs with a view of its own, as a posting that holds its goods
    // and then reads their stock needs.
    void batchReadsAfterItsHold_data() { test::addBackendRows(); }
    void batchReadsAfterItsHold()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        t->exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('G1', 'a')"));
        const auto watcher = t.connectAgain();
        const ConnectionUrl url = t.url();
        // On PostgreSQL the first statement asks for a row lock on G1, which the open transaction
        // below holds; on SQLite no clause is added.
        const QString hold =
            backend == Backend::PostgreSQL ? QStringLiteral(" for update") : QString();
        // Written by the other thread; seen and error are read only after join.
        std::atomic<bool> busy = false;
        std::vector<RowSet> seen;
        QString error;
        Database::Transaction tx(t.db());
        // Uncommitted: G1 becomes 'b' and G2 is added, so the other thread can see two 'b' rows
        // only after the commit.
        t->exec(QStringLiteral("update dbGroup set NAMAGRP='b' where KODEGRP='G1'"));
        t->exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('G2', 'b')"));
        // The other workstation: its own connection on a thread, so it can block while this thread
        // waits and then commits.
        std::thread other([&] {
            try {
                Database db(url);
                // 30 s is longer than the 20 s the main thread waits for the block, so the other
                // thread keeps waiting rather than failing.
                db.setBusyTimeout(30000);
                db.setBusyHook([&](bool waiting) {
                    if (waiting)
                        busy = true;
                });
                Database::Transaction otx(db);
                seen = db.queries(
                    {{QStringLiteral("select NAMAGRP from dbGroup where KODEGRP='G1'") + hold, {}},
                     {QStringLiteral("select count(*) as n from dbGroup where NAMAGRP='b'"), {}}});
                otx.commit();
            } catch (const DatabaseError &e) {
                error = e.message();
            }
        });
        // SQLite reports the wait through the busy hook. PostgreSQL's lock waits are counted from
        // pg_stat_activity on a separate connection, since the blocked one cannot ask.
        const auto waits = [&] {
            if (backend == Backend::SQLite)
                return busy.load();
            return watcher
                       ->query(QStringLiteral("select count(*) as n from pg_stat_activity "
                                              "where wait_event_type='Lock' "
                                              "and datname=current_database()"))
                       .integer(0, u"n") > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(waits(), 20000);
        // Committed only once the other thread is waiting, so its statements must see data
        // committed after they started.
        tx.commit();
        other.join();
        QCOMPARE(error, QString());
        QCOMPARE(seen.size(), size_t(2));
        QCOMPARE(seen[0].text(0, u"NAMAGRP"), QStringLiteral("b"));
        // The count of 2 includes G2, inserted by the commit the first statement waited for.
        QCOMPARE(seen[1].integer(0, u"n"), 2);
    }

    // Values go in and come out as the Qt drivers took and gave them: a null
    // string is SQL's null while an empty one is not, whole numbers, exact
    // amounts and dates keep their meaning, and a refusal says the server's
    // reason. A cursor left mid-way does not stop the next statement.
    void valuesAndRefusals_data() { test::addBackendRows(); }
    void valuesAndRefusals()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        const QString insert = QStringLiteral(
            "insert into dbBarang(KODEBRG, NAMABRG, TGLINPUT, PEMAKAI) values (:0, :1, :2, :3)");
        // G1 gets a null name and an empty user; G2 below gets a null input time.
        db.exec(insert, {QStringLiteral("G1"), QString(),
                         QDateTime(QDate(2007, 3, 1), QTime(9, 30)), QStringLiteral("")});
        db.exec(insert,
                {QStringLiteral("G2"), QStringLiteral("Dua"), QVariant(), QStringLiteral("SA")});
        const RowSet nulls = db.query(
            QStringLiteral("select KODEBRG, NAMABRG is null as nama_null, PEMAKAI is null as "
                           "pemakai_null, TGLINPUT, 12.345 * :0 as amount, length(:1) as n "
                           "from dbBarang where KODEBRG=:2"),
            {QVariant::fromValue(Fixed4(2)), QStringLiteral("abc"), QStringLiteral("g1")});
        QCOMPARE(nulls.size(), 1);
        QCOMPARE(nulls.text(0, u"KODEBRG"), QStringLiteral("G1"));
        QVERIFY(nulls.value(0, u"nama_null").toBool());
        QVERIFY(!nulls.value(0, u"pemakai_null").toBool());
        QCOMPARE(nulls.dateTime(0, u"TGLINPUT"), QDateTime(QDate(2007, 3, 1), QTime(9, 30)));
        QCOMPARE(nulls.fixed(0, u"amount"), *Fixed4::parse(u"24.69"));
        QCOMPARE(nulls.integer(0, u"n"), 3);
        QVERIFY(db.query(QStringLiteral("select TGLINPUT from dbBarang where KODEBRG=:0"),
                         {QStringLiteral("G2")})
                    .value(0, u"TGLINPUT")
                    .isNull());

        // Inserting G1 again breaks the unique key. The message is the server's own, so only
        // either word is looked for.
        const QString refused = failureOf([&] {
            db.exec(insert, {QStringLiteral("G1"), QStringLiteral("x"), QVariant(), QString()});
        });
        QVERIFY2(refused.contains(u"unique", Qt::CaseInsensitive) ||
                     refused.contains(u"duplicate", Qt::CaseInsensitive),
                 qPrintable(refused));

        // The cursor is left after one row; the next query still runs and sees G2 as the one code
        // above G1.
        QSqlQuery open =
            db.cursor(QStringLiteral("select KODEBRG from dbBarang where KODEBRG<>:0 order by 1"),
                      {QStringLiteral("ZZ")});
        QVERIFY(open.next());
        QCOMPARE(db.query(QStringLiteral("select count(*) as n from dbBarang where KODEBRG>:0"),
                          {QStringLiteral("G1")})
                     .integer(0, u"n"),
                 1);
    }

    // A server that dropped the connection: the next statement reconnects
    // once, and the user is told; a transaction that was cut is reported,
    // and the statement after it works again.
    void lostConnectionIsOpenedAgain()
    {
        if (!TestDatabase::backends().contains(Backend::PostgreSQL))
            QSKIP("needs STOK_TEST_PG_URL");
        TestDatabase t(Backend::PostgreSQL, TestDatabase::Content::Schema);
        Database &db = t.db();
        QStringList told;
        db.setNotifier([&](const QString &message) { told.append(message); });
        const auto admin = t.connectAgain();
        // Ends this connection's server process from the admin connection, found by its pid.
        const auto cut = [&] {
            const qint64 pid =
                db.query(QStringLiteral("select pg_backend_pid() as pid")).integer(0, u"pid");
            admin->query(QStringLiteral("select pg_terminate_backend(:0)"), {pid});
        };
        const QString count = QStringLiteral("select count(*) as n from dbGroup where KODEGRP<>:0");
        QCOMPARE(db.query(count, {QStringLiteral("ZZZ")}).integer(0, u"n"), 0);
        cut();
        QCOMPARE(db.query(count, {QStringLiteral("ZZZ")}).integer(0, u"n"), 0);
        // The reconnect is announced exactly once through the notifier.
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains(QStringLiteral("dibuka lagi")));

        // Starts as Refused so that a missing exception fails the comparison below.
        DatabaseError::Kind kind = DatabaseError::Kind::Refused;
        QString message;
        try {
            Database::Transaction tx(db);
            db.exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('A', 'a')"));
            cut();
            db.exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('C', 'c')"));
            tx.commit();
        } catch (const DatabaseError &e) {
            kind = e.kind();
            message = e.message();
        }
        // The statement after the cut throws a Connection error instead of reconnecting silently,
        // because the transaction's earlier insert is lost.
        QCOMPARE(kind, DatabaseError::Kind::Connection);
        QVERIFY(message.contains(QStringLiteral("tidak disimpan")));
        // A is gone with the cut transaction, and the next insert of B works on the reopened
        // connection.
        QCOMPARE(db.query(count, {QStringLiteral("ZZZ")}).integer(0, u"n"), 0);
        db.exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('B', 'b')"));
        QCOMPARE(db.query(count, {QStringLiteral("ZZZ")}).integer(0, u"n"), 1);
    }

    // Two calls that hold two rows in opposite orders deadlock; PostgreSQL
    // breaks one off, and that call runs again once the other is done: both
    // succeed, each once, and no deadlock text reaches either caller.
    void deadlockedCallIsRunAgain()
    {
        if (!TestDatabase::backends().contains(Backend::PostgreSQL))
            QSKIP("needs STOK_TEST_PG_URL");
        TestDatabase t(Backend::PostgreSQL, TestDatabase::Content::Schema);
        t->exec(
            QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('A', 'a'), ('B', 'b')"));
        std::atomic<int> runs = 0;
        // Set by each call once it holds its first row; atomic because the two calls run on
        // different threads.
        std::atomic<bool> holds[2] = {false, false};
        // KodeGrp names the row taken first; the other is taken once the
        // other call holds it.
        const BodySwap body(QStringLiteral("Sp_Grp"), [&](ProcedureCall &call) {
            ++runs;
            const QString first = call.text(u"KodeGrp");
            // me is 0 for the call that starts with A and 1 for the one that starts with B.
            const int me = first == u"A" ? 0 : 1;
            const QString touch = QStringLiteral("update dbGroup set NAMAGRP=NAMAGRP || 'x' "
                                                 "where KODEGRP=:0");
            call.db().exec(touch, {first});
            holds[me] = true;
            // Waits at most 2000 × 10 ms for the other call to hold its row, then updates that
            // row, closing the cycle. A rerun finds the flag already set and goes straight on.
            for (int waited = 0; !holds[1 - me] && waited < 2000; ++waited)
                QThread::msleep(10);
            call.db().exec(touch, {me == 0 ? QStringLiteral("B") : QStringLiteral("A")});
            return RowSet();
        });
        const auto takeFirst = [](const char *code) {
            return ProcedureArgs(u"Sp_Grp")
                .set(u"Choice", QStringLiteral("U"))
                .set(u"KodeGrp", QString::fromLatin1(code));
        };
        const ConnectionUrl url = t.url();
        QString otherFailure;
        std::thread other([&] {
            otherFailure = failureOf([&] {
                Database db(url);
                db.call(takeFirst("B"));
            });
        });
        // Both calls run at once, this one here and the other on its own connection in the thread;
        // neither may see an error.
        const QString failure = failureOf([&] { t->call(takeFirst("A")); });
        other.join();
        QCOMPARE(failure, QString());
        QCOMPARE(otherFailure, QString());
        // Two calls plus one rerun of the call PostgreSQL broke off.
        QCOMPARE(runs.load(), 3);
        const RowSet names =
            t->query(QStringLiteral("select NAMAGRP from dbGroup order by KODEGRP"));
        // Each row got one 'x' from each call that succeeded. The broken-off run's update was
        // rolled back, so 'a' ends as 'axx' and not 'axxx'.
        QCOMPARE(names.text(0, u"NAMAGRP"), QStringLiteral("axx"));
        QCOMPARE(names.text(1, u"NAMAGRP"), QStringLiteral("bxx"));
    }

    // No error comes without a reason.
    void errorsAlwaysSayWhy()
    {
        // An empty or whitespace-only message is replaced by a fixed text, in message() and in
        // what() alike.
        QCOMPARE(DatabaseError(QString()).message(), QStringLiteral("database tidak menjawab"));
        QCOMPARE(DatabaseError(QStringLiteral("  ")).what(),
                 std::string("database tidak menjawab"));
    }

    // A second writer on SQLite waits with the busy hook set, then is told
    // that another workstation is writing: not a refusal of its data.
    void busyWriterIsToldWhy()
    {
        // Two connections on one SQLite file; the first holds a write transaction open below.
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Schema);
        const auto second = t.connectAgain();
        QList<bool> hook;
        second->setBusyHook([&](bool waiting) { hook.append(waiting); });
        // After 200 ms of waiting the call gives up.
        second->setBusyTimeout(200);
        Database::Transaction tx(t.db());
        t->exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('A', 'a')"));
        DatabaseError::Kind kind = DatabaseError::Kind::Refused;
        QString message;
        try {
            second->call(ProcedureArgs(u"Sp_Grp")
                             .set(u"Choice", QStringLiteral("I"))
                             .set(u"KodeGrp", QStringLiteral("B")));
        } catch (const DatabaseError &e) {
            kind = e.kind();
            message = e.message();
        }
        QCOMPARE(kind, DatabaseError::Kind::Busy);
        QVERIFY(message.contains(QStringLiteral("Workstation lain sedang menulis")));
        // The hook is told when waiting starts and again when it ends.
        QCOMPARE(hook, (QList<bool>{true, false}));
        tx.commit();
        // Only A, committed by the first connection; B was never written.
        QCOMPARE(second->query(QStringLiteral("select * from dbGroup")).size(), 1);
    }

    // A reading procedure on SQLite does not wait for another workstation's
    // write: it reads what was committed before, beside the writer.
    void readerRunsBesideWriter()
    {
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Schema);
        const auto second = t.connectAgain();
        QList<bool> hook;
        second->setBusyHook([&](bool waiting) { hook.append(waiting); });
        second->setBusyTimeout(200);
        Database::Transaction tx(t.db());
        t->exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('A', 'a')"));
        const RowSet ageing = second->call(
            ProcedureArgs(u"sp_DashboardPiutang").set(u"Tanggal", QDate(2027, 1, 31).startOfDay()));
        // Returns its five rows although no data was committed, and the hook never fired, so the
        // call did not wait.
        QCOMPARE(ageing.size(), 5);
        QVERIFY(hook.isEmpty());
        tx.commit();
    }

    // A reader on a thread of its own opens its connection with the first
    // one's login: a password typed at the start goes with it.
    void anotherConnectionTakesTheLogin()
    {
        if (!TestDatabase::backends().contains(Backend::PostgreSQL))
            QSKIP("no PostgreSQL server for the tests");
        TestDatabase t(Backend::PostgreSQL, TestDatabase::Content::Schema);
        const Database typed(t.url(), Database::OpenMode::MustExist, QStringLiteral("rahasia"));
        // login hands back the URL and the password this connection was opened with, enough to
        // open another one.
        const Database::Login login = typed.login();
        QCOMPARE(login.url.toString(), t.url().toString());
        QCOMPARE(login.password, QStringLiteral("rahasia"));
        Database again(login.url, Database::OpenMode::MustExist, login.password);
        QCOMPARE(again.query(QStringLiteral("select 1 as n")).integer(0, u"n"), qint64(1));
    }

    // A database file that cannot be written says so when it is opened, and
    // a write names that cause.
    void readOnlyFileIsReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ro.db"));
        {
            ConnectionUrl url;
            url.path = path;
            // Created writable in Create mode and migrated, so the read-only open below finds a
            // current schema.
            Database db(url, Database::OpenMode::Create);
            db.migrate();
            QVERIFY(!db.isReadOnly());
        }
        if (!makeReadOnly(path))
            QSKIP("this system lets the user write any file");
        // Clears the immutable flag when the test leaves, so the temporary directory can be
        // removed.
        const auto restore = qScopeGuard([&] {
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        });
        ConnectionUrl url;
        url.path = path;
        Database db(url);
        QVERIFY(db.isReadOnly());
        // Reading the schema still works on a read-only file.
        QCOMPARE(db.schemaVersion(), db.latestSchemaVersion());
        // Starts as Refused so a write that does not throw fails the check.
        DatabaseError::Kind kind = DatabaseError::Kind::Refused;
        try {
            db.exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('A', 'a')"));
        } catch (const DatabaseError &e) {
            kind = e.kind();
            QVERIFY(e.message().contains(QStringLiteral("hanya bisa dibaca")));
        }
        QCOMPARE(kind, DatabaseError::Kind::ReadOnly);
    }

    // Only init creates a database: anything else refuses a missing file.
    void missingFileIsNotCreated()
    {
        QTemporaryDir dir;
        ConnectionUrl url;
        url.path = dir.filePath(QStringLiteral("typo.db"));
        // The default open mode refuses the path and leaves no file behind.
        QVERIFY(failureOf([&] { Database db(url); }).contains(QStringLiteral("tidak ada")));
        QVERIFY(!QFile::exists(url.path));
    }

    // A schema newer than the program is refused for work and for upgrades.
    void newerSchemaIsRefused_data() { test::addBackendRows(); }
    void newerSchemaIsRefused()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
        db.checkSchema();
        const int next = db.latestSchemaVersion() + 1;
        // Records a version one past the latest the program knows.
        db.exec(QStringLiteral("insert into schema_version(version, name, applied_at) "
                               "values (:0, 'future', '2030-01-01 00:00:00')"),
                {next});
        // Refused with or without allowOlder; the message names both the version found and the one
        // required.
        for (const bool allowOlder : {false, true}) {
            const QString failure = failureOf([&] { db.checkSchema(allowOlder); });
            QVERIFY2(failure.contains(QStringLiteral("skema %1").arg(next)), qPrintable(failure));
            QVERIFY(failure.contains(QStringLiteral("memerlukan skema %1").arg(next - 1)));
        }
        // migrate refuses too, rather than applying anything.
        QVERIFY(!failureOf([&] { db.migrate(); }).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"

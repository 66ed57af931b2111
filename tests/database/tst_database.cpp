#include "database/procedures.h"
#include "database/schema.h"
#include "testdatabase.h"

#include <QTest>

using namespace stok;
using stok::test::TestDatabase;

class TestDatabaseLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bindPositional()
    {
        const BoundStatement b = stok::bindPositional(
            QStringLiteral("select ':0' as t, x::text from t where a=:1 or b=:0 or c=:1"),
            {QStringLiteral("zero"), 1});
        QCOMPARE(b.sql, QStringLiteral("select ':0' as t, x::text from t where a=? or b=? or c=?"));
        QCOMPARE(b.values, (QVariantList{1, QStringLiteral("zero"), 1}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, stok::bindPositional(QStringLiteral("x=:2"), {1}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 stok::bindPositional(QStringLiteral("x=:0"), {1, 2}));
    }

    void connectionUrls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("normalised");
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
        QCOMPARE(db.schemaVersion(), db.latestSchemaVersion());
        db.migrate(); // nothing left to apply
        QCOMPARE(db.schemaVersion(), db.latestSchemaVersion());

        db.exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values ('ABC', 'beta'), "
                               "('XYZ', 'Alpha'), ('MNO', 'gamma')"));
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
        QCOMPARE(sorted.text(0, u"NAMAGRP"), QStringLiteral("Alpha"));
        QCOMPARE(sorted.text(2, u"NamaGrp"), QStringLiteral("gamma"));
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, db.exec(QStringLiteral("insert into dbGroup(KODEGRP) values ('abc')")));
    }

    void sqlFunctions_data() { test::addBackendRows(); }
    void sqlFunctions()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        Database &db = t.db();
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
        QCOMPARE(rs.date(0, u"due"), QDate(2007, 4, 2));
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
        QCOMPARE(rs.fixed(0, u"total").toString(2), QStringLiteral("0.30"));
        QCOMPARE(rs.fixed(0, u"total"), *Fixed4::parse(u"0.3"));
    }

    void callChecksTheDeclaration_data() { test::addBackendRows(); }
    void callChecksTheDeclaration()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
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
        QVERIFY(failure(QStringLiteral("Sp_Grp;1"), {QStringLiteral("I")})
                    .contains(QStringLiteral("takes 3 arguments")));
        QVERIFY(failure(QStringLiteral("Sp_Grp"),
                        {QStringLiteral("I"), QString(60, u'X'), QStringLiteral("n")})
                    .contains(QStringLiteral("longer than")));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ProcedureArgs(u"sp_tidak_ada"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ProcedureArgs(u"Sp_Grp").set(u"KodeBrg", 1));
    }

    // Arguments set by name land in their declared places; the rest are null.
    void namedArguments()
    {
        ProcedureArgs args(u"sp_grp;1");
        args.set(u"namagrp", QStringLiteral("Satu")).set(u"Choice", QStringLiteral("I"));
        QCOMPARE(args.spec().name, QStringLiteral("Sp_Grp"));
        QCOMPARE(args.values(), (QVariantList{QStringLiteral("I"), QVariant(), QStringLiteral("Satu")}));
    }

    // A body that fails half-way leaves nothing behind; one that succeeds
    // commits and hands back its rows.
    void callIsOneTransaction_data() { test::addBackendRows(); }
    void callIsOneTransaction()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        ProcedureRegistry &registry = ProcedureRegistry::instance();
        const ProcedureBody *previous = registry.body(u"Sp_Grp");
        const ProcedureBody saved = previous ? *previous : ProcedureBody();
        registry.setBody(u"Sp_Grp", [](ProcedureCall &call) {
            call.db().exec(QStringLiteral("insert into dbGroup(KODEGRP, NAMAGRP) values (:0, :1)"),
                           {call.text(u"KodeGrp"), call.text(u"NamaGrp")});
            if (call.text(u"Choice") == u"X")
                throw DatabaseError(QStringLiteral("refused"));
            return call.db().query(QStringLiteral("select count(*) as n from dbGroup"));
        });
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t->call(QStringLiteral("sp_grp;1"),
                                                        {QStringLiteral("X"), QStringLiteral("G1"),
                                                         QStringLiteral("satu")}));
        QVERIFY(t->query(QStringLiteral("select * from dbGroup")).isEmpty());
        const RowSet rs =
            t->call(QStringLiteral("SP_GRP"),
                    {QStringLiteral("I"), QStringLiteral("G2"), QStringLiteral("dua")});
        QCOMPARE(rs.integer(0, u"n"), 1);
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
        QCOMPARE(names("sp_reportJual"), trade);
        QCOMPARE(names("sp_reportReturBeli;1"), trade);
        QCOMPARE(names("sp_reportSO"), trade + QStringList{QStringLiteral("status")});
        QCOMPARE(names("Proc_LapKoreksiBarangRakit2").first(), QStringLiteral("tipe"));
        QCOMPARE(names("Proc_LapKoreksiBarangRakit2").size(), 7);
        for (const ProcedureSpec &spec : procedureCatalog()) {
            QVERIFY2(ProcedureRegistry::instance().find(spec.name) == &spec, qPrintable(spec.name));
            for (const ParamSpec &p : spec.params)
                QVERIFY2(p.type != ParamType::Text || p.width > 0,
                         qPrintable(spec.name + u'.' + p.name));
        }
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"

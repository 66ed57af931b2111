#include "cli/commands.h"
#include "database/database.h"
#include "database/procedures.h"
#include "seed/seed.h"
#include "server/server.h"
#include "shell/password.h"
#include "shell/routines.h"
#include "stokctlrun.h"
#include "testdatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <optional>

using namespace stok;
using stok::test::TestDatabase;

namespace {

using Result = test::StokctlResult;

Result stokctl(const QStringList &args)
{
    return test::runStokctl(args);
}

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out.append(QString::fromUtf8(i));
    return out;
}

// A call's words in the declared order; every parameter not named is empty.
QStringList callWords(QStringView procedure, const QList<std::pair<QString, QString>> &named)
{
    const ProcedureSpec *spec = ProcedureRegistry::instance().find(procedure);
    QStringList words(qsizetype(spec->params.size()));
    for (const auto &[param, value] : named) {
        for (size_t i = 0; i < spec->params.size(); ++i) {
            if (spec->params[i].name.compare(param, Qt::CaseInsensitive) == 0)
                words[qsizetype(i)] = value;
        }
    }
    return QStringList{QStringLiteral("call"), spec->name} + words;
}

// A purchase line of item B1 that names a user of its own.
QStringList purchaseLine(const QString &kodet)
{
    return callWords(u"sp_Blr", {{QStringLiteral("Choice"), QStringLiteral("I")},
                                 {QStringLiteral("Kodet"), kodet},
                                 {QStringLiteral("NoBukti"), QStringLiteral("P1")},
                                 {QStringLiteral("Urut"), QStringLiteral("1")},
                                 {QStringLiteral("KodeBrg"), QStringLiteral("B1")},
                                 {QStringLiteral("Qnt"), QStringLiteral("5")},
                                 {QStringLiteral("Nosat"), QStringLiteral("1")},
                                 {QStringLiteral("Harga"), QStringLiteral("1000")},
                                 {QStringLiteral("Tanggal"), QStringLiteral("2007-03-15")},
                                 {QStringLiteral("Pemakai"), QStringLiteral("SIAPA")}});
}

// The arguments of sp_barang for a new item, every other value empty.
QStringList newGoods(const QString &code)
{
    QStringList a(31);
    a[0] = QStringLiteral("I");
    a[1] = code;
    a[2] = QStringLiteral("Barang baru");
    a[3] = QStringLiteral("ELK");
    a[30] = QStringLiteral("KBL");
    return a;
}

} // namespace

class TestStokctl : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_adminPasswordFile;

    // The administrator's sign-in, for tests about something else.
    QStringList asAdmin() const
    {
        return {QStringLiteral("--user"), QStringLiteral("SA"), QStringLiteral("--password-file"),
                m_adminPasswordFile};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_adminPasswordFile = m_dir.filePath(QStringLiteral("sa"));
        QFile file(m_adminPasswordFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TestDatabase::adminPassword().toUtf8() + "\n");
    }

    // No test signs in by what another left in the environment.
    void init()
    {
        qunsetenv("STOK_USER");
        qunsetenv("STOK_PASSWORD");
    }

    // A command that writes runs as a program user who signs in as at the
    // login and may open the window that does the same work; the user column
    // is the signed-in user; the password shows nowhere.
    void writingCommandsNeedASignedInUser_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("user");      // empty: none given
        QTest::addColumn<QString>("password");  // KASIR's is "kasir-rahasia"
        QTest::addColumn<bool>("inOptions");    // --user and --password-file, or the environment
        QTest::addColumn<QList<int>>("rights"); // KASIR's menu codes; negative: shown unchecked
        QTest::addColumn<QString>("err");       // empty: accepted
        QTest::addColumn<QString>("written");   // finds what the command writes
        const QStringList group = list({"call", "Sp_Grp", "I", "GRP1", "Kelompok"});
        const QString groupWritten = QStringLiteral("select * from dbGroup where KODEGRP='GRP1'");
        const QString lineWritten =
            QStringLiteral("select * from dbBelidet where NOBUKTI='P1' and PEMAKAI='KASIR'");
        const QStringList recalc = list({"recalc", "--from", "2007-03", "--to", "2007-03"});
        const QStringList generate = list({"generate", "--goods", "1"});
        const QString generated = QStringLiteral("select * from dbGroup where KODEGRP='GEN'");
        const QString pw = QStringLiteral("kasir-rahasia");
        const QStringList barcode =
            list({"call", "sp_SimpanBarcode", "Barang Dasar", "B1", "PCS", "8991234010106"});
        const QString barcodeWritten =
            QStringLiteral("select * from dbBarcode where KodeBrg='B1' and Satuan='PCS'");
        QList<int> allButAdministrator;
        for (const MenuRow &row : menuTemplate()) {
            if (row.access > 1)
                allButAdministrator.append(row.access);
        }
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s no user", n)
                << b << group << QString() << pw << true << QList<int>{11}
                << "call Sp_Grp changes the firm's data: name a program user" << groupWritten;
            QTest::addRow("%s wrong password", n)
                << b << group << "KASIR"
                << "kasir-salah" << true << QList<int>{11} << "User/Password Tidak Lengkap..."
                << groupWritten;
            QTest::addRow("%s unknown user", n)
                << b << group << "TAMU" << pw << false << QList<int>{11}
                << "User/Password Tidak Lengkap..." << groupWritten;
            QTest::addRow("%s without the right", n)
                << b << group << "KASIR" << pw << true << QList<int>{12, 13}
                << "user KASIR has no right to call Sp_Grp (menu access code 11)" << groupWritten;
            QTest::addRow("%s right unchecked", n)
                << b << group << "KASIR" << pw << true << QList<int>{-11}
                << "has no right to call Sp_Grp" << groupWritten;
            QTest::addRow("%s with the right", n)
                << b << group << "KASIR" << pw << true << QList<int>{11} << "" << groupWritten;
            QTest::addRow("%s from the environment, lower case", n)
                << b << group << "kasir" << pw << false << QList<int>{11} << "" << groupWritten;
            QTest::addRow("%s purchase with the return's right", n)
                << b << purchaseLine(QStringLiteral("BL")) << "KASIR" << pw << true
                << QList<int>{23} << "has no right to call sp_Blr (menu access code 21)"
                << QStringLiteral("select * from dbBelidet");
            QTest::addRow("%s purchase, user column filled", n)
                << b << purchaseLine(QStringLiteral("BL")) << "KASIR" << pw << true
                << QList<int>{21} << "" << lineWritten;
            QTest::addRow("%s line code no window sends", n)
                << b << purchaseLine(QStringLiteral("XX")) << "KASIR" << pw << true
                << QList<int>{21, 23} << "call sp_Blr is not what any window does"
                << QStringLiteral("select * from dbBelidet");
            QTest::addRow("%s barcode with the goods master's right", n)
                << b << barcode << "KASIR" << pw << true << QList<int>{13} << "" << barcodeWritten;
            QTest::addRow("%s barcode with another kind's right", n)
                << b << barcode << "KASIR" << pw << true << QList<int>{16}
                << "user KASIR has no right to call sp_SimpanBarcode (menu access code 13)"
                << barcodeWritten;
            QTest::addRow("%s recalc without the right", n)
                << b << recalc << "KASIR" << pw << true << QList<int>{21}
                << "user KASIR has no right to recalc (menu access code 42)" << QString();
            QTest::addRow("%s recalc with the right", n)
                << b << recalc << "KASIR" << pw << true << QList<int>{42} << "" << QString();
            QTest::addRow("%s generate, every window but the users'", n)
                << b << generate << "KASIR" << pw << true << allButAdministrator
                << "user KASIR has no right to generate (menu access code 1)" << generated;
            QTest::addRow("%s generate as administrator", n)
                << b << generate << "KASIR" << pw << false << QList<int>{1} << "" << generated;
        }
    }
    void writingCommandsNeedASignedInUser()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, command);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, inOptions);
        QFETCH(QList<int>, rights);
        QFETCH(QString, err);
        QFETCH(QString, written);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        t->exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, ISI1) "
                               "values ('B1', 'Baut', 'PCS', 1)"));
        t->exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values ('KASIR', :0, '')"),
                {password::hash(QStringLiteral("kasir-rahasia"))});
        for (const int code : rights) {
            t->exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, "
                                   "HasAccess) values ('KASIR', 1, :0, :1, :2, :3)"),
                    {QString::number(std::abs(code)), QStringLiteral("Menu"), std::abs(code),
                     code > 0 ? 1 : 0});
        }
        QStringList args{QStringLiteral("--database"), t.url().toString()};
        if (inOptions) {
            const QString file = m_dir.filePath(QStringLiteral("kasir"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(password.toUtf8() + "\n");
            f.close();
            if (!user.isEmpty())
                args << QStringLiteral("--user") << user;
            args << QStringLiteral("--password-file") << file;
        } else {
            qputenv("STOK_USER", user.toUtf8());
            qputenv("STOK_PASSWORD", password.toUtf8());
        }
        const Result r = stokctl(args + command);
        QVERIFY2(r.code == (err.isEmpty() ? 0 : 1), qPrintable(r.err));
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QVERIFY(!r.out.contains(password));
        QVERIFY(!r.err.contains(password));
        if (!written.isEmpty())
            QCOMPARE(t->query(written).isEmpty(), !err.isEmpty());
    }

    // recalc replays the goods posted into since the last recalculation,
    // --all every item: only then is a line changed by hand valued again.
    // The progress counts the items replayed.
    void recalcAllReplaysEveryItem_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("hpp");
        QTest::addColumn<QString>("items");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s posted since", n) << b << false << "1000.00"
                                                << "[##############################] 0/0";
            QTest::addRow("%s every item", n) << b << true << "2000.00"
                                              << "[##############################] 1/1";
        }
    }
    void recalcAllReplaysEveryItem()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, all);
        QFETCH(QString, hpp);
        QFETCH(QString, items);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        t->exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, ISI1) "
                               "values ('B1', 'Baut', 'PCS', 1)"));
        t->exec(QStringLiteral("insert into dbFlPass(UserID, UID, Mode) values ('KASIR', :0, '')"),
                {password::hash(QStringLiteral("kasir-rahasia"))});
        t->exec(QStringLiteral("insert into dbFlMenu(UserID, L0, L1, Caption, Access, HasAccess) "
                               "values ('KASIR', 1, '42', 'Menu', 42, 1)"));
        const QString file = m_dir.filePath(QStringLiteral("kasir"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kasir-rahasia\n");
        f.close();
        t->call(ProcedureArgs(u"sp_Blr")
                    .set(u"Choice", QStringLiteral("I"))
                    .set(u"Kodet", QStringLiteral("BL"))
                    .set(u"NoBukti", QStringLiteral("P1"))
                    .set(u"Urut", 1)
                    .set(u"KodeBrg", QStringLiteral("B1"))
                    .set(u"Qnt", QVariant::fromValue(Fixed4(10)))
                    .set(u"Nosat", 1)
                    .set(u"Harga", QVariant::fromValue(Fixed4(1000)))
                    .set(u"Tanggal", QDateTime(QDate(2007, 3, 15), QTime(0, 0))));
        const QStringList recalc{QStringLiteral("--database"),      t.url().toString(),
                                 QStringLiteral("--user"),          QStringLiteral("KASIR"),
                                 QStringLiteral("--password-file"), file,
                                 QStringLiteral("recalc"),          QStringLiteral("--from"),
                                 QStringLiteral("2007-03"),         QStringLiteral("--to"),
                                 QStringLiteral("2007-03")};
        Result r = stokctl(recalc);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        t->exec(QStringLiteral("update dbBelidet set HARGA=2000"));
        r = stokctl(all ? recalc + QStringList{QStringLiteral("--all")} : recalc);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("recalculated 1 month\n"));
        // Not a terminal: one finished line per step, nothing redrawn.
        QVERIFY2(!r.err.contains(u'\r'), qPrintable(r.err));
        const QStringList base = r.err.split(u'\n').filter(u"barang dasar");
        QCOMPARE(base.size(), 1);
        QVERIFY2(base.first().endsWith(items), qPrintable(r.err));
        QCOMPARE(t->query(QStringLiteral("select HPP from dbBelidet")).fixed(0, u"HPP").toString(2),
                 hpp);
    }

    // Reading needs no user: nothing to sign for.
    void readingCommandsNeedNoUser_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("out");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s version", n) << b << list({"version"}) << "schema ";
            QTest::addRow("%s check", n) << b << list({"check"}) << "";
            QTest::addRow("%s reading procedure", n)
                << b << list({"call", "sp_reportBeli", "1", "2007-03-01", "2007-03-31", "", ""})
                << "";
        }
    }
    void readingCommandsNeedNoUser()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, command);
        QFETCH(QString, out);
        TestDatabase t(backend);
        const Result r =
            stokctl(QStringList{QStringLiteral("--database"), t.url().toString()} + command);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(out), qPrintable(r.out));
    }

    // Each procedure reads only, or names the windows whose right lets a
    // user run it; every such window is in the administrator's menu.
    void everyProcedureReadsOrNamesItsWindow()
    {
        QSet<int> menu;
        for (const MenuRow &row : menuTemplate())
            menu.insert(row.access);
        for (const ProcedureSpec &spec : procedureCatalog()) {
            QVERIFY2(spec.readsOnly == spec.rights.empty(), qPrintable(spec.name));
            for (const ProcedureRight &right : spec.rights)
                QVERIFY2(menu.contains(right.access), qPrintable(spec.name));
        }
    }
    void initCreatesAFirm()
    {
        QTemporaryDir dir;
        const QString url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("new.db"));
        QFile file(dir.filePath(QStringLiteral("pw")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("geheim123\n");
        file.close();
        const Result r = stokctl({QStringLiteral("--database"), url, QStringLiteral("init"),
                                  QStringLiteral("--admin-password-file"), file.fileName()});
        QCOMPARE(r.code, 0);
        QVERIFY(!r.out.contains(QStringLiteral("geheim123")));

        Database db(*ConnectionUrl::parse(url));
        QCOMPARE(db.schemaVersion(), db.latestSchemaVersion());
        QVERIFY(checkLogin(db, QStringLiteral("SA"), QStringLiteral("geheim123")));
        QVERIFY(
            password::isHash(db.query(QStringLiteral("select UID from dbFlPass")).text(0, u"UID")));
        // Every access code of the windows, and the right to exceed a credit
        // limit (46), stands in SA's template menu once.
        const RowSet menu =
            db.query(QStringLiteral("select Access from dbFlMenu where UserID='SA' and Access<>0"));
        QSet<qint64> codes;
        for (qsizetype i = 0; i < menu.size(); ++i)
            codes.insert(menu.integer(i, u"Access"));
        const QSet<qint64> expected{1,  2,  3,  4,  5,  6,  7,  11, 12, 13, 14, 15, 16,
                                    17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31,
                                    32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44, 46,
                                    47, 48, 51, 52, 53, 54, 56, 57, 58, 59, 391};
        QCOMPARE(codes, expected);
        QCOMPARE(db.query(QStringLiteral("select * from dbFlMenu where Caption='Window' and L0=0"))
                     .size(),
                 1);
        QCOMPARE(db.query(QStringLiteral("select * from dbkoneksi")).size(), 1);
        QCOMPARE(db.query(QStringLiteral("select * from dbparameterPPN")).size(), 1);

        // A second init refuses to overwrite the firm.
        const Result again = stokctl({QStringLiteral("--database"), url, QStringLiteral("init")});
        QCOMPARE(again.code, 1);
        QVERIFY2(again.err.contains(QStringLiteral("already holds a stok firm")),
                 qPrintable(again.err));
    }

    void generatedPasswordIsPrintedOnce()
    {
        QTemporaryDir dir;
        const QString url = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("demo.db"));
        qunsetenv("STOK_ADMIN_PASSWORD");
        const Result r = stokctl(
            {QStringLiteral("--database"), url, QStringLiteral("init"), QStringLiteral("--demo")});
        QCOMPARE(r.code, 0);
        const QString marker = QStringLiteral("password: ");
        const qsizetype at = r.out.indexOf(marker);
        QVERIFY(at >= 0);
        const QString pw = r.out.mid(at + marker.size()).section(u'\n', 0, 0);
        QCOMPARE(pw.size(), 16);
        Database db(*ConnectionUrl::parse(url));
        QVERIFY(checkLogin(db, QStringLiteral("SA"), pw));
        QVERIFY(db.query(QStringLiteral("select * from dbBarang")).size() >= 30);
        QVERIFY(!db.query(QStringLiteral("select * from dbBarangJadidet")).isEmpty());
        QCOMPARE(db.query(QStringLiteral("select * from dbPeriode where Pemakai='SA'")).size(), 1);
    }

    // Arguments are the database's plain text, never locale text.
    void callReadsPlainNumbers_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("plafon");
        QTest::addColumn<QString>("stored"); // empty: refused
        for (const Backend b : TestDatabase::backends()) {
            const char *name = TestDatabase::name(b);
            QTest::addRow("%s point", name) << b << "1.5"
                                            << "1.5";
            QTest::addRow("%s decimal comma", name) << b << "1,5" << QString();
            QTest::addRow("%s leading comma", name) << b << ",5" << QString();
            QTest::addRow("%s thousands comma", name) << b << "1,234.5" << QString();
        }
    }
    void callReadsPlainNumbers()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, plafon);
        QFETCH(QString, stored);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        QStringList args = asAdmin();
        args << QStringLiteral("--database") << t.url().toString() << QStringLiteral("call")
             << QStringLiteral("Sp_Supplier") << QStringLiteral("I") << QStringLiteral("S001")
             << QStringLiteral("PT Maju");
        for (int i = 0; i < 9; ++i)
            args << QString();
        args << plafon << QString() << QString() << QString() << QStringLiteral("0");
        const Result result = stokctl(args);
        const RowSet rs =
            t->query(QStringLiteral("select Plafon from dbSupplier where KodeSupp='S001'"));
        if (stored.isEmpty()) {
            QCOMPARE(result.code, 1);
            QVERIFY2(result.err.contains(QStringLiteral("is not a plain number")),
                     qPrintable(result.err));
            QVERIFY(rs.isEmpty());
        } else {
            QCOMPARE(result.code, 0);
            QCOMPARE(rs.fixed(0, u"Plafon"), *Fixed4::parse(stored));
        }
    }

    void callPrintsRowsOrTheReason_data() { test::addBackendRows(); }
    void callPrintsRowsOrTheReason()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Schema);
        const QString url = t.url().toString();
        const Result unknown = stokctl({QStringLiteral("--database"), url, QStringLiteral("call"),
                                        QStringLiteral("sp_tidak_ada")});
        QCOMPARE(unknown.code, 1);
        QVERIFY(unknown.err.contains(QStringLiteral("unknown procedure sp_tidak_ada")));
        const Result count = stokctl({QStringLiteral("--database"), url, QStringLiteral("call"),
                                      QStringLiteral("sp_reportJual"), QStringLiteral("1")});
        QCOMPARE(count.code, 1);
        QVERIFY(count.err.contains(QStringLiteral("takes 5 arguments")));
        const Result version =
            stokctl({QStringLiteral("--database"), url, QStringLiteral("version")});
        QCOMPARE(version.code, 0);
        QVERIFY(version.out.contains(QStringLiteral("schema ")));
    }

    // After a day of purchases and returns the stock rows agree with the
    // lines; a row changed by hand is reported and fails the check.
    void checkComparesStockWithLines_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<bool>("planted");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s clean", n) << b << false << 0 << QString();
            QTest::addRow("%s planted", n)
                << b << true << 1
                << QStringLiteral("B1 G02 3/2007 QNTRPB stored 5.00 recomputed 4.00\n");
        }
    }
    void checkComparesStockWithLines()
    {
        QFETCH(Backend, backend);
        QFETCH(bool, planted);
        QFETCH(int, code);
        QFETCH(QString, out);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        t->exec(QStringLiteral("insert into dbGudang(KodeGdg, NamaGdg) values ('G02', 'Cabang')"));
        t->exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, SAT_2, ISI1, ISI2) "
                               "values ('B1', 'Baut', 'PCS', 'LSN', 1, 12)"));
        struct Line
        {
            const char *choice, *kodet, *document;
            int urut;
            const char *qnt;
            int unit;
            const char *warehouse;
        };
        const Line day[] = {
            {"I", "BL", "P1", 1, "10", 2, ""},    {"I", "BL", "P1", 2, "5", 1, ""},
            {"I", "BL", "P2", 1, "40", 1, "G02"}, {"U", "BL", "P1", 2, "6", 1, ""},
            {"I", "BR", "R1", 1, "4", 1, "G02"},  {"I", "BR", "R1", 2, "1", 1, ""},
            {"D", "BR", "R1", 2, "1", 1, ""},     {"I", "BR", "R2", 1, "2", 1, "A"},
        };
        for (const Line &l : day) {
            ProcedureArgs a(u"sp_Blr");
            a.set(u"Choice", QString::fromLatin1(l.choice))
                .set(u"Kodet", QString::fromLatin1(l.kodet))
                .set(u"NoBukti", QString::fromLatin1(l.document))
                .set(u"Urut", l.urut)
                .set(u"KodeBrg", QStringLiteral("B1"))
                .set(u"Qnt", QVariant::fromValue(*Fixed4::parse(QString::fromLatin1(l.qnt))))
                .set(u"Nosat", l.unit)
                .set(u"Harga", QVariant::fromValue(Fixed4(1000)))
                .set(u"Tanggal", QDateTime(QDate(2007, 3, 15), QTime(0, 0)))
                .set(u"KodeGdg", QString::fromLatin1(l.warehouse));
            t->call(a);
        }
        if (planted)
            t->exec(QStringLiteral("update dbStock set QNTRPB=QNTRPB+1 where KODEGDG='G02'"));
        const Result r =
            stokctl({QStringLiteral("--database"), t.url().toString(), QStringLiteral("check")});
        QCOMPARE(r.out, out);
        QCOMPARE(r.code, code);
        QCOMPARE(r.err, QString());
    }

    // A January opens with the previous December's closing: an opening typed
    // in for the first year stands, one changed by hand later is reported.
    void checkComparesJanuaryWithDecember_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("out");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s carried over", n) << b << QString() << QString();
            QTest::addRow("%s quantity edited", n)
                << b << "update dbStock set QNTAWL=13 where TAHUN=2008 and BULAN=1"
                << "B1 G01 1/2008 QNTAWL stored 13.00 recomputed 10.00\n";
            QTest::addRow("%s value edited", n)
                << b << "update dbStock set HRGAWL=9000 where TAHUN=2008 and BULAN=1"
                << "B1 G01 1/2008 HRGAWL stored 9000.00 recomputed 10000.00\n";
            QTest::addRow("%s January row deleted", n)
                << b << "delete from dbStock where TAHUN=2008 and BULAN=1"
                << "B1 G01 1/2008 QNTAWL stored 0.00 recomputed 10.00\n"
                   "B1 G01 1/2008 HRGAWL stored 0.00 recomputed 10000.00\n";
            QTest::addRow("%s first year's opening edited", n)
                << b << "update dbStock set QNTAWL=7, HRGAWL=7000 where TAHUN=2007 and BULAN=1"
                << "B1 G01 1/2008 QNTAWL stored 10.00 recomputed 13.00\n"
                   "B1 G01 1/2008 HRGAWL stored 10000.00 recomputed 13000.00\n";
        }
    }
    void checkComparesJanuaryWithDecember()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, edit);
        QFETCH(QString, out);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        t->exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, ISI1) "
                               "values ('B1', 'Baut', 'PCS', 1)"));
        ProcedureArgs opening(u"Sp_SetQnt");
        opening.set(u"KodeBrg", QStringLiteral("B1"))
            .set(u"Bulan", 1)
            .set(u"Tahun", 2007)
            .set(u"QntAwl", QVariant::fromValue(Fixed4(4)))
            .set(u"HrgAWL", QVariant::fromValue(Fixed4(4000)))
            .set(u"KodeGdg", QStringLiteral("G01"));
        t->call(opening);
        // December 2007, then February 2008: the year's first posting opens January.
        const QDate days[] = {QDate(2007, 12, 10), QDate(2008, 2, 15)};
        int urut = 0;
        for (const QDate &day : days) {
            ProcedureArgs line(u"sp_Blr");
            line.set(u"Choice", QStringLiteral("I"))
                .set(u"Kodet", QStringLiteral("BL"))
                .set(u"NoBukti", QStringLiteral("P%1").arg(day.year()))
                .set(u"Urut", ++urut)
                .set(u"KodeBrg", QStringLiteral("B1"))
                .set(u"Qnt", QVariant::fromValue(Fixed4(day.year() == 2007 ? 6 : 1)))
                .set(u"Nosat", 1)
                .set(u"Harga", QVariant::fromValue(Fixed4(1000)))
                .set(u"Tanggal", QDateTime(day, QTime(0, 0)));
            t->call(line);
        }
        if (!edit.isEmpty())
            t->exec(edit);
        const Result r =
            stokctl({QStringLiteral("--database"), t.url().toString(), QStringLiteral("check")});
        QCOMPARE(r.out, out);
        QCOMPARE(r.code, out.isEmpty() ? 0 : 1);
    }

    // A text that a spreadsheet would run as a formula comes out guarded; a
    // number keeps its sign.
    void callGuardsFormulas_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("cell");
        QTest::newRow("formula") << "=cmd"
                                 << "'=cmd";
        QTest::newRow("plus") << "+62 21"
                              << "'+62 21";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("minus text") << "-5 mm"
                                    << "'-5 mm";
        QTest::newRow("negative") << "-5"
                                  << "-5";
        QTest::newRow("decimal") << "-2.50"
                                 << "-2.50";
        QTest::newRow("comma") << "=a,b"
                               << "\"'=a,b\"";
        QTest::newRow("plain") << "Baut"
                               << "Baut";
    }
    void callGuardsFormulas()
    {
        QFETCH(QString, value);
        QFETCH(QString, cell);
        // A body of our own that hands the typed code back as a row; the
        // program's bodies are installed first, so stokctl keeps this one.
        server::registerProcedures();
        const QString name = QStringLiteral("sp_DaftarHargaTerakhir");
        auto &registry = ProcedureRegistry::instance();
        const ProcedureBody *installed = registry.body(name);
        const std::optional<ProcedureBody> previous =
            installed ? std::optional(*installed) : std::nullopt;
        registry.setBody(name, [](ProcedureCall &c) {
            return RowSet({QStringLiteral("Code1"), QStringLiteral("Qnt")},
                          {{c.text(u"Code1"), QVariant::fromValue(Fixed4::fromDouble(-5))}});
        });
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Schema);
        const Result r =
            stokctl({QStringLiteral("--database"), t.url().toString(), QStringLiteral("call"), name,
                     QStringLiteral("0"), value, QString(), QStringLiteral("2007-03-01"),
                     QStringLiteral("2007-03-31")});
        if (previous)
            registry.setBody(name, *previous);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("Code1,Qnt\r\n%1,-5\r\n").arg(cell));
    }

    // Only init makes a database; every other command says it is missing
    // and leaves no file behind, at a given path or at the default one.
    void commandsNeedADatabase_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<bool>("givenPath");
        for (const bool given : {true, false}) {
            const char *where = given ? "given path" : "default path";
            QTest::addRow("version, %s", where) << list({"version"}) << given;
            QTest::addRow("upgrade, %s", where) << list({"upgrade"}) << given;
            QTest::addRow("call, %s", where) << list({"call", "Sp_Grp", "I", "A", "a"}) << given;
            QTest::addRow("generate, %s", where) << list({"generate", "--goods", "1"}) << given;
            QTest::addRow("report, %s", where) << list({"report", "x"}) << given;
        }
    }
    void commandsNeedADatabase()
    {
        QFETCH(QStringList, command);
        QFETCH(bool, givenPath);
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qunsetenv("STOK_DATABASE");
        const QString path = givenPath ? home.filePath(QStringLiteral("typo/stok.db"))
                                       : home.filePath(QStringLiteral("data/stok/stok.db"));
        QStringList args = command;
        if (givenPath)
            args =
                QStringList{QStringLiteral("--database"), QStringLiteral("sqlite:") + path} + args;
        const Result r = stokctl(args);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("tidak ada")), qPrintable(r.err));
        QVERIFY2(r.err.contains(path), qPrintable(r.err));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The list of reports is the program's own: it needs no database and
    // makes none.
    void reportListNeedsNoDatabase()
    {
        QTemporaryDir home;
        const QString path = home.filePath(QStringLiteral("typo/stok.db"));
        const Result r = stokctl({QStringLiteral("--database"), QStringLiteral("sqlite:") + path,
                                  QStringLiteral("report"), QStringLiteral("--list")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QStringLiteral("master-barang\t")), qPrintable(r.out));
        QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
    }

    // The default file is the one README and scripts/run name.
    void defaultPathIsTheDocumentedOne()
    {
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QCoreApplication::setApplicationName(QStringLiteral("stok"));
        QCoreApplication::setOrganizationName(QStringLiteral("stok"));
        QCOMPARE(defaultSqlitePath(), home.filePath(QStringLiteral("stok/stok.db")));
        qunsetenv("XDG_DATA_HOME");
    }

    // A schema newer than the program: version reports both numbers and
    // fails; nothing works on such a database.
    void newerSchemaIsRefused_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("output");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s version", n) << b << list({"version"}) << "schema %1 of %2";
            QTest::addRow("%s upgrade", n) << b << list({"upgrade"}) << "";
            QTest::addRow("%s call", n) << b << list({"call", "Sp_Grp", "I", "A", "a"}) << "";
            QTest::addRow("%s generate", n) << b << list({"generate"}) << "";
        }
    }
    void newerSchemaIsRefused()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, command);
        QFETCH(QString, output);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        const int known = t->latestSchemaVersion();
        t->exec(QStringLiteral("insert into schema_version(version, name, applied_at) "
                               "values (:0, 'future', '2030-01-01 00:00:00')"),
                {known + 1});
        const Result r =
            stokctl(QStringList{QStringLiteral("--database"), t.url().toString()} + command);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("memerlukan skema %1").arg(known)),
                 qPrintable(r.err));
        if (!output.isEmpty())
            QVERIFY(r.out.contains(output.arg(known + 1).arg(known)));
        QVERIFY(t->query(QStringLiteral("select * from dbGroup where KODEGRP='A'")).isEmpty());
    }

    // call passes its words by position; an empty word for a date or a
    // number is a value not given, as the windows send it.
    void callTakesEmptyAsNotGiven_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("err");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            // Empty reaches the procedure as "not given", which then says what it needs.
            QTest::addRow("%s empty month", n)
                << b << list({"sp_cekstockawal", "KBL-0101", "", "2008"}) << 1
                << "Bulan kosong tidak sah";
            QTest::addRow("%s word for a month", n)
                << b << list({"sp_cekstockawal", "KBL-0101", "Maret", "2008"}) << 1
                << "invalid value 'Maret'";
            QTest::addRow("%s empty dates and amounts", n)
                << b << QStringList{QStringLiteral("sp_barang")} + newGoods(QStringLiteral("NEW-1"))
                << 0 << "";
            QStringList badDate = newGoods(QStringLiteral("NEW-2"));
            badDate[19] = QStringLiteral("2007-03-01xyz");
            QTest::addRow("%s date with trailing text", n)
                << b << QStringList{QStringLiteral("sp_barang")} + badDate << 1
                << "invalid value '2007-03-01xyz'";
        }
    }
    void callTakesEmptyAsNotGiven()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, err);
        TestDatabase t(backend);
        const Result r = stokctl(
            asAdmin() +
            QStringList{QStringLiteral("--database"), t.url().toString(), QStringLiteral("call")} +
            args);
        QVERIFY2(r.code == code, qPrintable(r.err));
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
    }

    // Bad URLs say what is wrong and never show a password back.
    void urlsAreExplained_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("password") << "postgresql://kasir:geheim@db.local/stok"
                                  << list({"PGPASSWORD", "~/.pgpass"});
        QTest::newRow("password, no database")
            << "postgresql://kasir:geheim@db.local" << list({"PGPASSWORD"});
        QTest::newRow("no database")
            << "postgresql://kasir@db.local" << list({"tidak menyebut nama database"});
        QTest::newRow("other scheme")
            << "mysql://db/stok" << list({"Bukan URL database", "sqlite:PATH"});
    }
    void urlsAreExplained()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, said);
        const Result r = stokctl({QStringLiteral("--database"), url, QStringLiteral("version")});
        QCOMPARE(r.code, 1);
        for (const QString &s : said)
            QVERIFY2(r.err.contains(s), qPrintable(r.err));
        QVERIFY(!r.err.contains(QStringLiteral("geheim")));
        QVERIFY(!r.out.contains(QStringLiteral("geheim")));
    }

    // call takes values by position, then by name; a name the procedure
    // does not declare, or one given twice, is refused before anything is
    // written. The user column stays the signed-in user's.
    void callTakesNamedArguments_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QStringList>("words"); // after "call"
        QTest::addColumn<QString>("err");       // empty: done
        QTest::addColumn<QString>("written");   // finds what the call writes
        const QString group = QStringLiteral("select * from dbGroup where KODEGRP='GRP1'");
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s named", n)
                << b << list({"Sp_Grp", "Choice=I", "KodeGrp=GRP1", "NamaGrp=Kelompok"}) << ""
                << group;
            QTest::addRow("%s positional, then named in any case", n)
                << b << list({"Sp_Grp", "I", "namagrp=Kelompok", "KODEGRP=GRP1"}) << "" << group;
            QTest::addRow("%s a value with an equals sign, named", n)
                << b << list({"Sp_Grp", "I", "GRP1", "NamaGrp=a=b"}) << ""
                << QStringLiteral("select * from dbGroup where NAMAGRP='a=b'");
            QTest::addRow("%s unknown name", n)
                << b << list({"Sp_Grp", "I", "KodeGrp=GRP1", "Nama=Kelompok"})
                << "Sp_Grp has no parameter Nama (stokctl call Sp_Grp --help lists them" << group;
            QTest::addRow("%s named twice", n)
                << b << list({"Sp_Grp", "Choice=I", "KodeGrp=GRP1", "kodegrp=GRP2", "NamaGrp=x"})
                << "Sp_Grp: KodeGrp is given twice" << group;
            QTest::addRow("%s by position and by name", n)
                << b << list({"Sp_Grp", "I", "GRP1", "KodeGrp=GRP1", "NamaGrp=x"})
                << "Sp_Grp: KodeGrp is given twice" << group;
            QTest::addRow("%s position after a name", n)
                << b << list({"Sp_Grp", "Choice=I", "GRP1", "Kelompok"})
                << "the value \"GRP1\" comes after a named one" << group;
            QTest::addRow("%s too many by position", n)
                << b << list({"Sp_Grp", "I", "GRP1", "Kelompok", "x", "NamaGrp=y"})
                << "Sp_Grp takes 3 arguments, 4 given" << group;
            QTest::addRow("%s purchase line by name, user column filled", n)
                << b
                << list({"sp_Blr", "Choice=I", "Kodet=BL", "NoBukti=P1", "Urut=1", "KodeBrg=B1",
                         "Qnt=5", "Nosat=1", "Harga=1000", "Tanggal=2007-03-15", "Pemakai=SIAPA"})
                << ""
                << QStringLiteral("select * from dbBelidet where NOBUKTI='P1' and PEMAKAI='SA'");
        }
    }
    void callTakesNamedArguments()
    {
        QFETCH(Backend, backend);
        QFETCH(QStringList, words);
        QFETCH(QString, err);
        QFETCH(QString, written);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        t->exec(QStringLiteral("insert into dbBarang(KODEBRG, NAMABRG, SAT_1, ISI1) "
                               "values ('B1', 'Baut', 'PCS', 1)"));
        const Result r = stokctl(
            asAdmin() +
            QStringList{QStringLiteral("--database"), t.url().toString(), QStringLiteral("call")} +
            words);
        QVERIFY2(r.code == (err.isEmpty() ? 0 : 1), qPrintable(r.err));
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QCOMPARE(t->query(written).isEmpty(), !err.isEmpty());
    }

    // A run broken off half-way (here by the database refusing the year's
    // purchase lines) leaves nothing behind, so the same run goes again.
    void generateBrokenOffRunsAgain_data() { test::addBackendRows(); }
    void generateBrokenOffRunsAgain()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        if (backend == Backend::SQLite) {
            t->exec(QStringLiteral("create trigger broken_off before insert on dbBelidet "
                                   "begin select raise(abort, 'broken off'); end"));
        } else {
            t->exec(QStringLiteral("create function broken_off() returns trigger language plpgsql "
                                   "as $$begin raise exception 'broken off'; end$$"));
            t->exec(QStringLiteral("create trigger broken_off before insert on dbBelidet "
                                   "for each statement execute function broken_off()"));
        }
        const QStringList command = asAdmin() +
                                    QStringList{QStringLiteral("--database"), t.url().toString()} +
                                    list({"generate", "--goods", "40", "--suppliers", "1", "--year",
                                          "2007", "--lines", "400"});
        const Result broken = stokctl(command);
        QCOMPARE(broken.code, 1);
        QVERIFY2(broken.err.contains(QStringLiteral("broken off")), qPrintable(broken.err));
        for (const char *table : {"dbGroup", "dbBarang", "dbSupplier", "dbBeli", "dbJual"})
            QVERIFY2(
                t->query(QStringLiteral("select * from %1").arg(QLatin1String(table))).isEmpty(),
                table);
        t->exec(backend == Backend::SQLite
                    ? QStringLiteral("drop trigger broken_off")
                    : QStringLiteral("drop trigger broken_off on dbBelidet"));
        const Result again = stokctl(command);
        QVERIFY2(again.code == 0, qPrintable(again.err));
        QVERIFY2(again.out.contains(QStringLiteral("generated 40 goods, 0 customers, 1 suppliers")),
                 qPrintable(again.out));
        QVERIFY2(again.out.contains(QStringLiteral("with 400 lines in 2007")),
                 qPrintable(again.out));
        QCOMPARE(t->query(QStringLiteral("select * from dbBarang where KODEBRG like 'GB%'")).size(),
                 40);
    }

    // generate takes counts of 0 or more, once per database.
    void generateChecksItsInput_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("err"); // empty: accepted
        QTest::newRow("counts") << list({"--goods", "3", "--customers", "2"}) << "";
        QTest::newRow("word") << list({"--goods", "banyak"}) << "--goods takes a whole number";
        QTest::newRow("negative") << list({"--customers", "-5"})
                                  << "--customers takes a whole number";
        QTest::newRow("fraction") << list({"--suppliers", "1.5"})
                                  << "--suppliers takes a whole number";
    }
    void generateChecksItsInput()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, err);
        TestDatabase t(Backend::SQLite, TestDatabase::Content::Firm);
        const QStringList command = asAdmin() +
                                    QStringList{QStringLiteral("--database"), t.url().toString(),
                                                QStringLiteral("generate")} +
                                    options;
        const Result first = stokctl(command);
        if (!err.isEmpty()) {
            QCOMPARE(first.code, 1);
            QVERIFY2(first.err.contains(err), qPrintable(first.err));
            QVERIFY(
                t->query(QStringLiteral("select * from dbGroup where KODEGRP='GEN'")).isEmpty());
            return;
        }
        QVERIFY2(first.code == 0, qPrintable(first.err));
        QCOMPARE(t->query(QStringLiteral("select * from dbBarang where KODEBRG like 'GB%'")).size(),
                 3);
        const Result second = stokctl(command);
        QCOMPARE(second.code, 1);
        QVERIFY2(second.err.contains(QStringLiteral("already holds generated data")),
                 qPrintable(second.err));
    }
};

QTEST_GUILESS_MAIN(TestStokctl)
#include "tst_stokctl.moc"

// stokctl user: program users and their rights without the desktop, under
// the rules of the users and rights window.
#include "database/database.h"
#include "shell/routines.h"
#include "shell/useraccounts.h"
#include "stokctlrun.h"
#include "testdatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <set>

using namespace stok;
using stok::test::TestDatabase;

namespace {

const QString kasirPassword = QStringLiteral("kasir-rahasia");
const QString newPassword = QStringLiteral("baru-rahasia-1");

// The access codes of a user's menu rows, sorted, as "0,21,23".
QString accessCodes(Database &db, const QString &user)
{
    const RowSet rows =
        db.query(QStringLiteral("select Access from dbFlMenu where UserID=:0"), {user});
    QList<int> codes;
    for (qsizetype i = 0; i < rows.size(); ++i)
        codes.append(int(rows.integer(i, u"Access")));
    std::sort(codes.begin(), codes.end());
    QStringList out;
    for (const int c : codes)
        out.append(QString::number(c));
    return out.join(u',');
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8() + "\n");
    return path;
}

// KASIR with the template's entries of `rights` and those they hang under,
// saved as the window saves them.
void addKasir(Database &db, const QList<int> &rights)
{
    const std::vector<MenuEntry> menu = menuEntries(db, templateUser);
    std::set<size_t> chosen;
    for (size_t i = 0; i < menu.size(); ++i) {
        if (menu[i].access == 0 || !rights.contains(menu[i].access))
            continue;
        chosen.insert(i);
        for (const size_t above : entriesAbove(menu, i))
            chosen.insert(above);
    }
    std::vector<MenuEntry> entries;
    for (const size_t i : chosen)
        entries.push_back(menu[i]);
    saveUser(db, QStringLiteral("KASIR"), kasirPassword, entries);
}

} // namespace

class TestUserCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        qunsetenv("STOK_USER");
        qunsetenv("STOK_PASSWORD");
        qunsetenv("STOK_NEW_PASSWORD");
    }

    void userCommands_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("signer");       // empty: nobody signs in
        QTest::addColumn<QList<int>>("kasir");     // KASIR's rights
        QTest::addColumn<QStringList>("command");  // after "user"
        QTest::addColumn<bool>("fromEnvironment"); // the new password, else from a file
        QTest::addColumn<QString>("err");          // empty: done
        QTest::addColumn<QString>("target");       // whose login and menu are checked after
        QTest::addColumn<QString>("menu");         // its access codes; "-": not checked
        const auto words = [](std::initializer_list<const char *> w) {
            QStringList out;
            for (const char *s : w)
                out.append(QString::fromUtf8(s));
            return out;
        };
        const QStringList addGudang = words({"add", "gudang", "--grant", "21", "Retur Pembelian"});
        for (const Backend b : TestDatabase::backends()) {
            const char *n = TestDatabase::name(b);
            QTest::addRow("%s add", n) << b << "SA" << QList<int>{} << addGudang << false << ""
                                       << "GUDANG"
                                       << "0,21,23";
            QTest::addRow("%s add, password from the environment", n)
                << b << "SA" << QList<int>{} << addGudang << true << ""
                << "GUDANG"
                << "0,21,23";
            QTest::addRow("%s add unsigned", n)
                << b << "" << QList<int>{} << addGudang << false
                << "user add changes the firm's data: name a program user"
                << "GUDANG"
                << "";
            QTest::addRow("%s add without the users' right", n)
                << b << "KASIR" << QList<int>{21, 23, 42} << addGudang << false
                << "user KASIR has no right to user add (menu access code 1)"
                << "GUDANG"
                << "";
            QTest::addRow("%s add with the users' right", n)
                << b << "KASIR" << QList<int>{1} << addGudang << false << ""
                << "GUDANG"
                << "0,21,23";
            QTest::addRow("%s add one who exists", n)
                << b << "SA" << QList<int>{21} << words({"add", "kasir"}) << false
                << "User yang Anda masukkan sudah terdaftar !"
                << "KASIR"
                << "0,21";
            QTest::addRow("%s add, an entry the menu lacks", n)
                << b << "SA" << QList<int>{} << words({"add", "gudang", "--grant", "Gudang"})
                << false << "there is no entry \"Gudang\""
                << "GUDANG"
                << "";
            QTest::addRow("%s passwd", n)
                << b << "SA" << QList<int>{21} << words({"passwd", "kasir"}) << false << ""
                << "KASIR"
                << "0,21";
            QTest::addRow("%s passwd unsigned", n)
                << b << "" << QList<int>{21} << words({"passwd", "KASIR"}) << false
                << "user passwd changes the firm's data"
                << "KASIR"
                << "0,21";
            QTest::addRow("%s passwd of a user who is not there", n)
                << b << "SA" << QList<int>{} << words({"passwd", "TAMU"}) << false
                << "there is no user TAMU"
                << "TAMU"
                << "";
            // Whoever can write the database already holds every right.
            QTest::addRow("%s SA's lost password, unsigned", n)
                << b << "" << QList<int>{} << words({"passwd", "sa"}) << false << ""
                << "SA"
                << "-";
            QTest::addRow("%s grant", n)
                << b << "SA" << QList<int>{21}
                << words({"rights", "KASIR", "--grant", "produksi barang jadi"}) << false << ""
                << "KASIR"
                << "0,0,21,25";
            QTest::addRow("%s revoke a top entry", n)
                << b << "SA" << QList<int>{11, 21, 23}
                << words({"rights", "KASIR", "--revoke", "Transaksi"}) << false << ""
                << "KASIR"
                << "0,11";
            QTest::addRow("%s grant and revoke", n)
                << b << "SA" << QList<int>{21}
                << words({"rights", "KASIR", "--grant", "42", "43", "--revoke", "21"}) << false
                << ""
                << "KASIR"
                << "0,0,42,43";
            QTest::addRow("%s grant of nothing", n)
                << b << "SA" << QList<int>{21} << words({"rights", "KASIR", "--grant", "--list"})
                << false << "--grant needs one or more MENU entries"
                << "KASIR"
                << "0,21";
            QTest::addRow("%s rights unsigned", n)
                << b << "" << QList<int>{21} << words({"rights", "KASIR", "--grant", "1"}) << false
                << "user rights changes the firm's data"
                << "KASIR"
                << "0,21";
            QTest::addRow("%s rights without the users' right", n)
                << b << "KASIR" << QList<int>{21} << words({"rights", "KASIR", "--grant", "1"})
                << false << "user KASIR has no right to user rights"
                << "KASIR"
                << "0,21";
            QTest::addRow("%s SA's menu stays the template", n)
                << b << "SA" << QList<int>{} << words({"rights", "SA", "--revoke", "21"}) << false
                << "SA holds the menu every user's is made of"
                << "SA"
                << "-";
        }
    }
    void userCommands()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, signer);
        QFETCH(QList<int>, kasir);
        QFETCH(QStringList, command);
        QFETCH(bool, fromEnvironment);
        QFETCH(QString, err);
        QFETCH(QString, target);
        QFETCH(QString, menu);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addKasir(t.db(), kasir);
        const QString before = accessCodes(t.db(), target);
        QStringList args{QStringLiteral("--database"), t.url().toString()};
        if (!signer.isEmpty())
            args << QStringLiteral("--user") << signer << QStringLiteral("--password-file")
                 << writeFile(m_dir, QStringLiteral("signer"),
                              signer == u"SA" ? TestDatabase::adminPassword() : kasirPassword);
        args << QStringLiteral("user") << command;
        const bool setsPassword = command.first() != u"rights";
        if (setsPassword && fromEnvironment)
            qputenv("STOK_NEW_PASSWORD", newPassword.toUtf8());
        else if (setsPassword)
            args << QStringLiteral("--password-file")
                 << writeFile(m_dir, QStringLiteral("new"), newPassword);
        const test::StokctlResult r = test::runStokctl(args);
        QVERIFY2(r.code == (err.isEmpty() ? 0 : 1), qPrintable(r.err));
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        for (const QString &secret : {newPassword, kasirPassword, TestDatabase::adminPassword()}) {
            QVERIFY(!r.out.contains(secret));
            QVERIFY(!r.err.contains(secret));
        }
        if (setsPassword)
            QCOMPARE(checkLogin(t.db(), target, newPassword), err.isEmpty());
        QCOMPARE(accessCodes(t.db(), target), menu == u"-" ? before : menu);
        // A user made here signs in with the rights given.
        if (err.isEmpty() && command.first() == u"add")
            QVERIFY(!t->query(QStringLiteral("select 1 from dbFlMenu where UserID='GUDANG' and "
                                             "Access=21 and HasAccess<>0"))
                         .isEmpty());
    }

    // --list shows the template's entries, those held marked, with their
    // access codes and captions as the menu shows them.
    void rightsList_data() { test::addBackendRows(); }
    void rightsList()
    {
        QFETCH(Backend, backend);
        TestDatabase t(backend, TestDatabase::Content::Firm);
        addKasir(t.db(), {21, 42});
        const test::StokctlResult r = test::runStokctl(
            {QStringLiteral("--database"), t.url().toString(), QStringLiteral("--user"),
             QStringLiteral("SA"), QStringLiteral("--password-file"),
             writeFile(m_dir, QStringLiteral("signer"), TestDatabase::adminPassword()),
             QStringLiteral("user"), QStringLiteral("rights"), QStringLiteral("kasir"),
             QStringLiteral("--list")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        for (const char *line :
             {"[x]       Transaksi\n", "[x]   21    Pembelian\n", "[ ]   23    Retur Pembelian\n",
              "[ ]         Koreksi Stock\n", "[x]   42    Hitung Ulang Stock & Harga Rata-Rata\n",
              "[ ]    1    Setup Menu\n"})
            QVERIFY2(r.out.contains(QString::fromUtf8(line)), line);
        QVERIFY(!r.out.contains(QStringLiteral("    -\n")));
    }
};

QTEST_GUILESS_MAIN(TestUserCommand)
#include "tst_usercommand.moc"

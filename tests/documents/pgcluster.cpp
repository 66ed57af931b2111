/*
 * Runs a private PostgreSQL server for a test. It picks the highest-numbered installed version
 * that has both `pg_ctl` and `initdb`, a loopback port the system has just handed out, and a
 * temporary folder. The constructor does the whole setup and stops at the first failure, leaving
 * `m_error` set and `m_running` false; otherwise it runs `initdb` and then `start()`. Every
 * program goes through `run()`, which records why a call failed. Under root, `run()` launches each
 * program through `runuser` as postgres once the folder has been handed over. The destructor stops
 * the server only while `m_running` says it is up.
 */
#include "pgcluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace stok::test {

namespace {

// A port nobody listens on now: the one the system hands out for port 0.
int freePort()
{
    // When no socket can be made the result is 0, which the constructor treats as having no free
    // port.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    // Binding to port 0 makes the kernel choose a port, and `getsockname` reads that choice back.
    // Closing the socket frees the port so the server can bind it.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

} // namespace

QString PgCluster::programs()
{
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Versions are compared as numbers, so "10" ranks above "9"; plain string order would put "9"
    // last and pick it as the newest.
    std::sort(versions.begin(), versions.end(),
              [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    // The walk goes from the highest version down, and a version that lacks either program is
    // skipped rather than ending the search.
    for (auto v = versions.crbegin(); v != versions.crend(); ++v) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*v);
        if (QFile::exists(bin + QStringLiteral("/pg_ctl")) &&
            QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return {};
}

PgCluster::PgCluster()
    : m_programs(programs())
    , m_port(freePort())
{
    // If any of the three is missing, setup ends here with `m_running` still false, so the
    // destructor runs nothing.
    if (m_programs.isEmpty() || !m_dir.isValid() || m_port == 0) {
        m_error = QStringLiteral("no PostgreSQL programs, temporary folder or free port");
        return;
    }
    // The folder must belong to postgres because the server refuses to run as root; from here on
    // `run()` switches to that user.
    if (::geteuid() == 0) {
        const passwd *postgres = ::getpwnam("postgres");
        if (!postgres || ::chown(QFile::encodeName(m_dir.path()).constData(), postgres->pw_uid,
                                 postgres->pw_gid) != 0) {
            m_error = QStringLiteral("running as root, but the folder cannot be given to postgres");
            return;
        }
        m_user = QStringLiteral("postgres");
    }
    // The cluster gets trust authentication for user postgres and skips syncing to disk. The
    // server is started only when `initdb` succeeded; otherwise `m_error` already holds the
    // `initdb` failure.
    if (run(QStringLiteral("initdb"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-U"),
             QStringLiteral("postgres"), QStringLiteral("--auth=trust"), QStringLiteral("-E"),
             QStringLiteral("UTF8"), QStringLiteral("--no-sync")}))
        start();
}

PgCluster::~PgCluster()
{
    // Immediate mode ends the server without waiting for sessions, so a test that leaves
    // connections open still finishes promptly.
    if (m_running)
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

bool PgCluster::start()
{
    // `-w` makes `pg_ctl` wait until the server accepts connections. `-o` passes the port, puts
    // the Unix socket in the temporary folder, listens on loopback only and turns fsync off.
    m_running =
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-l"),
             m_dir.filePath(QStringLiteral("log")), QStringLiteral("-w"), QStringLiteral("-o"),
             QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                 .arg(m_port)
                 .arg(m_dir.path()),
             QStringLiteral("start")});
    return m_running;
}

bool PgCluster::stop()
{
    const bool stopped =
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    // A failed stop leaves `m_running` true, so the destructor still makes its own immediate stop.
    m_running = !stopped;
    return stopped;
}

ConnectionUrl PgCluster::url() const
{
    ConnectionUrl url;
    // Every field matches what `start()` and `initdb` set up: the loopback address, `m_port`, and
    // the postgres user with its default database.
    url.backend = Backend::PostgreSQL;
    url.host = QStringLiteral("127.0.0.1");
    url.port = m_port;
    url.user = QStringLiteral("postgres");
    url.database = QStringLiteral("postgres");
    return url;
}

bool PgCluster::run(const QString &program, const QStringList &args)
{
    QProcess process;
    // A folder the server's user may enter, whoever runs the test.
    process.setWorkingDirectory(m_dir.path());
    // The program is always taken from the version folder found by `programs()`, never looked up
    // on PATH.
    const QString path = m_programs + u'/' + program;
    if (m_user.isEmpty())
        process.start(path, args);
    else
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), m_user, QStringLiteral("--"), path} + args);
    // A timeout after 120 seconds, a crash or a nonzero exit code all count as failure. The
    // message joins the program name, its standard error and QProcess's own error text.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = QStringLiteral("%1 failed: %2%3")
                      .arg(program, QString::fromLocal8Bit(process.readAllStandardError()),
                           process.errorString());
        return false;
    }
    return true;
}

} // namespace stok::test

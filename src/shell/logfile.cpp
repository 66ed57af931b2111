/*
 * Writes the program's own log messages to a rotating file. installLog creates a single LogFile in
 * a static holder and installs handleMessage as the Qt message handler. The handler sends messages
 * whose category starts with "stok." to the file under a mutex, then passes each message to the
 * handler that was installed before it. LogFile::append masks passwords, adds a time stamp,
 * indents extra lines and rotates the numbered copies before the file would pass its limit.
 */
#include "shell/logfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>

#include <cstring>
#include <memory>

namespace stok {

namespace {

QString masked(QString text)
{
    // Group 1 keeps the key and its separator, and the value is replaced up to the next
    // whitespace, so "password = abc def" becomes "password = *** def".
    static const QRegularExpression assignment(QStringLiteral(R"((password\s*[=:]\s*)\S+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression userInfo(QStringLiteral(R"((://[^/@\s:]*):[^/@\s]*@)"));
    text.replace(assignment, QStringLiteral("\\1***"));
    text.replace(userInfo, QStringLiteral("\\1:***@"));
    return text;
}

QString stamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Converting to a fixed offset makes the ISO text end with the local UTC offset, such as
    // +07:00.
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("debug");
    case QtInfoMsg:
        return QStringLiteral("info");
    case QtWarningMsg:
        return QStringLiteral("warning");
    case QtCriticalMsg:
        return QStringLiteral("error");
    case QtFatalMsg:
        return QStringLiteral("fatal");
    }
    // Reached only for a value outside the enum; the kind then starts with a space.
    return QString();
}

// The handler is a plain function: what it writes to lives here.
struct InstalledLog
{
    QMutex mutex;
    std::unique_ptr<LogFile> file;
    QtMessageHandler previous = nullptr;
};

InstalledLog &installed()
{
    static InstalledLog log;
    return log;
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    InstalledLog &log = installed();
    // Other categories are passed on without taking the lock. The file is set before the handler
    // is installed, so it is not null here.
    if (context.category && std::strncmp(context.category, "stok.", 5) == 0) {
        const QMutexLocker lock(&log.mutex);
        log.file->append(levelName(type) + u' ' + QLatin1String(context.category), message);
    }
    if (log.previous)
        log.previous(type, context, message);
}

} // namespace

QString logFilePath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is invalid and must be ignored, as the desktop does.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(state).filePath(QStringLiteral("stok/stok.log"));
}

LogFile::LogFile(QString path, qint64 limit)
    : m_path(std::move(path))
    , m_limit(limit)
{}

bool LogFile::append(const QString &kind, const QString &text)
{
    QString indented = masked(text.trimmed());
    indented.replace(u'\n', QStringLiteral("\n    "));
    const QByteArray line =
        (stamp() + u' ' + kind + QStringLiteral(": ") + indented + u'\n').toUtf8();
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // An empty file is never rotated, so a single line longer than the limit is still written.
    // With the default limit of 1048576, a file of 1048000 bytes and a 600-byte line rotates
    // first.
    if (info.exists() && info.size() > 0 && info.size() + line.size() > m_limit)
        rotate();
    QFile file(m_path);
    // Checked before opening, because opening with Append creates the file.
    const bool fresh = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Error texts may quote the firm's data.
    if (fresh)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(line) == line.size();
}

void LogFile::rotate()
{
    const auto numbered = [this](int n) { return m_path + u'.' + QString::number(n); };
    // The oldest copy is removed first to free its name, and the renames run from high to low so
    // that no copy is overwritten. With Kept 4: .4 is removed, .3 becomes .4, .2 becomes .3, .1
    // becomes .2, and the live file becomes .1.
    QFile::remove(numbered(Kept));
    for (int n = Kept - 1; n >= 1; --n)
        QFile::rename(numbered(n), numbered(n + 1));
    QFile::rename(m_path, numbered(1));
}

void installLog()
{
    InstalledLog &log = installed();
    {
        const QMutexLocker lock(&log.mutex);
        // A second call returns here, so handleMessage is never chained to itself.
        if (log.file)
            return;
        log.file = std::make_unique<LogFile>(logFilePath());
    }
    // The handler is installed only once the file exists, because handleMessage uses it without a
    // check.
    log.previous = qInstallMessageHandler(&handleMessage);
    // Turns on the stok categories but leaves their debug level off.
    QLoggingCategory::setFilterRules(QStringLiteral("stok.*=true\nstok.*.debug=false"));
}

} // namespace stok

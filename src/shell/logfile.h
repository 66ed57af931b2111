#pragma once

#include <QString>

namespace stok {

// The log a user can send with a report of a problem: every error and
// warning shown, the database's own account of a failed statement, every
// lost and regained connection, each line time-stamped. It takes the
// messages of the `stok.*` logging categories, which are silent until it is
// installed.
QString logFilePath(); // $XDG_STATE_HOME/stok/stok.log, else ~/.local/state/stok/stok.log

// Appends lines to one file and rotates it: when a line would take the file
// past `limit` bytes, stok.log.3 becomes stok.log.4 (the oldest kept), ...
// stok.log becomes stok.log.1, and a new stok.log starts. Passwords in a line
// are masked (`password=...`, `user:secret@` in a URL) in case a text ever
// carries one.
class LogFile final
{
public:
    static constexpr qint64 Limit = 1024 * 1024;
    static constexpr int Kept = 4;

    explicit LogFile(QString path, qint64 limit = Limit);
    // Writes `text` after a time stamp and `kind`; further lines of `text`
    // are indented under it. False when the file cannot be written.
    bool append(const QString &kind, const QString &text);

private:
    void rotate();

    QString m_path;
    qint64 m_limit;
};

// Sends the `stok.*` categories to the file at logFilePath(), for the rest
// of the program's life; other messages go where they went before.
void installLog();

} // namespace stok

#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

namespace stok::cli {

// On a terminal one line redrawn in place: the step, a bar of the part done,
// the count. Elsewhere (a log file under cron) only the finished line, so no
// carriage-return lines pile up there.
class ProgressBar final
{
public:
    ProgressBar(QTextStream &stream, QString step);

    // Whether `stream` writes to a terminal, where a line can be redrawn.
    static bool onTerminal(const QTextStream &stream);

    // A total of 0 is not known yet: a full bar and the count.
    void show(qint64 done, qint64 total);
    void finish(qint64 total);

private:
    QString line(qint64 done, qint64 total) const;

    QTextStream &m_stream;
    QString m_step;
    bool m_terminal;
    int m_filled = -1;
    QElapsedTimer m_timer;
};

} // namespace stok::cli

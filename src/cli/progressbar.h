#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

namespace stok::cli {

// One line redrawn in place on standard error: the step, a bar of the part
// done, the count.
class ProgressBar final
{
public:
    ProgressBar(QTextStream &stream, QString step);

    // A total of 0 is not known yet: the count alone.
    void show(qint64 done, qint64 total);
    void finish(qint64 total);

private:
    QTextStream &m_stream;
    QString m_step;
    int m_filled = -1;
    QElapsedTimer m_timer;
};

} // namespace stok::cli

#include "cli/progressbar.h"

#include <QFileDevice>

#include <unistd.h>

namespace stok::cli {

namespace {

constexpr int kWidth = 30;

int filledOf(qint64 done, qint64 total)
{
    return total > 0 ? int(done * kWidth / total) : kWidth;
}

} // namespace

bool ProgressBar::onTerminal(const QTextStream &stream)
{
    const auto *file = qobject_cast<const QFileDevice *>(stream.device());
    return file && file->handle() >= 0 && isatty(file->handle()) == 1;
}

ProgressBar::ProgressBar(QTextStream &stream, QString step)
    : m_stream(stream)
    , m_step(std::move(step))
    , m_terminal(onTerminal(stream))
{}

QString ProgressBar::line(qint64 done, qint64 total) const
{
    const int filled = filledOf(done, total);
    return QStringLiteral("%1 [%2%3] %4/%5")
        .arg(m_step, QString(filled, u'#'), QString(kWidth - filled, u'.'))
        .arg(done)
        .arg(total);
}

void ProgressBar::show(qint64 done, qint64 total)
{
    if (!m_terminal)
        return;
    const int filled = filledOf(done, total);
    // Redrawing every item would cost more than the items on a terminal.
    if (filled == m_filled && done != total && m_timer.isValid() && m_timer.elapsed() < 200)
        return;
    m_filled = filled;
    m_timer.start();
    m_stream << '\r' << line(done, total) << Qt::flush;
}

void ProgressBar::finish(qint64 total)
{
    if (m_terminal)
        show(total, total);
    else
        m_stream << line(total, total);
    m_stream << '\n' << Qt::flush;
}

} // namespace stok::cli

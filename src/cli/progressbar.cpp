#include "cli/progressbar.h"

namespace stok::cli {

ProgressBar::ProgressBar(QTextStream &stream, QString step)
    : m_stream(stream)
    , m_step(std::move(step))
{}

void ProgressBar::show(qint64 done, qint64 total)
{
    constexpr int kWidth = 30;
    const int filled = total > 0 ? int(done * kWidth / total) : kWidth;
    // Redrawing every item would cost more than the items on a terminal.
    if (filled == m_filled && done != total && m_timer.isValid() && m_timer.elapsed() < 200)
        return;
    m_filled = filled;
    m_timer.start();
    m_stream << '\r' << m_step << " [" << QString(filled, u'#') << QString(kWidth - filled, u'.')
             << "] " << done << '/' << total << Qt::flush;
}

void ProgressBar::finish(qint64 total)
{
    show(total, total);
    m_stream << '\n' << Qt::flush;
}

} // namespace stok::cli

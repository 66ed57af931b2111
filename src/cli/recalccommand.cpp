#include "cli/recalccommand.h"

#include "database/database.h"
#include "server/recalc.h"

#include <QElapsedTimer>
#include <QFileDevice>
#include <QRegularExpression>

#include <unistd.h>

namespace stok::cli {

namespace {

server::Period periodOption(QStringList &args, const QString &option)
{
    const qsizetype i = args.indexOf(option);
    if (i < 0 || i + 1 >= args.size())
        throw DatabaseError(QStringLiteral("recalc needs %1 YYYY-MM").arg(option));
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(value);
    const int year = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int month = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (month < 1 || month > 12 || year < 1)
        throw DatabaseError(
            QStringLiteral("%1 takes a month as YYYY-MM, not \"%2\"").arg(option, value));
    return {month, year};
}

QString kindName(GoodsKind kind)
{
    switch (kind) {
    case GoodsKind::Dasar:
        return QStringLiteral("barang dasar");
    case GoodsKind::Rakit1:
        return QStringLiteral("barang rakit");
    case GoodsKind::Rakit2:
        return QStringLiteral("barang rakit II");
    case GoodsKind::Jadi:
        return QStringLiteral("barang jadi");
    }
    return {};
}

// Whether `stream` writes to a terminal, where a line can be redrawn.
bool isTerminal(QTextStream &stream)
{
    const auto *file = qobject_cast<QFileDevice *>(stream.device());
    return file && file->handle() >= 0 && isatty(file->handle()) == 1;
}

// On a terminal one line redrawn in place: the step, a bar of the items
// done, the count. Elsewhere (a log file) only the finished line.
class ProgressBar final
{
public:
    ProgressBar(QTextStream &stream, QString step)
        : m_stream(stream)
        , m_step(std::move(step))
        , m_terminal(isTerminal(stream))
    {}

    void show(int done, int total)
    {
        if (!m_terminal)
            return;
        const int filled = this->filled(done, total);
        // Redrawing every item would cost more than the items on a terminal.
        if (filled == m_filled && done != total && m_timer.isValid() && m_timer.elapsed() < 200)
            return;
        m_filled = filled;
        m_timer.start();
        m_stream << '\r' << line(done, total) << Qt::flush;
    }

    void finish(int total)
    {
        if (m_terminal)
            show(total, total);
        else
            m_stream << line(total, total);
        m_stream << '\n' << Qt::flush;
    }

private:
    static constexpr int kWidth = 30;

    static int filled(int done, int total) { return total > 0 ? done * kWidth / total : kWidth; }

    QString line(int done, int total) const
    {
        const int filled = this->filled(done, total);
        return QStringLiteral("%1 [%2%3] %4/%5")
            .arg(m_step, QString(filled, u'#'), QString(kWidth - filled, u'.'))
            .arg(done)
            .arg(total);
    }

    QTextStream &m_stream;
    QString m_step;
    bool m_terminal;
    int m_filled = -1;
    QElapsedTimer m_timer;
};

} // namespace

int runRecalcCommand(Database &db, QStringList args, QTextStream &out, QTextStream &progress)
{
    const server::Period from = periodOption(args, QStringLiteral("--from"));
    const server::Period to = periodOption(args, QStringLiteral("--to"));
    const server::RecalcScope scope = args.removeAll(QStringLiteral("--all")) > 0
                                          ? server::RecalcScope::All
                                          : server::RecalcScope::Changed;
    if (!args.isEmpty())
        throw DatabaseError(QStringLiteral("unexpected arguments: %1").arg(args.join(u' ')));
    const std::vector<server::Period> months = server::recalcMonths(from, to);
    if (months.empty())
        throw DatabaseError(QStringLiteral("--to %1-%2 is before --from %3-%4")
                                .arg(to.year)
                                .arg(to.month, 2, 10, QLatin1Char('0'))
                                .arg(from.year)
                                .arg(from.month, 2, 10, QLatin1Char('0')));
    const auto month = [](server::Period p) {
        return QStringLiteral("%1-%2").arg(p.year).arg(p.month, 2, 10, QLatin1Char('0'));
    };
    for (const server::RecalcStep &step : server::recalcSteps(from, to)) {
        const QString months =
            step.from == step.to ? month(step.from) : month(step.from) + u'/' + month(step.to);
        ProgressBar bar(progress,
                        QStringLiteral("%1 %2").arg(months, -15).arg(kindName(step.kind), -15));
        const int items = server::recalcStep(
            db, step, [&bar](int done, int total) { bar.show(done, total); }, scope);
        bar.finish(items);
    }
    out << "recalculated " << months.size() << (months.size() == 1 ? " month" : " months") << "\n";
    return 0;
}

} // namespace stok::cli

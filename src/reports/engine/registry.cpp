/*
 * Builds usage text for report arguments, checks a command's words against a report entry's
 * declared arguments, and keeps the registered entries. checkArguments gives each bare word to the
 * next positional (non-option) argument in declaration order. Each "--name" word takes the
 * following word as its value. Every value goes through checkValue, and afterwards each
 * non-optional argument must have been given. The registry is a function-local singleton whose
 * entries stay sorted by name, and adding a name that already exists replaces the earlier entry.
 */
#include "reports/engine/registry.h"

#include <QDate>

#include <algorithm>

namespace stok::reports {

namespace {

// Choices take precedence over type, so choices {csv, pdf} print as "csv|pdf". A Text argument
// uses its value field as the placeholder, or "TEXT" when that is empty.
QString valueUsage(const ReportArgument &a)
{
    if (!a.choices.isEmpty())
        return a.choices.join(u'|');
    switch (a.type) {
    case ReportArgument::Type::Date:
        return QStringLiteral("YYYY-MM-DD");
    case ReportArgument::Type::Number:
        return QStringLiteral("%1..%2").arg(a.min).arg(a.max);
    case ReportArgument::Type::Text:
        break;
    }
    return a.value.isEmpty() ? QStringLiteral("TEXT") : a.value;
}

// Empty when `value` fits; else why not.
QString checkValue(const ReportArgument &a, const QString &value)
{
    // Choices match case-insensitively, and when choices exist the declared type is not checked at
    // all.
    if (!a.choices.isEmpty()) {
        if (a.choices.contains(value, Qt::CaseInsensitive))
            return {};
        return QStringLiteral("%1 must be one of %2, not \"%3\"")
            .arg(a.name, a.choices.join(QStringLiteral(", ")), value);
    }
    switch (a.type) {
    case ReportArgument::Type::Date:
        if (!QDate::fromString(value, Qt::ISODate).isValid())
            return QStringLiteral("%1 must be a date YYYY-MM-DD, not \"%2\"").arg(a.name, value);
        break;
    case ReportArgument::Type::Number: {
        bool ok = false;
        // toInt rejects non-integer text, and the bounds are inclusive: with min 1 and max 12,
        // "12" passes and "13" fails.
        const int number = value.toInt(&ok);
        if (!ok || number < a.min || number > a.max)
            return QStringLiteral("%1 must be a number from %2 to %3, not \"%4\"")
                .arg(a.name)
                .arg(a.min)
                .arg(a.max)
                .arg(value);
        break;
    }
    case ReportArgument::Type::Text:
        break;
    }
    return {};
}

} // namespace

QString ReportArgument::usage() const
{
    QString text;
    if (isOption())
        text = name + u' ' + valueUsage(*this);
    else if ((type == Type::Text && choices.isEmpty()) || choices == QStringList{name})
        text = name;
    else
        text = name + u':' + valueUsage(*this);
    // Optional arguments are wrapped in square brackets.
    return optional ? u'[' + text + u']' : text;
}

QString argumentsUsage(const ReportEntry &entry)
{
    QStringList parts;
    for (const ReportArgument &a : entry.arguments)
        parts.append(a.usage());
    return parts.join(u' ');
}

QString checkArguments(const ReportEntry &entry, const QStringList &args)
{
    const QString takes =
        entry.arguments.empty()
            ? QStringLiteral("%1 takes no arguments").arg(entry.name)
            : QStringLiteral("%1 takes %2").arg(entry.name, argumentsUsage(entry));
    // These pointers point into entry.arguments, which is not changed during this call.
    std::vector<const ReportArgument *> places;
    for (const ReportArgument &a : entry.arguments) {
        if (!a.isOption())
            places.push_back(&a);
    }
    QStringList given;
    size_t place = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        const ReportArgument *argument = nullptr;
        QString value = arg;
        // An option always takes the next word as its value, even if that word itself starts with
        // "--".
        if (arg.startsWith(u"--")) {
            const auto at = std::find_if(entry.arguments.begin(), entry.arguments.end(),
                                         [&](const ReportArgument &a) { return a.name == arg; });
            if (at == entry.arguments.end())
                return QStringLiteral("unknown option %1 (%2)").arg(arg, takes);
            if (i + 1 >= args.size())
                return QStringLiteral("%1 needs a value (%2)").arg(arg, at->usage());
            argument = &*at;
            value = args[++i];
        } else {
            if (place >= places.size())
                return QStringLiteral("too many arguments: %1 (%2)").arg(arg, takes);
            argument = places[place++];
        }
        if (const QString wrong = checkValue(*argument, value); !wrong.isEmpty())
            return wrong;
        // Repeating an argument is accepted; given only records names for the required-argument
        // check below.
        given.append(argument->name);
    }
    for (const ReportArgument &a : entry.arguments) {
        if (!a.optional && !given.contains(a.name))
            return QStringLiteral("%1 is needed (%2)").arg(a.name, takes);
    }
    return {};
}

ReportRegistry &ReportRegistry::instance()
{
    static ReportRegistry registry;
    return registry;
}

void ReportRegistry::add(ReportEntry entry)
{
    // Removing any same-named entry first keeps names unique, so find can stop at the first match.
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const ReportEntry &e) { return e.name == entry.name; });
    if (at != m_entries.end())
        m_entries.erase(at);
    // Inserting before the first greater name keeps the order sorted, so adding "b" to [a, c]
    // places it between them.
    const auto before = std::find_if(m_entries.begin(), m_entries.end(),
                                     [&](const ReportEntry &e) { return e.name > entry.name; });
    m_entries.insert(before, std::move(entry));
}

const ReportEntry *ReportRegistry::find(QStringView name) const
{
    // Linear scan by exact, case-sensitive name; returns nullptr when no entry matches.
    for (const ReportEntry &e : m_entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

} // namespace stok::reports

#include "cli/callcommand.h"

#include "cli/opendatabase.h"
#include "cli/programuser.h"
#include "database/csv.h"
#include "database/database.h"
#include "database/procedures.h"
#include "seed/seed.h"
#include "shell/useraccounts.h"

#include <QRegularExpression>

#include <optional>

namespace stok::cli {

namespace {

QString typeName(const ParamSpec &p)
{
    switch (p.type) {
    case ParamType::Text:
        return QStringLiteral("text(%1)").arg(p.width);
    case ParamType::Integer:
        return QStringLiteral("integer");
    case ParamType::SmallInt:
        return QStringLiteral("smallint");
    case ParamType::Decimal:
        return QStringLiteral("decimal(%1,%2)").arg(p.width).arg(p.scale);
    case ParamType::DateTime:
        return QStringLiteral("datetime");
    case ParamType::Bit:
        return QStringLiteral("bit");
    case ParamType::Float:
        return QStringLiteral("float");
    }
    return {};
}

// The menu entry that an access code opens, as the menu shows it.
QString menuCaption(int access)
{
    for (const MenuRow &row : menuTemplate()) {
        if (row.access == access)
            return shownCaption(row.caption);
    }
    return {};
}

// The words of a call in the declared order: the positional ones first,
// then those given as PARAM=VALUE. Without a named one the words are passed
// as they are, so that a wrong count is refused; with one, every parameter
// left out is not given.
QStringList orderedWords(const ProcedureSpec &spec, const QStringList &words)
{
    static const QRegularExpression named(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)=(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QStringList ordered;
    std::vector<bool> given;
    bool anyNamed = false;
    for (const QString &word : words) {
        const QRegularExpressionMatch m = named.match(word);
        if (!m.hasMatch()) {
            if (anyNamed)
                throw DatabaseError(QStringLiteral("%1: the value \"%2\" comes after a named one; "
                                                   "give values by position first, then by name")
                                        .arg(spec.name, word));
            ordered.append(word);
            continue;
        }
        if (!anyNamed) {
            anyNamed = true;
            if (ordered.size() > qsizetype(spec.params.size()))
                throw DatabaseError(QStringLiteral("%1 takes %2 arguments, %3 given")
                                        .arg(spec.name)
                                        .arg(spec.params.size())
                                        .arg(ordered.size()));
            given.assign(spec.params.size(), false);
            for (qsizetype i = 0; i < ordered.size(); ++i)
                given[size_t(i)] = true;
            ordered.resize(qsizetype(spec.params.size()));
        }
        const QString name = m.captured(1);
        size_t at = 0;
        while (at < spec.params.size() &&
               spec.params[at].name.compare(name, Qt::CaseInsensitive) != 0)
            ++at;
        if (at == spec.params.size())
            throw DatabaseError(QStringLiteral("%1 has no parameter %2 (stokctl call %1 --help "
                                               "lists them; a value with '=' in it is given by "
                                               "name, as PARAM=%3)")
                                    .arg(spec.name, name, word));
        if (given[at])
            throw DatabaseError(
                QStringLiteral("%1: %2 is given twice").arg(spec.name, spec.params[at].name));
        given[at] = true;
        ordered[qsizetype(at)] = m.captured(2);
    }
    return ordered;
}

// `user` is the signed-in user of a writing call, empty for a reading one.
QVariantList callValues(const ProcedureSpec *spec, const QStringList &words, const QString &user)
{
    QVariantList values;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const ParamSpec *param =
            spec && i < qsizetype(spec->params.size()) ? &spec->params[size_t(i)] : nullptr;
        // The row records who signed in, never a name typed with the arguments.
        if (param && param->author && !user.isEmpty()) {
            values.append(user);
            continue;
        }
        // An empty date or number is one not given, as the windows send it.
        const bool text = !param || param->type == ParamType::Text;
        values.append(words[i].isEmpty() && !text ? QVariant() : QVariant(words[i]));
    }
    return values;
}

} // namespace

int printProcedureHelp(const QString &name, QTextStream &out, QTextStream &err)
{
    const ProcedureSpec *spec = ProcedureRegistry::instance().find(name);
    if (!spec) {
        err << "error: unknown procedure " << name << "\n";
        return 1;
    }
    out << "Usage: stokctl [OPTION]... call " << spec->name << " [VALUE]... [PARAM=VALUE]...\n"
        << "Runs " << spec->name << " in one transaction and prints its rows as CSV.\n";
    if (spec->readsOnly) {
        out << "It only reads: no user signs in.\n";
    } else {
        out << "It writes: the signed-in user needs the menu right of\n";
        if (spec->rights.empty())
            out << "  " << administratorAccess << "  " << menuCaption(administratorAccess)
                << " (the administrator's)\n";
        for (const ProcedureRight &r : spec->rights) {
            out << "  " << r.access << "  " << menuCaption(r.access);
            if (!r.param.isEmpty())
                out << ", when " << r.param << "=" << r.value;
            out << "\n";
        }
    }
    out << "\nParameters, in order:\n";
    qsizetype nameWidth = 0;
    for (const ParamSpec &p : spec->params)
        nameWidth = std::max(nameWidth, p.name.size());
    for (const ParamSpec &p : spec->params) {
        out << "  " << p.name.leftJustified(nameWidth + 2) << typeName(p);
        if (p.author)
            out << "  the signed-in user, whatever is given";
        out << "\n";
    }
    out << "\nValues are plain text: numbers with a decimal point and no separators (1234.5),\n"
           "dates as YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS, bits as 0 or 1. Text longer than its\n"
           "width is refused. Give every value by position, or name the ones you give\n"
           "(PARAM=VALUE, after the positional ones; names ignore case): a parameter left\n"
           "out, like an empty value for a number or date, is not given.\n";
    return 0;
}

int runCallCommand(const QString &dbUrl, const Credentials &who, const QStringList &args,
                   QTextStream &out)
{
    if (args.isEmpty())
        throw DatabaseError(QStringLiteral("call needs a procedure name"));
    const QString name = args.first();
    const ProcedureSpec *spec = ProcedureRegistry::instance().find(name);
    // A name the catalog does not know is passed on; the call refuses it.
    const QStringList words = spec ? orderedWords(*spec, args.mid(1)) : args.mid(1);
    auto db = openDatabase(dbUrl, Use::Work);
    // Reading is open to anyone; writing needs the right of a window that
    // makes the same call.
    QString user;
    if (spec && !spec->readsOnly)
        user = signIn(*db, who,
                      {accessCodesFor(*spec, words), QStringLiteral("call %1").arg(spec->name)});
    const RowSet rs = db->call(name, callValues(spec, words, user));
    if (!rs.columns().isEmpty())
        writeCsv(rs, out);
    return 0;
}

} // namespace stok::cli

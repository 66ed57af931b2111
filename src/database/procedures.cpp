/*
 * Checks and converts procedure arguments against their declared parameters, and keeps the
 * registry of declared procedures and their bodies. ProcedureArgs gathers values by parameter name
 * into declared order. ProcedureRegistry::coerce turns each value into its declared type through
 * coerceOne, refusing a wrong count, an over-long text, an out-of-range integer or a decimal with
 * too many places. A ProcedureCall then hands the converted list to a body, which reads arguments
 * back by name. The registry is built from procedureCatalog() on the first call to instance() and
 * stores pointers to the catalog's specs.
 */
#include "database/procedures.h"

#include "database/database.h"
#include "database/databaseerror.h"

#include <QCoreApplication>

namespace stok {

namespace {

// Throws rather than returning -1, so set() and value() never index outside the list. The exact
// pass runs first, so with parameters "Qty" and "qty", asking for "qty" finds the second; "QTY"
// falls to the case-insensitive pass and finds the first.
int indexOfParam(const ProcedureSpec &spec, QStringView param)
{
    // Callers mostly spell a name as it is declared; comparing without case
    // folds every character.
    for (int i = 0; i < int(spec.params.size()); ++i) {
        if (QStringView(spec.params[i].name) == param)
            return i;
    }
    for (int i = 0; i < int(spec.params.size()); ++i) {
        if (QStringView(spec.params[i].name).compare(param, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw DatabaseError(QStringLiteral("%1 has no parameter %2").arg(spec.name, param));
}

// Marked noreturn so that coerceOne's branches which end in it need no return value.
[[noreturn]] void badValue(const ProcedureSpec &spec, const ParamSpec &p, const QVariant &v)
{
    throw DatabaseError(QStringLiteral("%1: invalid value '%2' for parameter %3")
                            .arg(spec.name, v.toString(), p.name));
}

// Widths count characters as the user sees them, not UTF-16 units.
qsizetype characterCount(const QString &s)
{
    // Each character outside the Basic Multilingual Plane is a high and low surrogate pair;
    // skipping the low half counts it once, so "a" plus one such character is 3 UTF-16 units but
    // counts 2.
    qsizetype n = 0;
    for (const QChar c : s) {
        if (!c.isLowSurrogate())
            ++n;
    }
    return n;
}

// Decimals a plain number's text writes, trailing zeros aside.
qsizetype fractionDigits(const QString &text)
{
    // "12.500" gives fraction "500", chopped to "5", so 1; "12" and "12." both give 0.
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return 0;
    QStringView fraction = QStringView(text).mid(point + 1).trimmed();
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.size();
}

// An invalid or null value returns null whatever the type, so nulls skip every width, range and
// scale check below.
QVariant coerceOne(const ProcedureSpec &spec, const ParamSpec &p, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (p.type) {
    case ParamType::Text: {
        const QString s = sqlvalue::toText(v);
        // A width of 0 means no limit.
        if (p.width > 0 && characterCount(s) > p.width)
            throw DatabaseError(QStringLiteral("%1: value for %2 is longer than %3 characters")
                                    .arg(spec.name, p.name)
                                    .arg(p.width));
        return s;
    }
    case ParamType::Integer:
    case ParamType::SmallInt: {
        bool ok = false;
        qint64 n = 0;
        // Text is trimmed before parsing. A double or Fixed4 passes only if rounding to 0 places
        // leaves it unchanged: 3.0 becomes 3, while 3.5 is refused. A bool becomes 1 or 0.
        if (v.typeId() == QMetaType::QString) {
            n = v.toString().trimmed().toLongLong(&ok);
        } else if (v.typeId() == QMetaType::Double || v.userType() == qMetaTypeId<Fixed4>()) {
            const Fixed4 f = Fixed4::fromVariant(v);
            ok = f.rounded(0) == f;
            n = f.toInteger();
        } else if (v.typeId() == QMetaType::Bool) {
            ok = true;
            n = v.toBool() ? 1 : 0;
        } else {
            n = v.toLongLong(&ok);
        }
        // The lower bound is -limit - 1, so SmallInt takes -32768..32767 and Integer takes
        // -2147483648..2147483647.
        const qint64 limit = p.type == ParamType::SmallInt ? 32767 : 2147483647;
        if (!ok || n > limit || n < -limit - 1)
            badValue(spec, p, v);
        return n;
    }
    case ParamType::Decimal:
    case ParamType::Float: {
        std::optional<Fixed4> f;
        if (v.userType() == qMetaTypeId<Fixed4>())
            f = v.value<Fixed4>();
        else if (v.typeId() == QMetaType::QString) {
            // Text arguments are the database's plain form, never locale text,
            // in which a comma could be either separator.
            if (v.toString().contains(u','))
                throw DatabaseError(QStringLiteral("%1: '%2' for parameter %3 is not a plain "
                                                   "number; write it with a decimal point and "
                                                   "no separators, as 1234.5")
                                        .arg(spec.name, v.toString(), p.name));
            f = Fixed4::parse(v.toString());
        } else if (v.typeId() == QMetaType::Double)
            f = Fixed4::fromDouble(v.toDouble());
        else if (v.canConvert<qlonglong>())
            f = Fixed4::fromVariant(v);
        // f stays empty when the text does not parse or the value converts to no number.
        if (!f)
            badValue(spec, p, v);
        // A decimal keeps what its column keeps; more digits would be lost
        // without a word, so the call is refused instead.
        if (p.type == ParamType::Decimal &&
            (f->rounded(p.scale) != *f ||
             (v.typeId() == QMetaType::QString && fractionDigits(v.toString()) > p.scale)))
            throw DatabaseError(
                QCoreApplication::translate("stok::Database",
                                            "%1: nilai %2 untuk %3 lebih dari %4 angka desimal")
                    .arg(spec.name, v.typeId() == QMetaType::QString ? v.toString() : f->toString(),
                         p.name)
                    .arg(p.scale));
        checkExactAmount(*f, QStringLiteral("%1: %2").arg(spec.name, p.name));
        return QVariant::fromValue(*f);
    }
    case ParamType::DateTime: {
        const QDateTime dt = sqlvalue::toDateTime(v);
        if (!dt.isValid())
            badValue(spec, p, v);
        return dt;
    }
    // Only "1", "true", "0" and "false" are accepted as text, in any case and with surrounding
    // spaces; any other string is refused. Values of other types go through toBool.
    case ParamType::Bit: {
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            if (s == u"1" || s == u"true")
                return true;
            if (s == u"0" || s == u"false")
                return false;
            badValue(spec, p, v);
        }
        return v.toBool();
    }
    }
    // Reached only for a ParamType the switch does not handle.
    badValue(spec, p, v);
}

} // namespace

// QList::value returns a null QVariant for an index past the end of the list. The typed readers
// below convert a null to 0, false, an empty string or an invalid date-time, so call isNull first
// when null must be told apart from these.
QVariant ProcedureCall::value(QStringView param) const
{
    return m_args.value(indexOfParam(m_spec, param));
}

QString ProcedureCall::text(QStringView param) const
{
    return value(param).toString();
}

qint64 ProcedureCall::integer(QStringView param) const
{
    return value(param).toLongLong();
}

Fixed4 ProcedureCall::decimal(QStringView param) const
{
    return Fixed4::fromVariant(value(param));
}

QDateTime ProcedureCall::dateTime(QStringView param) const
{
    return value(param).toDateTime();
}

bool ProcedureCall::bit(QStringView param) const
{
    return value(param).toBool();
}

// resize fills every slot with a null QVariant, which is how an unset argument reaches the
// procedure as null.
ProcedureArgs::ProcedureArgs(QStringView procedure)
    : m_spec(ProcedureRegistry::instance().find(procedure))
{
    if (!m_spec)
        throw DatabaseError(QStringLiteral("unknown procedure %1").arg(procedure));
    m_values.resize(qsizetype(m_spec->params.size()));
}

ProcedureArgs &ProcedureArgs::set(QStringView param, const QVariant &value)
{
    m_values[indexOfParam(*m_spec, param)] = value;
    return *this;
}

// QHash::insert replaces an earlier entry, so when two catalog names share a key, the later spec
// wins.
ProcedureRegistry::ProcedureRegistry()
{
    for (const ProcedureSpec &spec : procedureCatalog())
        m_specs.insert(key(spec.name), &spec);
}

ProcedureRegistry &ProcedureRegistry::instance()
{
    // A function-local static is built once, on the first call; C++ makes that initialisation
    // thread-safe.
    static ProcedureRegistry registry;
    return registry;
}

// Trimming comes first, then the ";1" suffix, then a "dbo." prefix in any case, then lower-casing:
// " DBO.SaveItem;1" becomes "saveitem".
QString ProcedureRegistry::key(QStringView name)
{
    QStringView n = name.trimmed();
    if (n.endsWith(u";1"))
        n.chop(2);
    if (n.startsWith(u"dbo.", Qt::CaseInsensitive))
        n = n.mid(4);
    return n.toString().toLower();
}

const ProcedureSpec *ProcedureRegistry::find(QStringView name) const
{
    return m_specs.value(key(name), nullptr);
}

const ProcedureBody *ProcedureRegistry::body(QStringView name) const
{
    // The pointer points into m_bodies; a later setBody may move the stored bodies, so do not keep
    // it across one.
    const auto it = m_bodies.constFind(key(name));
    return it == m_bodies.constEnd() ? nullptr : &it.value();
}

void ProcedureRegistry::setBody(QStringView name, ProcedureBody body)
{
    if (!find(name))
        throw DatabaseError(QStringLiteral("procedure %1 is not declared").arg(name));
    // A second body for the same procedure replaces the first.
    m_bodies.insert(key(name), std::move(body));
}

QVariantList ProcedureRegistry::coerce(const ProcedureSpec &spec, const QVariantList &args)
{
    // Every declared parameter must be present, in declared order; ProcedureArgs::values()
    // supplies exactly that.
    if (args.size() != qsizetype(spec.params.size()))
        throw DatabaseError(QStringLiteral("%1 takes %2 arguments, %3 given")
                                .arg(spec.name)
                                .arg(spec.params.size())
                                .arg(args.size()));
    QVariantList out;
    out.reserve(args.size());
    // The first value that fails throws, so no partly converted list is ever returned.
    for (qsizetype i = 0; i < args.size(); ++i)
        out.append(coerceOne(spec, spec.params[size_t(i)], args[i]));
    return out;
}

} // namespace stok

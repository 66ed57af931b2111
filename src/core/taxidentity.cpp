#include "core/taxidentity.h"

#include <QRegularExpression>

#include <array>

namespace stok::taxid {

namespace {

struct KindNames
{
    Kind kind;
    const char *word;
    const char *document;
};

constexpr std::array<KindNames, 5> kKinds{{{Kind::None, "", ""},
                                           {Kind::Npwp, "NPWP", "TIN"},
                                           {Kind::Nik, "NIK", "National ID"},
                                           {Kind::Passport, "PASPOR", "Passport"},
                                           {Kind::Other, "LAIN", "Other"}}};

const KindNames &names(Kind kind)
{
    for (const KindNames &k : kKinds) {
        if (k.kind == kind)
            return k;
    }
    return kKinds.front();
}

bool separator(QChar c)
{
    return c == u'.' || c == u'-' || c == u' ';
}

// 16 digits and a place of business of 6 digits after them.
bool placeOf(const QString &nitku, const QString &owner)
{
    return isDigits(nitku, 22) && nitku.startsWith(owner);
}

QString withoutSeparators(QStringView typed)
{
    QString digits;
    for (const QChar c : typed) {
        if (!separator(c))
            digits.append(c);
    }
    return digits;
}

} // namespace

std::optional<QString> npwp16(QStringView typed)
{
    const QString digits = withoutSeparators(typed);
    if (isDigits(digits, 15))
        return u'0' + digits;
    if (isDigits(digits, 16))
        return digits;
    return std::nullopt;
}

std::optional<QString> invoiceNumber(QStringView typed)
{
    const QString digits = withoutSeparators(typed);
    // Empty, not null: stored as no number, never as SQL's null.
    if (digits.isEmpty())
        return QStringLiteral("");
    if (isDigits(digits, 17))
        return digits;
    return std::nullopt;
}

QString invoiceNumberMessage()
{
    return QStringLiteral("Nomor faktur pajak harus 17 angka !");
}

bool isDigits(QStringView text, qsizetype count)
{
    if (text.size() != count)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString kindWord(Kind kind)
{
    return QString::fromLatin1(names(kind).word);
}

std::optional<Kind> kindOfWord(QStringView word)
{
    for (const KindNames &k : kKinds) {
        if (word.trimmed().compare(QLatin1String(k.word), Qt::CaseInsensitive) == 0)
            return k.kind;
    }
    return std::nullopt;
}

QString documentName(Kind kind)
{
    return QString::fromLatin1(names(kind).document);
}

QString npwpMessage()
{
    return QStringLiteral("NPWP harus 16 angka (NPWP lama 15 angka diberi 0 di depan) !");
}

QString nitkuMessage()
{
    return QStringLiteral("NITKU harus 22 angka: NPWP 16 angka diikuti 6 angka tempat usaha "
                          "(000000 untuk kantor pusat) !");
}

QString goodsCodeMessage()
{
    return QStringLiteral("Kode pajak barang/jasa harus 6 angka (000000 bila tidak dipilih) !");
}

Identity tidied(const Identity &identity)
{
    Identity t = identity;
    t.number = t.number.trimmed();
    if (t.kind == Kind::Npwp)
        t.number = npwp16(t.number).value_or(t.number);
    t.nitku = t.nitku.trimmed();
    t.email = t.email.trimmed();
    t.country = t.country.trimmed().toUpper();
    t.transactionCode = t.transactionCode.trimmed();
    return t;
}

std::optional<Problem> problemOf(const Identity &id)
{
    const auto problem = [](const char *field, const QString &message) {
        return std::optional<Problem>(Problem{QString::fromLatin1(field), message});
    };
    switch (id.kind) {
    case Kind::None:
        if (!id.number.isEmpty() || !id.nitku.isEmpty())
            return problem(
                "JENISID",
                QStringLiteral("Pilih jenis identitas: NPWP, NIK, Paspor atau Lainnya !"));
        break;
    case Kind::Npwp:
        if (!isDigits(id.number, 16))
            return problem("NOID", npwpMessage());
        if (!placeOf(id.nitku, id.number))
            return problem("NITKU", nitkuMessage());
        break;
    case Kind::Nik:
        if (!isDigits(id.number, 16))
            return problem("NOID", QStringLiteral("NIK harus 16 angka !"));
        if (!id.nitku.isEmpty() && !placeOf(id.nitku, id.number))
            return problem("NITKU", QStringLiteral("NITKU harus 22 angka: NIK 16 angka diikuti 6 "
                                                   "angka tempat usaha (000000), atau kosong !"));
        break;
    case Kind::Passport:
    case Kind::Other:
        if (id.number.isEmpty())
            return problem("NOID", id.kind == Kind::Passport
                                       ? QStringLiteral("Nomor paspor harus diisi !")
                                       : QStringLiteral("Nomor dokumen identitas harus diisi !"));
        if (!id.nitku.isEmpty())
            return problem("NITKU",
                           QStringLiteral("NITKU hanya untuk pembeli dengan NPWP atau NIK !"));
        break;
    }
    static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!id.email.isEmpty() && !email.match(id.email).hasMatch())
        return problem("EMAIL", QStringLiteral("Email tidak sesuai !"));
    static const QRegularExpression country(QStringLiteral("^[A-Z]{3}$"));
    if (!country.match(id.country).hasMatch())
        return problem("KODENEGARA", QStringLiteral("Kode negara harus 3 huruf, misalnya IDN !"));
    const int code = isDigits(id.transactionCode, 2) ? id.transactionCode.toInt() : 0;
    if (code < 1 || code > 10)
        return problem("KODETRX", QStringLiteral("Kode transaksi harus 01 sampai 10 !"));
    return std::nullopt;
}

std::optional<Problem> firmProblemOf(const QString &npwp, const QString &nitku)
{
    if (!npwp.isEmpty() && !isDigits(npwp, 16))
        return Problem{QStringLiteral("NPWP"), npwpMessage()};
    if (!nitku.isEmpty() && (!isDigits(npwp, 16) || !placeOf(nitku, npwp)))
        return Problem{QStringLiteral("NITKU"), nitkuMessage()};
    return std::nullopt;
}

} // namespace stok::taxid

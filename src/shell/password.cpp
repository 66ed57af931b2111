/*
 * Hashes, recognises and checks passwords using libsodium's Argon2id string form, and makes random
 * passwords. Every function except isHash first runs init, which calls sodium_init once per
 * process and throws on every call if that failed.
 */
#include "shell/password.h"

#include <sodium.h>

#include <stdexcept>

namespace stok::password {

namespace {
void init()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium cannot be initialised");
}
} // namespace

QString hash(const QString &password)
{
    init();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The interactive limits set the cost of each hash; a non-zero result is reported as lack of
    // memory.
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isHash(const QString &stored)
{
    return stored.startsWith(QStringLiteral("$argon2id$"));
}

bool verify(const QString &stored, const QString &typed)
{
    // A stored value without the Argon2id prefix is compared as plain text, and an empty one never
    // matches, so a blank stored password lets nobody in.
    if (!isHash(stored))
        return !stored.isEmpty() && stored == typed;
    init();
    const QByteArray s = stored.toLatin1();
    const QByteArray t = typed.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), t.constData(), quint64(t.size())) == 0;
}

QString generate(int length)
{
    init();
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString out;
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    return out;
}

} // namespace stok::password

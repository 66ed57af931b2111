#pragma once

#include <QString>

namespace stok::password {

// Argon2id hash in the libsodium string form ("$argon2id$...").
QString hash(const QString &password);
bool isHash(const QString &stored);
// Checks a typed password against a stored hash; a stored value that is not a
// hash (an older database) is compared as plain text.
bool verify(const QString &stored, const QString &typed);
// A random password of letters and digits, for a new administrator.
QString generate(int length = 16);

} // namespace stok::password

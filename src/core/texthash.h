#pragma once

#include <QSizeF>
#include <QStringView>

#include <cstring>

namespace stok {

// The hash of the program's caches keyed by text: statement texts by the
// database layer, amounts and prepared texts by the report engine, each
// looked up many times a second. Qt's seeded string hash took a sixth of
// laying out a long report and ran over every statement of a posting, a
// kilobyte each, twice. The keys are the program's own statements and a
// report's values, in caches of bounded size, so nothing needs a seeded
// hash here.
inline size_t mixHash(size_t h, quint64 value) noexcept
{
    quint64 x = quint64(h) ^ value;
    x ^= x >> 32;
    x *= 0xd6e8feb86659fd93ULL;
    x ^= x >> 32;
    return size_t(x);
}

inline size_t textHash(QStringView text, size_t seed = 0) noexcept
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    size_t n = size_t(text.size()) * sizeof(QChar);
    size_t h = mixHash(seed, quint64(n) * 0x9e3779b97f4a7c15ULL);
    for (; n >= 8; n -= 8, p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        h = mixHash(h, word);
    }
    quint64 rest = 0;
    if (n > 0)
        std::memcpy(&rest, p, n);
    return mixHash(h, rest);
}

inline size_t sizeHash(const QSizeF &size, size_t seed) noexcept
{
    quint64 w, hgt;
    const double width = size.width(), height = size.height();
    std::memcpy(&w, &width, 8);
    std::memcpy(&hgt, &height, 8);
    return mixHash(mixHash(seed, w), hgt);
}

// For the standard containers.
struct TextHasher
{
    size_t operator()(const QString &text) const noexcept { return textHash(text); }
};

} // namespace stok

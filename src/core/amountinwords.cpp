#include "core/amountinwords.h"

#include <array>

namespace stok {

QString amountInWords(qint64 amount)
{
    static const std::array<const char *, 20> words = {"",
                                                       "Satu ",
                                                       "Dua ",
                                                       "Tiga ",
                                                       "Empat ",
                                                       "Lima ",
                                                       "Enam ",
                                                       "Tujuh ",
                                                       "Delapan ",
                                                       "Sembilan ",
                                                       "Sepuluh ",
                                                       "Sebelas ",
                                                       "Dua Belas ",
                                                       "Tiga Belas ",
                                                       "Empat Belas ",
                                                       "Lima Belas ",
                                                       "Enam Belas ",
                                                       "Tujuh Belas ",
                                                       "Delapan Belas ",
                                                       "Sembilan Belas "};
    // Nineteen digits at most: seven groups of three.
    static const std::array<const char *, 7> scale = {
        "", "Ribu ", "Juta ", "Milyard ", "Triliun ", "Kuadriliun ", "Kuintiliun "};
    const auto word = [](int i) { return QString::fromLatin1(words[size_t(i)]); };

    const bool negative = amount < 0;
    const quint64 magnitude = negative ? 0ull - quint64(amount) : quint64(amount);
    QString digits = QString::number(magnitude);
    while (digits.size() % 3 != 0)
        digits.prepend(u'0');
    const int n = int(digits.size() / 3);
    QString out = negative ? QStringLiteral("Minus ") : QString();
    for (int k = 1; k <= n; ++k) {
        const QString group = digits.mid((k - 1) * 3, 3);
        const int h = group[0].digitValue();
        const int t = group[1].digitValue();
        const int u = group[2].digitValue();
        bool seribu = false;
        if (h == 1)
            out += QStringLiteral("Seratus ");
        else if (h >= 2)
            out += word(h) + QStringLiteral("Ratus ");
        if (t == 1) {
            out += word(10 + u);
        } else if (t >= 2) {
            out += word(t) + QStringLiteral(" Puluh ") + word(u);
        } else if (u >= 1) {
            // After millions the thousands are said "Satu Ribu", as the
            // printed documents always have.
            if (n - k == 1 && group == u"001" && n != 3) {
                out += QStringLiteral("Seribu ");
                seribu = true;
            } else {
                out += word(u);
            }
        }
        if (group != u"000" && !seribu)
            out += QString::fromLatin1(scale[size_t(n - k)]);
    }
    return out + QStringLiteral("Rupiah");
}

QString amountInWords(Fixed4 amount)
{
    return amountInWords(amount.toInteger());
}

} // namespace stok

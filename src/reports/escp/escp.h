#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace stok::reports::escp {

// How wide a line prints: pica (10 cpi) or condensed (17.1 cpi).
enum class Pitch { Pica, Condensed };

// Continuous forms at 6 lines per inch on an 8-inch carriage.
struct FormSetup
{
    int lines = 66;

    static FormSetup halfLetter() { return {33}; } // 5.5 inch
    static FormSetup letter() { return {66}; }     // 11 inch
    // The settings' text of the two presets, "5.5" and "11"; an unknown text gives 11 inch.
    static FormSetup fromInches(QStringView inches);
    QString inches() const;

    // Characters on a line: 80 at pica, 137 condensed.
    static int width(Pitch pitch) { return pitch == Pitch::Pica ? 80 : 137; }
};

// A run of characters of one weight.
struct Span
{
    QString text;
    bool bold = false;

    friend bool operator==(const Span &, const Span &) = default;
};

// One printed line; its characters are those printable() lets through.
struct TextLine
{
    Pitch pitch = Pitch::Pica;
    std::vector<Span> spans;

    QString text() const;
    friend bool operator==(const TextLine &, const TextLine &) = default;
};

using Form = std::vector<TextLine>;

struct TextDocument
{
    FormSetup setup;
    std::vector<Form> forms;
};

// What the printer gets of `text`: printable ASCII only. The printer's own
// code page differs between models, so letters with accents lose them
// ("é" -> "e") and anything else, control codes included, becomes "?".
QString printable(QStringView text);

// The bytes for the printer: ESC @, 1/6 inch line spacing, the form length in
// lines, then each form's lines (SI ... DC2 around condensed ones, ESC E / ESC F
// around bold runs), each ended by CR LF but the form's last, ended by CR FF.
QByteArray encode(const TextDocument &document);

// The forms as the printer puts them on paper, read back from the bytes
// encode() writes: what the text preview shows.
TextDocument decode(const QByteArray &bytes);

} // namespace stok::reports::escp

#include "reports/escp/escp.h"

namespace stok::reports::escp {

namespace {

constexpr char kEsc = 0x1b;
constexpr char kSi = 0x0f;  // condensed on
constexpr char kDc2 = 0x12; // condensed off
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kFf = '\f';

// Adds `c` to the line's last run, or starts a run when the weight changes.
void append(TextLine &line, char c, bool bold)
{
    if (line.spans.empty() || line.spans.back().bold != bold)
        line.spans.push_back({{}, bold});
    line.spans.back().text.append(QLatin1Char(c));
}

} // namespace

FormSetup FormSetup::fromInches(QStringView inches)
{
    return inches.trimmed() == u"5.5" ? halfLetter() : letter();
}

QString FormSetup::inches() const
{
    return lines == halfLetter().lines ? QStringLiteral("5.5") : QString::number(lines / 6);
}

QString TextLine::text() const
{
    QString out;
    for (const Span &s : spans)
        out += s.text;
    return out;
}

QString printable(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            out += c;
            continue;
        }
        const QString base = QString(c).normalized(QString::NormalizationForm_D);
        const QChar first = base.isEmpty() ? QChar() : base.front();
        out += first.unicode() > 0x20 && first.unicode() < 0x7f && first != c ? first : QChar(u'?');
    }
    return out;
}

QByteArray encode(const TextDocument &document)
{
    QByteArray out;
    out += kEsc;
    out += '@';
    out += kEsc;
    out += '2';
    out += kEsc;
    out += 'C';
    out += char(document.setup.lines);
    for (const Form &form : document.forms) {
        for (size_t i = 0; i < form.size(); ++i) {
            const TextLine &line = form[i];
            const bool condensed = line.pitch == Pitch::Condensed && !line.spans.empty();
            if (condensed)
                out += kSi;
            for (const Span &span : line.spans) {
                if (span.bold) {
                    out += kEsc;
                    out += 'E';
                }
                out += printable(span.text).toLatin1();
                if (span.bold) {
                    out += kEsc;
                    out += 'F';
                }
            }
            if (condensed)
                out += kDc2;
            out += kCr;
            out += i + 1 == form.size() ? kFf : kLf;
        }
    }
    return out;
}

TextDocument decode(const QByteArray &bytes)
{
    TextDocument document;
    Form form;
    TextLine line;
    bool bold = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == kEsc && i + 1 < bytes.size()) {
            const char command = bytes[++i];
            if (command == 'E' || command == 'F')
                bold = command == 'E';
            else if (command == 'C' && i + 1 < bytes.size())
                document.setup.lines = static_cast<unsigned char>(bytes[++i]);
            else if (command == '@')
                bold = false;
            continue;
        }
        if (c == kSi)
            line.pitch = Pitch::Condensed;
        else if (c == kLf || c == kFf) {
            form.push_back(std::move(line));
            line = {};
            if (c == kFf) {
                document.forms.push_back(std::move(form));
                form = {};
            }
        } else if (c >= 0x20 && c < 0x7f)
            append(line, c, bold);
    }
    if (!line.spans.empty())
        form.push_back(std::move(line));
    if (!form.empty())
        document.forms.push_back(std::move(form));
    return document;
}

} // namespace stok::reports::escp

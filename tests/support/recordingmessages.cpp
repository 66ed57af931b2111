#include "recordingmessages.h"

namespace stok::test {

void RecordingMessages::show(Icon icon, const QString &text, const QString &caption)
{
    m_entries.append({icon, text, caption, false});
}

bool RecordingMessages::ask(const QString &text, const QString &caption, Icon icon)
{
    m_entries.append({icon, text, caption, true});
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

QStringList RecordingMessages::texts() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out.append(e.text);
    return out;
}

} // namespace stok::test

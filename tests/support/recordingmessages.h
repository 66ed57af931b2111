#pragma once

#include "shell/messages.h"

#include <QList>
#include <QStringList>

namespace stok::test {

// Records every message and answers questions from a script (No when the
// script is empty, the default button).
class RecordingMessages final : public Messages
{
public:
    struct Entry
    {
        Icon icon;
        QString text;
        QString caption;
        bool question = false;
    };

    void show(Icon icon, const QString &text, const QString &caption) override;
    bool ask(const QString &text, const QString &caption, Icon icon) override;

    void answer(bool yes) { m_answers.append(yes); }
    const QList<Entry> &entries() const { return m_entries; }
    QStringList texts() const;
    QString last() const { return m_entries.isEmpty() ? QString() : m_entries.last().text; }
    void clear() { m_entries.clear(); }

private:
    QList<Entry> m_entries;
    QList<bool> m_answers;
};

} // namespace stok::test

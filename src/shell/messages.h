#pragma once

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QString>

namespace stok {

// Every message box goes through here, so tests can record what the user
// would have seen and answer the questions.
class Messages
{
public:
    enum class Icon { Information, Warning, Error, Question, Stop };

    virtual ~Messages() = default;
    virtual void show(Icon icon, const QString &text, const QString &caption = {}) = 0;
    // Yes/No with No as the default answer.
    virtual bool ask(const QString &text, const QString &caption = {},
                     Icon icon = Icon::Question) = 0;

    void info(const QString &text, const QString &caption = {})
    {
        show(Icon::Information, text, caption);
    }
    // Warnings and errors are also logged (shell/logfile.h), so a user can
    // send what was shown.
    void warning(const QString &text, const QString &caption = {})
    {
        qCWarning(shown).noquote() << text;
        show(Icon::Warning, text, caption);
    }
    void error(const QString &text, const QString &caption = {})
    {
        qCCritical(shown).noquote() << text;
        show(Icon::Error, text, caption);
    }

private:
    // Silent until the log is installed.
    static const QLoggingCategory &shown()
    {
        static const QLoggingCategory category("stok.messages", QtFatalMsg);
        return category;
    }
};

// A procedure's refusal as the user reads it: "Proses Gagal !, " and the
// procedure's reason. Marked in the routines' context, where it was said first.
inline QString refusalText(const QString &reason)
{
    return QCoreApplication::translate("stok::Routines", "Proses Gagal !, %1").arg(reason);
}

} // namespace stok

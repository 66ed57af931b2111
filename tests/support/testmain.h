#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#ifdef QT_GUI_LIB
#include <QGuiApplication>
#endif

// Runs a test as QTEST_MAIN does, without the offscreen platform's notes on
// window manager features it lacks: every shown window raises them, and they
// bury the warnings a test has to say. Every other message reaches the log.
namespace stok::test {

inline bool isOffscreenNote(QtMsgType type, const QString &message)
{
    static const QStringList notes{
        QStringLiteral("This plugin does not support propagateSizeHints()"),
        QStringLiteral("This plugin does not support raise()"),
        QStringLiteral("This plugin does not support grabbing the keyboard"),
    };
    return type == QtWarningMsg && notes.contains(message);
}

inline bool onOffscreenPlatform()
{
#ifdef QT_GUI_LIB
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == u"offscreen";
#else
    return false;
#endif
}

// The handler the test log installed, which the filter passes messages on to.
inline QtMessageHandler testLog = nullptr;

inline void logWithoutOffscreenNotes(QtMsgType type, const QMessageLogContext &context,
                                     const QString &message)
{
    if (!isOffscreenNote(type, message))
        testLog(type, context, message);
}

// QTest::qExec, the filter set between the log's start and the first test.
inline int exec(QObject *testObject, int argc, char **argv)
{
    QTest::qInit(testObject, argc, argv);
    if (onOffscreenPlatform())
        testLog = qInstallMessageHandler(logWithoutOffscreenNotes);
    const int failed = QTest::qRun();
    QTest::qCleanup();
    return failed;
}

} // namespace stok::test

#define STOK_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        QTEST_MAIN_SETUP()                                                                         \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return stok::test::exec(&tc, argc, argv);                                                  \
    }

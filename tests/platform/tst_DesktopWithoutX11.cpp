// Where no X11 display can be reached, the desktop services stay inert and say
// so once. Runs with DISPLAY emptied.

#include "platform/desktop/ForegroundProgram.h"
#include "platform/desktop/HookSource.h"
#include "platform/typing/TypingPort.h"
#include "kits/log/LogPipeline.h"

#include <QCoreApplication>
#include <QTest>

#include <unistd.h>

class tst_DesktopWithoutX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(qgetenv("DISPLAY").isEmpty()); }

    void hooksAreInert()
    {
        Log::LogCapture capture;
        QCOMPARE(Desktop::createPlatformHookBackend(), nullptr);
        QCOMPARE(capture.count("No X11 display"), 1);
    }

    void noForegroundProgram()
    {
        Log::LogCapture capture;
        const std::unique_ptr<Desktop::ForegroundProgram> foreground = Desktop::createPlatformForegroundProgram();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(foreground->activeProgramPath(), QString());
        QCOMPARE(capture.count("No X11 display"), 1);
    }

    void typingIsInert()
    {
        Log::LogCapture capture;
        const std::shared_ptr<Typing::TypingPort> first = Typing::platformTypingPort();
        const std::shared_ptr<Typing::TypingPort> second = Typing::platformTypingPort();
        QCOMPARE(first, second);
        QCOMPARE(capture.count("No X11 display"), 1);
        QVERIFY(capture.contains(Log::Severity::Warning, "text actions cannot be typed"));
        QVERIFY_EXCEPTION_THROWN(first->readLayout(), std::runtime_error);
        QVERIFY(!second->sendKey(38, true));
        QVERIFY(!second->sendCharacter(U'a', true));
    }

    void executableOfProcess()
    {
        QCOMPARE(Desktop::executableOfProcess(getpid()), QCoreApplication::applicationFilePath());
        QCOMPARE(Desktop::executableOfProcess(0), QString());
        QCOMPARE(Desktop::executableOfProcess(-5), QString());
    }
};

QTEST_GUILESS_MAIN(tst_DesktopWithoutX11)
#include "tst_DesktopWithoutX11.moc"

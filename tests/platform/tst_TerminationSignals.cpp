#include "platform/process/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {
volatile std::sig_atomic_t g_previousCalled = 0;
void previousHandler(int) { g_previousCalled = 1; }
} // namespace

class tst_TerminationSignals : public QObject
{
    Q_OBJECT
private slots:
    void signalsArriveOnTheLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void signalsArriveOnTheLoop()
    {
        QFETCH(int, signalNumber);
        Platform::TerminationSignals signals_;
        QVERIFY(signals_.isActive());
        QSignalSpy received(&signals_, &Platform::TerminationSignals::received);
        std::raise(signalNumber);
        std::raise(signalNumber);
        QVERIFY(received.wait(2000) || received.count() > 0);
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.at(0).at(0).toInt(), signalNumber);
    }

    void previousHandlerIsBackAfterwards()
    {
        std::signal(SIGTERM, previousHandler);
        {
            Platform::TerminationSignals signals_;
            std::raise(SIGTERM);
            QCOMPARE(int(g_previousCalled), 0);
            // A second object while one is active installs nothing.
            Platform::TerminationSignals second;
            QVERIFY(!second.isActive());
        }
        std::raise(SIGTERM);
        QCOMPARE(int(g_previousCalled), 1);
        std::signal(SIGTERM, SIG_DFL);
    }

    void names()
    {
        QCOMPARE(Platform::signalName(SIGTERM), QStringLiteral("SIGTERM"));
        QCOMPARE(Platform::signalName(SIGINT), QStringLiteral("SIGINT"));
    }
};

QTEST_GUILESS_MAIN(tst_TerminationSignals)
#include "tst_TerminationSignals.moc"

// Window automation over a real accessibility bus: a private session with
// at-spi2-core's bus and registry, and the Qt stand-in updater window on the
// test's own Xvfb. Without an accessibility bus it finds nothing, after one
// Warning.

#include "ScopedEnvironment.h"
#include "dbus/PrivateAccessibilityBus.h"
#include "kits/log/LogPipeline.h"
#include "platform/window/AtspiWindowAutomation.h"
#include "updater/StandInUpdater.h"

#include <QProcess>
#include <QTest>

namespace {

const QString kTitle = QStringLiteral("USB DFU-1.0.2.5-120");

QStringList texts(const QVector<Platform::WindowAutomation::Control>& controls)
{
    QStringList list;
    for (const auto& control : controls)
        list << control.text;
    return list;
}

} // namespace

class tst_AtspiWindowAutomation : public QObject
{
    Q_OBJECT

private slots:
    // Found by its exact title; its buttons in the window's order, with their
    // texts; a press is the button's click.
    void drivesARealWindow()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("no display: this test runs under with-xvfb");
        PrivateAccessibilityBus a11y;
        if (!a11y.error().isEmpty())
            QSKIP(qPrintable(QStringLiteral("accessibility bus cannot be started here: ") + a11y.error()));

        QProcess updater;
        updater.start(StandInUpdater::windowProgramPath(), QStringList());
        QVERIFY2(updater.waitForStarted(5000), qPrintable(updater.errorString()));
        QVERIFY(QTest::qWaitFor([&] { return updater.canReadLine(); }, 10000));
        QCOMPARE(updater.readLine().trimmed(), QByteArray("ready"));

        Platform::AtspiWindowAutomation automation;
        std::optional<Platform::WindowAutomation::Window> window;
        // The bridge announces the window a moment after it shows.
        QVERIFY(QTest::qWaitFor([&] { return (window = automation.findWindow(kTitle)).has_value(); }, 10000));
        QVERIFY(!automation.findWindow(kTitle.left(8)));
        QVERIFY(!automation.findWindow(kTitle.toLower()));

        const auto controls = automation.pressableControls(*window);
        QCOMPARE(texts(controls), (QStringList{"Update now", "update", "Updater settings"}));
        QVERIFY(automation.press(controls.at(2)));
        QVERIFY(QTest::qWaitFor([&] { return updater.canReadLine(); }, 5000));
        QCOMPARE(updater.readLine().trimmed(), QByteArray("pressed: Updater settings"));

        updater.terminate();
        QVERIFY(updater.waitForFinished(5000));
        QVERIFY(QTest::qWaitFor([&] { return !automation.findWindow(kTitle); }, 5000));
    }

    // No session bus: inert, one Warning for the process.
    void inertWithoutABus()
    {
        TestSupport::ScopedEnvironment environment;
        environment.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        environment.set("AT_SPI_BUS_ADDRESS", "");
        qunsetenv("AT_SPI_BUS_ADDRESS");
        Log::LogCapture capture;
        Platform::AtspiWindowAutomation automation;
        QVERIFY(!automation.findWindow(kTitle));
        QVERIFY(!automation.findWindow(kTitle));
        QVERIFY(!automation.isConnected());
        QVERIFY(!automation.error().isEmpty());
        QCOMPARE(capture.count(QStringLiteral("program windows cannot be driven")), 1);
        QVERIFY(automation.pressableControls({QStringLiteral("x"), QStringLiteral("/x")}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_AtspiWindowAutomation)
#include "tst_AtspiWindowAutomation.moc"

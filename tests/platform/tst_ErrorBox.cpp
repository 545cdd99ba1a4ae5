#include "platform/ErrorBox.h"

#include <QApplication>
#include <QTest>

Q_DECLARE_METATYPE(Platform::ProcessEnvironment)

class tst_ErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void windowedOnlyWithoutTerminalOnRealDisplay_data()
    {
        QTest::addColumn<Platform::ProcessEnvironment>("environment");
        QTest::addColumn<bool>("windowed");

        const Platform::ProcessEnvironment desktop{false, true, true, QStringLiteral("xcb"), true};
        QTest::newRow("desktop launch") << desktop << true;
        auto wayland = desktop;
        wayland.platformName = QStringLiteral("wayland");
        QTest::newRow("wayland") << wayland << true;
        auto terminal = desktop;
        terminal.hasTerminal = true;
        QTest::newRow("started from a terminal") << terminal << false;
        auto noWidgets = desktop;
        noWidgets.hasWidgetApplication = false;
        noWidgets.onApplicationThread = false;
        noWidgets.platformName.clear();
        QTest::newRow("no widget application") << noWidgets << false;
        auto worker = desktop;
        worker.onApplicationThread = false;
        QTest::newRow("called from a worker thread") << worker << false;
        auto offscreen = desktop;
        offscreen.platformName = QStringLiteral("offscreen");
        QTest::newRow("offscreen platform") << offscreen << false;
        auto minimal = desktop;
        minimal.platformName = QStringLiteral("minimal");
        QTest::newRow("minimal platform") << minimal << false;
        auto noDisplay = desktop;
        noDisplay.hasDisplay = false;
        QTest::newRow("no display variable") << noDisplay << false;
    }

    void windowedOnlyWithoutTerminalOnRealDisplay()
    {
        QFETCH(Platform::ProcessEnvironment, environment);
        QFETCH(bool, windowed);
        QCOMPARE(Platform::isWindowed(environment), windowed);
    }

    // The tests run on the offscreen platform: the real probe must see the
    // application and still refuse a box, so showErrorBox returns at once.
    void offscreenTestProcessIsNotWindowed()
    {
        const Platform::ProcessEnvironment environment = Platform::currentProcessEnvironment();
        QVERIFY(environment.hasWidgetApplication);
        QVERIFY(environment.onApplicationThread);
        QCOMPARE(environment.platformName, QStringLiteral("offscreen"));
        QVERIFY(!Platform::isWindowedProcess());
        Platform::showErrorBox(QStringLiteral("caption"), QStringLiteral("text"));
    }
};

QTEST_MAIN(tst_ErrorBox)
#include "tst_ErrorBox.moc"

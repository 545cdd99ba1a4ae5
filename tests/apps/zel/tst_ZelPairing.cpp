// The real program while a pairing runs: an emulated K87W and D87 are coupled
// and paired; meanwhile the window refuses to close and the tray's "Quit" is
// disabled; once paired, both work again. Then both families paired through the
// dongle's device settings, as a user does it.

#include "ZelProcess.h"

#include <QTest>

class tst_ZelPairing : public QObject
{
    Q_OBJECT

private slots:
    void pairingLocksTheWayOut()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_PAIRING_BINARY));
        const QString shots = qEnvironmentVariable("ZEL_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), shots);
        QVERIFY(zel.run({}, 120000));
        const QString out = zel.standardOutput();
        QVERIFY2(out.contains(QStringLiteral("Couple formed")), qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("Pairing started")));
        QVERIFY2(out.contains(QStringLiteral("While pairing: window visible after close=true tray quit enabled=false")),
                 qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("Paired")));
        QVERIFY(out.contains(QStringLiteral("After pairing: tray quit enabled=true")));
        QCOMPARE(zel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zel.exitCode(), 0);
    }

    void pairingThroughTheDongleSettings_data()
    {
        const QString suffix = QStringLiteral(" (Switch the device to the WiFi mode)");
        const QString plugBoth = QStringLiteral("Your device is not paired.|Please plug in both the device and dongle |to pair them.");
        const QString onlyOne = QStringLiteral("Your device is not paired. In order to pair |a device with a dongle, please make sure |that only ONE keyboard is connected to the system.");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("stages");
        QTest::newRow("gaming brand") << "brask" << QStringList{
            "Stage section: " + plugBoth + suffix + " [Pair enabled=true]",
            "Stage busy: settings open=false",
            "Stage paired: Your device is paired. [Pair enabled=false]; mouse took [A0 FB 03 01 01], "
            "dongle took [A0 FB 03 01 01], acknowledged by [mouse,dongle]; wireless listed=false; badge shown=false"};
        QTest::newRow("gaming brand, mouse silent") << "brask-unacknowledged" << QStringList{
            "Stage section: " + plugBoth + suffix + " [Pair enabled=true]",
            "Stage busy: settings open=false",
            "Stage failed: Your help is needed!; mouse took [A0 FB 03 01 01], dongle took [], acknowledged by []; "
            "badge shown=true"};
        QTest::newRow("chip vendor") << "evision" << QStringList{
            "Stage section: " + plugBoth + " [Pair enabled=true]",
            "Stage busy: settings open=false",
            "Stage paired: Your device is paired. [Pair enabled=false]; keyboard took [EP 01,N 21], "
            "dongle took [EP 01,N 20,N 21]; wireless listed=false; badge shown=false"};
        QTest::newRow("chip vendor, two keyboards") << "evision-two" << QStringList{
            "Stage section: " + onlyOne + " [Pair enabled=false]"};
    }
    void pairingThroughTheDongleSettings()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, stages);
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_PAIRING_SCREENS_BINARY));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_PAIRING_SCENARIO"), scenario);
        const QString shots = qEnvironmentVariable("ZEL_SCREENSHOT_DIR");
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), shots.isEmpty() ? sandbox.path() : shots);
        QVERIFY(zel.run({}, 120000));
        const QString out = zel.standardOutput();
        QStringList reached;
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Stage ")))
                reached << line;
        }
        QCOMPARE(reached, stages);
        QCOMPARE(zel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zel.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_ZelPairing)
#include "tst_ZelPairing.moc"

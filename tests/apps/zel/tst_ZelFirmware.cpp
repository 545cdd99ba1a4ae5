// The two-stage firmware update of a wireless keyboard in the real program
// over emulated hardware (zel_firmware_flow): the offer, the restart into the
// bootloader, the question, the progress with scanning paused, and the
// keyboard back with its new version.

#include "ZelProcess.h"

#include <QTest>

class tst_ZelFirmware : public QObject
{
    Q_OBJECT

private slots:
    void wirelessKeyboardUpdatedFromTheWindow()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_FIRMWARE_FLOW_BINARY));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), sandbox.filePath(QStringLiteral("shots")));
        QVERIFY(zel.run({"-vv"}, 240000));
        const QString out = zel.standardOutput();
        QVERIFY2(zel.exitCode() == 0, qPrintable(out));
        for (const char* line : {"Stage offer: Prepare for update\n",
                                 "Stage bootloader: Device rebooted to bootloader mode. Continue FW update? [Yes]\n",
                                 "Stage panel: The firmware version of your device is not supported.|You can update "
                                 "it via the Device Settings.\n",
                                 "Stage done: release 111, closing locked no\n"})
            QVERIFY2(out.contains(QLatin1String(line)), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("close button hidden, closing locked yes")), qPrintable(out));

        const QStringList lines = zel.logLines();
        QVERIFY(!lines.filter(QStringLiteral("Polling is disabled. Skipping regular scan.")).isEmpty());
        QCOMPARE(lines.filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
        QCOMPARE(lines.filter(QStringLiteral("Firmware update failed")).size(), 0);
        QVERIFY(!lines.filter(QStringLiteral("Checksum validating")).isEmpty());
        QVERIFY(!lines.filter(QStringLiteral("Reboot")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ZelFirmware)
#include "tst_ZelFirmware.moc"

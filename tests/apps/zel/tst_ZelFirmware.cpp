// The two-stage firmware update of a wireless keyboard in the real program
// over emulated hardware (zel_firmware_flow): the offer, the restart into the
// bootloader, the question, the progress with scanning paused, and the
// keyboard back with its new version; the same for the M3 through its WCH
// bootloader, the R8 through its RZ bootloader, and the Z1 and the B7 through
// Nordic's serial bootloader (its port found on a socat pseudo-terminal pair);
// and how the window says an update failed, or went through after all.

#include "ZelProcess.h"

#include <QTest>

class tst_ZelFirmware : public QObject
{
    Q_OBJECT

    // The flow over the M3 in one of its variants (ZEL_FIRMWARE_FLOW_<variant>=1).
    static void setM3Variant(ZelProcess& zel, const ZelSandbox& sandbox, const char* variant)
    {
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), sandbox.filePath(QStringLiteral("shots")));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_FIRMWARE_FLOW_MODEL"), QStringLiteral("M3"));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_FIRMWARE_FLOW_") + QLatin1String(variant), QStringLiteral("1"));
    }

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

    // The V65 through NXP's bootloader: the entry write, the countdown that
    // starts the update, the progress of a 100-byte image in 32-byte reports,
    // and the keyboard back with its new version.
    void nxpKeyboardUpdatedFromTheWindow()
    {
        const QString out = runNxpFlow(100);
        for (const char* line : {"Stage offer: Prepare for update\n",
                                 "Stage bootloader: Device rebooted to bootloader mode. Continue FW update? [Yes (9)]\n",
                                 "Stage done: release 201, closing locked no\n", "Stage done: progress 32 64 96 100\n"})
            QVERIFY2(out.contains(QLatin1String(line)), qPrintable(out));
    }

    // A full-size image: the progress dialog is seen open as the bar rises to 100.
    void nxpFullSizeImage()
    {
        const QString out = runNxpFlow(0x60000);
        QVERIFY2(out.contains(QStringLiteral("close button hidden, closing locked yes")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("Stage done: release 201, closing locked no\n")), qPrintable(out));
        const QString progress = out.section(QStringLiteral("Stage done: progress "), 1).section(QLatin1Char('\n'), 0, 0);
        QStringList values = progress.split(QLatin1Char(' '));
        QVERIFY2(values.size() > 10 && values.last() == QLatin1String("100"), qPrintable(progress));
    }

    // A wrong image the M3's bootloader takes all the same: the mouse comes back
    // in its bootloader, and the window says the update failed, why, and that
    // the image itself is the cause. The question is
    // back for it, and waits for the user past the 9 s a countdown would take:
    // the mouse is erased and restarted once, not again and again.
    void aWrongImageIsSaidOnScreen()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_FIRMWARE_FLOW_BINARY));
        setM3Variant(zel, sandbox, "WRONG_IMAGE");
        QVERIFY(zel.run({"-vv"}, 240000));
        const QString out = zel.standardOutput();
        QVERIFY2(zel.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("Stage help: Your help is needed! / Please unplug & replug your VORLAN "
                                             "device.|Please repeat the firmware update process afterwards. / Ok")),
                 qPrintable(out));
        for (const char* line :
             {"Stage help helpReason: M3 came back in its bootloader, not running 0x0103\n",
              "Stage help helpImage: The firmware image itself is the cause: repeating the update with the same image "
              "will fail the same way. Please wait for a corrected firmware before you repeat it.\n"})
            QVERIFY2(out.contains(QLatin1String(line)), qPrintable(out));
        // Restarted into its bootloader by "Prepare for update", and by the reset after the write.
        QVERIFY2(out.contains(QStringLiteral("Stage after failure: Device rebooted to bootloader mode. Continue FW "
                                             "update? [Yes], shown yes, closing locked no, erases 1, restarts 2\n")),
                 qPrintable(out));
        const QStringList lines = zel.logLines();
        QCOMPARE(lines.filter(QStringLiteral("Firmware update failed: M3 came back in its bootloader, not running 0x0103")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("WCH firmware update complete")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
    }

    // The M3 unplugged in the middle of its image: the window says at once
    // that the update failed, and why; the image is not blamed.
    void anUnplugIsSaidOnScreen()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_FIRMWARE_FLOW_BINARY));
        setM3Variant(zel, sandbox, "UNPLUG");
        QVERIFY(zel.run({"-vv"}, 240000));
        const QString out = zel.standardOutput();
        QVERIFY2(zel.exitCode() == 0, qPrintable(out));
        for (const char* line :
             {"Stage help: Your help is needed! / Please unplug & replug your VORLAN device.|Please repeat the firmware "
              "update process afterwards. / Ok\n",
              "Stage help helpImage: (hidden)\n"})
            QVERIFY2(out.contains(QLatin1String(line)), qPrintable(out));
        const QString reason = out.section(QStringLiteral("Stage help helpReason: "), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(reason.startsWith(QStringLiteral("M3 was unplugged during its firmware update, with "))
                     || reason == QStringLiteral("The update of M3 stopped before the device had taken its whole image."),
                 qPrintable(out));
        const QStringList lines = zel.logLines();
        QCOMPARE(lines.filter(QStringLiteral("Firmware update failed: ")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
    }

    // The M3 back running its new firmware only after the program stopped
    // waiting for it: the window first says the update failed, and why; when
    // the mouse is back, the help goes and the window says the update went
    // through after all.
    void aLateReturnIsConfirmedOnScreen()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_FIRMWARE_FLOW_BINARY));
        setM3Variant(zel, sandbox, "LATE");
        QVERIFY(zel.run({"-vv"}, 240000));
        const QString out = zel.standardOutput();
        QVERIFY2(zel.exitCode() == 0, qPrintable(out));
        for (const char* line :
             {"Stage help helpReason: M3 did not come back within 2 s of its restart, so its new firmware is not "
              "confirmed\n",
              "Stage confirmed: Firmware update confirmed / M3 is back, running the new firmware 0x0103: its update "
              "went through after all. / help closed, release 103\n"})
            QVERIFY2(out.contains(QLatin1String(line)), qPrintable(out));
        const QStringList lines = zel.logLines();
        QCOMPARE(lines.filter(QStringLiteral("Firmware update failed: M3 did not come back")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("Firmware update confirmed: M3 came back running 0x0103")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
    }

    void bootloaderFamiliesUpdatedFromTheWindow_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("progress"); // the values the bar took; empty: not compared
        QTest::newRow("M3, WCH") << "M3" << "103" << "WCH firmware update complete" << QString();
        QTest::newRow("R8, RZ") << "R8" << "105" << "Loaded bin firmware file" << QString();
        QTest::newRow("Z1, Nordic") << "Z1" << "121" << "Update successfull" << "40 81";
        QTest::newRow("B7, Nordic") << "B7" << "104" << "Update successfull" << "68";
    }

    void bootloaderFamiliesUpdatedFromTheWindow()
    {
        QFETCH(QString, device);
        QFETCH(QString, release);
        QFETCH(QString, logged);
        QFETCH(QString, progress);
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_FIRMWARE_FLOW_BINARY));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), sandbox.filePath(QStringLiteral("shots")));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_FIRMWARE_FLOW_MODEL"), device);
        QVERIFY(zel.run({"-vv"}, 240000));
        const QString out = zel.standardOutput();
        QVERIFY2(zel.exitCode() == 0, qPrintable(out));
        for (const QString& line : {QStringLiteral("Stage offer: Prepare for update\n"),
                                    QStringLiteral("Stage bootloader: Device rebooted to bootloader mode. Continue FW "
                                                   "update? [Yes"),
                                    QStringLiteral("Stage done: release %1, closing locked no\n").arg(release)})
            QVERIFY2(out.contains(line), qPrintable(out));
        if (!progress.isEmpty())
            QVERIFY2(out.contains(QStringLiteral("Stage done: progress %1\n").arg(progress)), qPrintable(out));

        const QStringList lines = zel.logLines();
        QCOMPARE(lines.filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
        QCOMPARE(lines.filter(QStringLiteral("Firmware update failed")).size(), 0);
        QVERIFY(!lines.filter(QStringLiteral("Sending bootloader entry command...")).isEmpty());
        QVERIFY(!lines.filter(logged).isEmpty());
    }

private:
    QString runNxpFlow(int imageSize)
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_FIRMWARE_FLOW_BINARY));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), sandbox.filePath(QStringLiteral("shots")));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_FIRMWARE_FLOW_MODEL"), QStringLiteral("V65"));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_FIRMWARE_FLOW_IMAGE_SIZE"), QString::number(imageSize));
        if (!zel.run({"-vv"}, 240000))
            return QStringLiteral("the program did not finish");
        const QString out = zel.standardOutput();
        const QStringList lines = zel.logLines();
        if (zel.exitCode() != 0 || !lines.filter(QStringLiteral("[Warn    ] [qml")).isEmpty()
            || !lines.filter(QStringLiteral("Firmware update failed")).isEmpty())
            return QStringLiteral("failed: ") + out;
        return out;
    }
};

QTEST_GUILESS_MAIN(tst_ZelFirmware)
#include "tst_ZelFirmware.moc"

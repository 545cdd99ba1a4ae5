// The N47's vendor-updater update: the entry report of its running firmware
// (emulated N47Mouse), and in its bootloader the stand-in updater scripts
// driven through a scripted window (FakeWindowAutomation): which buttons are
// pressed, how the updater's output and end settle the update, and stopping it.
// Times are shortened except where a test proves the defaults.

#include "FutureWait.h"
#include "ScopedEnvironment.h"
#include "L03-transport/TransportUsbHid.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_External_N47_Wired.h"
#include "N47/N47Mouse.h"
#include "desktop/FakeWindowAutomation.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FirmwarePackFolder.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"
#include "updater/StandInUpdater.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using StandInUpdater::Script;
using Feature = FwUpdate_External_N47_Wired;

Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

const QString kFile = QStringLiteral("N47/0130/External/0130.exe");
const QString kTitle = QStringLiteral("USB DFU-1.0.2.5-120");

Feature::Timing shortTiming()
{
    Feature::Timing timing;
    timing.firstAttempt = 100ms;
    timing.attemptInterval = 40ms;
    timing.newSeriesDelay = 20ms;
    timing.terminateWait = 500ms;
    timing.killWait = 500ms;
    return timing;
}

struct Rig
{
    // Without a program the pack still lists the version, as a pack whose file went missing.
    // release: the mouse's, when not its mode's usual one.
    Rig(std::optional<QByteArray> program, bool bootloaderMode, Feature::Timing timing = shortTiming(),
        quint16 release = 0)
        : pack(program ? QMap<QString, QByteArray>{{kFile, *program}}
                       : QMap<QString, QByteArray>{{QStringLiteral("N47/0130/External/notes.txt"), "x"}}),
          mouse(hid, mouseOptions(bootloaderMode)),
          fake(release ? release : bootloaderMode ? Emu::N47Mouse::kBootloaderRelease : 0x0120, bootloaderMode)
    {
        environment.set("TMPDIR", temp.path().toUtf8());
        auto info = fake.add<FakeDeviceInfo>();
        info->m_codeName = QStringLiteral("N47");
        QList<std::any> transports;
        if (!bootloaderMode) {
            transports << std::shared_ptr<QObject>() // examined and passed over
                       << std::make_shared<TransportUsbHid>(FakeHid::endpointOf(mouse.raw()->node()->info()), false);
        }
        feature = fake.add<Feature>(QJsonObject{{"bootloaderMode", bootloaderMode}, {"ignoreVersion", bootloaderMode}},
                                    transports, timing, automation);
        fake.complete();
        ready = QTest::qWaitFor([&] { return feature->available(); }, 3000);
    }

    static Emu::N47Mouse::Options mouseOptions(bool bootloaderMode)
    {
        Emu::N47Mouse::Options options;
        options.startsInBootloader = bootloaderMode;
        return options;
    }

    QStringList folders() const { return QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    bool run(int timeoutMs = 10000)
    {
        feature->updateFirmware();
        return TestSupport::waitUntil([&] { return !feature->updateInProgress(); }, timeoutMs);
    }

    // Lets pending timers and process ends come.
    static void settle(int ms = 300) { TestSupport::waitUntil([] { return false; }, ms); }

    QTemporaryDir temp;
    TestSupport::ScopedEnvironment environment;
    FirmwarePackFolder pack;
    FakeHid::FakeHidBackend hid;
    Emu::N47Mouse mouse;
    FakeDevice fake;
    std::shared_ptr<FakeWindowAutomation> automation = std::make_shared<FakeWindowAutomation>();
    std::shared_ptr<Feature> feature;
    bool ready = false;
};

Script succeedingAfter(int ms, Script::End end = Script::End::Exit)
{
    Script script;
    script.lines = {{ms, QStringLiteral("07 01")}};
    script.end = end;
    return script;
}

} // namespace

class tst_FwUpdate_External_N47_Wired : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    void fixedAnswers()
    {
        Rig rig(QByteArray(), true);
        QVERIFY(rig.ready);
        QCOMPARE(rig.feature->names(), (QStringList{"IFwUpdate", "FwUpdate_External_N47_Wired"}));
        QCOMPARE(rig.feature->bootloaderType(), QStringLiteral("External"));
        QCOMPARE(rig.feature->fwSize(), -1);
        QCOMPARE(rig.feature->installProgress(), -1);
        QVERIFY(rig.feature->bootloaderModeNeeded() && rig.feature->inoperableInBootloaderMode());
        QVERIFY(!rig.feature->forceUpdateAvailable());
        QVERIFY(rig.feature->updateAvailable());
        QCOMPARE(Feature::kBootloaderEntry, QByteArray::fromHex("f008010101"));
        const Feature::Timing defaults;
        QCOMPARE(defaults.firstAttempt, 5000ms);
        QCOMPARE(defaults.attemptInterval, 2500ms);
        QCOMPARE(defaults.newSeriesDelay, 1000ms);
        QCOMPARE(defaults.terminateWait, 3000ms);
        QCOMPARE(defaults.killWait, 2000ms);
    }

    // With the updater at hand the running mouse gets the entry report once and
    // restarts as its bootloader; the stage ends without starting anything.
    void entryReport()
    {
        Rig rig(QByteArray("#!/bin/sh\n"), false);
        QVERIFY(rig.ready);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.run());
        QVERIFY(TestSupport::waitUntil([&] { return rig.mouse.inBootloader(); }, 3000));
        QCOMPARE(rig.mouse.entryReports(), 1);
        QCOMPARE(rig.mouse.ignoredReports(), 0);
        QCOMPARE(rig.mouse.release(), Emu::N47Mouse::kBootloaderRelease);
        QCOMPARE(failed.size(), 0);
        QVERIFY(rig.folders().isEmpty());
        QVERIFY(rig.automation->lookups().isEmpty());
    }

    // No updater, or a write that fails: the mouse keeps running its firmware,
    // and the update ends.
    void entryReportHeldBack_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("program");
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("failures");
        QTest::newRow("no updater") << std::optional<QByteArray>() << false << "Could not get firmware file!" << 0;
        QTest::newRow("write fails") << std::optional<QByteArray>(QByteArray("#!/bin/sh\n")) << true
                                     << "Bootloader entry command not sent: Write failed" << 1;
    }

    void entryReportHeldBack()
    {
        QFETCH(std::optional<QByteArray>, program);
        QFETCH(bool, writeFails);
        QFETCH(QString, log);
        QFETCH(int, failures);
        Rig rig(program, false);
        QVERIFY(rig.ready);
        if (writeFails)
            rig.mouse.raw()->node()->failNextWrites(3);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.run());
        QVERIFY2(capture.contains(log), qPrintable(capture.lines().join('\n')));
        QCOMPARE(failed.size(), failures);
        Rig::settle(100);
        QCOMPARE(rig.mouse.restarts(), 0);
        QVERIFY(!rig.mouse.inBootloader());
    }

    // Every control whose text contains "Update" (case-sensitive, within the
    // first 255 characters) is pressed in one attempt; none such: five attempts
    // and the update fails.
    void pressSeries_data()
    {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("pressed");
        QTest::addColumn<int>("failures");
        const QString late = QString(260, QLatin1Char('x')) + QStringLiteral("Update");
        QTest::newRow("Update now, not update") << QStringList{"Update now", "update"} << QStringList{"Update now"} << 0;
        QTest::newRow("both that match") << QStringList{"Update", "Cancel", "Updater settings"}
                                         << QStringList{"Update", "Updater settings"} << 0;
        QTest::newRow("only lower case") << QStringList{"update", "Close"} << QStringList{} << 1;
        QTest::newRow("past the text buffer") << QStringList{late} << QStringList{} << 1;
    }

    void pressSeries()
    {
        QFETCH(QStringList, controls);
        QFETCH(QStringList, pressed);
        QFETCH(int, failures);
        Rig rig(StandInUpdater::script(succeedingAfter(1500)), true);
        QVERIFY(rig.ready);
        rig.automation->showWindow(kTitle, controls);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.run());
        QVERIFY(TestSupport::waitUntil([&] { return rig.folders().isEmpty(); }, 5000));
        Rig::settle();
        QCOMPARE(rig.automation->pressed(), pressed);
        QCOMPARE(failed.size(), failures);
        if (failures) {
            QCOMPARE(rig.automation->lookups().size(), Feature::kAttempts);
            // One Error per attempt, a Debug line per retry, and the closing Error.
            QCOMPARE(capture.count(QStringLiteral("Update button not found")), 2 * Feature::kAttempts);
            QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Update button not found after 5 attempts")));
            // Asked to terminate, the updater ends without its success line.
            QVERIFY(!capture.contains(QStringLiteral("07 01")));
        } else {
            QCOMPARE(rig.automation->lookups().size(), 1);
            QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Update button found and clicked on attempt 1")));
        }
    }

    // How the updater's output and end settle the update: exactly one
    // updateFailed for a failure, none after a success line; the folder goes
    // in every case. The window never shows, so a pending series of presses
    // would fail the update once more if it did not stop with the update.
    void processEnds_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("log");
        Script success;
        success.lines = {{0, QStringLiteral("progress 50%")}, {0, QStringLiteral("result: 07 01")}};
        Script successThenChange = success;
        successThenChange.lines.append({0, QStringLiteral("device change")});
        successThenChange.lines.append({50, QStringLiteral("device change")});
        Script silent;
        Script code3;
        code3.exitCode = 3;
        Script crash;
        crash.end = Script::End::Crash;
        QTest::newRow("success line") << StandInUpdater::script(success) << 0 << "result: 07 01";
        QTest::newRow("device change after success") << StandInUpdater::script(successThenChange) << 0
                                                     << "Exit code: 0";
        QTest::newRow("exit 0 without success") << StandInUpdater::script(silent) << 1
                                                << "Exit status: ExitStatus(0, NormalExit)";
        QTest::newRow("exit 3") << StandInUpdater::script(code3) << 1 << "Exit code: 3";
        QTest::newRow("crash") << StandInUpdater::script(crash) << 1 << "ExitStatus(1, CrashExit)";
        QTest::newRow("cannot start") << QByteArray("MZ not a program here") << 1 << "Update process error: ";
    }

    void processEnds()
    {
        QFETCH(QByteArray, program);
        QFETCH(int, failures);
        QFETCH(QString, log);
        Rig rig(program, true);
        QVERIFY(rig.ready);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.run());
        QVERIFY(TestSupport::waitUntil([&] { return rig.folders().isEmpty(); }, 5000));
        // Long enough for a whole series of presses to have run out.
        Rig::settle(500);
        QCOMPARE(failed.size(), failures);
        QVERIFY2(capture.contains(log), qPrintable(capture.lines().join('\n')));
        QVERIFY(!capture.contains(QStringLiteral("Update button not found after")));
        QVERIFY(!rig.feature->updateInProgress());
    }

    // Only the mouse confirms what its updater reported: the entry it comes
    // back as fails the update when it is the bootloader again or runs the old
    // version.
    void theMouseConfirmsTheUpdate_data()
    {
        QTest::addColumn<quint16>("release");
        QTest::addColumn<QString>("log");
        QTest::newRow("back in its bootloader")
            << Emu::N47Mouse::kBootloaderRelease << "Firmware update failed: N47 came back in its bootloader, not running 0x0130";
        QTest::newRow("back at its old version")
            << quint16(0x0120) << "Firmware update failed: N47 came back running 0x0120, not 0x0130";
        QTest::newRow("back running the update") << quint16(0x0130) << "Firmware update confirmed: N47 came back running 0x0130";
    }

    void theMouseConfirmsTheUpdate()
    {
        QFETCH(quint16, release);
        QFETCH(QString, log);
        {
            Rig rig(StandInUpdater::script(succeedingAfter(0)), true);
            QVERIFY(rig.ready);
            QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
            QVERIFY(rig.run());
            QCOMPARE(failed.size(), 0);
        }
        Log::LogCapture capture;
        const bool bootloader = release == Emu::N47Mouse::kBootloaderRelease;
        Rig back(std::nullopt, bootloader, shortTiming(), release);
        QVERIFY(back.ready);
        QVERIFY2(TestSupport::waitUntil([&] { return capture.contains(log); }, 15000),
                 qPrintable(capture.lines().join('\n')));
        QCOMPARE(capture.contains(Log::Severity::Error, QStringLiteral("Firmware update failed")), log.contains("failed"));
    }

    // A "device change" line while the update runs starts a new series of
    // presses; the success line ends the update.
    void deviceChangePressesAgain()
    {
        Script script;
        script.lines = {{400, QStringLiteral("device change")}, {400, QStringLiteral("07 01")}};
        Rig rig(StandInUpdater::script(script), true);
        QVERIFY(rig.ready);
        rig.automation->showWindow(kTitle, {"Update now"});
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.run());
        QVERIFY(TestSupport::waitUntil([&] { return rig.folders().isEmpty(); }, 5000));
        QCOMPARE(rig.automation->pressed(), (QStringList{"Update now", "Update now"}));
        QCOMPARE(failed.size(), 0);
        QCOMPARE(capture.count(QStringLiteral("Update button found and clicked on attempt 1")), 2);
    }

    // A second request while one runs is only logged.
    void secondRequestIgnored()
    {
        Rig rig(StandInUpdater::script(succeedingAfter(300, Script::End::KeepRunning)), true);
        QVERIFY(rig.ready);
        rig.automation->showWindow(kTitle, {"Update now"});
        rig.feature->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return rig.folders().size() == 1; }, 3000));
        Log::LogCapture capture;
        rig.feature->updateFirmware();
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Update already in progress, ignoring request")));
        QVERIFY(TestSupport::waitUntil([&] { return !rig.feature->updateInProgress(); }, 5000));
        QCOMPARE(rig.folders().size(), 1);
        rig.feature.reset(); // stops the updater, still running after its success line
        rig.fake.release();
        QVERIFY(rig.folders().isEmpty());
    }

    // At the real times: five attempts 5000, 7500, ... 15000 ms after the start
    // find no window; the updater is asked to terminate; one updateFailed.
    void noWindowAtRealTimes()
    {
        Script script;
        script.end = Script::End::KeepRunning;
        Rig rig(StandInUpdater::script(script), true, Feature::Timing());
        QVERIFY(rig.ready);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(rig.run(20000));
        const qint64 took = clock.elapsed();
        // Coarse timers may fire up to 5 % early.
        QVERIFY2(took >= 14000 && took < 17000, qPrintable(QString::number(took)));
        const QList<qint64> lookups = rig.automation->lookups();
        QCOMPARE(lookups.size(), 5);
        for (int i = 1; i < lookups.size(); ++i)
            QVERIFY2(qAbs(lookups.at(i) - lookups.at(i - 1) - 2500) < 300, qPrintable(QString::number(lookups.at(i))));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(capture.count(QStringLiteral("Update app not found")), 5);
        QVERIFY(capture.contains(Log::Severity::Debug, QStringLiteral("Update button not found, attempt 4 of 5, retrying...")));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Update button not found after 5 attempts")));
        // Terminated: the updater's end removes the folder, with no second failure.
        QVERIFY(TestSupport::waitUntil([&] { return rig.folders().isEmpty(); }, 3000));
        Rig::settle();
        QCOMPARE(failed.size(), 1);
    }

    // At the real times: the device gone while its updater runs and ignores
    // SIGTERM: killed after 3000 ms, the folder removed, nothing reported.
    void deviceRemovedStopsTheUpdater()
    {
        QTemporaryDir scratch;
        Script script;
        script.recordFile = scratch.filePath(QStringLiteral("record"));
        script.ignoreTerminate = true;
        script.end = Script::End::KeepRunning;
        Feature::Timing timing;
        timing.firstAttempt = 60s; // no presses in this test
        Rig rig(StandInUpdater::script(script), true, timing);
        QVERIFY(rig.ready);
        rig.feature->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return StandInUpdater::readRecords(script.recordFile).size() == 1; }, 5000));
        const qint64 pid = StandInUpdater::readRecords(script.recordFile).first().pid;
        QVERIFY(QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QElapsedTimer clock;
        clock.start();
        rig.fake.release();
        rig.feature.reset();
        const qint64 took = clock.elapsed();
        QVERIFY2(took >= 3000 && took < 4500, qPrintable(QString::number(took)));
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Stopping update process")));
        QVERIFY(capture.contains(Log::Severity::Warning,
                                 QStringLiteral("Update process did not terminate properly, forcing kill")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
        QVERIFY(rig.folders().isEmpty());
        QCOMPARE(failed.size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_FwUpdate_External_N47_Wired)
#include "tst_FwUpdate_External_N47_Wired.moc"

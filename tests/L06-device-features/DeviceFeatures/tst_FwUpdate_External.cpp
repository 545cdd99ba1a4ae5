// The plain vendor-updater variant over stand-in updater scripts: where the
// program is written and how, and how each way a program ends ends the update.

#include "FutureWait.h"
#include "ScopedEnvironment.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_External.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FirmwarePackFolder.h"
#include "kits/log/LogPipeline.h"
#include "updater/StandInUpdater.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using StandInUpdater::Script;

Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

const QString kFile = QStringLiteral("X1/0102/External/0102.exe");

struct Rig
{
    // Without a program the pack still lists the version, as a pack whose file went missing.
    explicit Rig(const std::optional<QByteArray>& program)
        : pack(program ? QMap<QString, QByteArray>{{kFile, *program}}
                       : QMap<QString, QByteArray>{{QStringLiteral("X1/0102/External/notes.txt"), "x"}}),
          fake(0x0101)
    {
        // The updaters' folders land in a folder of the test's own.
        environment.set("TMPDIR", temp.path().toUtf8());
        auto info = fake.add<FakeDeviceInfo>();
        info->m_codeName = QStringLiteral("X1");
        feature = fake.add<FwUpdate_External>();
        fake.complete();
        ready = QTest::qWaitFor([&] { return feature->available(); }, 3000);
    }

    QStringList folders() const { return QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    bool run()
    {
        feature->updateFirmware();
        return TestSupport::waitUntil([&] { return !feature->updateInProgress(); }, 10000);
    }

    QTemporaryDir temp;
    TestSupport::ScopedEnvironment environment;
    FirmwarePackFolder pack;
    FakeDevice fake;
    std::shared_ptr<FwUpdate_External> feature;
    bool ready = false;
};

} // namespace

class tst_FwUpdate_External : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    void fixedAnswers()
    {
        Rig rig(QByteArray("#!/bin/sh\n"));
        QVERIFY(rig.ready);
        QCOMPARE(rig.feature->names(), (QStringList{"IFwUpdate", "FwUpdate_External"}));
        QCOMPARE(rig.feature->bootloaderType(), QStringLiteral("External"));
        QCOMPARE(rig.feature->fwSize(), -1);
        QCOMPARE(rig.feature->installProgress(), -1);
        rig.feature->setInstallProgress(50);
        QCOMPARE(rig.feature->installProgress(), -1);
        QVERIFY(!rig.feature->bootloaderModeNeeded() && !rig.feature->inoperableInBootloaderMode());
        QVERIFY(!rig.feature->forceUpdateAvailable());
        QVERIFY(rig.feature->updateAvailable());
    }

    // The program runs as "fw.exe", owner-only, from a private folder of its
    // own, whatever the file was called; its end removes the folder.
    void programWrittenPrivately()
    {
        QTemporaryDir scratch;
        Script script;
        script.recordFile = scratch.filePath(QStringLiteral("record"));
        Rig rig(StandInUpdater::script(script));
        QVERIFY(rig.ready);
        Log::LogCapture capture;
        QVERIFY(rig.run());
        const QList<StandInUpdater::Record> runs = StandInUpdater::readRecords(script.recordFile);
        QCOMPARE(runs.size(), 1);
        const QFileInfo program(runs.first().path);
        QCOMPARE(program.fileName(), QStringLiteral("fw.exe"));
        QCOMPARE(QFileInfo(program.path()).path(), rig.temp.path());
        QCOMPARE(runs.first().mode, QStringLiteral("700"));
        QCOMPARE(runs.first().folderMode, QStringLiteral("700"));
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Loaded exe firmware file")));
        QVERIFY(capture.contains(Log::Severity::Info,
                                 QStringLiteral("Firmware file created successfully, starting update process")));
        QVERIFY(TestSupport::waitUntil([&] { return rig.folders().isEmpty(); }, 3000));
    }

    // How the program ends decides updateFailed; the folder goes in every case,
    // and a program that cannot start leaves none behind.
    void programEnds_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("log");
        Script exit0;
        Script exit3;
        exit3.exitCode = 3;
        Script crash;
        crash.end = Script::End::Crash;
        QTest::newRow("exit 0") << StandInUpdater::script(exit0) << 0 << QString();
        QTest::newRow("exit 3") << StandInUpdater::script(exit3) << 0 << QString();
        QTest::newRow("crash") << StandInUpdater::script(crash) << 1 << "The vendor updater crashed";
        QTest::newRow("cannot start") << QByteArray("MZ not a program here") << 1
                                      << "The vendor updater could not be started";
    }

    void programEnds()
    {
        QFETCH(QByteArray, program);
        QFETCH(int, failures);
        QFETCH(QString, log);
        Rig rig(program);
        QVERIFY(rig.ready);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        QSignalSpy progress(rig.feature.get(), &IFwUpdate::updateInProgressChanged);
        Log::LogCapture capture;
        QVERIFY(rig.run());
        QVERIFY(TestSupport::waitUntil([&] { return rig.folders().isEmpty(); }, 3000));
        TestSupport::waitUntil([] { return false; }, 100);
        QCOMPARE(failed.size(), failures);
        QCOMPARE(progress.size(), 2);
        if (!log.isEmpty())
            QVERIFY2(capture.contains(Log::Severity::Error, log), qPrintable(capture.lines().join('\n')));
    }

    // No program to be had: not in progress, nothing started, no updateFailed.
    void noProgram()
    {
        Rig rig(std::nullopt);
        QVERIFY(rig.ready);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.run());
        QVERIFY(capture.contains(Log::Severity::Warning, QStringLiteral("Could not get firmware file!")));
        QCOMPARE(failed.size(), 0);
        QVERIFY(rig.folders().isEmpty());
    }

    // Two requests run two programs from two folders.
    void twoRequestsTwoPrograms()
    {
        QTemporaryDir scratch;
        Script script;
        script.recordFile = scratch.filePath(QStringLiteral("record"));
        script.lines = {{300, QStringLiteral("done")}};
        Rig rig(StandInUpdater::script(script));
        QVERIFY(rig.ready);
        rig.feature->updateFirmware();
        rig.feature->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return StandInUpdater::readRecords(script.recordFile).size() == 2; }, 5000));
        const QList<StandInUpdater::Record> runs = StandInUpdater::readRecords(script.recordFile);
        QVERIFY(QFileInfo(runs.at(0).path).path() != QFileInfo(runs.at(1).path).path());
        QVERIFY(TestSupport::waitUntil([&] { return rig.folders().isEmpty(); }, 5000));
        QVERIFY(!rig.feature->updateInProgress());
    }

    // The device gone while its updater runs: the program runs on, and its end
    // still removes its folder.
    void programOutlivesTheFeature()
    {
        Script script;
        script.lines = {{300, QStringLiteral("done")}};
        Rig rig(StandInUpdater::script(script));
        QVERIFY(rig.ready);
        rig.feature->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return !rig.folders().isEmpty(); }, 3000));
        rig.fake.release();
        rig.feature.reset();
        QVERIFY(TestSupport::waitUntil([&] { return rig.folders().isEmpty(); }, 5000));
    }
};

QTEST_GUILESS_MAIN(tst_FwUpdate_External)
#include "tst_FwUpdate_External.moc"

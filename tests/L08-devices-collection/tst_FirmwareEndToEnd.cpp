// Firmware updates end to end: an emulated keyboard found by the real detector,
// built by the real factory from a catalogue and the registered feature
// classes, flashed through the real Sonix update, bootloader client, queue and
// feature-report transport, restarting under its new identity and found again.
// Firmware comes from the test pack or, verified, from the local HTTPS server.

#include "L07-devices-factory/CatalogueFolder.h"
#include "FirmwareCatalogues.h"
#include "ListedFirmwareFeature.h"

#include "Evision/EvisionBootloaderDevice.h"
#include "Evision/EvisionWirelessFlashDevice.h"
#include "RZ/RzFlashDevice.h"
#include "WCH/WchMouse.h"
#include "firmware/SyntheticImage.h"
#include "FutureWait.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "DetectionChain.h"
#include "UpdateModule/UpdateModule.h"
#include "features/FakeDeviceInfo.h"
#include "hid/FakeHidBackend.h"
#include "https/LocalHttpsServer.h"
#include "kits/log/LogPipeline.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using namespace FirmwareCatalogues;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Rig
{
    // catalogueRoot: another catalogue in place of the test's entries (the built-in one).
    explicit Rig(const QString& catalogueRoot = {})
    {
        folder.addModel(QStringLiteral("K75"), kK75);
        folder.addModel(QStringLiteral("SonixBoot"), kSonixBoot);
        folder.addModel(QStringLiteral("K87W"), kK87W);
        folder.addModel(QStringLiteral("M3"), kM3);
        folder.addModel(QStringLiteral("R8"), kR8);
        registerDeviceFeatures(registry);
        FakeDeviceInfo::registerAs(registry, QStringLiteral("Info_Test"));
        chain = std::make_unique<TestSupport::DetectionChain>(catalogueRoot.isEmpty() ? folder.root() : catalogueRoot,
                                                              registry);
        list = chain->list.get();
    }

    // The update module over the local server, holding the files only the server has.
    void startServer(const QByteArray& index = {})
    {
        server = std::make_unique<LocalHttpsServer>();
        QVERIFY2(!server->host().isEmpty(), qPrintable(server->error()));
        const QDir files(QStringLiteral(ZEL_TEST_FIRMWARE_SERVER_DIR));
        QVERIFY(server->putFile("fw/K75/0174/Sonix/0174.bin", readFile(files.filePath("fw/K75/0174/Sonix/0174.bin"))));
        QVERIFY(server->putFile("updates_v2.json", index.isEmpty() ? readFile(files.filePath("updates_v2.json")) : index));
        UpdateModule::Options moduleOptions;
        moduleOptions.server = {server->host(), LocalHttpsServer::caCertificates()};
        moduleOptions.markerFolder = markerFolder.path();
        moduleOptions.quit = [] {};
        module = std::make_unique<UpdateModule>(moduleOptions);
        QVERIFY(QTest::qWaitFor([&] { return !module->updatesCheckInProgress(); }, 10000));
    }

    Emu::EvisionBootloaderDevice& plug(Emu::EvisionBootloaderDevice::Options options)
    {
        device = std::make_unique<Emu::EvisionBootloaderDevice>(hid, std::move(options));
        return *device;
    }

    // The firmware feature of the one device listed, once it is available.
    std::shared_ptr<IFwUpdate> fwUpdate(quint16 productId, quint16 release = 0) const
    {
        std::shared_ptr<IFwUpdate> found;
        TestSupport::waitUntil(
            [&] {
                if (list->devicesCount() != 1)
                    return false;
                found = std::dynamic_pointer_cast<IFwUpdate>(list->deviceAt(0)->getFeature(QStringLiteral("IFwUpdate")));
                return found && found->available() && device->info().productId == productId &&
                       (release == 0 || found->currentVersion() == release);
            },
            10000);
        return found;
    }

    std::shared_ptr<IFwUpdate> fwUpdateByPid(quint16 productId) const
    {
        return listedFirmwareFeature(*list, productId, 10000);
    }

    bool runUpdate(const std::shared_ptr<IFwUpdate>& feature) const
    {
        feature->updateFirmware();
        return TestSupport::waitUntil([&] { return !feature->updateInProgress(); }, 20000);
    }

    QTemporaryDir markerFolder;
    FakeHid::FakeHidBackend hid;
    CatalogueFolder folder;
    DeviceFeaturesFactory registry;
    std::unique_ptr<TestSupport::DetectionChain> chain;
    DevicesList* list = nullptr;
    std::unique_ptr<LocalHttpsServer> server;
    std::unique_ptr<UpdateModule> module;
    std::unique_ptr<Emu::EvisionBootloaderDevice> device;
};

Emu::EvisionBootloaderDevice::Options k75(quint16 release)
{
    Emu::EvisionBootloaderDevice::Options options;
    options.release = release;
    return options;
}

} // namespace

class tst_FirmwareEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    // The old K75 takes the pack's 64 KiB image and comes back running it.
    void oldKeyboardIsFlashedFromThePack()
    {
        Rig rig;
        auto& keyboard = rig.plug(k75(0x0104));
        {
            const auto feature = rig.fwUpdate(0x4002);
            QVERIFY(feature);
            QVERIFY(feature->updateAvailable());
            QVERIFY(!rig.list->deviceAt(0)->getFeature(QStringLiteral("HideDevice"))->property("isHidden").toBool());
            QSignalSpy progress(feature.get(), &IFwUpdate::installProgressChanged);
            QSignalSpy failed(feature.get(), &IFwUpdate::updateFailed);
            Log::LogCapture capture;
            QVERIFY(rig.runUpdate(feature));
            QVERIFY(!progress.isEmpty());
            QCOMPARE(progress.at(progress.size() - 2).at(0).toInt(), 99);
            QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Reboot")));
            QCOMPARE(failed.size(), 0);
        }
        QCOMPARE(keyboard.imagePackets(), 1024);
        const auto updated = rig.fwUpdate(0x4002, 0x0173);
        QVERIFY(updated);
        QCOMPARE(keyboard.info().releaseNumber, quint16(0x0173));
        QVERIFY(!updated->updateAvailable());
    }

    // A newer image only the server has is fetched, verified and written.
    void newerImageFromTheServer()
    {
        Rig rig;
        rig.startServer();
        auto& keyboard = rig.plug(k75(0x0104));
        const auto feature = rig.fwUpdate(0x4002);
        QVERIFY(feature);
        QCOMPARE(feature->lastVersion(), Version(0x0174));
        QVERIFY(rig.runUpdate(feature));
        QVERIFY(rig.server->requests().contains(QStringLiteral("GET /fw/K75/0174/Sonix/0174.bin")));
        QVERIFY(rig.fwUpdate(0x4002, 0x0174));
        QCOMPARE(keyboard.flash().release(), quint16(0x0174));
    }

    // Listed, but to be had nowhere: nothing reaches the keyboard and no failure is reported.
    void imageNowhere()
    {
        Rig rig;
        const QByteArray digest(64, 'a');
        rig.startServer(R"([{"updateType": "fw", "devices": [{"version": "0175", "device": "K75", "bootloaderType": "Sonix",
            "timestamp": "", "shortDescription": "", "files": [{"name": "0175.bin", "fileSize": 100, "checksum": ")" +
                        digest + R"("}]}]}])");
        auto& keyboard = rig.plug(k75(0x0104));
        const auto feature = rig.fwUpdate(0x4002);
        QVERIFY(feature);
        QCOMPARE(feature->lastVersion(), Version(0x0175));
        QSignalSpy failed(feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.runUpdate(feature));
        QVERIFY(capture.contains(Log::Severity::Warning, QStringLiteral("Could not get firmware file!")));
        QCOMPARE(failed.size(), 0);
        QVERIFY(keyboard.interface()->outputReports().isEmpty());
    }

    // The chip's own bootloader offers every Sonix model; flashed as a K75 it returns as one.
    void chipBootloaderBecomesTheChosenModel()
    {
        Rig rig;
        rig.startServer();
        auto options = k75(0x0104);
        options.startsInBootloader = true;
        auto& chip = rig.plug(options);
        const auto feature = rig.fwUpdate(Emu::EvisionBootloaderDevice::kChipBootloaderPid);
        QVERIFY(feature);
        QVERIFY(feature->forceUpdateAvailable());
        QCOMPARE(feature->fwModelsList(), (QStringList{"K68", "K75", "M5"}));
        feature->setCurrentFwModel(QStringLiteral("K75"));
        QCOMPARE(feature->lastVersion(), Version(0x0174));
        QVERIFY(rig.runUpdate(feature));
        QVERIFY(rig.fwUpdate(0x4002, 0x0174));
        QCOMPARE(chip.info().vendorId, quint16(0x3151));
    }

    // The keyboard leaving in the middle of its image: the feature goes with
    // it, and says first that the update failed, and why.
    void vanishingMidImage()
    {
        Rig rig;
        auto& keyboard = rig.plug(k75(0x0104));
        keyboard.setVanishAtPacket(100);
        const auto feature = rig.fwUpdate(0x4002);
        QVERIFY(feature);
        const std::weak_ptr<IFwUpdate> watched = feature;
        QSignalSpy failed(feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        feature->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return !feature->isValid(); }, 10000));
        QCOMPARE(failed.size(), 1);
        QVERIFY(!feature->failureReason().isEmpty());
        QVERIFY(!feature->updateInProgress());
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Firmware update failed")));
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 0; }, 5000));
        QCOMPARE(keyboard.restarts(), 0);
    }

    // The wireless keyboard, and its dongle over the built-in catalogue from its
    // current and from an old firmware (the inoperable entry, which offers
    // nothing else): table 0xEE sends it into its bootloader (the dongle's in a
    // 32-byte report on its third collection), which is found under its own
    // product id, flashed with the checksum it confirms and restarted; it
    // returns running the new version.
    void wirelessInTwoStages_data()
    {
        QTest::addColumn<bool>("dongle");
        QTest::addColumn<quint16>("release");
        QTest::addColumn<bool>("inoperable");
        QTest::addColumn<quint16>("runningPid");
        QTest::addColumn<quint16>("bootPid");
        QTest::addColumn<int>("imageSize");
        QTest::newRow("K87W") << false << quint16(0x0110) << false << quint16(0x4012) << quint16(0x4013) << 4096;
        QTest::newRow("D87") << true << quint16(0x0110) << false << quint16(0x4014) << quint16(0x4015) << 2048;
        QTest::newRow("D87, old firmware") << true << quint16(0x010F) << true << quint16(0x4014) << quint16(0x4015)
                                           << 2048;
    }

    void wirelessInTwoStages()
    {
        QFETCH(bool, dongle);
        QFETCH(quint16, release);
        QFETCH(bool, inoperable);
        QFETCH(quint16, runningPid);
        QFETCH(quint16, bootPid);
        QFETCH(int, imageSize);
        Rig rig(dongle ? DevicesInfoCollection::kCatalogueRoot : QString());
        Emu::EvisionWirelessFlashDevice::Options options = dongle ? Emu::EvisionWirelessFlashDevice::d87()
                                                                  : Emu::EvisionWirelessFlashDevice::Options();
        options.release = release;
        Emu::EvisionWirelessFlashDevice device(rig.hid, options);
        {
            const auto running = rig.fwUpdateByPid(runningPid);
            QVERIFY(running);
            QCOMPARE(rig.list->devicesByPid(runningPid).first()->isInoperable(), inoperable);
            QVERIFY(running->updateAvailable());
            QVERIFY(running->bootloaderModeNeeded() && !running->bootloaderModeActive());
            QSignalSpy failed(running.get(), &IFwUpdate::updateFailed);
            Emu::EvisionTableDevice& tables = *device.running();
            QVERIFY(rig.runUpdate(running));
            QCOMPARE(failed.size(), 0);
            // Table 0xEE taken. A dongle with no keyboard linked leaves the battery read
            // unanswered and does not confirm the table before it restarts: the queue's
            // time-outs come first (about 4.5 s).
            QVERIFY(TestSupport::waitUntil([&] { return device.running() == nullptr; }, 20000));
            QVERIFY(tables.refusals().isEmpty()); // whole reports of its size only
        }
        const auto boot = rig.fwUpdateByPid(bootPid);
        QVERIFY(boot);
        QVERIFY(device.bootloader());
        QVERIFY(boot->bootloaderModeActive());
        QVERIFY(boot->updateAvailable()); // "ignoreVersion"
        QSignalSpy progress(boot.get(), &IFwUpdate::installProgressChanged);
        QSignalSpy failed(boot.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        Emu::EvisionBootloaderDevice& bootloader = *device.bootloader();
        QVERIFY(rig.runUpdate(boot));
        QCOMPARE(failed.size(), 0);
        QCOMPARE(bootloader.imagePackets(), imageSize / 64);
        QVERIFY(bootloader.checksumMatched());
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Reboot")));
        QVERIFY(!progress.isEmpty());

        const auto updated = rig.fwUpdateByPid(runningPid);
        QVERIFY(updated);
        QCOMPARE(updated->currentVersion(), Version(0x0111));
        QVERIFY(!updated->updateAvailable());
        QVERIFY(!rig.list->devicesByPid(runningPid).first()->isInoperable());
        QCOMPARE(device.restarts(), 2);
    }

    // A checksum the bootloader refuses: one failure, no reboot, the device stays in its bootloader.
    void wirelessChecksumRefused()
    {
        Rig rig;
        QTemporaryDir pack;
        QByteArray file = Emu::SyntheticImage::makeWirelessFile(QStringLiteral("K87W"), 0x0111, 4096);
        file[file.size() - 1] = char(file.at(file.size() - 1) ^ 0x5A);
        QDir(pack.path()).mkpath(QStringLiteral("K87W/0111/Wireless"));
        QFile out(pack.filePath(QStringLiteral("K87W/0111/Wireless/0111.bin")));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        out.close();
        IFwUpdate::setPackRootForTests(pack.path());
        Emu::EvisionWirelessFlashDevice::Options options;
        options.startsInBootloader = true;
        Emu::EvisionWirelessFlashDevice keyboard(rig.hid, options);
        const auto boot = rig.fwUpdateByPid(0x4013);
        QVERIFY(boot);
        QSignalSpy failed(boot.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        const bool ended = rig.runUpdate(boot);
        IFwUpdate::setPackRootForTests({});
        QVERIFY(ended);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!capture.contains(Log::Severity::Info, QStringLiteral("Reboot")));
        QVERIFY(!keyboard.bootloader()->checksumMatched());
        QTest::qWait(300);
        QCOMPARE(keyboard.restarts(), 0);
        QCOMPARE(rig.list->devicesByPid(0x4013).size(), 1);
    }

    // The M3: the entry report sends it into its WCH bootloader, found as
    // 0x1A86:0xE0E4, which erases, writes, verifies, commits and resets; the
    // mouse returns running the pack's 0x0103.
    void wchMouseInTwoStages()
    {
        Rig rig;
        Emu::WchMouse mouse(rig.hid, {});
        {
            const auto running = rig.fwUpdateByPid(0x4024);
            QVERIFY(running);
            QVERIFY(running->updateAvailable());
            QVERIFY(rig.runUpdate(running));
            QVERIFY(TestSupport::waitUntil([&] { return mouse.bootloader() != nullptr; }, 5000));
        }
        const auto boot = rig.fwUpdateByPid(0xE0E4);
        QVERIFY(boot);
        QVERIFY(boot->bootloaderModeActive() && boot->updateAvailable());
        QSignalSpy progress(boot.get(), &IFwUpdate::installProgressChanged);
        QSignalSpy failed(boot.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        boot->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return mouse.running() != nullptr; }, 20000));
        QCOMPARE(failed.size(), 0);
        QCOMPARE(progress.last().at(0).toInt(), 100);
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("WCH firmware update complete")));
        QCOMPARE(mouse.flash().image(), Emu::SyntheticImage::make(QStringLiteral("M3"), 0x0103, 4096));

        const auto updated = rig.fwUpdateByPid(0x4024);
        QVERIFY(updated);
        QCOMPARE(updated->currentVersion(), Version(0x0103));
        QVERIFY(!updated->updateAvailable());
        QCOMPARE(mouse.restarts(), 2);
    }

    // A timed-out third block: the rest are still written, then nothing more;
    // a commit never acknowledged: no reset. One failure each, and the mouse
    // stays in its bootloader.
    void wchFailureKeepsTheBootloader_data()
    {
        QTest::addColumn<quint8>("code");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QList<quint8>>("commands");
        QList<quint8> blocks;
        QList<quint8> verify;
        for (int block = 0; block < 4096 / 32; ++block) {
            blocks << 0x80;
            verify << 0x82;
        }
        QTest::newRow("third block") << quint8(0x80) << 64 << "Write failed" << (QList<quint8>{0x81} + blocks);
        QTest::newRow("commit") << quint8(0x83) << -1 << "Commit failed"
                                << (QList<quint8>{0x81} + blocks + verify + QList<quint8>{0x83});
    }

    void wchFailureKeepsTheBootloader()
    {
        QFETCH(quint8, code);
        QFETCH(int, address);
        QFETCH(QString, log);
        QFETCH(QList<quint8>, commands);
        Rig rig;
        Emu::WchMouse::Options options;
        options.startsInBootloader = true;
        Emu::WchMouse mouse(rig.hid, options);
        mouse.bootloader()->injectFault(FakeHid::Fault::DropReply, 1,
                                        Emu::WchBootloaderDevice::isCommand(code, address < 0 ? std::nullopt
                                                                                                : std::optional<int>(address)));
        const auto boot = rig.fwUpdateByPid(0xE0E4);
        QVERIFY(boot);
        QSignalSpy failed(boot.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.runUpdate(boot));
        QCOMPARE(failed.size(), 1);
        QVERIFY(capture.contains(Log::Severity::Error, log));
        QCOMPARE(mouse.bootloader()->commands(), commands);
        TestSupport::waitUntil([] { return false; }, 200);
        QCOMPARE(mouse.restarts(), 0);
        QCOMPARE(rig.list->devicesByPid(0xE0E4).size(), 1);
    }

    // The R8: the entry packet sends it into its bootloader, found as 0x4071; the
    // body goes out 5 ms a piece, the closing block last, and the device returns
    // running the pack's 0x0105.
    void rzDeviceInTwoStages()
    {
        Rig rig;
        Emu::RzFlashDevice r8(rig.hid, {});
        {
            const auto running = rig.fwUpdateByPid(0x4070);
            QVERIFY(running);
            QVERIFY(running->updateAvailable());
            QVERIFY(rig.runUpdate(running));
            QVERIFY(TestSupport::waitUntil([&] { return r8.bootloader() != nullptr; }, 5000));
        }
        const auto boot = rig.fwUpdateByPid(0x4071);
        QVERIFY(boot);
        QSignalSpy failed(boot.get(), &IFwUpdate::updateFailed);
        Emu::RzBootloaderDevice& bootloader = *r8.bootloader();
        const QByteArray image = Emu::SyntheticImage::make(QStringLiteral("R8"), 0x0105, 16384);
        // The device restarts at the closing block, so the run may end with its device.
        boot->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return r8.running() != nullptr; }, 20000));
        QCOMPARE(failed.size(), 0);
        QCOMPARE(bootloader.pieces().size(), image.size() / 64);
        QCOMPARE(bootloader.closingBlock(), std::optional<QByteArray>(image.right(64)));
        for (const auto gap : bootloader.gaps())
            QVERIFY(gap >= 5ms);

        const auto updated = rig.fwUpdateByPid(0x4070);
        QVERIFY(updated);
        QCOMPARE(updated->currentVersion(), Version(0x0105));
        QVERIFY(!updated->updateAvailable());
        QCOMPARE(r8.restarts(), 2);
    }

    // A body that fails: one failure, no closing block, the device stays in its bootloader.
    void rzFailedBodyKeepsTheBootloader()
    {
        Rig rig;
        Emu::RzFlashDevice::Options options;
        options.startsInBootloader = true;
        Emu::RzFlashDevice r8(rig.hid, options);
        r8.bootloader()->stallAtPiece(20, 3);
        const auto boot = rig.fwUpdateByPid(0x4071);
        QVERIFY(boot);
        QSignalSpy failed(boot.get(), &IFwUpdate::updateFailed);
        QVERIFY(rig.runUpdate(boot));
        QCOMPARE(failed.size(), 1);
        QVERIFY(!r8.bootloader()->closingBlock());
        TestSupport::waitUntil([] { return false; }, 200);
        QCOMPARE(r8.restarts(), 0);
        QCOMPARE(rig.list->devicesByPid(0x4071).size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_FirmwareEndToEnd)
#include "tst_FirmwareEndToEnd.moc"

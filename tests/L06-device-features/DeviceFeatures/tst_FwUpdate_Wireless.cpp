// The wireless update in its bootloader stage, over the emulated kind-1
// bootloader of a K87W: the sequence and its bytes as the device sees them, the
// checksum the device checks, a failed step and files that must not be written.
// The running-firmware stage (table 0xEE) runs end to end in tst_FirmwareEndToEnd.

#include "Evision/EvisionWirelessFlashDevice.h"
#include "FutureWait.h"
#include "L04-protocol/Evision/Bootloader.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Wireless.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using Evision::Bootloader;

namespace {

const QString kFile = QStringLiteral("K87W/0111/Wireless/0111.bin");

// A pack folder of the test's own holding the one file, in place of ":/firmware/".
struct PackFolder
{
    explicit PackFolder(const QByteArray& contents)
    {
        IFwUpdate::setPackRootForTests(dir.path());
        QDir(dir.path()).mkpath(QFileInfo(kFile).path());
        QFile file(dir.filePath(kFile));
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
    }
    ~PackFolder() { IFwUpdate::setPackRootForTests({}); }

    QTemporaryDir dir;
};

QByteArray withChecksum(const QByteArray& image, quint32 checksum)
{
    QByteArray trailer(4, '\0');
    qToLittleEndian(checksum, trailer.data());
    return image + trailer;
}

struct Rig
{
    explicit Rig(const QByteArray& file) : pack(file), device(hid, options()), fake(0x0001)
    {
        Bootloader::Timing timing;
        timing.replyTimeoutMs = 400;
        timing.packetPaceMs = 1;
        bootloader = std::make_shared<Bootloader>(FakeHid::endpointOf(device.bootloader()->info()), 1, timing);
        info = fake.add<FakeDeviceInfo>();
        info->m_codeName = QStringLiteral("K87W");
        info->m_deviceType = DeviceInfoParameters::Bootloader;
        feature = fake.add<FwUpdate_Wireless>(QJsonObject{{"bootloaderMode", true}, {"ignoreVersion", true}},
                                              QList<std::any>{bootloader});
        fake.complete();
        ready = QTest::qWaitFor([&] { return feature->available(); }, 3000);
    }

    static Emu::EvisionWirelessFlashDevice::Options options()
    {
        Emu::EvisionWirelessFlashDevice::Options o;
        o.startsInBootloader = true;
        return o;
    }

    bool update()
    {
        feature->updateFirmware();
        return TestSupport::waitUntil([&] { return !feature->updateInProgress(); }, 20000);
    }

    Emu::EvisionBootloaderDevice& boot() const { return *device.bootloader(); }
    QList<quint32> codes() const
    {
        QList<quint32> codes;
        for (const auto& command : boot().commands())
            codes << command.code;
        return codes;
    }

    PackFolder pack;
    FakeHid::FakeHidBackend hid;
    Emu::EvisionWirelessFlashDevice device;
    std::shared_ptr<Bootloader> bootloader;
    FakeDevice fake;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<FwUpdate_Wireless> feature;
    bool ready = false;
};

const QList<quint32> kFiveSteps{0x55AA01, 0x55AA02, 0x55AA03, 0x55AA04};

} // namespace

class tst_FwUpdate_Wireless : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    // 65540 bytes: a 64 KiB image and its checksum; the device confirms it and restarts into it.
    void flashesAndRestarts()
    {
        const QByteArray file = Emu::SyntheticImage::makeWirelessFile("K87W", 0x0111, 65536);
        QCOMPARE(file.size(), 65540);
        Rig rig(file);
        QVERIFY(rig.ready);
        QCOMPARE(rig.feature->names(), (QStringList{"IFwUpdate", "FwUpdate_Wireless"}));
        QVERIFY(rig.feature->bootloaderModeNeeded() && rig.feature->bootloaderModeActive());
        QVERIFY(rig.feature->updateAvailable());
        QSignalSpy sizes(rig.feature.get(), &IFwUpdate::fwSizeChanged);
        QSignalSpy progress(rig.feature.get(), &IFwUpdate::installProgressChanged);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        Emu::EvisionBootloaderDevice& boot = rig.boot();
        QVERIFY(rig.update());

        QCOMPARE(sizes.first().at(0).toInt(), 65536);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(boot.imagePackets(), 1024);
        QCOMPARE(progress.at(progress.size() - 2).at(0).toInt(), 99);
        const QByteArray prepare = boot.interface()->outputReports().at(2);
        QCOMPARE(prepare, QByteArray::fromHex("0003aa55000000010000040000") + QByteArray(52, '\0'));
        QCOMPARE(boot.commands().at(3).param2, qFromLittleEndian<quint32>(file.constData() + 65536));
        QVERIFY(boot.checksumMatched());
        for (const char* step : {"Loaded bin firmware file", "Initializing device", "Erase flash",
                                 "Preparing for flash", "Flashing", "Checksum validating", "Reboot"})
            QVERIFY2(capture.contains(Log::Severity::Info, QLatin1String(step)), step);
        QVERIFY(QTest::qWaitFor([&] { return rig.device.running() != nullptr; }, 3000));
        QCOMPARE(boot.commands().last().code, quint32(0x55AA05));
        QCOMPARE(rig.device.release(), quint16(0x0111));
    }

    // 1000 bytes: 996 of image, 15 whole blocks in the prepare command, 16 packets.
    void partialLastBlock()
    {
        Rig rig(Emu::SyntheticImage::makeWirelessFile("K87W", 0x0111, 996));
        QVERIFY(rig.update());
        QCOMPARE(rig.boot().commands().at(2).param1, 0x10000u);
        QCOMPARE(rig.boot().commands().at(2).param2, 15u);
        QCOMPARE(rig.boot().imagePackets(), 16);
        QVERIFY(rig.boot().checksumMatched());
    }

    // A failed step does not hold back the rest, but no reboot follows: one
    // failure, and the device stays in its bootloader.
    void failedSteps_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("log");
        QTest::newRow("erase unacknowledged") << "erase" << "(Item #1: ConfirmationTimeout)";
        QTest::newRow("checksum refused") << "checksum" << "(Item #4: ConfirmationTimeout)";
    }
    void failedSteps()
    {
        QFETCH(QString, fault);
        QFETCH(QString, log);
        const QByteArray image = Emu::SyntheticImage::make("K87W", 0x0111, 4096);
        const quint32 checksum = Emu::SyntheticImage::wirelessChecksum(image);
        Rig rig(withChecksum(image, fault == "checksum" ? checksum + 1 : checksum));
        if (fault == "erase")
            rig.boot().setNoAckFor(0x55AA02);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(rig.codes(), kFiveSteps);
        QCOMPARE(rig.boot().imagePackets(), 64);
        QCOMPARE(failed.size(), 1);
        QVERIFY(capture.contains(Log::Severity::Error, QLatin1String("Firmware update failed: ")));
        QVERIFY(capture.contains(Log::Severity::Error, log));
        QVERIFY(!capture.contains(Log::Severity::Info, QLatin1String("Reboot")));
        QTest::qWait(200);
        QCOMPARE(rig.device.restarts(), 0);
        QVERIFY(rig.device.bootloader());
    }

    // A file with nothing besides a checksum is refused before anything reaches the device.
    void fileTooShort()
    {
        Rig rig(QByteArray::fromHex("01020304"));
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(failed.size(), 1);
        QVERIFY(capture.contains(Log::Severity::Error, QLatin1String("Firmware image refused: ")));
        QVERIFY(rig.boot().interface()->outputReports().isEmpty());
    }

    void noFile()
    {
        Rig rig{QByteArray()};
        QFile::remove(rig.pack.dir.filePath(kFile));
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(failed.size(), 0);
        QVERIFY(capture.contains(Log::Severity::Warning, QLatin1String("Could not get firmware files")));
        QVERIFY(rig.boot().interface()->outputReports().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_FwUpdate_Wireless)
#include "tst_FwUpdate_Wireless.moc"

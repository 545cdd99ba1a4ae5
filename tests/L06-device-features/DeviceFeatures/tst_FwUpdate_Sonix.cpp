// The firmware-update base and the Sonix update over the emulated boot
// interface of a K75: the whole sequence as the device sees it, progress,
// failures of a step, images that cannot be had or must not be written, and the
// version rules against the test firmware pack and pack folders of the test's own.

#include "Evision/EvisionBootloaderDevice.h"
#include "FutureWait.h"
#include "L04-protocol/Evision/Bootloader.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Sonix.h"
#include "common/CliArguments.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "firmware/PackFolder.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Evision::Bootloader;

namespace {

constexpr int kTimeoutMs = 400;

class ProbedSonix : public FwUpdate_Sonix
{
public:
    using FwUpdate_Sonix::FwUpdate_Sonix;
    using IFwUpdate::setFwSize;
    using IFwUpdate::setUpdateActive;
    using IFwUpdate::updateFwModelsList;
};

struct Rig
{
    explicit Rig(quint16 release = 0x0104, DeviceInfoParameters::DeviceType type = DeviceInfoParameters::Keyboard,
                 const QJsonObject& config = {}, const QString& model = QStringLiteral("K75"))
        : device(hid, options(release, model)), fake(release)
    {
        Bootloader::Timing timing;
        timing.replyTimeoutMs = kTimeoutMs;
        bootloader = std::make_shared<Bootloader>(FakeHid::endpointOf(device.info()), 0, timing);
        info = fake.add<FakeDeviceInfo>();
        info->m_codeName = model;
        info->m_deviceType = type;
        feature = fake.add<ProbedSonix>(config, QList<std::any>{bootloader});
        fake.complete();
        ready = QTest::qWaitFor([&] { return feature->available(); }, 3000);
    }

    static Emu::EvisionBootloaderDevice::Options options(quint16 release, const QString& model)
    {
        Emu::EvisionBootloaderDevice::Options o;
        o.release = release;
        o.model = model;
        return o;
    }

    // Starts the update and waits for its end.
    bool update()
    {
        feature->updateFirmware();
        return TestSupport::waitUntil([&] { return !feature->updateInProgress(); }, 10000);
    }

    QList<quint32> codes() const
    {
        QList<quint32> codes;
        for (const auto& command : device.commands())
            codes << command.code;
        return codes;
    }

    FakeHid::FakeHidBackend hid;
    Emu::EvisionBootloaderDevice device;
    std::shared_ptr<Bootloader> bootloader;
    FakeDevice fake;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<ProbedSonix> feature;
    bool ready = false;
};

const QList<quint32> kWholeSequence{0x5AA555AA, 0x5AA555AA, 0x55AA01, 0x55AA05, 0x55AA07};

} // namespace

class tst_FwUpdate_Sonix : public QObject
{
    Q_OBJECT

private slots:
    // Each test is a run of the program of its own: nothing is owed from the one before.
    void cleanup() { FirmwareReturns::forgetAll(); }

    // The test pack holds K75 0x0173 (64 KiB): the keyboard at 0x0104 takes it and restarts into it.
    void flashesTheNewerImage()
    {
        Rig rig;
        QCOMPARE(rig.feature->names(), (QStringList{"IFwUpdate", "FwUpdate_Sonix"}));
        QVERIFY(rig.ready);
        QCOMPARE(rig.feature->lastVersion(), Version(0x0173));
        QVERIFY(rig.feature->updateAvailable());
        QCOMPARE(rig.feature->currentFwModel(), QStringLiteral("K75"));

        QSignalSpy progress(rig.feature.get(), &IFwUpdate::installProgressChanged);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());

        QCOMPARE(rig.codes(), kWholeSequence);
        QCOMPARE(rig.device.commands().at(0).param1, 0x013300FFu);
        QCOMPARE(rig.device.commands().at(1).param1, 0xCC3300FFu);
        QCOMPARE(rig.device.commands().at(3).param2, 1024u);
        QCOMPARE(rig.device.imagePackets(), 1024);
        QCOMPARE(progress.at(progress.size() - 2).at(0).toInt(), 99); // the last packet's offset 65472, then the reset
        QCOMPARE(rig.feature->installProgress(), 0);
        QCOMPARE(rig.feature->fwSize(), 0);
        QCOMPARE(failed.size(), 0);
        for (const char* step : {"Loaded bin firmware file", "Preboot", "Boot to bootloader", "Initializing device",
                                 "Preparing for flash", "Flashing", "Reboot"})
            QVERIFY2(capture.contains(Log::Severity::Info, QLatin1String(step)), step);

        QVERIFY(QTest::qWaitFor([&] { return rig.device.restarts() == 1 && rig.device.present(); }, 3000));
        QCOMPARE(rig.device.info().productId, quint16(0x4002));
        QCOMPARE(rig.device.info().releaseNumber, quint16(0x0173));
    }

    // Blocks count whole 64-byte blocks; the last packet carries the rest.
    void partialLastBlock()
    {
        PackFolder pack;
        pack.put("K75/0173/Sonix/0173.bin", Emu::SyntheticImage::make("K75", 0x0173, 1000));
        Rig rig;
        QVERIFY(rig.update());
        QCOMPARE(rig.device.commands().at(3).param2, 15u);
        QCOMPARE(rig.device.imagePackets(), 16);
        QCOMPARE(rig.device.flash().image().size(), 16 * 64);
        QCOMPARE(rig.codes().last(), quint32(0x55AA07));
    }

    // A step that fails does not stop the image, but keeps the restart from going out.
    void unacknowledgedInitialisation()
    {
        Rig rig;
        rig.device.setNoAckFor(0x55AA01);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(rig.device.imagePackets(), 1024);
        QCOMPARE(rig.codes(), kWholeSequence.mid(0, 4));
        QCOMPARE(failed.size(), 1);
        QVERIFY(capture.contains(Log::Severity::Error,
                                 "Firmware update failed: [FwUpdate_Sonix::updateFirmware, (Item #2: ConfirmationTimeout)]"));
        QVERIFY(!capture.contains(Log::Severity::Info, "Reboot"));
        QTest::qWait(200);
        QCOMPARE(rig.device.restarts(), 0);
    }

    // No image, or one that must not be written: nothing reaches the device.
    void imageThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("failures");
        QTest::newRow("nowhere") << "" << "Could not get firmware file!" << 0;
        QTest::newRow("unreadable pack file") << "directory" << "Could not get firmware file!" << 0;
        QTest::newRow("empty image") << "empty" << "Firmware image refused: the image must not be empty" << 1;
    }
    void imageThatCannotBeWritten()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, log);
        QFETCH(int, failures);
        PackFolder pack;
        pack.mkdir("K75/0173/Sonix");
        if (setUp == "directory")
            pack.mkdir("K75/0173/Sonix/0173.bin");
        else if (setUp == "empty")
            pack.put("K75/0173/Sonix/0173.bin", {});
        Rig rig;
        QSignalSpy inProgress(rig.feature.get(), &IFwUpdate::updateInProgressChanged);
        QSignalSpy failed(rig.feature.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        QVERIFY(rig.update());
        QCOMPARE(inProgress.size(), 2);
        QCOMPARE(failed.size(), failures);
        QVERIFY(capture.contains(log));
        QCOMPARE(capture.contains(Log::Severity::Critical, "Assertion failed: f.open(QIODevice::ReadOnly)"),
                 setUp == "directory");
        QVERIFY(rig.device.interface()->outputReports().isEmpty());
    }

    void withoutAnyVersionNothingHappens()
    {
        PackFolder pack;
        Log::LogCapture capture;
        Rig rig(0x0104, DeviceInfoParameters::Keyboard, QJsonObject{{"ignoreVersion", true}});
        // No index has been read: nothing to warn of.
        QVERIFY(capture.contains(Log::Severity::Debug, "No latest version found for K75"));
        QVERIFY(!capture.contains(Log::Severity::Warning, "No latest version found"));
        QCOMPARE(rig.feature->lastVersion(), Version(0));
        QVERIFY(!rig.feature->updateAvailable());
        QSignalSpy inProgress(rig.feature.get(), &IFwUpdate::updateInProgressChanged);
        QVERIFY(rig.update());
        QCOMPARE(inProgress.size(), 2);
        QVERIFY(rig.device.interface()->outputReports().isEmpty());
    }

    void secondStartWhileRunningIsIgnored()
    {
        Rig rig;
        Log::LogCapture capture;
        rig.feature->updateFirmware();
        rig.feature->updateFirmware();
        QVERIFY(capture.contains(Log::Severity::Info, "An update is already running: updateFirmware ignored"));
        QVERIFY(TestSupport::waitUntil([&] { return !rig.feature->updateInProgress(); }, 10000));
        QCOMPARE(rig.codes(), kWholeSequence);
    }

    void versionRules_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("versions");
        QTest::addColumn<bool>("ignoreVersion");
        QTest::addColumn<int>("latest");
        QTest::addColumn<bool>("available");
        QTest::newRow("older") << 0x0172 << QStringList{"0173"} << false << 0x0173 << true;
        QTest::newRow("same") << 0x0173 << QStringList{"0173"} << false << 0x0173 << false;
        QTest::newRow("same, ignoring versions") << 0x0173 << QStringList{"0173"} << true << 0x0173 << true;
        QTest::newRow("newer than the latest") << 0x0200 << QStringList{"0173"} << false << 0x0173 << false;
        QTest::newRow("highest folder, odd names") << 0x0100 << QStringList{"0105", "010a", "00ff", "beta!"} << false
                                                   << 0x010A << true;
    }
    void versionRules()
    {
        QFETCH(int, current);
        QFETCH(QStringList, versions);
        QFETCH(bool, ignoreVersion);
        QFETCH(int, latest);
        QFETCH(bool, available);
        PackFolder pack;
        for (const QString& version : versions)
            pack.mkdir("K75/" + version + "/NXP");
        Rig rig(quint16(current), DeviceInfoParameters::Keyboard, QJsonObject{{"ignoreVersion", ignoreVersion}});
        QCOMPARE(int(rig.feature->lastVersion()), latest);
        QCOMPARE(rig.feature->updateAvailable(), available);
        if (versions.contains("010a"))
            QCOMPARE(rig.feature->fwFilePath(".bin"), QStringLiteral("K75/010a/Sonix/010a.bin"));
    }

    void forcedUpdates()
    {
        PackFolder pack;
        pack.mkdir("K75/0173/Sonix");
        QVERIFY(Rig(0x0104, DeviceInfoParameters::Bootloader).feature->forceUpdateAvailable());
        Rig keyboard(0x0173, DeviceInfoParameters::Keyboard);
        QVERIFY(!keyboard.feature->forceUpdateAvailable());
        QVERIFY(!keyboard.feature->updateAvailable());

        CliArguments cli({"zel", "--allow-force-fw-update"});
        QVERIFY(keyboard.feature->forceUpdateAvailable());
        QVERIFY(keyboard.feature->updateAvailable());
    }

    // Models with a Sonix folder in any version, sorted case-sensitively; a model change recomputes the version.
    void modelsAndTheirVersions()
    {
        PackFolder pack;
        pack.mkdir("K75/0173/Sonix");
        pack.mkdir("b1/0101/Sonix");
        pack.mkdir("M5/0102/NXP");
        pack.mkdir("M5/0101/Sonix");
        pack.mkdir("Q1/0101/NXP");
        Rig rig;
        QCOMPARE(rig.feature->fwModelsList(), (QStringList{"K75", "M5", "b1"}));
        QCOMPARE(rig.feature->property("fwModelsList").toStringList(), rig.feature->fwModelsList());

        QSignalSpy model(rig.feature.get(), &IFwUpdate::currentFwModelChanged);
        QSignalSpy latest(rig.feature.get(), &IFwUpdate::lastVersionChanged);
        rig.feature->setCurrentFwModel("K75");
        QCOMPARE(model.size(), 0);
        rig.feature->setCurrentFwModel("M5");
        QCOMPARE(model.size(), 1);
        QCOMPARE(latest.size(), 1);
        QCOMPARE(rig.feature->lastVersion(), Version(0x0102)); // the highest folder, whatever kinds it holds
    }

    // The model choice of a firmware screen made before the list arrives (the
    // chip's bootloader identity, with the update index still on its way) fills
    // in once the list is there.
    void modelListReachesAScreenMadeBeforeIt()
    {
        PackFolder pack;
        Rig rig;
        QVERIFY(rig.feature->fwModelsList().isEmpty());
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("feature"), rig.feature.get());
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nQtObject { property var models: feature.fwModelsList }", QUrl());
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        QVERIFY(screen->property("models").toStringList().isEmpty());

        pack.mkdir("M5/0101/Sonix");
        rig.feature->updateFwModelsList();
        QCOMPARE(screen->property("models").toStringList(), QStringList{"M5"});
    }

    void progressArithmetic()
    {
        Rig rig;
        QSignalSpy progress(rig.feature.get(), &IFwUpdate::installProgressChanged);
        rig.feature->setInstallProgress(500);
        QCOMPARE(rig.feature->installProgress(), 0);
        rig.feature->setFwSize(1000);
        QList<int> seen;
        for (int bytes : {5, 10, 10, 1000}) {
            rig.feature->setInstallProgress(bytes);
            seen << rig.feature->installProgress();
        }
        QCOMPARE(seen, (QList<int>{0, 1, 1, 100}));
        QCOMPARE(progress.size(), 2);
        rig.feature->setUpdateActive(true);
        QCOMPARE(rig.feature->fwSize(), 1000);
        rig.feature->setUpdateActive(false);
        QCOMPARE(rig.feature->fwSize(), 0);
        QCOMPARE(rig.feature->installProgress(), 0);
    }
};

QTEST_MAIN(tst_FwUpdate_Sonix)
#include "tst_FwUpdate_Sonix.moc"

// The N47's update end to end: the emulated mouse found by the real detector
// and built by the real factory, its running firmware sent into its
// bootloader once the updater was had from the local HTTPS server, and there
// the Qt stand-in updater (served as the ".exe") written to a private folder,
// started on the test's own display, and driven over a private session's
// accessibility bus by the real automation, at the real times.

#include "L07-devices-factory/CatalogueFolder.h"

#include "DetectionChain.h"
#include "FutureWait.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "N47/N47Mouse.h"
#include "ScopedEnvironment.h"
#include "UpdateModule/UpdateModule.h"
#include "dbus/PrivateAccessibilityBus.h"
#include "features/FakeDeviceInfo.h"
#include "hid/FakeHidBackend.h"
#include "https/LocalHttpsServer.h"
#include "kits/log/LogPipeline.h"
#include "updater/StandInUpdater.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The N47's three entries, with a stand-in for the device information (the real one needs the layout files).
const QByteArray kN47 = R"([
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4047"}}, "hwVersions": {"low": "0x0120", "high": "0x0FFE"},
   "transports": [{"type": "usb-endpoint-raw", "data": {"interfaceNum": 1, "usagePage": "0x00FF", "usage": "0x0001"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "N47", "deviceType": "Mouse"}},
                {"name": "FwUpdate_External_N47_Wired", "config": {"bootloaderMode": false}}]},
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4047"}}, "hwVersions": {"high": "0x0119"}, "isInoperable": true,
   "transports": [{"type": "usb-endpoint-raw", "data": {"interfaceNum": 1, "usagePage": "0x00FF", "usage": "0x0001"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "N47", "deviceType": "Mouse"}},
                {"name": "FwUpdate_External_N47_Wired", "config": {"bootloaderMode": false}}]},
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4047"}}, "hwVersions": {"low": "0x0FFF"}, "isInoperable": true,
   "transports": [{"type": "usb-endpoint-raw", "data": {"interfaceNum": 1, "usagePage": "0x00FF", "usage": "0x0001"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "N47", "deviceType": "Bootloader"}},
                {"name": "FwUpdate_External_N47_Wired", "config": {"bootloaderMode": true, "ignoreVersion": true}}]}
])";

const QString kUpdaterPath = QStringLiteral("fw/N47/0130/External/0130.exe");

QByteArray indexFor(const QByteArray& updater)
{
    const QJsonObject file{{"name", "0130.exe"},
                           {"fileSize", updater.size()},
                           {"checksum", QString::fromLatin1(QCryptographicHash::hash(updater, QCryptographicHash::Sha256).toHex())}};
    const QJsonObject release{{"version", "0130"}, {"device", "N47"}, {"bootloaderType", "External"},
                              {"timestamp", ""},    {"shortDescription", ""}, {"files", QJsonArray{file}}};
    return QJsonDocument(QJsonArray{QJsonObject{{"updateType", "fw"}, {"devices", QJsonArray{release}}}}).toJson();
}

} // namespace

class tst_VendorUpdaterEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void n47ThroughItsVendorUpdater()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("no display: this test runs under with-xvfb");
        PrivateAccessibilityBus a11y;
        if (!a11y.error().isEmpty())
            QSKIP(qPrintable(QStringLiteral("accessibility bus cannot be started here: ") + a11y.error()));
        QTemporaryDir temp;
        TestSupport::ScopedEnvironment environment;
        environment.set("TMPDIR", temp.path().toUtf8());
        // The folders holding an updater copy.
        const auto folders = [&] {
            QStringList found;
            for (const QFileInfo& folder : QDir(temp.path()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                if (QFileInfo::exists(folder.filePath() + QStringLiteral("/fw.exe")))
                    found << folder.filePath();
            }
            return found;
        };

        // The updater only the server has, listed in its index.
        const QByteArray updater = StandInUpdater::windowProgram();
        QVERIFY(!updater.isEmpty());
        LocalHttpsServer server;
        QVERIFY2(!server.host().isEmpty(), qPrintable(server.error()));
        QVERIFY(server.putFile(kUpdaterPath, updater));
        QVERIFY(server.putFile(QStringLiteral("updates_v2.json"), indexFor(updater)));
        QTemporaryDir markers;
        UpdateModule::Options moduleOptions;
        moduleOptions.server = {server.host(), LocalHttpsServer::caCertificates()};
        moduleOptions.markerFolder = markers.path();
        moduleOptions.quit = [] {};
        UpdateModule module(moduleOptions);
        QVERIFY(QTest::qWaitFor([&] { return !module.updatesCheckInProgress(); }, 10000));

        FakeHid::FakeHidBackend hid;
        CatalogueFolder catalogue;
        catalogue.addModel(QStringLiteral("N47"), kN47);
        DeviceFeaturesFactory registry;
        registerDeviceFeatures(registry);
        FakeDeviceInfo::registerAs(registry, QStringLiteral("Info_Test"));
        auto chain = std::make_unique<TestSupport::DetectionChain>(catalogue.root(), registry);
        Emu::N47Mouse mouse(hid, {});
        const auto featureOfN47 = [&](bool bootloader) {
            std::shared_ptr<IFwUpdate> found;
            TestSupport::waitUntil(
                [&] {
                    const auto devices = chain->list->devicesByPid(Emu::N47Mouse::kProductId);
                    if (devices.size() != 1)
                        return false;
                    found = std::dynamic_pointer_cast<IFwUpdate>(devices.first()->getFeature(QStringLiteral("IFwUpdate")));
                    return found && found->available() && found->bootloaderModeActive() == bootloader;
                },
                10000);
            return found;
        };

        // Running firmware: the updater is had, then the entry report goes out.
        {
            const auto running = featureOfN47(false);
            QVERIFY(running);
            QCOMPARE(running->lastVersion(), Version(0x0130));
            QVERIFY(running->updateAvailable());
            QCOMPARE(mouse.entryReports(), 0);
            running->updateFirmware();
            QVERIFY(TestSupport::waitUntil([&] { return mouse.inBootloader(); }, 10000));
            QVERIFY(server.requests().contains(QStringLiteral("GET /") + kUpdaterPath));
            QCOMPARE(mouse.entryReports(), 1);
            QVERIFY(folders().isEmpty());
        }

        // Bootloader: the stand-in runs from its private folder and is driven.
        const auto boot = featureOfN47(true);
        QVERIFY(boot);
        QSignalSpy failed(boot.get(), &IFwUpdate::updateFailed);
        Log::LogCapture capture;
        boot->updateFirmware();
        QVERIFY(TestSupport::waitUntil([&] { return folders().size() == 1; }, 10000));
        const QString folder = folders().first();
        QCOMPARE(int(QFileInfo(folder).permissions() & 0x7777), int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
        QVERIFY(QFileInfo(folder + QStringLiteral("/fw.exe")).isExecutable());
        // The first attempt comes 5000 ms after the start; the stand-in answers "07 01".
        QVERIFY(TestSupport::waitUntil([&] { return !boot->updateInProgress(); }, 30000));
        QVERIFY2(capture.contains(Log::Severity::Info, QStringLiteral("Update button found and clicked on attempt")),
                 qPrintable(capture.lines().join('\n')));
        QVERIFY(capture.contains(Log::Severity::Warning, QStringLiteral("07 01")));
        QVERIFY(capture.contains(QStringLiteral("pressed: Update now")));
        QVERIFY(capture.contains(QStringLiteral("pressed: Updater settings")));
        QVERIFY(!capture.contains(QStringLiteral("pressed: update")));
        // Its exit removes the folder; nothing failed.
        QVERIFY(TestSupport::waitUntil([&] { return !QFileInfo::exists(folder); }, 10000));
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Update process finished. Exit code: 0")));
        QCOMPARE(failed.size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_VendorUpdaterEndToEnd)
#include "tst_VendorUpdaterEndToEnd.moc"

// A text action end to end: an emulated K75, found by the real detector and
// built by the real factory from its catalogue entry (with the test action
// feature added), reports a text-action key on its raw endpoint; the real event
// monitor passes it to the action feature, whose typer types the text into a
// focused field on the test's own X server.

#include "L07-devices-factory/CatalogueFolder.h"

#include "Evision/EvisionKeyEvents.h"
#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "desktop/TypingDesktop.h"
#include "features/TestActionConfiguration.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace std::chrono_literals;
using DeviceKeys::Key;
namespace KeyEvents = Emu::EvisionKeyEvents;

namespace {

constexpr quint16 kPid = 0x4002;
constexpr quint16 kRelease = 0x0105;
const QString kContainer = QStringLiteral("k75");
// Key indexes of the K75's US layout, which numbers its keys by LED position.
constexpr quint8 kIndexA = 9;
constexpr quint8 kIndexM = 46;
constexpr quint8 kIndexT = 32;

// The K75's own catalogue entries, the first one with the test action feature added.
QByteArray k75WithActions()
{
    DevicesInfoCollection::initResources();
    QFile file(DevicesInfoCollection::kCatalogueRoot + QStringLiteral("/K75/devices.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
    QJsonObject entry = entries.at(0).toObject();
    QJsonArray features = entry.value(QLatin1String("features")).toArray();
    features.append(QStringLiteral("ActionConfiguration_Test"));
    entry.insert(QStringLiteral("features"), features);
    entries.replace(0, entry);
    return QJsonDocument(entries).toJson();
}

ActionData boundAction(Key key, int keyIndex, ActionParameters::Type type)
{
    ActionData action;
    action.boundKey = key;
    action.keyIndex = keyIndex;
    action.type = type;
    return action;
}

} // namespace

class tst_TextActionEndToEnd : public QObject
{
    Q_OBJECT

private:
    TypingDesktop m_desktop;

private slots:
    void initTestCase()
    {
        if (const QString why = m_desktop.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void keyboardTypesItsTextAction()
    {
        const QByteArray catalogueJson = k75WithActions();
        QVERIFY(!catalogueJson.isEmpty());
        SettingsTestFolder settingsFolder;
        Settings settings(std::chrono::hours(1));
        ProfilesController profiles;
        FakeHid::FakeHidBackend hid;
        CatalogueFolder folder;
        folder.addModel(QStringLiteral("K75"), catalogueJson);
        DevicesInfoCollection catalogue(folder.root());
        DeviceFeaturesFactory registry;
        registerDeviceFeatures(registry);
        registry.registerFeature({QStringLiteral("IActionConfiguration"), QStringLiteral("ActionConfiguration_Test")},
                                 [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                    const QList<std::any>& transports) -> std::shared_ptr<IDeviceFeature> {
                                     return std::make_shared<TestActionConfiguration>(controller, config, transports);
                                 },
                                 {});
        DevicesFactory factory(&catalogue, &registry);

        Emu::EvisionTableDevice::Options options;
        options.vendorId = VendorIds::kMaker;
        options.productId = kPid;
        options.releaseNumber = kRelease;
        options.containerId = kContainer;
        options.interfaceNumber = 2;
        options.usagePage = 0xFF13;
        options.usage = 0x0001;
        Emu::EvisionTableDevice keyboard(hid, "/dev/hidraw-k75-2", options);
        // The raw endpoint is the second collection of its interface, after the media keys.
        const QByteArray rawPath = "/dev/hidraw-k75-1";
        const auto raw = hid.addInterface(
            FakeHid::interfaceInfo(rawPath, VendorIds::kMaker, kPid, 1, 0x000C, 0x0001, kRelease), kContainer);
        hid.addCollection(FakeHid::interfaceInfo(rawPath, VendorIds::kMaker, kPid, 1, 0xFF60, 0x0061, kRelease));
        hid.addInterface(FakeHid::interfaceInfo("/dev/hidraw-k75-0", VendorIds::kMaker, kPid, 0, 0x0001, 0x0006, kRelease),
                         kContainer);

        DeviceDetectorOptions detectorOptions;
        detectorOptions.scanPause = 5ms;
        detectorOptions.watchPower = false;
        detectorOptions.startPolling = false;
        DeviceDetector detector(detectorOptions);
        DevicesList list(&detector, &factory);
        list.enablePolling(true);
        QVERIFY(QTest::qWaitFor([&] { return list.devicesCount() == 1; }, 5000));

        const auto actions =
            std::dynamic_pointer_cast<TestActionConfiguration>(list.deviceAt(0)->getFeature("IActionConfiguration"));
        QVERIFY(actions);
        QVERIFY(QTest::qWaitFor([&] { return actions->available(); }, 5000));
        const auto monitor = list.deviceAt(0)->getFeature("IEventsMonitor");
        QVERIFY(QTest::qWaitFor([&] { return monitor->available(); }, 5000));

        ActionData text = boundAction(Key::Key_A, kIndexA, ActionParameters::Text);
        text.setAssignedText(QString::fromUtf8("Hi €\n"));
        actions->addAction(text);
        ActionData second = boundAction(Key::Key_T, kIndexT, ActionParameters::Text);
        second.setAssignedText(QStringLiteral("ok"));
        actions->addAction(second);
        ActionData macro = boundAction(Key::Key_M, kIndexM, ActionParameters::Macro);
        macro.setKeySequence({KeySequenceEvent{5, ActionParameters::KeyPress, Key::Key_X}});
        actions->addAction(macro);

        Log::LogCapture log;
        raw->pushInput(KeyEvents::shortReport(kIndexA, KeyEvents::kTextAction));
        QTRY_COMPARE(m_desktop.text(), QString::fromUtf8("Hi €\n"));

        // A trigger that wants only the confirmation types nothing; a macro key has no text.
        raw->pushInput(KeyEvents::shortReport(kIndexA, KeyEvents::kTextActionWithConfirmation));
        raw->pushInput(KeyEvents::longReport(kIndexM, KeyEvents::kTextAction));
        raw->pushInput(KeyEvents::shortReport(kIndexT, KeyEvents::kTextAction));
        QTRY_COMPARE(m_desktop.text(), QString::fromUtf8("Hi €\nok"));
        QVERIFY(log.contains(Log::Severity::Error, "No text action assigned to pressed key"));
        QTest::qWait(100);
        QCOMPARE(m_desktop.text(), QString::fromUtf8("Hi €\nok"));
    }
};

QTEST_MAIN(tst_TextActionEndToEnd)
#include "tst_TextActionEndToEnd.moc"

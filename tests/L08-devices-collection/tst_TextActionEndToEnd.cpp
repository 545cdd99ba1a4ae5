// A text action end to end: an emulated K75, found by the real detector and
// built by the real factory from its catalogue entry (with the test action
// feature added), reports a text-action key on its raw endpoint; the real event
// monitor passes it to the action feature, whose typer types the text into a
// focused field on the test's own X server.

#include "L07-devices-factory/CatalogueFolder.h"

#include "Evision/EvisionActionMemory.h"
#include "Evision/EvisionKeyEvents.h"
#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Evision.h"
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
// Key indexes of the K75's US layout.
constexpr quint8 kIndexA = 9;
constexpr quint8 kIndexM = 46;
constexpr quint8 kIndexT = 32;

QByteArray k75Catalogue()
{
    DevicesInfoCollection::initResources();
    QFile file(DevicesInfoCollection::kCatalogueRoot + QStringLiteral("/K75/devices.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The K75's own catalogue entries, the first one with the test action feature in place of its own.
QByteArray k75WithActions()
{
    QJsonArray entries = QJsonDocument::fromJson(k75Catalogue()).array();
    if (entries.isEmpty())
        return {};
    QJsonObject entry = entries.at(0).toObject();
    QJsonArray features;
    for (const QJsonValue& feature : entry.value(QLatin1String("features")).toArray()) {
        if (feature[QLatin1String("name")].toString() != QLatin1String("ActionConfiguration_Evision"))
            features.append(feature);
    }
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

// An emulated K75 on the fake HID backend (its table interface, the raw
// endpoint behind the media keys, the bootloader interface) with the settings,
// profiles, catalogue, registry, detector and devices list of the program.
struct K75Rig
{
    explicit K75Rig(const QByteArray& catalogueJson) : keyboard(hid, "/dev/hidraw-k75-2", tableOptions())
    {
        folder.addModel(QStringLiteral("K75"), catalogueJson);
        catalogue = std::make_unique<DevicesInfoCollection>(folder.root());
        registerDeviceFeatures(registry);
        registry.registerFeature({QStringLiteral("IActionConfiguration"), QStringLiteral("ActionConfiguration_Test")},
                                 [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                    const QList<std::any>& transports) -> std::shared_ptr<IDeviceFeature> {
                                     return std::make_shared<TestActionConfiguration>(controller, config, transports);
                                 },
                                 {});
        factory = std::make_unique<DevicesFactory>(catalogue.get(), &registry);

        // The raw endpoint is the second collection of its interface, after the media keys.
        const QByteArray rawPath = "/dev/hidraw-k75-1";
        raw = hid.addInterface(
            FakeHid::interfaceInfo(rawPath, VendorIds::kMaker, kPid, 1, 0x000C, 0x0001, kRelease), kContainer);
        hid.addCollection(FakeHid::interfaceInfo(rawPath, VendorIds::kMaker, kPid, 1, 0xFF60, 0x0061, kRelease));
        hid.addInterface(FakeHid::interfaceInfo("/dev/hidraw-k75-0", VendorIds::kMaker, kPid, 0, 0x0001, 0x0006, kRelease),
                         kContainer);

        DeviceDetectorOptions detectorOptions;
        detectorOptions.scanPause = 5ms;
        detectorOptions.watchPower = false;
        detectorOptions.startPolling = false;
        detector = std::make_unique<DeviceDetector>(detectorOptions);
        list = std::make_unique<DevicesList>(detector.get(), factory.get());
        list->enablePolling(true);
    }

    ~K75Rig()
    {
        list.reset();
        detector.reset();
    }

    static Emu::EvisionTableDevice::Options tableOptions()
    {
        Emu::EvisionTableDevice::Options options;
        options.vendorId = VendorIds::kMaker;
        options.productId = kPid;
        options.releaseNumber = kRelease;
        options.containerId = kContainer;
        options.interfaceNumber = 2;
        options.usagePage = 0xFF13;
        options.usage = 0x0001;
        options.formRules = Emu::EvisionTableDevice::sleepTimerFormRules(3); // its sleep timers' writes
        return options;
    }

    SettingsTestFolder settingsFolder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;
    FakeHid::FakeHidBackend hid;
    CatalogueFolder folder;
    std::unique_ptr<DevicesInfoCollection> catalogue;
    DeviceFeaturesFactory registry;
    std::unique_ptr<DevicesFactory> factory;
    Emu::EvisionTableDevice keyboard;
    std::shared_ptr<FakeHid::Node> raw;
    std::unique_ptr<DeviceDetector> detector;
    std::unique_ptr<DevicesList> list;
};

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
        K75Rig rig(k75WithActions());
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));

        const auto actions =
            std::dynamic_pointer_cast<TestActionConfiguration>(rig.list->deviceAt(0)->getFeature("IActionConfiguration"));
        QVERIFY(actions);
        QVERIFY(QTest::qWaitFor([&] { return actions->available(); }, 5000));
        const auto monitor = rig.list->deviceAt(0)->getFeature("IEventsMonitor");
        QVERIFY(QTest::qWaitFor([&] { return monitor->available(); }, 5000));
        const auto& raw = rig.raw;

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

    // The K75's own action feature: the entry goes into the keyboard's mapping
    // memory, and the keyboard's report of that key types the text.
    void chipVendorFeatureTypesItsTextAction()
    {
        K75Rig rig(k75Catalogue());
        Emu::EvisionActionMemory memory(rig.keyboard);
        memory.presetDefaultLayout(128);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const DeviceControllerPtr device = rig.list->deviceAt(0);
        const auto actions = std::dynamic_pointer_cast<ActionConfiguration_Evision>(device->getFeature("IActionConfiguration"));
        QVERIFY(actions);
        QVERIFY(QTest::qWaitFor([&] { return actions->available(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return device->getFeature("IEventsMonitor")->available(); }, 5000));

        const int keyIndex = device->getFeature<IDeviceInfo>()->keyIndexOf(Key::Key_Q);
        QVERIFY(keyIndex >= 0);
        actions->addAction(boundAction(Key::Key_Unknown, -1, ActionParameters::Text));
        ActionData text = boundAction(Key::Key_Q, keyIndex, ActionParameters::Text);
        text.setAssignedText(QStringLiteral("typed"));
        QVERIFY(actions->editAction(actions->size() - 1, text));
        QTRY_COMPARE(memory.mapping(3 * keyIndex, 3), QByteArray::fromHex("a10000"));

        const QString before = m_desktop.text();
        rig.raw->pushInput(KeyEvents::shortReport(quint8(keyIndex), KeyEvents::kTextAction));
        QTRY_COMPARE(m_desktop.text(), before + QStringLiteral("typed"));
    }
};

QTEST_MAIN(tst_TextActionEndToEnd)
#include "tst_TextActionEndToEnd.moc"

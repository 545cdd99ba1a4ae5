// The real program around the User Keys screen: an emulated K75 on the fake
// HID backend, found by the real detector, built by the factory from the
// catalogue, listed by the devices list model and shown by the real
// ActionsModel, both as the root-context objects the interface expects. The
// profile services (and the settings they keep) are those of the screens'
// tests. The test drives the keyboard as "ActionsRig":
//
//   ActionsRig.plug()                       // true once the action feature is available
//   ActionsRig.pressKey(DeviceKeys.Key_X)   // a press and a release on the keyboard's key-event endpoint
//   ActionsRig.mapping(offset, length)      // the key-mapping memory, in hex
//   ActionsRig.switchHwProfile(1)           // a hardware-profile switch made on the keyboard

#include "ProfilesServices.h"
#include "QmlTestSetup.h"

#include "Evision/EvisionActionMemory.h"
#include "Evision/EvisionKeyEvents.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/EvisionCatalogueRig.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/DeviceFeatures/Macros/IActionConfiguration.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "L09-devices-list-model/DevicesListModel.h"
#include "L09b-actions-model/ActionsModel.h"
#include "platform/mouse/MouseButtonsSource.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>

namespace {

class LeftHandedNever : public Platform::MouseButtonsSource
{
public:
    bool primaryIsRight() override { return false; }
};

// The devices side of the program, over the settings of the profile services.
struct Devices
{
    Devices()
    {
        registerDeviceFeatures(registry);
        factory = std::make_unique<DevicesFactory>(&catalogue, &registry);
        DeviceDetectorOptions options;
        options.scanPause = std::chrono::milliseconds(5);
        options.watchPower = false;
        options.startPolling = false;
        detector = std::make_unique<DeviceDetector>(options);
        list = std::make_unique<DevicesList>(detector.get(), factory.get());
    }
    ~Devices()
    {
        list.reset();
        detector.reset();
    }

    template <class T>
    std::shared_ptr<T> feature(const QString& name) const
    {
        return list->devicesCount() == 1 ? std::dynamic_pointer_cast<T>(list->deviceAt(0)->getFeature(name)) : nullptr;
    }

    FakeHid::FakeHidBackend hid;
    DevicesInfoCollection catalogue;
    DeviceFeaturesFactory registry;
    std::unique_ptr<DevicesFactory> factory;
    std::unique_ptr<DeviceDetector> detector;
    std::unique_ptr<DevicesList> list;
    std::shared_ptr<FakeHid::Node> rawEndpoint;
};

class ActionsPanelRig : public QObject
{
    Q_OBJECT

public:
    explicit ActionsPanelRig(QQmlEngine* engine) : m_engine(engine)
    {
        m_actions = std::make_unique<ActionsModel>(std::make_unique<LeftHandedNever>());
        QQmlEngine::setObjectOwnership(m_actions.get(), QQmlEngine::CppOwnership);
        engine->rootContext()->setContextProperty(QStringLiteral("ActionsModel"), m_actions.get());
    }

    // The profile services' stand-in of the devices list, shown while no keyboard is plugged.
    void keepStandIn() { m_standIn = m_engine->rootContext()->contextProperty(QStringLiteral("DevicesListModel")); }
    ~ActionsPanelRig() override { reset(); }

    // A K75 without user keys; true once its action feature is available.
    Q_INVOKABLE bool plug()
    {
        reset();
        m_program = std::make_unique<Devices>();
        m_devices = std::make_unique<DevicesListModel>(m_program->list.get(), false);
        QQmlEngine::setObjectOwnership(m_devices.get(), QQmlEngine::CppOwnership);
        m_engine->rootContext()->setContextProperty(QStringLiteral("DevicesListModel"), m_devices.get());
        m_keyboard = plugCatalogueKeyboard(m_program->hid, kK75, &m_program->rawEndpoint);
        m_program->list->enablePolling(true);
        const bool ready = QTest::qWaitFor(
            [this] {
                auto feature = actions();
                return feature && feature->available() && !m_devices->selectedDevice().expired();
            },
            5000);
        // What an earlier test stored for the same keyboard goes.
        if (ready) {
            for (auto feature = actions(); feature->size() > 0;)
                feature->removeAction(0);
        }
        return ready;
    }

    Q_INVOKABLE void reset()
    {
        if (!m_program)
            return;
        m_engine->rootContext()->setContextProperty(QStringLiteral("DevicesListModel"), m_standIn);
        m_actions->setCurrentDevice({});
        m_program->list->enablePolling(false);
        m_devices.reset();
        m_keyboard.reset();
        m_program.reset();
    }

    Q_INVOKABLE QObject* feature() const { return actions().get(); }

    Q_INVOKABLE int keyIndexOf(int key) const
    {
        auto info = m_program ? m_program->feature<IDeviceInfo>(QStringLiteral("IDeviceInfo")) : nullptr;
        return info ? info->keyIndexOf(DeviceKeys::Key(key)) : -1;
    }

    // A press and a release of the key, as the keyboard reports them.
    Q_INVOKABLE void pressKey(int key) { sendKey(key, true), sendKey(key, false); }
    Q_INVOKABLE void sendKey(int key, bool press)
    {
        const int index = keyIndexOf(key);
        if (index < 0 || !m_program || !m_program->rawEndpoint)
            return;
        m_program->rawEndpoint->pushInput(Emu::EvisionKeyEvents::shortReport(
            quint8(index), press ? Emu::EvisionKeyEvents::kPress : Emu::EvisionKeyEvents::kRelease));
    }

    // The key-mapping and macro memories of the hardware profile in use, in hex.
    Q_INVOKABLE QString mapping(int offset, int length) const
    {
        auto profiles = hwProfiles();
        if (!m_keyboard || !profiles)
            return QString();
        const int start = offset + profiles->currentIndex() * int(profiles->mappingOffset());
        return QString::fromLatin1(Emu::EvisionActionMemory(*m_keyboard).mapping(start, length).toHex());
    }
    Q_INVOKABLE QString macros(int offset, int length) const
    {
        auto profiles = hwProfiles();
        if (!m_keyboard || !profiles)
            return QString();
        const int start = offset + profiles->currentIndex() * int(profiles->macroTableOffset());
        return QString::fromLatin1(Emu::EvisionActionMemory(*m_keyboard).macros(start, length).toHex());
    }
    // How many table writes the keyboard has taken.
    Q_INVOKABLE int writeCount() const
    {
        return m_keyboard ? m_keyboard->trace().filter(QRegularExpression(QStringLiteral("^W "))).size() : 0;
    }

    Q_INVOKABLE void switchHwProfile(int index)
    {
        if (m_keyboard)
            m_keyboard->switchProfileOnKeyboard(index);
    }

private:
    std::shared_ptr<IHwProfiles> hwProfiles() const
    {
        return m_program ? m_program->feature<IHwProfiles>(QStringLiteral("IHwProfiles")) : nullptr;
    }
    std::shared_ptr<IActionConfiguration> actions() const
    {
        return m_program ? m_program->feature<IActionConfiguration>(QStringLiteral("IActionConfiguration")) : nullptr;
    }

    QQmlEngine* m_engine;
    QVariant m_standIn;
    std::unique_ptr<ActionsModel> m_actions;
    std::unique_ptr<Devices> m_program;
    std::unique_ptr<DevicesListModel> m_devices;
    std::unique_ptr<Emu::EvisionTableDevice> m_keyboard;
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    // The rig goes before the settings of the profile services: connected first, deleted first.
    auto* rig = new ActionsPanelRig(engine);
    QObject::connect(engine, &QObject::destroyed, rig, [rig] { delete rig; });
    ProfilesServices::attachTo(engine);
    rig->keepStandIn();
    engine->rootContext()->setContextProperty(QStringLiteral("ActionsRig"), rig);
});

} // namespace

#include "ActionsPanelRig.moc"

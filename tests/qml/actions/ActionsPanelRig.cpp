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
#include "L06-device-features/DeviceFeatures/Macros/IActionConfiguration.h"
#include "L09-devices-list-model/DevicesListModel.h"
#include "L09b-actions-model/ActionsModel.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakePairingWireless.h"
#include "features/TestActionConfiguration.h"
#include "platform/mouse/MouseButtonsSource.h"

#include <QCoreApplication>
#include <QJsonObject>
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

// Stands in for the gaming-brand mouse's action feature: the interface
// switches its gaming-brand behaviour on by this class name.
class BraskStandIn : public TestActionConfiguration
{
public:
    using TestActionConfiguration::TestActionConfiguration;
    QStringList names() const override
    {
        return {QStringLiteral("IActionConfiguration"), QStringLiteral("ActionConfiguration_Brask")};
    }
    bool macrosAvailable() const override { return roomForMacros; }
    bool roomForMacros = true;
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
        m_program = std::make_unique<CatalogueDevices>();
        m_devices = std::make_unique<DevicesListModel>(m_program->list.get(), false);
        QQmlEngine::setObjectOwnership(m_devices.get(), QQmlEngine::CppOwnership);
        m_engine->rootContext()->setContextProperty(QStringLiteral("DevicesListModel"), m_devices.get());
        m_keyboard = m_program->plug(kK75);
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
        m_braskFeature.reset();
        m_brask.reset();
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

    // A gaming-brand mouse of stand-ins, with or without a pairing feature;
    // the device as the weak reference QML hands to feature accessors.
    Q_INVOKABLE QVariant braskMouse(bool withPairing, bool roomForMacros)
    {
        m_brask = std::make_unique<FakeDevice>();
        auto info = m_brask->add<FakeDeviceInfo>();
        info->m_deviceType = DeviceInfoParameters::Mouse;
        auto uid = m_brask->add<FakeDeviceUid>();
        if (withPairing)
            m_brask->add<FakePairingWireless>()->setAvailable(true);
        m_braskFeature = m_brask->add<BraskStandIn>(QJsonObject{{"maxMacroCommandCount", 40}});
        m_braskFeature->roomForMacros = roomForMacros;
        m_brask->complete();
        info->setAvailable(true);
        uid->setAvailable(true);
        if (!QTest::qWaitFor([this] { return m_braskFeature->available(); }, 2000)) {
            qWarning("The stand-in mouse's action feature did not become available");
            return QVariant();
        }
        QQmlEngine::setObjectOwnership(m_braskFeature.get(), QQmlEngine::CppOwnership);
        return QVariant::fromValue(DeviceControllerWPtr(m_brask->controller()));
    }
    Q_INVOKABLE QObject* braskFeature() const { return m_braskFeature.get(); }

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
    std::unique_ptr<CatalogueDevices> m_program;
    std::unique_ptr<DevicesListModel> m_devices;
    std::unique_ptr<Emu::EvisionTableDevice> m_keyboard;
    std::unique_ptr<FakeDevice> m_brask;
    std::shared_ptr<BraskStandIn> m_braskFeature;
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

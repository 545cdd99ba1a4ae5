// Gives the device settings tests a device of real features over the emulated
// chip-vendor table device, as the context object "DeviceSettingsRig":
//
//   const device = DeviceSettingsRig.create(false)   // a chip-vendor keyboard
//   const mouse = DeviceSettingsRig.create(true)     // the gaming-brand mouse
//   const other = DeviceSettingsRig.add(false)       // one more, beside the first
//   DeviceSettingsRig.timer(34)                       // the mode-table bytes, in hex
//
// create() drops the devices made before; add() keeps them, so that a test can
// hand the dialog another device. timer() and sleepMode() take the device's
// index in the order made (the first by default).
//
// The keyboard has the sleep feature and the battery feature (whose levels it
// fixes itself). The gaming-brand mouse is the emulated one, with its real
// connection mode, sleep timers and battery (whose levels the user chooses).

#include "QmlTestSetup.h"

#include "Brask/BraskMouseFirmware.h"
#include "L04-protocol/Brask/BraskRig.h"
#include "L04-protocol/Evision/TableRig.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Brask.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Brask.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Evision.h"
#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Evision.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "features/FakeDevice.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>
#include <vector>

namespace {

class DeviceSettingsRig : public QObject
{
    Q_OBJECT

public:
    struct Shared
    {
        SettingsTestFolder folder;
        Settings settings{std::chrono::hours(1)};
    };
    struct Device
    {
        TableRig table;
        BraskRig brask;
        Emu::BraskMouseFirmware mouse{brask.device};
        FakeDevice device;
    };

    // Null when the features did not become available.
    Q_INVOKABLE QVariant create(bool gamingBrand)
    {
        reset();
        return add(gamingBrand);
    }

    Q_INVOKABLE QVariant add(bool gamingBrand)
    {
        if (!m_shared)
            m_shared = std::make_unique<Shared>();
        m_devices.push_back(std::make_unique<Device>());
        Device& rig = *m_devices.back();
        rig.table.device.setTable(0x05, QByteArray(64, '\0'));
        rig.table.device.setBattery(60, 1);
        const auto uid = rig.device.addIdentity();
        uid->setUid(0x5137 + quint32(m_devices.size()) - 1);
        // The gaming-brand mouse's ranges, in minutes, or a keyboard's.
        const QJsonObject sleep = gamingBrand
                                      ? QJsonObject{{"sleepDelayMin", 1},       {"sleepDelayMax", 90},
                                                    {"hibernateDelayMin", 5},   {"hibernateDelayMax", 300},
                                                    {"defaultSleepDelay", 5},   {"defaultHibernateDelay", 30}}
                                      : QJsonObject{{"sleepDelayMin", 30},      {"sleepDelayMax", 300},
                                                    {"hibernateDelayMin", 15},  {"hibernateDelayMax", 300},
                                                    {"defaultSleepDelay", 60},  {"defaultHibernateDelay", 30}};
        std::shared_ptr<IDeviceFeature> sleepMode;
        std::shared_ptr<IDeviceFeature> battery;
        if (gamingBrand) {
            const QList<std::any> queue{std::any(rig.brask.queue)};
            rig.device.add<BraskDeviceMode>(QJsonValue(), queue);
            sleepMode = rig.device.add<DeviceSleepMode_Brask>(sleep, queue);
            const QJsonObject levels{{"lowLevelMin", 15}, {"lowLevelMax", 30}, {"criticalLevelMin", 5}, {"criticalLevelMax", 15}};
            battery = rig.device.add<DeviceBattery_Brask>(levels, queue);
        } else {
            sleepMode = rig.device.add<DeviceSleepMode_Evision>(sleep, QList<std::any>{std::any(rig.table.memory)});
            const QJsonObject levels{{"lowLevelMin", 25}, {"lowLevelMax", 25}, {"criticalLevelMin", 5}, {"criticalLevelMax", 5}};
            battery = rig.device.add<DeviceBattery_Evision>(levels, QList<std::any>{std::any(rig.table.memory)});
        }
        rig.device.complete();
        uid->setAvailable(true);
        if (!QTest::qWaitFor([&] { return sleepMode->available() && battery->available(); }, 5000))
            return {};
        return QVariant::fromValue(DeviceControllerWPtr(rig.device.controller()));
    }

    Q_INVOKABLE QVariant deviceAt(int index) const
    {
        const Device* rig = device(index);
        return rig ? QVariant::fromValue(DeviceControllerWPtr(rig->device.controller())) : QVariant();
    }

    // A timer field of block 0 as the device holds it, in hex: 34 sleep, 36 hibernation.
    Q_INVOKABLE QString timer(int offset, int index = 0) const
    {
        const Device* rig = device(index);
        return rig ? QString::fromLatin1(rig->table.device.table(0x05).mid(offset, 2).toHex()) : QString();
    }

    Q_INVOKABLE QObject* sleepMode(int index = 0) const
    {
        const Device* rig = device(index);
        QObject* feature = rig ? rig->device.controller()->getFeature(QStringLiteral("IDeviceSleepMode")).get() : nullptr;
        if (feature)
            QQmlEngine::setObjectOwnership(feature, QQmlEngine::CppOwnership);
        return feature;
    }

    Q_INVOKABLE void reset()
    {
        m_devices.clear();
        m_shared.reset();
    }

private:
    const Device* device(int index) const
    {
        return index >= 0 && index < int(m_devices.size()) ? m_devices[size_t(index)].get() : nullptr;
    }

    std::unique_ptr<Shared> m_shared;
    std::vector<std::unique_ptr<Device>> m_devices;
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    registerDeviceControllerMetaTypes();
    auto* rig = new DeviceSettingsRig;
    QObject::connect(engine, &QObject::destroyed, rig, [rig] { delete rig; });
    engine->rootContext()->setContextProperty(QStringLiteral("DeviceSettingsRig"), rig);
});

} // namespace

#include "DeviceSettingsRig.moc"

#include "L06-device-features/DeviceFeatures/HideDevice/HideDevice.h"

#include "L05-device-features-base/ChangeForwarder.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/LiveDevices.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonSerialization.h"
#include "common/JsonUtils.h"

#include <QJsonObject>

LOG_MODULE(FeatureModuleNames::kHideDevice);

namespace {

const QString kFwUpdate = QStringLiteral("IFwUpdate");
const QString kIdentity = QStringLiteral("IDeviceUid");
const QString kWirelessPairing = QStringLiteral("IPairing_Wireless");

} // namespace

HideDevice::HideDevice(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                       const QList<std::any>&)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;
    const QJsonObject object = config.toObject();
    if (object.contains(QLatin1String("hideOnNoFwUpdate")))
        JsonUtils::readBool(object.value(QLatin1String("hideOnNoFwUpdate")), m_hideOnNoFwUpdate);
    if (object.contains(QLatin1String("hideOnConnectedDevice")))
        m_hideOnConnectedDevice = JsonSerialization::readUInt32(object.value(QLatin1String("hideOnConnectedDevice")));
    m_watcher.propagateInvalidationTo(this);
    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Warning,
                     [this](const std::shared_ptr<DeviceController>& device) { onControllerComplete(device); });
}

HideDevice::~HideDevice()
{
    LOG_DEBUG;
}

QStringList HideDevice::names() const
{
    return {QStringLiteral("HideDevice")};
}

void HideDevice::onControllerComplete(const std::shared_ptr<DeviceController>& controller)
{
    if (m_hideOnNoFwUpdate) {
        m_fwUpdate = controller->getFeature(kFwUpdate);
        controller->loggedAssert(m_fwUpdate != nullptr);
        if (m_fwUpdate) {
            m_fwUpdate->propagateInvalidationTo(this);
            // The firmware features' classes live above this layer: their signal is found by name.
            new ChangeForwarder(m_fwUpdate.get(), "updateAvailableChanged", [this] { decide(); }, lifetimeContext());
            m_watcher.addPropertyToWatch(controller, kFwUpdate, QStringLiteral("available"), {true}, false);
        } else {
            m_fwUpdateMissing = true;
            LOG_WARNING << "hideOnNoFwUpdate without a firmware-update feature: no update can be offered";
        }
    }
    if (m_hideOnConnectedDevice) {
        if (LiveDevices* live = LiveDevices::instance())
            connect(live, &LiveDevices::devicesListChanged, lifetimeContext(), [this] { decide(); });
    }
    m_watcher.onSatisfiedChanged([this](bool) { decide(); });
    if (m_watcher.isSatisfied())
        decide();
    setAvailable(true);
}

void HideDevice::decide()
{
    if (!isValid())
        return;
    bool hidden = true;
    if (m_hideOnNoFwUpdate)
        hidden = fwUpdateConditionHolds();
    if (hidden && m_hideOnConnectedDevice)
        hidden = connectedDeviceConditionHolds();
    if (hidden == m_isHidden)
        return;
    m_isHidden = hidden;
    LOG_DEBUG << "isHidden " << hidden;
    emit isHiddenChanged(hidden);
}

bool HideDevice::fwUpdateConditionHolds() const
{
    if (m_fwUpdateMissing)
        return true;
    return m_fwUpdate && m_fwUpdate->available() && !m_fwUpdate->property("updateAvailable").toBool();
}

bool HideDevice::connectedDeviceConditionHolds()
{
    const LiveDevices* live = LiveDevices::instance();
    if (!live)
        return false;
    for (const DeviceControllerPtr& device : live->devices()) {
        const IDeviceFeaturePtr identity = device ? device->getFeature(kIdentity) : IDeviceFeaturePtr();
        if (!identity)
            continue;
        if (!identity->available()) {
            wakeUpOn(identity);
            continue;
        }
        const auto* uid = qobject_cast<const IDeviceUid*>(identity.get());
        if (uid && uid->uid() == *m_hideOnConnectedDevice && !pairsThroughReceiver(device))
            return true;
    }
    return false;
}

void HideDevice::wakeUpOn(const IDeviceFeaturePtr& identity)
{
    const QObject* key = identity.get();
    if (m_wakeUps.contains(key) || !lifetimeContext())
        return;
    m_wakeUps.insert(key, connect(identity.get(), &IDeviceFeature::availableChanged, lifetimeContext(), [this, key] {
        QObject::disconnect(m_wakeUps.take(key));
        decide();
    }));
    // A feature that dies first must not leave its address behind for a newcomer at the same place.
    connect(identity.get(), &QObject::destroyed, lifetimeContext(), [this, key] { QObject::disconnect(m_wakeUps.take(key)); });
}

bool HideDevice::pairsThroughReceiver(const std::shared_ptr<DeviceController>& partner)
{
    return partner->getFeature(kWirelessPairing) != nullptr;
}

void HideDevice::releaseReferences()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_wakeUps))
        QObject::disconnect(connection);
    m_wakeUps.clear();
    m_fwUpdate.reset();
}

#include "L05-device-features-base/IDeviceUid.h"

#include <QMetaObject>

LOG_MODULE("IDeviceUid");

IDeviceUid::IDeviceUid(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;
    // Read by name through the property and carried by queued signals.
    qRegisterMetaType<UniqueDeviceId>("UniqueDeviceId");
}

IDeviceUid::~IDeviceUid()
{
    LOG_DEBUG;
}

QStringList IDeviceUid::names() const
{
    return {QStringLiteral("IDeviceUid")};
}

void IDeviceUid::announceUid()
{
    QMetaObject::invokeMethod(this, [this] { emit uidSet(uid()); }, Qt::QueuedConnection);
}

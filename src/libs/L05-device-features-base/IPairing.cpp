#include "L05-device-features-base/IPairing.h"

LOG_MODULE("IPairing");

IPairing::IPairing(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
}

IPairing::~IPairing()
{
    LOG_DEBUG;
    // Whatever is still connected sees the link drop.
    setIsConnected(false);
}

QStringList IPairing::names() const
{
    return {QStringLiteral("IPairing")};
}

void IPairing::setIsConnected(bool value)
{
    LOG_DEBUG << "setIsConnected(" << (value ? "true" : "false") << ")";
    if (value == m_isConnected)
        return;
    m_isConnected = value;
    emit isConnectedChanged(value);
}

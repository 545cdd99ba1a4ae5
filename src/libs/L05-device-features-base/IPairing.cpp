#include "L05-device-features-base/IPairing.h"

#include <QJsonObject>

LOG_MODULE("IPairing");

IPairing::IPairing(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    const QJsonObject object = config.toObject();
    m_pairingDevicePid = parsePairingDevicePid(object.value(QStringLiteral("pairingDevicePid")));
    const QJsonValue visible = object.value(QStringLiteral("isPairingVisible"));
    if (!visible.isUndefined())
        m_isPairingVisible = visible.isBool() && visible.toBool();
}

IPairing::~IPairing()
{
    LOG_DEBUG;
    // Whatever is still connected sees the link drop.
    setIsConnected(false);
}

void IPairing::onInvalidation()
{
    IDeviceFeature::onInvalidation();
    setIsConnected(false);
}

QStringList IPairing::names() const
{
    return {QStringLiteral("IPairing")};
}

quint16 IPairing::parsePairingDevicePid(const QJsonValue& value)
{
    if (!value.isString())
        return 0;
    bool ok = false;
    const uint pid = value.toString().mid(2).toUInt(&ok, 16);
    return ok ? quint16(pid & 0xFFFF) : 0;
}

void IPairing::setIsConnected(bool value)
{
    LOG_DEBUG << "setIsConnected(" << (value ? "true" : "false") << ")";
    if (value == m_isConnected)
        return;
    m_isConnected = value;
    emit isConnectedChanged(value);
}

void IPairing::setIsReadyToPair(bool value)
{
    if (value == m_isReadyToPair)
        return;
    m_isReadyToPair = value;
    emit isReadyToPairChanged(value);
}

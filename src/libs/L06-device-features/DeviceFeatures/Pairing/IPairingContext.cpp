#include "L06-device-features/DeviceFeatures/Pairing/IPairingContext.h"

#include "L05-device-features-base/IPairing.h"
#include "kits/log/Log.h"

LOG_MODULE("PairingContext");

namespace {
QString address(const DeviceControllerPtr& controller)
{
    return QStringLiteral("0x%1").arg(quintptr(controller.get()), 0, 16);
}
} // namespace

IPairingContext::IPairingContext(DeviceControllerPtr first, DeviceControllerPtr second)
    : m_first(std::move(first)), m_second(std::move(second))
{
    LOG_DEBUG;
    m_firstPairing = m_first ? m_first->getFeature<IPairing>() : nullptr;
    m_secondPairing = m_second ? m_second->getFeature<IPairing>() : nullptr;
    LOG_INFO << "Pair created: " << address(m_first) << "," << address(m_second);
}

IPairingContext::~IPairingContext()
{
    LOG_DEBUG;
    if (m_firstPairing)
        m_firstPairing->setIsReadyToPair(false);
    if (m_secondPairing)
        m_secondPairing->setIsReadyToPair(false);
    LOG_INFO << "Pair removed: " << address(m_first) << "," << address(m_second);
}

std::pair<quint16, quint16> IPairingContext::pairingDevicePids() const
{
    return {m_firstPairing ? m_firstPairing->pairingDevicePid() : quint16(0),
            m_secondPairing ? m_secondPairing->pairingDevicePid() : quint16(0)};
}

bool IPairingContext::contains(const DeviceController* controller) const
{
    return controller && (controller == m_first.get() || controller == m_second.get());
}

void IPairingContext::warnUncoupled(const QString& dongleName, const QString& wirelessName) const
{
    LOG_WARNING << "No " << dongleName << " and " << wirelessName << " in this couple: left uncoupled";
}

void IPairingContext::setPairInProgress(bool value)
{
    if (value == m_pairInProgress)
        return;
    m_pairInProgress = value;
    emit pairInProgressChanged();
}

#include "L03-transport/TransportUsbHidSync.h"

#include "L03-transport/internal/UsbHidImplSync.h"

TransportUsbHidSync::TransportUsbHidSync(const UsbEndpoint& endpoint, bool ignoreWriteErrors, int replyTimeoutMs,
                                         int idleCheckMs)
    : m_impl(std::make_unique<UsbHidImplSync>(endpoint, ignoreWriteErrors, replyTimeoutMs, idleCheckMs))
{
    followImplementation(m_impl.get());
}

TransportUsbHidSync::~TransportUsbHidSync() = default;

QByteArray TransportUsbHidSync::writeReadSync(const QByteArray& data, const Matcher& matcher,
                                              const EarlierReply& earlier)
{
    return m_impl->writeReadSync(data, matcher, earlier);
}

int TransportUsbHidSync::maxPacketSize() const
{
    return m_impl->maxPacketSize();
}

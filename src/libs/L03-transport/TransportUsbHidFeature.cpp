#include "L03-transport/TransportUsbHidFeature.h"

#include "L03-transport/internal/UsbHidImplFeature.h"

namespace {
constexpr char kReportId = 0x00;
}

TransportUsbHidFeature::TransportUsbHidFeature(const UsbEndpoint& endpoint, bool pollInput, bool ignoreWriteErrors,
                                               bool skipReadAfterWrite, int pollIntervalMs)
    : m_impl(std::make_unique<UsbHidImplFeature>(endpoint, pollInput, ignoreWriteErrors, skipReadAfterWrite,
                                                 pollIntervalMs))
{
    followImplementation(m_impl.get());
}

TransportUsbHidFeature::~TransportUsbHidFeature() = default;

void TransportUsbHidFeature::write(const QByteArray& data)
{
    m_impl->write(kReportId + data);
}

int TransportUsbHidFeature::maxPacketSize() const
{
    return m_impl->maxPacketSize();
}

#include "L03-transport/TransportUsbHid.h"

#include "L03-transport/internal/UsbHidImpl.h"

TransportUsbHid::TransportUsbHid(const UsbEndpoint& endpoint, bool ignoreWriteErrors)
    : m_impl(std::make_unique<UsbHidImpl>(endpoint, ignoreWriteErrors))
{
    followImplementation(m_impl.get());
}

// Stops the reader, then closes the read handle and the write handle.
TransportUsbHid::~TransportUsbHid() = default;

void TransportUsbHid::write(const QByteArray& data)
{
    m_impl->write(data);
}

int TransportUsbHid::maxPacketSize() const
{
    return m_impl->maxPacketSize();
}

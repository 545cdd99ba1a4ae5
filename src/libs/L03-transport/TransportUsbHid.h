#pragma once

// Interrupt-report HID transport over one endpoint (facade of UsbHidImpl).
//
// write() takes one whole output report, report id first, of at most
// maxPacketSize() bytes and pads it with zeros to the report size. Input
// reports arrive as newData on this object's thread.

#include "L01-base-types/UsbEndpoint.h"
#include "L03-transport/ITransport.h"

#include <memory>

class UsbHidImpl;

class TransportUsbHid : public ITransport
{
    Q_OBJECT

public:
    // Opens the device and starts reading at once; never fails (a handle that
    // does not open is logged and leaves the transport invalid).
    TransportUsbHid(const UsbEndpoint& endpoint, bool ignoreWriteErrors);
    ~TransportUsbHid() override;

    void write(const QByteArray& data) override;
    int maxPacketSize() const override;

private:
    std::unique_ptr<UsbHidImpl> m_impl;
};

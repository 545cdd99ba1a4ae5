#pragma once

// Feature-report HID transport over one endpoint (facade of UsbHidImplFeature).
//
// write() takes the data without report id; the transport puts report id 0 in
// front. Input is the feature report read after each write and, with pollInput,
// every 10 ms from the first write on.

#include "L01-base-types/UsbEndpoint.h"
#include "L03-transport/ITransport.h"

#include <memory>

class UsbHidImplFeature;

class TransportUsbHidFeature : public ITransport
{
    Q_OBJECT

public:
    static constexpr int kDefaultPollIntervalMs = 10;

    TransportUsbHidFeature(const UsbEndpoint& endpoint, bool pollInput, bool ignoreWriteErrors,
                           bool skipReadAfterWrite, int pollIntervalMs = kDefaultPollIntervalMs);
    ~TransportUsbHidFeature() override;

    void write(const QByteArray& data) override;
    int maxPacketSize() const override;

private:
    std::unique_ptr<UsbHidImplFeature> m_impl;
};

#pragma once

// Blocking HID transport over one endpoint (facade of UsbHidImplSync).
//
// writeReadSync drops stale input, writes the request as it is and waits up to
// 500 ms for an input report that is not an earlier request's late reply, which
// it returns when the matcher accepts it.
// Between requests it waits on the device, so that a device that leaves while
// idle invalidates the transport as the interrupt transport does; only where
// the node gives nothing to wait on does it read the device every 500 ms.

#include "L01-base-types/UsbEndpoint.h"
#include "L03-transport/ITransportSync.h"

#include <memory>

class UsbHidImplSync;

class TransportUsbHidSync : public ITransportSync
{
    Q_OBJECT

public:
    static constexpr int kDefaultReplyTimeoutMs = 500;
    static constexpr int kDefaultIdleCheckMs = 500;

    TransportUsbHidSync(const UsbEndpoint& endpoint, bool ignoreWriteErrors,
                        int replyTimeoutMs = kDefaultReplyTimeoutMs, int idleCheckMs = kDefaultIdleCheckMs);
    ~TransportUsbHidSync() override;

    using ITransportSync::writeReadSync;
    QByteArray writeReadSync(const QByteArray& data, const Matcher& matcher, const EarlierReply& earlier) override;
    int maxPacketSize() const override;

private:
    std::unique_ptr<UsbHidImplSync> m_impl;
};

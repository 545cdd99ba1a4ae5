#pragma once

// The request queue of a dongle's pairing endpoint: a command is answered by
// the exact echo of its packet, or not at all. The endpoint shares its
// interface with the table endpoint, and hidraw hands every open handle every
// report: the table queue's replies and the device's event reports reach this
// queue too, and are passed over as that endpoint's traffic, not as unexpected.

#include "L03-transport/ITransport.h"
#include "L04-protocol/Common/IQueueAsync.h"
#include "L04-protocol/Common/WriteError.h"

#include <QFuture>

#include <memory>

namespace Evision {

class QueuePairing : public IQueueAsync
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 3000;

    explicit QueuePairing(std::shared_ptr<ITransport> transport, int defaultTimeoutMs = kDefaultTimeoutMs);

    // noReply: succeeds with empty bytes when the time-out expires. Otherwise
    // waits for the exact echo of the packet, passing every other input over.
    QFuture<ProtocolUtilities::ReadResult> write(const QByteArray& packet, bool noReply);

protected:
    void validateOutputPacket(const IQueue::RequestContext& request) override;
    bool validateInputPacket(const std::optional<IQueue::RequestContext>& current, const QByteArray& input) override;
    bool inputMatchesRequest(const IQueue::RequestContext& request, const QByteArray& input) override;
    bool isNotification(const std::optional<IQueue::RequestContext>& current, const QByteArray& input) override;
};

} // namespace Evision

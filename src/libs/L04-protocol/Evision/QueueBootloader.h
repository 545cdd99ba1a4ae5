#pragma once

// The request queue of the chip vendor's bootloader endpoint, over its
// feature-report transport.

#include "L04-protocol/Common/AcceptingQueue.h"
#include "L04-protocol/Common/IQueueAsync.h"

namespace Evision {

class QueueBootloader : public AcceptingQueue<IQueueAsync>
{
public:
    static constexpr int kDefaultTimeoutMs = 1500;

    explicit QueueBootloader(std::shared_ptr<ITransport> transport)
        : AcceptingQueue(std::move(transport), kDefaultTimeoutMs)
    {
    }
};

} // namespace Evision

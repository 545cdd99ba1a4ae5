#pragma once

// The request queues of the Telink bootloader endpoint: one for short reports,
// one for long reports. The endpoint kind of the catalogue picks the variant.

#include "L04-protocol/Common/AcceptingQueue.h"
#include "L04-protocol/Common/IQueueAsync.h"

namespace Telink {

class Queue : public AcceptingQueue<IQueueAsync>
{
public:
    static constexpr int kDefaultTimeoutMs = 1500;

    explicit Queue(std::shared_ptr<ITransport> transport) : AcceptingQueue(std::move(transport), kDefaultTimeoutMs) {}
};

class QueueShort : public Queue
{
public:
    using Queue::Queue;
};

class QueueLong : public Queue
{
public:
    using Queue::Queue;
};

} // namespace Telink

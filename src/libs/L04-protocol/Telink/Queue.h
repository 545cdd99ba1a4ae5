#pragma once

// The request queues of the Telink bootloader endpoint: one for short reports,
// one for long reports. The endpoint kind of the catalogue picks the variant.

#include "L04-protocol/Common/AcceptingQueue.h"

namespace Telink {

class Queue : public AcceptingQueueAsync
{
public:
    using AcceptingQueueAsync::AcceptingQueueAsync;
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

#pragma once

// The request queue of the chip vendor's bootloader endpoint, over its
// feature-report transport.

#include "L04-protocol/Common/AcceptingQueue.h"

namespace Evision {

class QueueBootloader : public AcceptingQueueAsync
{
public:
    using AcceptingQueueAsync::AcceptingQueueAsync;
};

} // namespace Evision

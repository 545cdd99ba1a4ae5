#pragma once

// The request queue of one connection to the RZ bootloader endpoint.

#include "L04-protocol/Common/AcceptingQueue.h"

namespace RZ {

class Queue : public AcceptingQueueAsync
{
public:
    using AcceptingQueueAsync::AcceptingQueueAsync;
};

} // namespace RZ

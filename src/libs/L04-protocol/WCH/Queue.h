#pragma once

// The request queue of the WCH bootloader endpoint.

#include "L04-protocol/Common/AcceptingQueue.h"

namespace WCH {

class Queue : public AcceptingQueueAsync
{
public:
    using AcceptingQueueAsync::AcceptingQueueAsync;
};

} // namespace WCH

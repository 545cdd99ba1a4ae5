#pragma once

// The request queue of the NXP bootloader endpoint.

#include "L04-protocol/Common/AcceptingQueue.h"

namespace NXP {

class Queue : public AcceptingQueueAsync
{
public:
    using AcceptingQueueAsync::AcceptingQueueAsync;
};

} // namespace NXP

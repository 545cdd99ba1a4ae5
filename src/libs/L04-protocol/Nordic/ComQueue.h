#pragma once

// The request queue of the Nordic serial bootloader port.

#include "L04-protocol/Common/AcceptingQueue.h"

namespace Nordic {

class ComQueue : public AcceptingQueueAsync
{
public:
    using AcceptingQueueAsync::AcceptingQueueAsync;
};

} // namespace Nordic

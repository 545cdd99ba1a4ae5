#pragma once

// The request queue of the Nordic serial bootloader port.

#include "L04-protocol/Common/AcceptingQueue.h"
#include "L04-protocol/Common/IQueueAsync.h"

namespace Nordic {

class ComQueue : public AcceptingQueue<IQueueAsync>
{
public:
    static constexpr int kDefaultTimeoutMs = 1500;

    explicit ComQueue(std::shared_ptr<ITransport> transport) : AcceptingQueue(std::move(transport), kDefaultTimeoutMs) {}
};

} // namespace Nordic

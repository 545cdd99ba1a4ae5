#pragma once

// The request queue of the WCH bootloader endpoint.

#include "L04-protocol/Common/AcceptingQueue.h"
#include "L04-protocol/Common/IQueueAsync.h"

namespace WCH {

class Queue : public AcceptingQueue<IQueueAsync>
{
public:
    static constexpr int kDefaultTimeoutMs = 1500;

    explicit Queue(std::shared_ptr<ITransport> transport) : AcceptingQueue(std::move(transport), kDefaultTimeoutMs) {}
};

} // namespace WCH

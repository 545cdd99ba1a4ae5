#pragma once

// The request queue of the NXP bootloader endpoint.

#include "L04-protocol/Common/AcceptingQueue.h"
#include "L04-protocol/Common/IQueueAsync.h"

namespace NXP {

class Queue : public AcceptingQueue<IQueueAsync>
{
public:
    static constexpr int kDefaultTimeoutMs = 1500;

    explicit Queue(std::shared_ptr<ITransport> transport) : AcceptingQueue(std::move(transport), kDefaultTimeoutMs) {}
};

} // namespace NXP

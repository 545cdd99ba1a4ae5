#pragma once

// The request queue of the Realtek update interface, served by a worker thread.

#include "L04-protocol/Common/AcceptingQueue.h"
#include "L04-protocol/Common/IQueueSync.h"

namespace Realtek {

class QueueSync : public AcceptingQueue<IQueueSync>
{
public:
    explicit QueueSync(std::shared_ptr<ITransportSync> transport) : AcceptingQueue(std::move(transport)) {}
};

} // namespace Realtek

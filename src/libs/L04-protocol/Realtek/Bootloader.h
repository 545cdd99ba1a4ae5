#pragma once

// The client of the Realtek update interface: a blocking transport with a synchronous queue over it.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/BootloaderClient.h"

#include <memory>

namespace Realtek {

class QueueSync;

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    explicit Bootloader(const UsbEndpoint& endpoint);
    ~Bootloader() override;

    const std::shared_ptr<QueueSync>& queue() const { return m_queue; }

private:
    std::shared_ptr<QueueSync> m_queue;
};

} // namespace Realtek

#pragma once

// The client of an NXP bootloader endpoint: an interrupt-report transport with a request queue over it.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/BootloaderClient.h"

#include <memory>

namespace NXP {

class Queue;

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    explicit Bootloader(const UsbEndpoint& endpoint);
    ~Bootloader() override;

    const std::shared_ptr<Queue>& queue() const { return m_queue; }

private:
    std::shared_ptr<Queue> m_queue;
};

} // namespace NXP

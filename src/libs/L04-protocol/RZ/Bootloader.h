#pragma once

// The client of an RZ bootloader endpoint: two feature-report connections to
// the same endpoint, each with its own queue. The command connection reads a
// report back after each write; the data connection, which carries the image
// body back to back, does not.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/BootloaderClient.h"

#include <memory>

namespace RZ {

class Queue;

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    explicit Bootloader(const UsbEndpoint& endpoint);
    ~Bootloader() override;

    const std::shared_ptr<Queue>& commandQueue() const { return m_commandQueue; }
    const std::shared_ptr<Queue>& dataQueue() const { return m_dataQueue; }

private:
    std::shared_ptr<Queue> m_commandQueue;
    std::shared_ptr<Queue> m_dataQueue;
};

} // namespace RZ

#pragma once

// The client of the Nordic serial bootloader: the serial port that the identity names, with a request queue over it.

#include "L01-base-types/ComId.h"
#include "L04-protocol/Common/BootloaderClient.h"

#include <memory>

namespace Nordic {

class ComQueue;

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    explicit Bootloader(const ComId& port);
    ~Bootloader() override;

    const std::shared_ptr<ComQueue>& queue() const { return m_queue; }

private:
    std::shared_ptr<ComQueue> m_queue;
};

} // namespace Nordic

#pragma once

// The client of the chip vendor's bootloader endpoint: a feature-report
// transport with a request queue over it. Mode 1 (the wireless bootloader) also
// polls the endpoint's input; mode 0 (the Sonix boot interface) reads it only
// after each write.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/BootloaderClient.h"

#include <memory>

namespace Evision {

class QueueBootloader;

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    enum Mode { SonixMode = 0, WirelessMode = 1 };

    Bootloader(const UsbEndpoint& endpoint, int mode);
    ~Bootloader() override;

    const std::shared_ptr<QueueBootloader>& queue() const { return m_queue; }

private:
    std::shared_ptr<QueueBootloader> m_queue;
};

} // namespace Evision

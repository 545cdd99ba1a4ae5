#include "L04-protocol/Evision/Bootloader.h"

#include "L03-transport/TransportUsbHidFeature.h"
#include "L04-protocol/Evision/QueueBootloader.h"

namespace Evision {

namespace {

const Log::ModuleLogger kLogger("Evision_Bootloader");

std::shared_ptr<QueueBootloader> makeQueue(const UsbEndpoint& endpoint, int mode)
{
    const bool pollInput = mode == Bootloader::WirelessMode;
    return std::make_shared<QueueBootloader>(std::make_shared<TransportUsbHidFeature>(endpoint, pollInput, false, false));
}

} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint, int mode)
    : BootloaderClient(kLogger), m_queue(makeQueue(endpoint, mode))
{
    follow(*m_queue);
}

Bootloader::~Bootloader() = default;

} // namespace Evision

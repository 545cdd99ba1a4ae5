#include "L04-protocol/NXP/Bootloader.h"

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/NXP/Queue.h"

namespace NXP {

namespace {
const Log::ModuleLogger kLogger("NXP_Bootloader");
} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint)
    : BootloaderClient(kLogger), m_queue(std::make_shared<Queue>(std::make_shared<TransportUsbHid>(endpoint, false)))
{
    follow(*m_queue);
}

Bootloader::~Bootloader() = default;

} // namespace NXP

#include "L04-protocol/WCH/Bootloader.h"

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/WCH/Queue.h"

namespace WCH {

namespace {
const Log::ModuleLogger kLogger("WCH_Bootloader");
} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint)
    : BootloaderClient(kLogger), m_queue(std::make_shared<Queue>(std::make_shared<TransportUsbHid>(endpoint, false)))
{
    follow(*m_queue);
}

Bootloader::~Bootloader() = default;

} // namespace WCH

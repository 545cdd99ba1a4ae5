#include "L04-protocol/Realtek/Bootloader.h"

#include "L03-transport/TransportUsbHidSync.h"
#include "L04-protocol/Realtek/QueueSync.h"

namespace Realtek {

namespace {
const Log::ModuleLogger kLogger("Realtek_Bootloader");
} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint)
    : BootloaderClient(kLogger), m_queue(std::make_shared<QueueSync>(std::make_shared<TransportUsbHidSync>(endpoint, false)))
{
    follow(*m_queue);
}

Bootloader::~Bootloader() = default;

} // namespace Realtek

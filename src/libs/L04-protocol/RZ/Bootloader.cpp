#include "L04-protocol/RZ/Bootloader.h"

#include "L03-transport/TransportUsbHidFeature.h"
#include "L04-protocol/RZ/Queue.h"

namespace RZ {

namespace {

const Log::ModuleLogger kLogger("RZ_Bootloader");

std::shared_ptr<Queue> makeQueue(const UsbEndpoint& endpoint, bool skipReadAfterWrite)
{
    return std::make_shared<Queue>(std::make_shared<TransportUsbHidFeature>(endpoint, false, false, skipReadAfterWrite));
}

} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint)
    : BootloaderClient(kLogger), m_commandQueue(makeQueue(endpoint, false)), m_dataQueue(makeQueue(endpoint, true))
{
    // The data connection carries the image; the command connection alone does not end the client.
    follow(*m_dataQueue);
}

Bootloader::~Bootloader() = default;

} // namespace RZ

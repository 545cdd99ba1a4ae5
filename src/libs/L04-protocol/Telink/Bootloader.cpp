#include "L04-protocol/Telink/Bootloader.h"

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Telink/Queue.h"

namespace Telink {

namespace {

const Log::ModuleLogger kLogger("Telink_Bootloader");

std::shared_ptr<Queue> makeQueue(const UsbEndpoint& endpoint, int reportKind)
{
    auto transport = std::make_shared<TransportUsbHid>(endpoint, false);
    if (reportKind == Bootloader::ShortReports)
        return std::make_shared<QueueShort>(std::move(transport));
    return std::make_shared<QueueLong>(std::move(transport));
}

} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint, int reportKind)
    : BootloaderClient(kLogger), m_queue(makeQueue(endpoint, reportKind))
{
    follow(*m_queue);
}

Bootloader::~Bootloader() = default;

} // namespace Telink

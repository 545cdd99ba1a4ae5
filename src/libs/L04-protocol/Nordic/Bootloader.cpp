#include "L04-protocol/Nordic/Bootloader.h"

#include "L03-transport/TransportCom.h"
#include "L04-protocol/Nordic/ComQueue.h"

namespace Nordic {

namespace {
const Log::ModuleLogger kLogger("Nordic_Bootloader");
} // namespace

Bootloader::Bootloader(const ComId& port)
    : BootloaderClient(kLogger), m_queue(std::make_shared<ComQueue>(std::make_shared<TransportCom>(port, false)))
{
    follow(*m_queue);
}

Bootloader::~Bootloader() = default;

} // namespace Nordic

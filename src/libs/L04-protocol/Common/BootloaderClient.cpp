#include "L04-protocol/Common/BootloaderClient.h"

BootloaderClient::BootloaderClient(Log::ModuleLogger logger) : m_logger(logger)
{
    LOG_DEBUG_TO(m_logger) << "Bootloader";
}

BootloaderClient::~BootloaderClient()
{
    LOG_DEBUG_TO(m_logger) << "~Bootloader";
}

void BootloaderClient::follow(IInvalidatable& queue)
{
    queue.propagateInvalidationTo(this);
}

void BootloaderClient::onInvalidation()
{
    LOG_DEBUG_TO(m_logger) << "onInvalidation";
}

#include "L03-transport/internal/HidHandle.h"

#include "kits/log/Log.h"

std::shared_ptr<HidHandle> HidHandle::open(const QByteArray& path, const Log::ModuleLogger& logger,
                                           const char* closeMessage)
{
    std::unique_ptr<Hid::Device> device = Hid::backend().open(path);
    if (!device)
        return nullptr;
    return std::make_shared<HidHandle>(std::move(device), logger, closeMessage);
}

HidHandle::HidHandle(std::unique_ptr<Hid::Device> device, const Log::ModuleLogger& logger, const char* closeMessage)
    : m_device(std::move(device)), m_logger(logger), m_closeMessage(closeMessage)
{
}

HidHandle::~HidHandle()
{
    LOG_VERBOSE_TO(m_logger) << m_closeMessage;
    m_device.reset();
}

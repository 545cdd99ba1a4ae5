#include "L03-transport/internal/HidHandle.h"

#include "kits/log/Log.h"

namespace {
std::shared_ptr<HidHandle> wrap(std::unique_ptr<Hid::Device> device, const Log::ModuleLogger& logger,
                                const char* closeMessage)
{
    return device ? std::make_shared<HidHandle>(std::move(device), logger, closeMessage) : nullptr;
}
} // namespace

std::shared_ptr<HidHandle> HidHandle::open(const QByteArray& path, const Log::ModuleLogger& logger,
                                           const char* closeMessage)
{
    return wrap(Hid::backend().open(path), logger, closeMessage);
}

std::shared_ptr<HidHandle> HidHandle::openInput(const QByteArray& path, const Log::ModuleLogger& logger,
                                                const char* closeMessage)
{
    return wrap(Hid::backend().openInput(path), logger, closeMessage);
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

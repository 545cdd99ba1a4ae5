#pragma once

// One open HID device handle, closed when its last holder lets go. Closing
// writes a verbose record naming what the handle was for, so the log shows
// which of a transport's connections ended.

#include "platform/hid/HidBackend.h"

#include <memory>

namespace Log {
class ModuleLogger;
}

class HidHandle
{
public:
    // Opens path (the library's device path) through the HID backend; null when
    // it does not open.
    static std::shared_ptr<HidHandle> open(const QByteArray& path, const Log::ModuleLogger& logger,
                                           const char* closeMessage);
    // The same for a handle that only reads input reports (Hid::Backend::openInput).
    static std::shared_ptr<HidHandle> openInput(const QByteArray& path, const Log::ModuleLogger& logger,
                                                const char* closeMessage);

    HidHandle(std::unique_ptr<Hid::Device> device, const Log::ModuleLogger& logger, const char* closeMessage);
    ~HidHandle();
    HidHandle(const HidHandle&) = delete;
    HidHandle& operator=(const HidHandle&) = delete;

    Hid::Device& device() { return *m_device; }

private:
    std::unique_ptr<Hid::Device> m_device;
    const Log::ModuleLogger& m_logger;
    const char* m_closeMessage;
};

#include "L05-device-features-base/FeatureHelpers.h"

#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "kits/log/Log.h"

LOG_MODULE("FeatureHelpers");

namespace {

template <class T>
std::shared_ptr<T> firstOfType(const QList<std::any>& transports)
{
    for (const std::any& transport : transports) {
        if (const auto* held = std::any_cast<std::shared_ptr<T>>(&transport); held && *held)
            return *held;
    }
    return {};
}

} // namespace

std::shared_ptr<Evision::IMemory> findMemoryController(const QList<std::any>& transports)
{
    if (auto memory = firstOfType<Evision::MemorySync>(transports))
        return memory;
    if (auto memory = firstOfType<Evision::Memory>(transports))
        return memory;
    LOG_ERROR << "No suitable transport found for Evision::IMemory";
    return {};
}

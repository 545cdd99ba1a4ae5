#include "L06-device-features/FeatureLibrary/TransportRules.h"

#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/MemorySync.h"

namespace TransportRules {

std::shared_ptr<Evision::IMemory> syncMemoryOrElement0(const QList<std::any>& transports)
{
    if (auto sync = first<Evision::MemorySync>(transports))
        return *sync;
    return atElement0<Evision::Memory>(transports);
}

} // namespace TransportRules

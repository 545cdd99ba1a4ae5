#include "L01-base-types/PhysicalDeviceId.h"

#include "L01-base-types/IdentityText.h"

#include <QCoreApplication>

#include <mutex>

namespace PhysicalDeviceId {

QString toString(const Any& id)
{
    return std::visit([](const auto& held) { return held.toString(); }, id);
}

void registerMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<Version>("Version");
        qRegisterMetaType<Any>("PhysicalDeviceId::Any");
    });
}

} // namespace PhysicalDeviceId

// A safety net for programs that link identities in: registered as the
// application object is built, before any detector can emit.
namespace {
void registerIdentityMetaTypes() { PhysicalDeviceId::registerMetaTypes(); }
} // namespace
Q_COREAPP_STARTUP_FUNCTION(registerIdentityMetaTypes)

uint qHash(const PhysicalDeviceId::Any& id, uint seed)
{
    return seededHash(std::hash<PhysicalDeviceId::Any>{}(id), seed);
}

Log::Record& operator<<(Log::Record& record, const PhysicalDeviceId::Any& id)
{
    return IdentityText::write(record, PhysicalDeviceId::toString(id));
}

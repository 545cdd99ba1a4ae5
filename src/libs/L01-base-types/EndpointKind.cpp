#include "L01-base-types/EndpointKind.h"

namespace {
constexpr bool tableFollowsEnumOrder()
{
    for (std::size_t i = 0; i < kEndpointKinds.size(); ++i) {
        if (static_cast<std::size_t>(kEndpointKinds[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(tableFollowsEnumOrder(), "kEndpointKinds must list the kinds in enumeration order");
static_assert(kEndpointKinds.size() == static_cast<std::size_t>(EndpointKind::ComNordicEndpoint) + 1);
} // namespace

std::optional<EndpointKind> endpointKindFromType(const QString& typeText)
{
    for (const EndpointKindInfo& info : kEndpointKinds) {
        if (typeText == QLatin1String(info.typeText))
            return info.kind;
    }
    return std::nullopt;
}

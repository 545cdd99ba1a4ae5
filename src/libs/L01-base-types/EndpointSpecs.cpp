#include "L01-base-types/EndpointSpecs.h"

#include "L01-base-types/IdentityText.h"

#include <utility>

namespace {

template <std::size_t... I>
constexpr bool variantFollowsKindOrder(std::index_sequence<I...>)
{
    return ((std::variant_alternative_t<I, EndpointSpec>::kind == static_cast<EndpointKind>(I)) && ...);
}
static_assert(std::variant_size_v<EndpointSpec> == kEndpointKinds.size());
static_assert(variantFollowsKindOrder(std::make_index_sequence<std::variant_size_v<EndpointSpec>>{}),
              "EndpointSpec alternatives must follow the EndpointKind order");

template <std::size_t I>
EndpointSpec makeAlternative(const UsbEndpointCommon& common)
{
    using Kind = std::variant_alternative_t<I, EndpointSpec>;
    if constexpr (std::is_same_v<Kind, ComNordicEndpoint>)
        return EndpointSpec(std::in_place_index<I>);
    else
        return EndpointSpec(std::in_place_index<I>, common);
}

template <std::size_t... I>
constexpr auto makers(std::index_sequence<I...>)
{
    return std::array<EndpointSpec (*)(const UsbEndpointCommon&), sizeof...(I)>{&makeAlternative<I>...};
}

} // namespace

EndpointSpec makeEndpointSpec(EndpointKind kind, const UsbEndpointCommon& common)
{
    static constexpr auto table = makers(std::make_index_sequence<std::variant_size_v<EndpointSpec>>{});
    return table[static_cast<std::size_t>(kind)](common);
}

const UsbEndpointCommon* usbEndpointCommon(const EndpointSpec& spec)
{
    return std::visit(
        [](const auto& held) -> const UsbEndpointCommon* {
            if constexpr (std::is_base_of_v<UsbEndpointCommon, std::decay_t<decltype(held)>>)
                return &held;
            else
                return nullptr;
        },
        spec);
}

QString endpointSpecText(const EndpointSpec& spec)
{
    return std::visit([](const auto& held) { return held.toString(); }, spec);
}

Log::Record& operator<<(Log::Record& record, const EndpointSpec& spec)
{
    return IdentityText::write(record, endpointSpecText(spec));
}

Log::Record& operator<<(Log::Record& record, const ComNordicEndpoint& spec)
{
    return IdentityText::write(record, spec.toString());
}

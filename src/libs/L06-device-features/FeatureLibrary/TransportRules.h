#pragma once

// How a feature's constructor takes its protocol objects out of the device's
// transport list: one element per catalogue transport, in catalogue order, each
// a std::shared_ptr of the exact class made for it, or nothing for a transport
// kind that does not fit the device.
//
// Every rule matches the exact type held, never a base class. An element that
// holds nothing, or holds a null pointer, counts as missing. The errors raised
// here pass unchanged through the creator and the registry; the devices factory
// rejects the device because of them.

#include <QList>

#include <any>
#include <memory>
#include <optional>

namespace Evision {
class IMemory;
}

namespace TransportRules {

// The pointer an element holds when it holds a non-null std::shared_ptr<T>.
template <typename T>
std::shared_ptr<T> heldBy(const std::any& element)
{
    const auto* held = std::any_cast<std::shared_ptr<T>>(&element);
    return held ? *held : nullptr;
}

// The first element holding T, if any.
template <typename T>
std::optional<std::shared_ptr<T>> first(const QList<std::any>& transports)
{
    for (const std::any& element : transports) {
        if (auto object = heldBy<T>(element))
            return object;
    }
    return std::nullopt;
}

// "required": the first element holding T; std::bad_optional_access when none does.
template <typename T>
std::shared_ptr<T> required(const QList<std::any>& transports)
{
    return first<T>(transports).value();
}

// The first element holding T; std::bad_any_cast when none does.
template <typename T>
std::shared_ptr<T> requiredOrBadCast(const QList<std::any>& transports)
{
    if (auto object = first<T>(transports))
        return *object;
    throw std::bad_any_cast();
}

// "at element 0": element 0 must hold T; std::bad_any_cast otherwise, also for an
// empty list. A catalogue entry of such a device lists that transport first.
template <typename T>
std::shared_ptr<T> atElement0(const QList<std::any>& transports)
{
    if (!transports.isEmpty()) {
        if (auto object = heldBy<T>(transports.constFirst()))
            return object;
    }
    throw std::bad_any_cast();
}

// "every": all elements holding T, in list order; possibly none.
template <typename T>
QList<std::shared_ptr<T>> every(const QList<std::any>& transports)
{
    QList<std::shared_ptr<T>> objects;
    for (const std::any& element : transports) {
        if (auto object = heldBy<T>(element))
            objects.append(std::move(object));
    }
    return objects;
}

// "memory, element 0": the first element holding an Evision::MemorySync where
// there is one; otherwise element 0, which must hold an Evision::Memory, else
// std::bad_any_cast. (The plain "memory" rule is findMemoryController's.)
std::shared_ptr<Evision::IMemory> syncMemoryOrElement0(const QList<std::any>& transports);

} // namespace TransportRules

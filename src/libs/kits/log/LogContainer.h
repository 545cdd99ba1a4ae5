#pragma once

// Containers in log records:
//
//   LOG_DEBUG << "Keys: " << Log::container(keys);
//
// writes "{Container; Size: 2; Data = Key_A, Key_B}", or "{Container; Size: 0;
// No data}" for an empty one. Each element is written by its own operator<<.

#include "kits/log/Log.h"

#include <iterator>

namespace Log {

template <typename C>
struct ContainerView
{
    const C& items;
};

template <typename C>
ContainerView<C> container(const C& items)
{
    return ContainerView<C>{items};
}

template <typename C>
Record& operator<<(Record& record, const ContainerView<C>& view)
{
    const auto size = std::size(view.items);
    record << "{Container; Size: " << static_cast<qulonglong>(size) << "; ";
    if (size == 0)
        return record << "No data}";
    record << "Data = ";
    bool first = true;
    for (const auto& item : view.items) {
        if (!first)
            record << ", ";
        first = false;
        record << item;
    }
    return record << "}";
}

} // namespace Log

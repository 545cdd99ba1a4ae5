#pragma once

// What feature constructors share when they pick their protocol objects out of
// the device's transport list (the list the registry hands every creator).

#include <QList>

#include <any>
#include <memory>

namespace Evision {
class IMemory;
}

// The chip-vendor table memory of the device: the first synchronous one
// (Evision::MemorySync) when there is one, else the first asynchronous one
// (Evision::Memory); empty, with an error record, when there is neither.
std::shared_ptr<Evision::IMemory> findMemoryController(const QList<std::any>& transports);

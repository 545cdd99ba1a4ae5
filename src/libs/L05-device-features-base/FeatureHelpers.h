#pragma once

// What feature constructors share: picking their protocol objects out of the
// device's transport list (the list the registry hands every creator), and
// waiting for the device to be complete.

#include "kits/log/Log.h"

#include <QList>

#include <any>
#include <functional>
#include <memory>

class DeviceController;
class DependencyWatcher;
class QObject;

namespace Evision {
class IMemory;
}

// The chip-vendor table memory of the device: the first synchronous one
// (Evision::MemorySync) when there is one, else the first asynchronous one
// (Evision::Memory); empty, with an error record, when there is neither.
std::shared_ptr<Evision::IMemory> findMemoryController(const QList<std::any>& transports);

// Runs onComplete with the controller once the devices factory has added every
// feature of the device (the controller's initFuture), on the main thread and
// only while context lives. A cancelled initialisation logs "Unexpected:
// DeviceController initialization cancelled!" at cancelSeverity under logger; a
// controller gone by then logs the Warning "DeviceController disappeared!".
void onDeviceComplete(const std::weak_ptr<DeviceController>& controller, QObject* context,
                      const Log::ModuleLogger& logger, Log::Severity cancelSeverity,
                      std::function<void(const std::shared_ptr<DeviceController>&)> onComplete);

// The optional watches of a device's wireless link: "IPairing" available, the
// dongle's "isConnected" true and the wireless side's false. A device without
// pairing, or with only one side of it, is not held back.
void watchPairingLink(DependencyWatcher& watcher, const std::shared_ptr<DeviceController>& controller);

#pragma once

// The wait with which features that set themselves up (rather than through
// FeatureBase) start: once the devices factory has added every feature, the
// controller is complete and the others can be found.
//
//   ControllerCompletion::whenComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Warning,
//                                      [this](const DeviceControllerPtr& device) { ... });
//
// A controller that dies first cancels the wait: "Unexpected: DeviceController
// initialization cancelled!" at canceledSeverity. One that is gone by the time the
// step would run: Warning "DeviceController disappeared!". Both under the
// feature's own module; the step is dropped with the context.

#include "kits/log/Log.h"

#include <QObject>

#include <functional>
#include <memory>

class DeviceController;

namespace ControllerCompletion {

void whenComplete(const std::weak_ptr<DeviceController>& controller, QObject* context, const Log::ModuleLogger& logger,
                  Log::Severity canceledSeverity, std::function<void(const std::shared_ptr<DeviceController>&)> step);

} // namespace ControllerCompletion

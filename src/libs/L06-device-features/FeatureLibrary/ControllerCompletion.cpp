#include "L06-device-features/FeatureLibrary/ControllerCompletion.h"

#include "L05-device-features-base/DeviceController.h"
#include "kits/futures/Continuations.h"

namespace ControllerCompletion {

void whenComplete(const std::weak_ptr<DeviceController>& controller, QObject* context, const Log::ModuleLogger& logger,
                  Log::Severity canceledSeverity, std::function<void(const std::shared_ptr<DeviceController>&)> step)
{
    const std::shared_ptr<DeviceController> device = controller.lock();
    if (!device)
        return;
    UtilsQt::onFinished(device->initFuture(), context,
                        [controller, &logger, canceledSeverity, step = std::move(step)](const QFuture<void>& done) {
                            if (done.isCanceled()) {
                                ZEL_LOG_AT(logger, canceledSeverity)
                                    << "Unexpected: DeviceController initialization cancelled!";
                                return;
                            }
                            const std::shared_ptr<DeviceController> completed = controller.lock();
                            if (!completed) {
                                LOG_WARNING_TO(logger) << "DeviceController disappeared!";
                                return;
                            }
                            step(completed);
                        });
}

} // namespace ControllerCompletion

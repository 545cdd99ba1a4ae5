#include "L05-device-features-base/FeatureHelpers.h"

#include "L04-protocol/Evision/Memory.h"
#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/DeviceController.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("FeatureHelpers");

namespace {

template <class T>
std::shared_ptr<T> firstOfType(const QList<std::any>& transports)
{
    for (const std::any& transport : transports) {
        if (const auto* held = std::any_cast<std::shared_ptr<T>>(&transport); held && *held)
            return *held;
    }
    return {};
}

} // namespace

std::shared_ptr<Evision::IMemory> findMemoryController(const QList<std::any>& transports)
{
    if (auto memory = firstOfType<Evision::MemorySync>(transports))
        return memory;
    if (auto memory = firstOfType<Evision::Memory>(transports))
        return memory;
    LOG_ERROR << "No suitable transport found for Evision::IMemory";
    return {};
}

void onDeviceComplete(const std::weak_ptr<DeviceController>& controller, QObject* context,
                      const Log::ModuleLogger& logger, Log::Severity cancelSeverity,
                      std::function<void(const std::shared_ptr<DeviceController>&)> onComplete)
{
    const std::shared_ptr<DeviceController> device = controller.lock();
    if (!device) {
        LOG_WARNING_TO(logger) << "DeviceController disappeared!";
        return;
    }
    UtilsQt::onFinished(device->initFuture(), context,
                        [controller, &logger, cancelSeverity, onComplete = std::move(onComplete)](const QFuture<void>& done) {
                            if (done.isCanceled()) {
                                ZEL_LOG_AT(logger, cancelSeverity) << "Unexpected: DeviceController initialization cancelled!";
                                return;
                            }
                            const std::shared_ptr<DeviceController> locked = controller.lock();
                            if (!locked) {
                                LOG_WARNING_TO(logger) << "DeviceController disappeared!";
                                return;
                            }
                            onComplete(locked);
                        });
}

void watchPairingLink(DependencyWatcher& watcher, const std::shared_ptr<DeviceController>& controller)
{
    const QString available = QStringLiteral("available");
    const QString isConnected = QStringLiteral("isConnected");
    watcher.addPropertyToWatch(controller, QStringLiteral("IPairing"), available, {true}, true);
    watcher.addPropertyToWatch(controller, QStringLiteral("IPairing_Dongle"), isConnected, {true}, true);
    watcher.addPropertyToWatch(controller, QStringLiteral("IPairing_Wireless"), isConnected, {false}, true);
}

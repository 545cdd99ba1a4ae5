#include "L06-device-features/FeatureLibrary/BraskUsbModeWatch.h"

#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/DeviceController.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"

void watchBraskUsbModeOnWireless(DependencyWatcher& watcher, const std::shared_ptr<DeviceController>& controller)
{
    if (!controller->hasFeature(QStringLiteral("IPairing_Wireless")))
        return;
    const QString mode = QStringLiteral("BraskDeviceMode");
    watcher.addPropertyToWatch(controller, mode, QStringLiteral("available"), {true}, false);
    watcher.addPropertyToWatch(controller, mode, QStringLiteral("currentMode"),
                               {QVariant::fromValue(BraskDeviceMode::DeviceMode::USB)}, false);
}

#pragma once

// The firmware feature of the one device the list holds, once it is available
// under that product id; empty when it is not within timeoutMs.

#include "FutureWait.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"
#include "L08-devices-collection/DevicesList.h"

#include <memory>

inline std::shared_ptr<IFwUpdate> listedFirmwareFeature(const DevicesList& list, quint16 productId, int timeoutMs)
{
    std::shared_ptr<IFwUpdate> found;
    TestSupport::waitUntil(
        [&] {
            const auto devices = list.devicesByPid(productId);
            if (list.devicesCount() != 1 || devices.size() != 1)
                return false;
            found = std::dynamic_pointer_cast<IFwUpdate>(devices.first()->getFeature(QStringLiteral("IFwUpdate")));
            return found && found->available();
        },
        timeoutMs);
    return found;
}

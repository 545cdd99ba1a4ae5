#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformanceParameters.h"

namespace KeyboardPerformanceParameters {

void registerMetaTypes()
{
    qRegisterMetaType<LockList>("KeyboardPerformanceParameters::LockList");
}

} // namespace KeyboardPerformanceParameters

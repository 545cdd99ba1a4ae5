#include "features/FakeDevice.h"

#include "features/FakeDeviceInfo.h"

std::shared_ptr<FakeDeviceUid> FakeDevice::addIdentity()
{
    add<FakeDeviceInfo>();
    return add<FakeDeviceUid>();
}

void FakeDevice::complete()
{
    m_controller->markComplete();
    for (const IDeviceFeaturePtr& feature : m_controller->features())
        feature->setup(m_controller);
}

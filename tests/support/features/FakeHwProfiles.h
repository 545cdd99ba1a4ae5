#pragma once

// Hardware profiles for tests: a fixed count, and an active index that a test
// moves (emitting currentIndexChanged as a device's switch would).

#include "L05-device-features-base/IHwProfiles.h"

class FakeHwProfiles : public IHwProfiles
{
    Q_OBJECT

public:
    explicit FakeHwProfiles(const std::weak_ptr<DeviceController>& controller = {}, const QJsonValue& config = {},
                            int profilesCount = 3);

    QStringList names() const override;
    int profilesCount() const override { return m_profilesCount; }
    int currentIndex() const override { return m_currentIndex; }

    // Takes any index at once; emits currentIndexChanged only for another index.
    QFuture<bool> setCurrentIndex(int index) override;

    using IHwProfiles::setIndexUpdateInProgress;

    using IDeviceFeature::setAvailable;
    using IDeviceFeature::setInitInProgress;

private:
    int m_profilesCount;
    int m_currentIndex = 0;
};

#pragma once

// The identity feature: the identifier under which a device's settings are
// stored. It is "available" once the identity is known; every FeatureBase
// feature waits for that and follows its invalidation. Implementations append
// their class name to the name path.
//
// setUid stores a new value and announces it with uidSet in a later turn of the
// event loop, carrying the value stored then; the same value again announces
// nothing.

#include "L05-device-features-base/IDeviceFeature.h"
#include "Settings/UniqueDeviceId.h"

class IDeviceUid : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(UniqueDeviceId uid READ uid NOTIFY uidSet)

public:
    IDeviceUid(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IDeviceUid() override;

    QStringList names() const override;

    // 0 until the identity is set.
    virtual UniqueDeviceId uid() const = 0;
    virtual void setUid(UniqueDeviceId uid) = 0;

signals:
    void uidSet(UniqueDeviceId uid);

protected:
    // The queued uidSet of setUid, for the implementations; dropped with the object.
    void announceUid();
};

#pragma once

// The identity of a device taken from its catalogue entry: the entry's
// "predefinedUid" when it gives one other than 0 (entries of one product seen
// under several USB identities share it, and so share their settings), else
// the identity derived from the model's code name. Reads nothing from the
// device; set once the controller is complete, and available from then on.

#include "L05-device-features-base/IDeviceUid.h"

#include <QList>

#include <any>

class DeviceUid_Stub : public IDeviceUid
{
    Q_OBJECT

public:
    // Throws "Integrity check failed!" or "Out of range" for a "predefinedUid"
    // that is no unsigned 32-bit number or number text.
    DeviceUid_Stub(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                   const QList<std::any>& transports = {});
    ~DeviceUid_Stub() override;

    QStringList names() const override;

    UniqueDeviceId uid() const override { return m_uid; }
    void setUid(UniqueDeviceId uid) override;

private:
    void onControllerComplete(const std::shared_ptr<DeviceController>& controller);

    UniqueDeviceId m_uid = 0;
    UniqueDeviceId m_predefinedUid = 0;
};

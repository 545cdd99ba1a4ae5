#pragma once

// A device identity kept in the device's own memory, so that every physical
// device, not every model, gets its own stored settings and carries them to
// other computers. Bytes 2044..2047 of the macro table hold it, little-endian;
// 0 means none was written yet: a random identity is drawn from the model's
// code name, written, and used from then on. Reads and writes are retried every
// retryDelay() until they succeed; the feature is available once the identity
// is known.

#include "L05-device-features-base/IDeviceUid.h"

#include <QList>

#include <any>
#include <memory>

namespace Evision {
class IMemory;
}

class DeviceUid_Evision : public IDeviceUid
{
    Q_OBJECT

public:
    static constexpr quint8 kMacroTableRead = 0x14;
    static constexpr quint8 kMacroTableWrite = 0x15;
    static constexpr int kUidOffset = 2044;
    static constexpr int kUidSize = 4;

    DeviceUid_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                      const QList<std::any>& transports);
    ~DeviceUid_Evision() override;

    QStringList names() const override;
    void initialize() override;
    UniqueDeviceId uid() const override { return m_uid; }
    void setUid(UniqueDeviceId uid) override;

    // The stored form of an identity, and back; fromBytes is empty for fewer than 4 bytes.
    static QByteArray toBytes(UniqueDeviceId uid);
    static std::optional<UniqueDeviceId> fromBytes(const QByteArray& bytes);

protected:
    void releaseReferences() override;

private:
    // Empty when the read failed (logged).
    QFuture<UniqueDeviceId> readUid();
    QFuture<bool> writeUid(UniqueDeviceId uid);
    void onUidRead(const std::optional<UniqueDeviceId>& stored);
    void retryLater();

    UniqueDeviceId m_uid = 0;
    QString m_codeName;
    std::shared_ptr<Evision::IMemory> m_memory;
};

#include "L06-device-features/DeviceFeatures/DeviceUid/DerivedDeviceUid.h"

#include "common/Checksums.h"

#include <QByteArray>

namespace DerivedDeviceUid {

UniqueDeviceId of(const QString& codeName)
{
    QByteArray bytes;
    bytes.reserve(codeName.size() * 2);
    for (const QChar c : codeName) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return crc32cUpdate(kSeed, bytes);
}

} // namespace DerivedDeviceUid

#include "platform/hid/HidrawNumbering.h"

#include "platform/hid/HidapiBackend.h"

#include <QFile>
#include <QHash>

namespace Hid {

QVector<int> collectionIndexes(const QVector<DeviceInfo>& records)
{
    QVector<int> indexes;
    indexes.reserve(records.size());
    QHash<QByteArray, int> seen;
    for (const DeviceInfo& record : records)
        indexes.append(seen[record.path]++);
    return indexes;
}

int windowsInterfaceNumber(int hidrawInterfaceNumber, const QByteArray& hidrawPath, const QString& sysfsRoot)
{
    const std::optional<QString> usbDevice = HidapiBackend::usbDeviceFolderOf(hidrawPath, sysfsRoot);
    if (!usbDevice)
        return hidrawInterfaceNumber;
    QFile file(*usbDevice + QStringLiteral("/bNumInterfaces"));
    if (!file.open(QIODevice::ReadOnly))
        return hidrawInterfaceNumber;
    bool ok = false;
    const int interfaces = QString::fromLatin1(file.readAll()).trimmed().toInt(&ok);
    return ok && interfaces == 1 ? -1 : hidrawInterfaceNumber;
}

} // namespace Hid

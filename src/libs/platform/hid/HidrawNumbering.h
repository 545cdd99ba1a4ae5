#pragma once

// How the numbers of a HID interface collection are read on Linux, so that the
// detector and the catalogue's endpoint specs agree on them. Both rules give the
// values a Windows program sees for the same device, so one catalogue entry
// serves every platform.
//
// Endpoint index: hidapi's hidraw backend reports one record per collection of
// an interface that a Usage item opens (top-level ones, and nested ones too),
// every record with the path of the interface's hidraw node, in the order of
// the report descriptor (HidReportDescriptor::records). The index of a collection
// is its 0-based position among the records of its path, in enumeration order:
// the first collection is 0, the third 2. The descriptor never changes while the
// device stays plugged in, so neither does the index; it tells apart collections
// of one interface that share usage page and usage, as the collection number of
// a Windows device path does.
//
// Interface number: hidraw reports the USB interface's bInterfaceNumber for every
// USB device, while Windows reports one only for a composite device (one whose
// configuration has more than one interface) and -1 otherwise. A USB device
// whose sysfs "bNumInterfaces" is 1 therefore reports -1; every other record
// keeps the number hidraw gave (-1 already for Bluetooth and I2C devices).

#include "platform/hid/HidBackend.h"

#include <QString>
#include <QVector>

namespace Hid {

// The endpoint index of each record, in the order of records.
QVector<int> collectionIndexes(const QVector<DeviceInfo>& records);

// The interface number as Windows reports it for the record with the given
// hidraw path; sysfsRoot is replaceable for tests.
int windowsInterfaceNumber(int hidrawInterfaceNumber, const QByteArray& hidrawPath,
                           const QString& sysfsRoot = QStringLiteral("/sys"));

} // namespace Hid

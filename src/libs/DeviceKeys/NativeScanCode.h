#pragma once

// Brings the native scan code of a Qt key event into the form keyFromQtKey
// expects: scan code set 1, with bit 0x100 for an extended (E0) key. That is
// what Qt reports on Windows; on Linux Qt reports the X keycode, the evdev key
// number plus 8, which a table turns into set 1.

#include "DeviceKeys/DeviceKeys.h"

#include <QtGlobal>

class QKeyEvent;

namespace DeviceKeys {

// 0 when the platform code stands for no key of the scan-code table.
quint32 scanCodeFromNativeScanCode(quint32 nativeScanCode);

// keyFromQtKey of the event's key and its native scan code, brought into set 1.
Key keyFromKeyEvent(const QKeyEvent& event);

} // namespace DeviceKeys

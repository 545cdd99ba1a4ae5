#pragma once

// Maps from the operating system's key codes to DeviceKeys::Key, for the global
// keyboard hook and the in-application key capture. The codes are those of a
// low-level keyboard hook: scan code set 1 with extended keys (E0 prefix) written
// as 0xE000 | code, and virtual-key codes. Platforms with other codes bring their
// events into these first (see NativeScanCode.h).

#include "DeviceKeys/DeviceKeys.h"

#include <QtGlobal>

#include <vector>

namespace DeviceKeys {

struct KeyCodeRow
{
    quint32 code;
    Key key;
};

// The rows of the three tables, for tests and diagnostics.
const std::vector<KeyCodeRow>& scanCodeRows();
const std::vector<KeyCodeRow>& virtualKeyRows();
const std::vector<KeyCodeRow>& qtKeyRows();

// Key_Unknown when the code has no row.
Key keyFromScanCode(qint32 scanCode);

// A key from a Qt key event: the media and browser keys by their Qt key code,
// everything else by the native scan code, where bit 0x100 marks an extended key.
Key keyFromQtKey(quint32 qtKey, quint32 nativeScanCode);

// A key from a low-level keyboard hook event; bit 0 of flags marks an extended key.
Key keyFromNativeKey(quint32 virtualKey, quint32 scanCode, quint32 flags);

} // namespace DeviceKeys

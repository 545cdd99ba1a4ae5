#include "DeviceKeys/NativeScanCode.h"

#include "DeviceKeys/KeyCodeMaps.h"

#include <QKeyEvent>

#if defined(Q_OS_LINUX)
#include <linux/input-event-codes.h>

#include <QHash>
#endif

namespace DeviceKeys {

#if defined(Q_OS_LINUX)

namespace {

constexpr quint32 kXKeycodeOffset = 8;
constexpr quint32 kExtended = 0x100;

// evdev numbers the main block after scan code set 1, so from Escape to the
// keypad's Delete, and for the ISO extra key, F11 and F12, the evdev key number
// is the set-1 code itself. NumLock is the exception: the scan-code table
// follows the hook, which reports NumLock as extended and Pause as plain 0x45.
bool sharesSet1Code(quint32 evdev)
{
    return (evdev >= KEY_ESC && evdev <= KEY_KPDOT && evdev != KEY_NUMLOCK)
        || evdev == KEY_102ND || evdev == KEY_F11 || evdev == KEY_F12;
}

const QHash<quint32, quint32>& otherKeys()
{
    static const QHash<quint32, quint32> table = {
        {KEY_NUMLOCK, kExtended | 0x45},
        {KEY_PAUSE, 0x45},
        {KEY_SYSRQ, 0x54}, // Print: the code it has together with Alt
        {KEY_KPENTER, kExtended | 0x1C},
        {KEY_RIGHTCTRL, kExtended | 0x1D},
        {KEY_KPSLASH, kExtended | 0x35},
        {KEY_RIGHTALT, kExtended | 0x38},
        {KEY_HOME, kExtended | 0x47},
        {KEY_UP, kExtended | 0x48},
        {KEY_PAGEUP, kExtended | 0x49},
        {KEY_LEFT, kExtended | 0x4B},
        {KEY_RIGHT, kExtended | 0x4D},
        {KEY_END, kExtended | 0x4F},
        {KEY_DOWN, kExtended | 0x50},
        {KEY_PAGEDOWN, kExtended | 0x51},
        {KEY_INSERT, kExtended | 0x52},
        {KEY_DELETE, kExtended | 0x53},
        {KEY_LEFTMETA, kExtended | 0x5B},
        {KEY_RIGHTMETA, kExtended | 0x5C},
        {KEY_COMPOSE, kExtended | 0x5D}, // Menu
    };
    return table;
}

} // namespace

quint32 scanCodeFromNativeScanCode(quint32 nativeScanCode)
{
    if (nativeScanCode < kXKeycodeOffset)
        return 0;
    const quint32 evdev = nativeScanCode - kXKeycodeOffset;
    if (sharesSet1Code(evdev))
        return evdev;
    return otherKeys().value(evdev, 0);
}

#else

quint32 scanCodeFromNativeScanCode(quint32 nativeScanCode)
{
    return nativeScanCode;
}

#endif

Key keyFromKeyEvent(const QKeyEvent& event)
{
    return keyFromQtKey(static_cast<quint32>(event.key()), scanCodeFromNativeScanCode(event.nativeScanCode()));
}

} // namespace DeviceKeys

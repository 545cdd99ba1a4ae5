#pragma once

// A receiver of desktop-wide key events from GlobalEventsMonitor. Both calls come
// on the keyboard hook thread, before the event reaches the other programs, and
// every key event of the desktop waits for them: answer quickly, never block.
// True asks to keep this key event from every other program.

#include "DeviceKeys/DeviceKeys.h"

class GlobalKeyboardListener
{
public:
    virtual ~GlobalKeyboardListener() = default;
    virtual bool onKeyPressed(DeviceKeys::Key key) = 0;
    virtual bool onKeyReleased(DeviceKeys::Key key) = 0;
};

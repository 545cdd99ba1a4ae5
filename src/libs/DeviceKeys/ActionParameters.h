#pragma once

// The enumerations of key actions, held by a gadget so that QML knows them
// by name. No instances. The enums are int-based so that any number a device
// or QML hands over is a value the look-ups can reject, not undefined behaviour.

#include <QObject>

class ActionParameters
{
    Q_GADGET
public:
    // What an action does.
    enum Type : int {
        Map = 0,   // the bound key produces another key or mouse button
        Macro = 1, // the bound key plays a recorded macro
        Text = 2,  // the bound key types a text into the focused window
        Media = 3, // a media, browser or system function, or the key is disabled
    };
    Q_ENUM(Type)

    // One macro event, and a key or button event reported by an event monitor.
    enum KeyEvent : int {
        MousePress = 0,
        MouseRelease = 1,
        KeyPress = 2,
        KeyRelease = 3,
        ModifierKeyPress = 4,
        ModifierKeyRelease = 5,
    };
    Q_ENUM(KeyEvent)

    // The meaning of a key event byte reported by a device.
    enum MonitorKeyEvent : int {
        Press = 0,
        StringAssigned = 1,        // a key carrying a text action was pressed: type the text
        ConfirmStringAssigned = 2, // a text-action trigger answered only with the text confirmation
        Release = 3,
        FnKeyPress = 4,
        FnKeyRelease = 5,
    };
    Q_ENUM(MonitorKeyEvent)

    ActionParameters() = delete;
};

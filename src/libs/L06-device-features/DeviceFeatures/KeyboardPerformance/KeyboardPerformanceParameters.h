#pragma once

// The system shortcuts a keyboard can lock, one bit each; a set of locks is the
// OR of its values.

#include <QObject>

namespace KeyboardPerformanceParameters {
Q_NAMESPACE

enum Lock : int {
    Win = 1,
    AltTab = 2,
    AltF4 = 4,
    FnAltF4 = 8,
    CtrlEsc = 16,
    CtrlAltDel = 32,
    Menu = 64,
    AltEsc = 128,
};
Q_ENUM_NS(Lock)

} // namespace KeyboardPerformanceParameters

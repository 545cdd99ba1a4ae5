#pragma once

// The system shortcuts a keyboard can lock, one bit each; a set of locks is the
// OR of its values.

#include <QMetaType>
#include <QObject>
#include <QVector>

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

// The locks a model offers, in display order. QML iterates it as a list of
// Lock values, each both the key of the panel's title table and the argument
// of isLocked, setLocked and isLockEnabled.
using LockList = QVector<Lock>;

// Registers LockList under its name; Qt gives a vector of a registered type
// its conversion to a sequential iterable, which QML iterates.
void registerMetaTypes();

} // namespace KeyboardPerformanceParameters

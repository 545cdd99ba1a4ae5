#pragma once

// Watches for one key combination: it fires when the keys held are exactly its
// key set, in any order, no key missing and no other key held. Left and right
// modifiers are different keys. The key that completes the combination is the
// trigger key; with the suppress flag its press and its release are kept from
// the other programs, while the other keys of the combination pass.
//
// pressed comes when a press completes the combination, released at the first
// release that breaks it; both are emitted on the keyboard hook thread. Keys are
// followed only through the events the listener receives.
//
// setKeys may be called on any thread; the matching state is guarded by the
// listener's own mutex, which is never held while a signal is emitted.

#include "GlobalEventsMonitor/GlobalKeyboardListener.h"

#include <QList>
#include <QObject>

#include <mutex>
#include <set>
#include <optional>

class GlobalHotkeyListener : public QObject, public GlobalKeyboardListener
{
    Q_OBJECT
public:
    using KeySet = std::set<DeviceKeys::Key>;

    GlobalHotkeyListener(const QList<DeviceKeys::Key>& keys, bool suppress);

    // Replaces the key set; the keys held and the trigger key stay as they are.
    void setKeys(const QList<DeviceKeys::Key>& keys);
    KeySet keys() const;

    bool onKeyPressed(DeviceKeys::Key key) override;
    bool onKeyReleased(DeviceKeys::Key key) override;

signals:
    void pressed();
    void released();

private:
    mutable std::mutex m_mutex;
    KeySet m_keys;
    const bool m_suppress;
    std::optional<DeviceKeys::Key> m_trigger;
    KeySet m_held;
};

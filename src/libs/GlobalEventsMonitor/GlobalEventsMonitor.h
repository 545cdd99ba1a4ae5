#pragma once

// Desktop-wide keyboard and mouse events for parts of the program that need
// them whichever program has the focus: the profile-switch shortcuts and the
// desk-pad lighting that follows the pointer.
//
// Two registries of listeners, one for the keyboard and one for the mouse. A
// hook runs exactly while its registry holds a listener. The hooks call the
// notify operations on their own threads and the monitor calls the listeners
// there and then; a key event is kept from the other programs when any keyboard
// listener asks for it and the platform allows it.
//
// Registering and removing happen on the main thread. Removal waits for a
// dispatch in flight (see ListenerRegistry), so a listener removed is never
// called afterwards. The monitor never destroys a listener.

#include "GlobalEventsMonitor/GlobalKeyboardListener.h"
#include "GlobalEventsMonitor/ListenerRegistry.h"
#include "kits/singleton/Singleton.h"

#include <QObject>
#include <QPoint>

#include <memory>

namespace Desktop {
class HookBackend;
}
class GlobalEventsMonitorHooks;
class GlobalMouseListener;

class GlobalEventsMonitor : public QObject, public SingletonGlobal<GlobalEventsMonitor>
{
    Q_OBJECT
public:
    // With the platform's hooks.
    GlobalEventsMonitor();
    // With the given hooks; null observes nothing.
    explicit GlobalEventsMonitor(std::unique_ptr<Desktop::HookBackend> backend);
    ~GlobalEventsMonitor() override;

    void addKeyboardListener(GlobalKeyboardListener* listener);
    void removeKeyboardListener(GlobalKeyboardListener* listener);
    bool hasKeyboardListener(GlobalKeyboardListener* listener) const;
    void addMouseListener(GlobalMouseListener* listener);
    void removeMouseListener(GlobalMouseListener* listener);

    // On the hook threads. The key answers: true keeps the event from the other programs.
    bool notifyKeyPressed(DeviceKeys::Key key);
    bool notifyKeyReleased(DeviceKeys::Key key);
    void notifyMouseMoved(const QPoint& pos);

private:
    ListenerRegistry<GlobalMouseListener> m_mouseListeners;
    ListenerRegistry<GlobalKeyboardListener> m_keyboardListeners;
    std::unique_ptr<GlobalEventsMonitorHooks> m_hooks;
};

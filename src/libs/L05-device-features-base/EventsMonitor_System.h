#pragma once

// Key presses, key releases and mouse-button clicks the user makes inside the
// program's own main window (the object named "RootWindow"), turned into
// DeviceKeys::Key events for the macro recorder and the key-mapping field.
// Input meant for other programs is never seen here.
//
// Two filters feed it:
// - an event filter on the application object, which sees every Qt event of
//   every object: keys and mouse buttons;
// - a native event filter, which on platforms whose key messages hide dead keys
//   or Print Screen from Qt reports those two. On X11 Qt delivers both as
//   ordinary key events with their X keycode, which the scan-code table of
//   DeviceKeys turns into keys, so there the native filter reports nothing.
//
// A key is reported pressed once and released once: auto-repeats, releases of
// keys never reported pressed, and a second report of a key by the other filter
// are dropped. Keys still held when the main window loses the keyboard focus are
// reported released then: their real release goes to another window. Clicks on
// the macro recorder's own switches (objects named "MacroRecordingSwitch...")
// are not reported.
//
// Both flags start off; the owning event monitor switches them on from its
// device configuration. Invalidation stops all further signals.

#include "DeviceKeys/ActionParameters.h"
#include "DeviceKeys/DeviceKeys.h"
#include "common/IInvalidatable.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <memory>

class EventsMonitor_System : public IInvalidatable, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Which filter reported an event.
    enum EventSource : int {
        EventFilter = 0,
        NativeEventFilter = 1,
    };
    Q_ENUM(EventSource)

    // Qt's event types of a key press and a key release.
    static constexpr int kKeyPressType = 6;
    static constexpr int kKeyReleaseType = 7;

    EventsMonitor_System();
    ~EventsMonitor_System() override;

    void setKeyboardEventsEnabled(bool enabled) { m_keyboardEnabled = enabled; }
    void setMouseEventsEnabled(bool enabled) { m_mouseEnabled = enabled; }
    bool keyboardEventsEnabled() const { return m_keyboardEnabled; }
    bool mouseEventsEnabled() const { return m_mouseEnabled; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

    // Where both filters end, on the main thread: type is kKeyPressType or
    // kKeyReleaseType. Applies the held-key rules, then emits.
    void handleKeyboardEvents(DeviceKeys::Key key, int type, EventSource source);

signals:
    void keyPressRelease(ActionParameters::KeyEvent event, DeviceKeys::Key key);
    void mousePressRelease(ActionParameters::KeyEvent event, DeviceKeys::Key key);

protected:
    void onInvalidation() override;

private:
    struct MouseRecord
    {
        int type = 0;
        int button = 0;
        QString objectName;
    };

    // A press passes when the key is not held, a release when it is.
    bool admits(DeviceKeys::Key key, int type) const;
    void handleKeyEvent(QObject* watched, QEvent* event);
    void releaseHeldKeys();
    void handleMouseEvent(QObject* watched, QEvent* event);
    // Runs once the whole delivery of one mouse event has been recorded.
    void processMouseButton(int button);

    QHash<int, QList<MouseRecord>> m_mouseRecords;
    std::map<DeviceKeys::Key, EventSource> m_heldKeys;
    bool m_mouseEnabled = false;
    bool m_keyboardEnabled = false;
    // Target of the queued steps; deleted by invalidation, which drops them.
    std::unique_ptr<QObject> m_context;
};

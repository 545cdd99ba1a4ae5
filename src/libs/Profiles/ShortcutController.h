#pragma once

// The two profile-switch shortcuts: "back" selects the previous software
// profile, "forward" the next one, whichever program has the focus.
//
// Each shortcut is one or two modifier keys and exactly one other key, or
// nothing. The controller records a shortcut as the user types it (through a
// GlobalKeyListener that, while registered, keeps every key from the other
// programs), stores both in the app-wide category Shortcut, and watches for
// them through two GlobalHotkeyListeners that fire at the first release that
// breaks the combination. While a shortcut is recorded, the two watchers are
// unregistered so that neither fires.
//
// The names (lists of key enumerator names) are the stored and shown form. The
// records are what the current recording collected; they are empty after start.
// A record is valid when it is empty or of the shape above, and the two
// shortcuts are not the same key set.
//
// Main thread only; the listeners' signals arrive here as queued calls.

#include "DeviceKeys/DeviceKeys.h"
#include "GlobalEventsMonitor/GlobalHotkeyListener.h"
#include "GlobalEventsMonitor/GlobalKeyListener.h"
#include "kits/singleton/Singleton.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ShortcutController : public QObject, public SingletonGlobal<ShortcutController>
{
    Q_OBJECT
    Q_PROPERTY(QString sequenceForward READ sequenceForward NOTIFY sequenceForwardChanged)
    Q_PROPERTY(bool sequenceForwardValid READ sequenceForwardValid NOTIFY sequenceForwardValidChanged)
    Q_PROPERTY(QString sequenceBack READ sequenceBack NOTIFY sequenceBackChanged)
    Q_PROPERTY(bool sequenceBackValid READ sequenceBackValid NOTIFY sequenceBackValidChanged)
    Q_PROPERTY(bool suppressKeyboardHooks READ suppressKeyboardHooks WRITE setSuppressKeyboardHooks NOTIFY
                   keyboardHooksSuppressedChanged)
    Q_PROPERTY(DeviceKeys::Layout currentKeyboardLayout READ currentKeyboardLayout WRITE setCurrentKeyboardLayout
                   NOTIFY currentKeyboardLayoutChanged)

public:
    // The root-context name under which the interface reaches the controller.
    static constexpr const char* kContextName = "ShortcutController";
    // A shortcut holds at most this many modifier keys.
    static constexpr int kMaxModifiers = 2;

    // Needs Settings and GlobalEventsMonitor; registers the two watchers.
    ShortcutController();
    ~ShortcutController() override;

    QString sequenceForward() const;
    bool sequenceForwardValid() const;
    QString sequenceBack() const;
    bool sequenceBackValid() const;
    bool suppressKeyboardHooks() const { return m_suppressKeyboardHooks; }
    void setSuppressKeyboardHooks(bool suppress);
    DeviceKeys::Layout currentKeyboardLayout() const { return m_layout; }
    void setCurrentKeyboardLayout(DeviceKeys::Layout layout);

    QStringList forwardNames() const { return m_forwardNames; }
    QStringList backNames() const { return m_backNames; }

    Q_INVOKABLE void recordBack(bool record);
    Q_INVOKABLE void recordForward(bool record);
    Q_INVOKABLE void clearBack();
    Q_INVOKABLE void clearForward();

    // Whether two name lists hold the same keys, in any order; empty lists never do.
    static bool sameKeySet(QStringList a, QStringList b);

signals:
    void sequenceForwardChanged();
    void sequenceForwardValidChanged();
    void sequenceBackChanged();
    void sequenceBackValidChanged();
    void incrementProfileTriggered();
    void decrementProfileTriggered();
    void currentKeyboardLayoutChanged();
    void keyboardHooksSuppressedChanged(bool newSuppressKeyboardHooks);

private:
    struct Record
    {
        bool recording = false;
        QList<DeviceKeys::Key> modifiers;
        DeviceKeys::Key key = DeviceKeys::Key::Key_Unknown;
        GlobalHotkeyListener listener{{}, true};

        bool isEmpty() const { return modifiers.isEmpty() && key == DeviceKeys::Key::Key_Unknown; }
        // Empty, or one or two modifiers and a key.
        bool hasShape() const;
        QStringList names() const;
        QList<DeviceKeys::Key> keys() const;
        void reset();
    };
    // One side: its record, its names and the signals that announce them.
    struct Side
    {
        Record& record;
        QStringList& names;
        void (ShortcutController::*sequenceChanged)();
    };

    void loadSettings();
    void saveSettings();
    Side forward() { return {m_forward, m_forwardNames, &ShortcutController::sequenceForwardChanged}; }
    Side back() { return {m_back, m_backNames, &ShortcutController::sequenceBackChanged}; }
    void record(Side side, bool record);
    void clear(Side side);
    void onRecordedKeyPressed(DeviceKeys::Key key);
    void onRecordedKeyReleased(DeviceKeys::Key key);
    void applyRecordingState();
    void emitValidity();
    bool isValid(const Record& record) const;
    QString displayText(const QStringList& names) const;

    GlobalKeyListener m_recordingListener;
    Record m_back;
    Record m_forward;
    bool m_suppressKeyboardHooks = false;
    DeviceKeys::Layout m_layout = DeviceKeys::Layout::Default;
    QStringList m_forwardNames;
    QStringList m_backNames;
    QList<DeviceKeys::Key> m_heldKeys;
};

#pragma once

// The values of key actions: one user key (ActionData), the timed events of a
// macro (KeySequence), and the list type of the key-mapping layers.
//
// ActionData keeps the content of every action type at once, so switching the
// type back and forth in the editor keeps what was entered for each; only the
// field of the current type is acted on. QML reads and writes it by value: read
// the property, change the copy, write it back.
//
// The accessors write an empty Debug record each (the record's function names
// the accessor), which traces how the models walk the actions at -v. A printed
// action shows its text only when the log is at Verbose, so a log taken with -v
// never holds what the user types with a text action.

#include "DeviceKeys/ActionParameters.h"
#include "DeviceKeys/DeviceKeys.h"
#include "L06-device-features/DeviceFeatures/Macros/LayersParameters.h"

#include <QMetaType>
#include <QString>
#include <QVector>

namespace Log {
class Record;
}

// One event of a macro. Not a meta-type of its own, so that QML hands a
// KeySequence around as one opaque value instead of a list it cannot write back.
struct KeySequenceEvent
{
    qint32 delay = 0; // milliseconds to wait after this event before the next one
    ActionParameters::KeyEvent event = ActionParameters::KeyPress;
    DeviceKeys::Key key = DeviceKeys::Key::Key_Unknown;

    bool operator==(const KeySequenceEvent& other) const
    {
        return delay == other.delay && event == other.event && key == other.key;
    }
    bool operator!=(const KeySequenceEvent& other) const { return !(*this == other); }
};

// The events of a macro in playing order.
using KeySequence = QVector<KeySequenceEvent>;

class ActionData
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(ActionParameters::Type type MEMBER type)
    Q_PROPERTY(DeviceKeys::Key boundKey MEMBER boundKey)
    Q_PROPERTY(QString assignedText READ assignedText WRITE setAssignedText)
    Q_PROPERTY(DeviceKeys::Key mappedKey READ mappedKey WRITE setMappedKey)
    Q_PROPERTY(DeviceKeys::MediaKey mediaKey READ mediaKey WRITE setMediaKey)
    Q_PROPERTY(KeySequence keySequence READ keySequence WRITE setKeySequence)

public:
    // The longest text of a Text action, in UTF-16 units: what the editor lets
    // the user type, and what a stored or imported action keeps.
    static constexpr int kMaxTextLength = 1000;
    // The text cut to kMaxTextLength, never inside a surrogate pair.
    static QString limitedText(const QString& text);

    ActionData();

    QString assignedText() const;
    void setAssignedText(const QString& text);
    DeviceKeys::Key mappedKey() const;
    void setMappedKey(DeviceKeys::Key key);
    DeviceKeys::MediaKey mediaKey() const;
    void setMediaKey(DeviceKeys::MediaKey key);
    KeySequence keySequence() const;
    void setKeySequence(const KeySequence& sequence);
    int macroIndex() const;
    void setMacroIndex(int index);
    int deviceMacroIndex() const;
    void setDeviceMacroIndex(int index);

    // Bound to a key of the layout, and with the content its type needs.
    bool isCompleted() const;

    // macroChanged and the two macro indexes take no part: they are bookkeeping
    // of where the macro is stored, not what the action does.
    bool operator==(const ActionData& other) const;
    bool operator!=(const ActionData& other) const { return !(*this == other); }

    QString title;
    ActionParameters::Type type = ActionParameters::Map;
    // Key_Unknown while the action is not assigned to a key yet.
    DeviceKeys::Key boundKey = DeviceKeys::Key::Key_Unknown;
    // The device's index of boundKey in the selected layout; -1 when unknown.
    int keyIndex = -1;
    // The macro changed, or became complete, since the device's macro table was
    // last written. Never stored.
    bool macroChanged = false;

    // Registers the values and their containers with the meta-type system under
    // the names signals, variants and QML use. Safe to call more than once.
    static void registerMetaTypes();

private:
    QString m_assignedText;
    KeySequence m_keySequence;
    int m_macroIndex = -1;       // position in the stored macro list; -1 when none
    int m_deviceMacroIndex = -1; // slot in the device's macro storage; -1 when none
    DeviceKeys::Key m_mappedKey = DeviceKeys::Key::Key_Unknown;
    DeviceKeys::MediaKey m_mediaKey = DeviceKeys::MediaKey::MediaPlayer;
};

// QML sees a list of enumeration values as an array of numbers only when the
// list holds ints; properties meant for QML hand their lists over this way.
template <typename E>
QVector<int> toIntList(const QVector<E>& values)
{
    QVector<int> numbers;
    numbers.reserve(values.size());
    for (E value : values)
        numbers.append(static_cast<int>(value));
    return numbers;
}

Q_DECLARE_METATYPE(ActionData)
Q_DECLARE_METATYPE(KeySequence)

Log::Record& operator<<(Log::Record& record, const KeySequenceEvent& event);
Log::Record& operator<<(Log::Record& record, const KeySequence& sequence);
Log::Record& operator<<(Log::Record& record, const ActionData& action);

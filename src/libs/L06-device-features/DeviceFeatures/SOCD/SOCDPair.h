#pragma once

// One SOCD key pair: two opposing keys and the rule that decides which of them
// counts while both are held. Key_Unknown marks a key not chosen yet; a pair is
// complete once both keys are chosen. Only complete pairs reach the keyboard.
//
// Stored as the envelope {"content": {"mode", "firstKey", "secondKey"}, "version": 0},
// each field by its enumerator name.

#include "DeviceKeys/DeviceKeys.h"
#include "common/JsonSerializationVersioned.h"

#include <QMetaType>
#include <QObject>

class SOCDPair
{
    Q_GADGET
    Q_PROPERTY(Mode mode MEMBER mode)
    Q_PROPERTY(DeviceKeys::Key firstKey MEMBER firstKey)
    Q_PROPERTY(DeviceKeys::Key secondKey MEMBER secondKey)

public:
    enum Mode : int {
        Last = 0,    // the key pressed last
        First = 1,   // the pair's first key
        Second = 2,  // the pair's second key
        Neutral = 3, // neither
    };
    Q_ENUM(Mode)

    Mode mode = Last;
    DeviceKeys::Key firstKey = DeviceKeys::Key::Key_Unknown;
    DeviceKeys::Key secondKey = DeviceKeys::Key::Key_Unknown;

    bool isComplete() const { return firstKey != DeviceKeys::Key::Key_Unknown && secondKey != DeviceKeys::Key::Key_Unknown; }

    bool operator==(const SOCDPair& other) const
    {
        return mode == other.mode && firstKey == other.firstKey && secondKey == other.secondKey;
    }
    bool operator!=(const SOCDPair& other) const { return !(*this == other); }

    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(SOCDPair)

namespace JsonSerialization {

template <>
struct Versioned<SOCDPair>
{
    static constexpr quint8 version = 0;
    static QJsonValue writeContent(const SOCDPair& pair);
    // A missing field or one of the wrong type throws.
    static SOCDPair readContent(const QJsonValue& content, quint8 version);
};

} // namespace JsonSerialization

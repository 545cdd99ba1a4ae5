#include "L06-device-features/DeviceFeatures/Macros/BraskActionFormat.h"

#include "DeviceKeys/ActionRemaps.h"
#include "L06-device-features/FeatureLibrary/BraskCodeTables.h"

#include <algorithm>

using DeviceKeys::Key;

namespace BraskActionFormat {

namespace {

constexpr quint8 kPressFlag = 0x80;
constexpr quint8 kMacroTrailer = 0x77;

bool isPress(ActionParameters::KeyEvent event)
{
    return event == ActionParameters::MousePress || event == ActionParameters::KeyPress
        || event == ActionParameters::ModifierKeyPress;
}

quint16 usageOf(Key key)
{
    const std::optional<DeviceKeys::MediaKey> media = DeviceKeys::keyToMediaKey(key);
    return media ? ActionRemaps::mediaKeyToUsage(*media) : 0;
}

QByteArray bytes(quint8 a, quint8 b, quint8 c)
{
    const char data[] = {char(a), char(b), char(c)};
    return QByteArray(data, sizeof data);
}

// The three bytes of an event after its class byte's position, class included.
QByteArray eventBody(const KeySequenceEvent& event)
{
    const quint8 press = isPress(event.event) ? kPressFlag : 0;
    const quint8 code = ActionRemaps::keyToCode(event.key);
    const auto keyClass = *BraskCodeTables::keyClassOf(event.key);
    const quint8 classByte = BraskCodeTables::keyClassByte(event.key);
    switch (keyClass) {
    case qint32(Key::modStart):
        return bytes(classByte, code, press);
    case qint32(Key::mediaStart): {
        const quint16 usage = usageOf(event.key);
        return bytes(classByte, quint8(usage & 0xFF), quint8(usage >> 8) | press);
    }
    case qint32(Key::mouseStart):
        return bytes(classByte, press ? code : 0, 0);
    default:
        return bytes(classByte, code | press, 0);
    }
}

} // namespace

QByteArray emptyEntry()
{
    return bytes(0xFF, 0xFF, 0xFF);
}

std::optional<QByteArray> entryOf(const ActionData& action)
{
    switch (action.type) {
    case ActionParameters::Map:
        if (!BraskCodeTables::keyClassOf(action.mappedKey()))
            return std::nullopt;
        return bytes(BraskCodeTables::keyClassByte(action.mappedKey()), ActionRemaps::keyToCode(action.mappedKey()), 0);
    case ActionParameters::Macro:
        return bytes(BraskCodeTables::actionTypeByte(ActionParameters::Macro), quint8(action.deviceMacroIndex()),
                     kMacroTrailer);
    case ActionParameters::Text:
        return bytes(BraskCodeTables::actionTypeByte(ActionParameters::Text), quint8(action.keyIndex), 0);
    case ActionParameters::Media: {
        const quint16 usage = ActionRemaps::mediaKeyToUsage(action.mediaKey());
        return bytes(BraskCodeTables::actionTypeByte(ActionParameters::Media), quint8(usage & 0xFF),
                     quint8(usage >> 8));
    }
    }
    return std::nullopt;
}

KeySequence encodableEvents(const KeySequence& sequence)
{
    KeySequence events;
    std::copy_if(sequence.cbegin(), sequence.cend(), std::back_inserter(events),
                 [](const KeySequenceEvent& event) { return BraskCodeTables::keyClassOf(event.key).has_value(); });
    return events;
}

QByteArray macroImage(const KeySequence& sequence)
{
    QByteArray image(kMacroImageSize, '\0');
    const KeySequence events = encodableEvents(sequence);
    const int count = std::min(int(events.size()), kMaxEvents);
    for (int i = 0; i < count; ++i) {
        const int wait = i == 0 ? 0 : std::clamp<int>(events.at(i - 1).delay, 0, kMaxDelay);
        QByteArray event = eventBody(events.at(i));
        event.append(char(wait & 0xFF));
        event.append(char(wait >> 8));
        image.replace(i * kEventSize, kEventSize, event);
    }
    return image;
}

} // namespace BraskActionFormat

#include "L06-device-features/DeviceFeatures/Macros/ActionData.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/log/LogContainer.h"

#include <QMetaEnum>

LOG_MODULE(FeatureModuleNames::kActionData);

namespace {

template <typename E>
Log::Raw enumeratorName(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return Log::raw(key ? QString::fromLatin1(key) : QString::number(static_cast<int>(value)));
}

} // namespace

ActionData::ActionData()
{
    LOG_DEBUG;
}

QString ActionData::limitedText(const QString& text)
{
    if (text.size() <= kMaxTextLength)
        return text;
    const int cut = text.at(kMaxTextLength - 1).isHighSurrogate() ? kMaxTextLength - 1 : kMaxTextLength;
    return text.left(cut);
}

QString ActionData::assignedText() const
{
    LOG_DEBUG;
    return m_assignedText;
}

void ActionData::setAssignedText(const QString& text)
{
    LOG_DEBUG;
    m_assignedText = text;
}

DeviceKeys::Key ActionData::mappedKey() const
{
    LOG_DEBUG;
    return m_mappedKey;
}

void ActionData::setMappedKey(DeviceKeys::Key key)
{
    LOG_DEBUG;
    m_mappedKey = key;
}

DeviceKeys::MediaKey ActionData::mediaKey() const
{
    LOG_DEBUG;
    return m_mediaKey;
}

void ActionData::setMediaKey(DeviceKeys::MediaKey key)
{
    LOG_DEBUG;
    m_mediaKey = key;
}

KeySequence ActionData::keySequence() const
{
    LOG_DEBUG;
    return m_keySequence;
}

void ActionData::setKeySequence(const KeySequence& sequence)
{
    LOG_DEBUG;
    m_keySequence = sequence;
}

int ActionData::macroIndex() const
{
    LOG_DEBUG;
    return m_macroIndex;
}

void ActionData::setMacroIndex(int index)
{
    LOG_DEBUG;
    m_macroIndex = index;
}

int ActionData::deviceMacroIndex() const
{
    LOG_DEBUG;
    return m_deviceMacroIndex;
}

void ActionData::setDeviceMacroIndex(int index)
{
    LOG_DEBUG;
    m_deviceMacroIndex = index;
}

bool ActionData::isCompleted() const
{
    if (boundKey == DeviceKeys::Key::Key_Unknown || keyIndex < 0)
        return false;
    switch (type) {
    case ActionParameters::Map:
        return m_mappedKey != DeviceKeys::Key::Key_Unknown;
    case ActionParameters::Macro:
        return !m_keySequence.isEmpty();
    case ActionParameters::Text:
        return !m_assignedText.isEmpty();
    case ActionParameters::Media:
        break;
    }
    return true;
}

bool ActionData::operator==(const ActionData& other) const
{
    return title == other.title && type == other.type && boundKey == other.boundKey && keyIndex == other.keyIndex
        && m_assignedText == other.m_assignedText && m_keySequence == other.m_keySequence
        && m_mappedKey == other.m_mappedKey && m_mediaKey == other.m_mediaKey;
}

void ActionData::registerMetaTypes()
{
    qRegisterMetaType<ActionData>("ActionData");
    qRegisterMetaType<KeySequence>("KeySequence");
    qRegisterMetaType<LayersParameters::Layers>("LayersParameters::Layers");
    qRegisterMetaType<LayersParameters::LayersList>("LayersParameters::LayersList");
    qRegisterMetaType<QVector<DeviceKeys::Key>>("QVector<DeviceKeys::Key>");
}

Log::Record& operator<<(Log::Record& record, const KeySequenceEvent& event)
{
    return record << "KeyEvent(Key = " << event.key << ", KeyEvent = " << enumeratorName(event.event)
                  << ", Delay = " << event.delay << ")";
}

Log::Record& operator<<(Log::Record& record, const KeySequence& sequence)
{
    return record << Log::container(sequence);
}

Log::Record& operator<<(Log::Record& record, const ActionData& action)
{
    record << "ActionData(Title = " << action.title << ", Type = " << enumeratorName(action.type)
           << ", BoundKey = " << action.boundKey << ", AssignedText = ";
    const QString text = action.assignedText();
    if (Log::isEnabled(Log::Severity::Verbose))
        record << text;
    else
        record << Log::raw(QStringLiteral("<%1 characters>").arg(text.size()));
    return record << ", MappedKey = " << action.mappedKey() << ", MediaKey = " << enumeratorName(action.mediaKey())
                  << ", KeySequence = " << action.keySequence() << ")";
}

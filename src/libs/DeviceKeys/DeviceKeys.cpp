#include "DeviceKeys/DeviceKeys.h"

#include "DeviceKeys/Info.h"

#include "kits/log/Log.h"

#include <QMetaEnum>

#include <array>

LOG_MODULE("DeviceKeys");

namespace DeviceKeys {

namespace {

// Looked up by name in the namespace's meta-object once per enumeration; the
// function static makes the first use thread-safe.
template <class E>
const QMetaEnum& metaEnum(const char* name)
{
    static const QMetaEnum e = staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator(name));
    return e;
}

const QMetaEnum& keyEnum() { return metaEnum<Key>("Key"); }
const QMetaEnum& iconEnum() { return metaEnum<Icon>("Icon"); }
const QMetaEnum& gradientDirectionEnum() { return metaEnum<GradientDirection>("GradientDirection"); }
const QMetaEnum& layoutEnum() { return metaEnum<Layout>("Layout"); }

QString nameOf(const QMetaEnum& e, qint64 value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return {};
    return QString::fromLatin1(e.valueToKey(static_cast<int>(value)));
}

std::optional<int> valueOf(const QMetaEnum& e, const QByteArray& name)
{
    // QMetaEnum also accepts a scope-qualified name; a file writes the bare enumerator.
    if (name.isEmpty() || name.contains(':'))
        return std::nullopt;
    bool ok = false;
    const int value = e.keyToValue(name.constData(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Indexed by MediaKey.
constexpr std::array<Key, kMediaKeyCount> kMediaKeyTable = {
    Key::Key_MediaPlayer,     // MediaPlayer
    Key::Key_PlayPause,       // PlayStop
    Key::Key_StopPlaying,     // StopPlaying
    Key::Key_Previous,        // Previous
    Key::Key_Next,            // Next
    Key::Key_VolumeDecrease,  // VolumeDecrease
    Key::Key_VolumeIncrease,  // VolumeIncrease
    Key::Key_Mute,            // Mute
    Key::Key_BrowserHome,     // BrowserHome
    Key::Key_BrowserRefresh,  // BrowserRefresh
    Key::Key_BrowserStop,     // BrowserStop
    Key::Key_BrowserBack,     // BrowserBack
    Key::Key_BrowserForward,  // BrowserForward
    Key::Key_BrowserFavorite, // BrowserFavorite
    Key::Key_BrowserSearch,   // BrowserSearch
    Key::Key_MyPC,            // MyPC
    Key::Key_Calculator,      // Calculator
    Key::Key_Mail,            // Mail
    Key::Key_Disabled,        // Disabled
    Key::Key_KnobLeft,        // Knob_VolumeDecrease
    Key::Key_KnobRight,       // Knob_VolumeIncrease
    Key::Key_KnobPress,       // Knob_SwitchScreen
    Key::Key_KnobLongPress,   // Knob_Mute
};

} // namespace

QString keyName(Key key)
{
    return nameOf(keyEnum(), static_cast<qint64>(key));
}

QString layoutName(Layout layout)
{
    return nameOf(layoutEnum(), static_cast<qint64>(layout));
}

std::optional<Key> keyFromName(const QByteArray& name)
{
    if (const auto value = valueOf(keyEnum(), name))
        return static_cast<Key>(*value);
    return std::nullopt;
}

std::optional<Icon> iconFromName(const QByteArray& name)
{
    if (const auto value = valueOf(iconEnum(), name))
        return static_cast<Icon>(*value);
    return std::nullopt;
}

std::optional<GradientDirection> gradientDirectionFromName(const QByteArray& name)
{
    if (const auto value = valueOf(gradientDirectionEnum(), name))
        return static_cast<GradientDirection>(*value);
    return std::nullopt;
}

bool isValidKey(qint64 value)
{
    return value >= static_cast<qint64>(Key::FIRST) && value <= static_cast<qint64>(Key::LAST);
}

bool isValidIcon(qint64 value)
{
    return !nameOf(iconEnum(), value).isEmpty();
}

bool isValidGradientDirection(qint64 value)
{
    return !nameOf(gradientDirectionEnum(), value).isEmpty();
}

Key mediaKeyToKey(MediaKey mediaKey)
{
    const auto index = static_cast<quint32>(mediaKey);
    return index < kMediaKeyTable.size() ? kMediaKeyTable[index] : Key::Key_Unknown;
}

std::optional<MediaKey> keyToMediaKey(Key key)
{
    for (size_t i = 0; i < kMediaKeyTable.size(); ++i) {
        if (kMediaKeyTable[i] == key)
            return static_cast<MediaKey>(i);
    }
    return std::nullopt;
}

void registerMetaTypes()
{
    // Known by name before any engine sees them as invokable arguments.
    qRegisterMetaType<Key>("DeviceKeys::Key");
    qRegisterMetaType<MediaKey>("DeviceKeys::MediaKey");
    qRegisterMetaType<Layout>("DeviceKeys::Layout");
    qRegisterMetaType<Icon>("DeviceKeys::Icon");
    qRegisterMetaType<GradientDirection>("DeviceKeys::GradientDirection");
    qRegisterMetaType<Info>("DeviceKeys::Info");
    qRegisterMetaType<QList<Info>>("QList<DeviceKeys::Info>");
    qRegisterMetaType<KeyRegion>("DeviceKeys::KeyRegion");
    // Registering the vector also registers its conversion to a sequential
    // container, which lets QML walk a key's regions.
    qRegisterMetaType<QVector<KeyRegion>>("QVector<DeviceKeys::KeyRegion>");
}

Log::Record& operator<<(Log::Record& record, Key key)
{
    return record << Log::raw(keyName(key));
}

} // namespace DeviceKeys

#include "L06-device-features/FeatureLibrary/BraskCodeTables.h"

namespace BraskCodeTables {

namespace {

bool inRange(DeviceKeys::Key key, DeviceKeys::Key first, DeviceKeys::Key last)
{
    return key >= first && key <= last;
}

} // namespace

const Table& lightingModes()
{
    static const Table table{
        {LightingParameters::Wave, 0},
        {LightingParameters::Spectrum, 1},
        {LightingParameters::Breathing, 2},
        {LightingParameters::Static, 3},
    };
    return table;
}

const Table& actionTypes()
{
    static const Table table{
        {ActionParameters::Macro, 0x10},
        {ActionParameters::Text, 6},
        {ActionParameters::Media, 2},
    };
    return table;
}

const Table& keyClasses()
{
    using DeviceKeys::Key;
    static const Table table{
        {qint32(Key::kbStart), 0},
        {qint32(Key::mediaStart), 2},
        {qint32(Key::modStart), 1},
        {qint32(Key::mouseStart), 4},
    };
    return table;
}

quint8 byteOf(const Table& table, qint32 key)
{
    const auto found = table.find(key);
    return found == table.end() ? 0 : found->second;
}

quint8 lightingModeByte(LightingParameters::Mode mode)
{
    return byteOf(lightingModes(), mode);
}

quint8 actionTypeByte(ActionParameters::Type type)
{
    return byteOf(actionTypes(), type);
}

std::optional<qint32> keyClassOf(DeviceKeys::Key key)
{
    using DeviceKeys::Key;
    for (const auto& [first, last] : {std::pair{Key::kbStart, Key::kbEnd}, std::pair{Key::mediaStart, Key::mediaEnd},
                                      std::pair{Key::modStart, Key::modEnd},
                                      std::pair{Key::mouseStart, Key::mouseEnd}}) {
        if (inRange(key, first, last))
            return qint32(first);
    }
    return std::nullopt;
}

quint8 keyClassByte(DeviceKeys::Key key)
{
    const auto keyClass = keyClassOf(key);
    return keyClass ? byteOf(keyClasses(), *keyClass) : 0;
}

} // namespace BraskCodeTables

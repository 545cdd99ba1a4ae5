#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision_Remaps.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/log/Log.h"

LOG_MODULE(FeatureModuleNames::kLightings_Evision_Remaps);

namespace {

using P = LightingParameters;

// Built before the application starts, never changed.
const RemapTable kRegular{
    {P::Wave, 0x00},      {P::Spectrum, 0x01}, {P::Breathing, 0x02},   {P::Static, 0x03},  {P::Radar, 0x04},
    {P::Vortex, 0x05},    {P::Fire, 0x06},     {P::Stars, 0x07},       {P::Custom, 0x08},  {P::SineWave, 0x09},
    {P::Rolling, 0x0A},   {P::Rain, 0x0B},     {P::Curve, 0x0C},       {P::RedHotMetal, 0x0D},
    {P::WaveMid, 0x0E},   {P::Scan, 0x0F},     {P::Radiation, 0x12},   {P::Ripples, 0x13},
    {P::SingleKey, 0x15}, {P::Orvane, 0x16},   {P::Lightning, 0x17},   {P::Flame, 0x18},
};
const RemapTable kRegularVorlan{
    {P::Radiation, 0x00}, {P::Ripples, 0x01}, {P::SingleKey, 0x02}, {P::Static, 0x03},
    {P::Custom, 0x04},    {P::Rainbow, 0x05}, {P::Wave, 0x06},      {P::Spectrum, 0x07},
    {P::Breathing, 0x08}, {P::Rolling, 0x09}, {P::Curve, 0x0A},     {P::Scan, 0x0B},
};
const RemapTable kReduced{{P::Spectrum, 0x00}, {P::Breathing, 0x01}, {P::Static, 0x02}};
const RemapTable kSide{
    {P::Wave, 0x00}, {P::Spectrum, 0x01}, {P::Breathing, 0x02}, {P::SingleKey, 0x03}, {P::Ripples, 0x04}, {P::Static, 0x05},
};
const RemapTable kTessora{
    {P::Wave, 0x00}, {P::Blinking, 0x01}, {P::Breathing, 0x02}, {P::Static, 0x03}, {P::Curve, 0x04}, {P::Spectrum, 0x05},
};
const RemapTable kExtendedVorlan{
    {P::FlowingLight, 0x00}, {P::Spectrum, 0x01},  {P::Breathing, 0x02},   {P::Static, 0x03},   {P::Custom, 0x08},
    {P::Neon, 0x0A},         {P::Flow, 0x0C},      {P::Radiant, 0x12},     {P::WaterRipple, 0x13},
    {P::Shadow, 0x15},       {P::StarDots, 0x20},  {P::Layers, 0x21},      {P::SineWave, 0x22},
    {P::ColorSpring, 0x23},  {P::SilentSnow, 0x24}, {P::Loop, 0x25},       {P::ColorGrid, 0x26},
    {P::Snowfall, 0x27},     {P::Meteor, 0x28},
};

const RemapTable kDirections{
    {P::Left, 0x01},      {P::Right, 0x00},            {P::Down, 0x02},   {P::Up, 0x03},
    {P::Clockwise, 0x06}, {P::Counterclockwise, 0x07}, {P::Inward, 0x08}, {P::Outward, 0x09},
};
const RemapTable kRandomFlags{{P::Off, 0x00}, {P::On, 0x01}};

quint8 forward(const RemapTable& table, int value)
{
    return table.value(value, 0);
}

// The smallest value mapped to the byte.
std::optional<int> reverse(const RemapTable& table, quint8 byte)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() == byte)
            return it.key();
    }
    return std::nullopt;
}

} // namespace

const RemapTable& getRemapModeMap(LightingParameters::MappingTable table)
{
    switch (table) {
    case P::Regular:
        return kRegular;
    case P::RegularVorlan:
        return kRegularVorlan;
    case P::Reduced:
        return kReduced;
    case P::Side:
        return kSide;
    case P::Tessora:
        return kTessora;
    case P::ExtendedVorlan:
        return kExtendedVorlan;
    }
    LOG_ERROR << "Wrong mapping table to remap modes!";
    static const RemapTable empty;
    return empty;
}

quint8 remapMode(LightingParameters::Mode mode, LightingParameters::MappingTable table)
{
    return forward(getRemapModeMap(table), mode);
}

std::optional<LightingParameters::Mode> modeFromByte(quint8 byte, LightingParameters::MappingTable table)
{
    const auto value = reverse(getRemapModeMap(table), byte);
    return value ? std::optional(static_cast<LightingParameters::Mode>(*value)) : std::nullopt;
}

quint8 remapDirection(LightingParameters::Direction direction)
{
    return forward(kDirections, direction);
}

std::optional<LightingParameters::Direction> directionFromByte(quint8 byte)
{
    const auto value = reverse(kDirections, byte);
    return value ? std::optional(static_cast<LightingParameters::Direction>(*value)) : std::nullopt;
}

quint8 remapRandomFlag(LightingParameters::RandomFlag flag)
{
    return forward(kRandomFlags, flag);
}

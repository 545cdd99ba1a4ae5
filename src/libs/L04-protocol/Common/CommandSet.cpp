#include "L04-protocol/Common/CommandSet.h"

#include "kits/log/Log.h"

#include <QMetaEnum>
#include <QString>

#include <algorithm>

LOG_MODULE("CommandSet");

namespace Protocol {

namespace {

struct CommandBytes
{
    CmdId id;
    std::optional<quint8> evision;
    std::optional<quint8> vorlan;
};

constexpr std::optional<quint8> none = std::nullopt;

// The one table of command bytes of both families.
constexpr std::array<CommandBytes, static_cast<std::size_t>(CmdId::COUNT)> kCommandBytes{{
    {CmdId::Stx, 0x01, 0x81},
    {CmdId::Etx, 0x02, 0x82},
    {CmdId::ModeTableRead, 0x05, 0x05},
    {CmdId::ModeTableWrite, 0x06, 0x06},
    {CmdId::DefaultLayoutRead, 0x07, 0x87},
    {CmdId::KeyMappingRead, 0x08, 0x88},
    {CmdId::KeyMappingWrite, 0x09, 0x89},
    {CmdId::CustomColorsRead, 0x0A, 0x8A},
    {CmdId::CustomColorsWrite, 0x0B, 0x8B},
    {CmdId::CustomColorsTableRead, none, 0x9B},
    {CmdId::LightingsStream, none, 0xB1},
    {CmdId::MacroTableRead, 0x14, 0x94},
    {CmdId::MacroTableWrite, 0x15, 0x95},
    {CmdId::ReadDongleState, 0xAA, 0xAA},
    {CmdId::ReadBatteryState, 0x1A, 0x9A},
    {CmdId::SetBootAnimation, 0x22, 0x22},
    {CmdId::ConfirmKeyPress, 0x27, 0xA7},
    {CmdId::WriteTime, 0x28, 0x28},
    {CmdId::SetBackgroundImage, 0x32, 0x32},
    {CmdId::SetAnimationFramesCount, 0x38, 0x38},
    {CmdId::SelectBackground, 0x39, 0x39},
    {CmdId::SelectBootAnimation, 0x3A, 0x3A},
    {CmdId::SetAnimationFrameDelays, 0x3B, 0x3B},
    {CmdId::SetAppConnectionStatus, none, 0xA6},
    {CmdId::SystemEffectControl, 0x3D, none},
    {CmdId::ToBootloader, 0xEE, 0x00},
}};

constexpr bool tableFollowsIdOrder()
{
    for (std::size_t i = 0; i < kCommandBytes.size(); ++i) {
        if (static_cast<std::size_t>(kCommandBytes[i].id) != i)
            return false;
    }
    return true;
}
static_assert(tableFollowsIdOrder(), "kCommandBytes must list every CmdId in order");

std::size_t indexOf(CmdId id) { return static_cast<std::size_t>(id); }

} // namespace

CommandSet::CommandSet(Type type) : m_type(type)
{
    for (const CommandBytes& row : kCommandBytes)
        m_bytes[indexOf(row.id)] = type == Type::Vorlan ? row.vorlan : row.evision;
}

std::optional<quint8> CommandSet::require(CmdId id, const char* context) const
{
    if (contains(id))
        return m_bytes[indexOf(id)];
    LOG_ERROR << "Command not supported: " << id
              << (context ? QStringLiteral(" (") + QString::fromUtf8(context) + QLatin1Char(')') : QString());
    return std::nullopt;
}

bool CommandSet::contains(CmdId id) const { return indexOf(id) < m_bytes.size() && m_bytes[indexOf(id)]; }

int CommandSet::size() const
{
    return int(std::count_if(m_bytes.begin(), m_bytes.end(), [](const auto& byte) { return byte.has_value(); }));
}

std::shared_ptr<CommandSet> commandsByType(Type type)
{
    // Function statics: built once, thread-safely, on first use, kept until exit.
    static const std::shared_ptr<CommandSet> evision(new CommandSet(Type::Evision));
    static const std::shared_ptr<CommandSet> vorlan(new CommandSet(Type::Vorlan));
    switch (type) {
    case Type::Evision: return evision;
    case Type::Vorlan: return vorlan;
    }
    LOG_ERROR << "Unknown commandsSet:"
              << QString::fromLatin1(QMetaEnum::fromType<Type>().valueToKey(static_cast<int>(type)));
    return evision;
}

} // namespace Protocol

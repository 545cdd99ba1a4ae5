#pragma once

// The command bytes of one firmware family. Exactly two sets exist, one per
// family, built once on first use and shared; a set never changes.

#include "L04-protocol/Common/Protocol.h"

#include <QtGlobal>

#include <array>
#include <memory>
#include <optional>

namespace Protocol {

class CommandSet
{
public:
    // The byte of a command. A command the set lacks gives an Error record
    // ("Command not supported: CmdId(10, LightingsStream)" and the quoted
    // " (context)") and no byte, so that no request goes out with a made-up one.
    std::optional<quint8> require(CmdId id, const char* context = nullptr) const;
    bool contains(CmdId id) const;
    // The number of commands the set has a byte for.
    int size() const;
    Type type() const { return m_type; }

private:
    friend std::shared_ptr<CommandSet> commandsByType(Type type);
    explicit CommandSet(Type type);

    Type m_type;
    std::array<std::optional<quint8>, static_cast<std::size_t>(CmdId::COUNT)> m_bytes;
};

// The shared set of a family; an unknown family logs an error and gives the Evision set.
std::shared_ptr<CommandSet> commandsByType(Type type);

} // namespace Protocol

#pragma once

// The protocol options of one chip-vendor device, read from its catalogue entry
// and handed by value to its table memory, packet controller and queue.

#include "L04-protocol/Common/CommandSet.h"

#include <memory>

struct ProtocolContext
{
    std::shared_ptr<Protocol::CommandSet> commandSet = Protocol::commandsByType(Protocol::Type::Evision);
    bool useChecksum = false;           // table packets carry a checksum
    bool useExtendedAddressing = false; // carried along; each table write chooses its address byte
    Protocol::Type type = Protocol::Type::Evision; // the family of commandSet
};

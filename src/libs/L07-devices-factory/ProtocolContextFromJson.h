#pragma once

// The protocol options of a catalogue entry's "protocol" object:
//   {"commandsSet": "Evision" | "Vorlan", "useChecksum": bool, "useExtendedAddressing": bool}
// Anything missing or malformed keeps the default (the Evision set, both flags false).

#include "L04-protocol/Common/ProtocolContext.h"

#include <QJsonValue>

ProtocolContext protocolContextFromJson(const QJsonValue& json);

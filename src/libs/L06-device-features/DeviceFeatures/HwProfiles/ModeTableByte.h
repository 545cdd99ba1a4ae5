#pragma once

// One-byte mode-table fields of the features that keep a single byte per
// hardware profile (the layer switch, the mod-tap mode): the write as a success
// flag and the read as an optional byte, each converted on the feature's
// context and logged under its tag when it fails.
//
//   ModeTableByte::write(memory, lifetimeContext(), {ModeTable::kModTap, profile, forms.write, false, tag}, mode);

#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"

#include <QFuture>

#include <memory>
#include <optional>

class QObject;

namespace Evision {
class IMemory;
}

namespace ModeTableByte {

struct Request
{
    ModeTable::Field field;
    int profile = 0; // the block; 0 where the settings hold one value
    ModeTable::RequestForm form;
    bool inSession = false; // writes only: inside an STX ... ETX session
    const char* tag = "";
};

// Cancelled without the context or the memory.
QFuture<bool> write(const std::shared_ptr<Evision::IMemory>& memory, QObject* context, const Request& request,
                    quint8 value);
// Cancelled for a failed read (logged), an empty reply, or without the context or the memory.
QFuture<quint8> read(const std::shared_ptr<Evision::IMemory>& memory, QObject* context,
                     const Request& request);
// Read n of a byte the keyboard changes by itself (SteadyReads: its lengths
// alternate; a field at a block's end is read with the byte before it); empty
// for a failed read (logged) or a short reply, cancelled without the context
// or the memory.
QFuture<std::optional<quint8>> steadyRead(const std::shared_ptr<Evision::IMemory>& memory, QObject* context,
                                          const Request& request, int n);

} // namespace ModeTableByte

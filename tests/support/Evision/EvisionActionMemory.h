#pragma once

// The key-action memories of an emulated chip-vendor device, by firmware family:
// the factory layout the device reports (read-only), the key-mapping memory and
// the macro memory (which ends with the device's 4-byte identity at 2044).
//
//   Emu::EvisionActionMemory memory(device);
//   memory.presetDefaultLayout(128);                 // entry k is 20 00 <k + 4>
//   QCOMPARE(memory.mapping(0x120F, 3), QByteArray::fromHex("20003d"));
//   QCOMPARE(memory.macros(2044, 4), identityBytes);

#include "Evision/EvisionTableDevice.h"

namespace Emu {

class EvisionActionMemory
{
public:
    explicit EvisionActionMemory(EvisionTableDevice& device) : m_device(device) {}

    bool maker() const { return m_device.options().family == EvisionTableDevice::Family::Vorlan; }
    quint8 defaultLayoutRead() const { return maker() ? 0x87 : 0x07; }
    quint8 mappingWrite() const { return maker() ? 0x89 : 0x09; }
    quint8 macroWrite() const { return maker() ? 0x95 : 0x15; }

    // entries plain key entries: action 0x20, key code k + 4 (A, B, ... wrapping at 0xFF).
    QByteArray presetDefaultLayout(int entries)
    {
        QByteArray layout;
        layout.reserve(entries * 3);
        for (int k = 0; k < entries; ++k) {
            layout.append(char(0x20));
            layout.append('\0');
            layout.append(char((k + 4) & 0xFF));
        }
        m_device.setTable(defaultLayoutRead(), layout);
        return layout;
    }

    // Bytes of the memory at any offset; what was never written reads as zero.
    QByteArray mapping(int offset, int length) const { return slice(mappingWrite(), offset, length); }
    QByteArray macros(int offset, int length) const { return slice(macroWrite(), offset, length); }
    void presetMacros(const QByteArray& bytes) { m_device.setTable(macroWrite(), bytes); }

private:
    QByteArray slice(quint8 command, int offset, int length) const
    {
        QByteArray bytes = m_device.table(command).mid(offset, length);
        bytes.append(QByteArray(length - bytes.size(), '\0'));
        return bytes;
    }

    EvisionTableDevice& m_device;
};

} // namespace Emu

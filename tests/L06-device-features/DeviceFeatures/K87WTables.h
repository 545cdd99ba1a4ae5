#pragma once

// Where the catalogue's K87W keeps what its features write, for tests that
// look into the emulated keyboard's memory: its key indexes (its layout files),
// the blocks of its hardware profiles (its "HwProfiles_Evision" entry) and the
// tables that hold its settings.
//
//   QCOMPARE(K87W::tablesOf(keyboard), before);   // nothing of its settings changed

#include "Evision/EvisionTableDevice.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionData.h"

#include <QList>
#include <QMap>

namespace K87W {

constexpr int kF1 = 6;
constexpr int kF2 = 12;
constexpr int kCustomColorsStride = 0x200;
constexpr int kProfileMappingStride = 0x400;
constexpr int kProfileMacrosStride = 0x1000;
constexpr quint8 kModeTableRead = 0x05;
constexpr quint8 kModeTableWrite = 0x06;
constexpr quint8 kMappingWrite = 0x09;
constexpr quint8 kCustomColorsWrite = 0x0B;
constexpr quint8 kMacrosWrite = 0x15;
inline const QList<quint8> kSettingsTables{kModeTableRead, kMappingWrite, kCustomColorsWrite, kMacrosWrite};

// The tables that hold its settings, by command.
inline QMap<quint8, QByteArray> tablesOf(const Emu::EvisionTableDevice& keyboard)
{
    QMap<quint8, QByteArray> tables;
    for (const quint8 command : kSettingsTables)
        tables[command] = keyboard.table(command);
    return tables;
}

// F1 sends B.
inline ActionData remapF1ToB()
{
    ActionData action;
    action.title = QStringLiteral("F1 is B");
    action.type = ActionParameters::Map;
    action.boundKey = DeviceKeys::Key::Key_F1;
    action.keyIndex = kF1;
    action.setMappedKey(DeviceKeys::Key::Key_B);
    return action;
}

} // namespace K87W

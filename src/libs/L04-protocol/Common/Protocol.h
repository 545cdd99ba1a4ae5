#pragma once

// The command-set families and the program's logical commands. Features name an
// operation with a CmdId and ask the device's CommandSet for its byte.

#include <QObject>

namespace Protocol {
Q_NAMESPACE

// The catalogue names a family by its key ("Evision", "Vorlan").
enum class Type : int {
    Evision = 0, // the chip vendor's firmware
    Vorlan = 1,  // the maker's own firmware
};
Q_ENUM_NS(Type)

enum class CmdId : quint8 {
    Stx = 0,
    Etx = 1,
    ModeTableRead = 2,
    ModeTableWrite = 3,
    DefaultLayoutRead = 4,
    KeyMappingRead = 5,
    KeyMappingWrite = 6,
    CustomColorsRead = 7,
    CustomColorsWrite = 8,
    CustomColorsTableRead = 9,
    LightingsStream = 10,
    MacroTableRead = 11,
    MacroTableWrite = 12,
    ReadDongleState = 13,
    ReadBatteryState = 14,
    SetBootAnimation = 15,
    ConfirmKeyPress = 16,
    WriteTime = 17,
    SetBackgroundImage = 18,
    SetAnimationFramesCount = 19,
    SelectBackground = 20,
    SelectBootAnimation = 21,
    SetAnimationFrameDelays = 22,
    SetAppConnectionStatus = 23,
    SystemEffectControl = 24,
    ToBootloader = 25,
    COUNT = 26,
};
Q_ENUM_NS(CmdId)

} // namespace Protocol

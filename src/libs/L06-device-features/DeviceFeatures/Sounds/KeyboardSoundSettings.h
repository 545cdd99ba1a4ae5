#pragma once

// The key-sound switch, sound and volume of one hardware profile, as the
// selected software profile keeps them.
//
// Stored form, version 0, content:
//   {"soundsEnabled": bool, "selectedSound": "SilkTone", "volume": 0..4}
// "soundsEnabled" (a bool, or a number 0 or 1) and "volume" (a 32-bit integer,
// as a number, a decimal text or a "0x" text) are required: either missing or
// malformed fails the whole value. "selectedSound" is an enumerator name, or an
// integer in the forms of "volume" of which the low 8 bits count; anything else
// reads as NoAudio.

#include "L06-device-features/DeviceFeatures/Sounds/SoundParameters.h"

#include <QJsonObject>
#include <QJsonValue>

struct KeyboardSoundSettings
{
    bool soundsEnabled = false;
    SoundParameters::Sound selectedSound = SoundParameters::NoAudio;
    int volume = 0; // the keyboard's level, 0 to 4

    bool operator==(const KeyboardSoundSettings& other) const
    {
        return soundsEnabled == other.soundsEnabled && selectedSound == other.selectedSound && volume == other.volume;
    }
    bool operator!=(const KeyboardSoundSettings& other) const { return !(*this == other); }

    // What the keyboard plays: the selected sound while sounds are on, else nothing.
    SoundParameters::Sound playedSound() const { return soundsEnabled ? selectedSound : SoundParameters::NoAudio; }

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static KeyboardSoundSettings readJsonContent(const QJsonValue& content, quint8 version);
};

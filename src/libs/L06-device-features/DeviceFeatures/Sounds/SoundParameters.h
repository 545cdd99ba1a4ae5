#pragma once

// The key sounds; the number of each is the sound code the keyboard uses. No instances.

#include <QMetaType>
#include <QObject>
#include <QVector>

class SoundParameters
{
    Q_GADGET
public:
    enum Sound : quint8 {
        NoAudio = 0,
        SilkTone = 1,
        StepEcho = 2,
        IronClack = 3,
        LyreClick = 4,
        HornCall = 5,
        PondCroak = 6,
        ToySqueak = 7,
        CheekyPop = 8,
        Custom1 = 9,
        Custom2 = 10,
    };
    Q_ENUM(Sound)

    SoundParameters() = delete;
};

// A list of sounds, as the catalogue names them for a keyboard.
using Sounds = QVector<SoundParameters::Sound>;
Q_DECLARE_METATYPE(Sounds)

#pragma once

// The haptics enumerations. Tick modes start at 1: there is no tick mode 0.
// Scoped, so that QML reads them both as HapticsProperties.Round and as
// HapticsProperties.TickMode.Round.

#include <QObject>

class HapticsProperties
{
    Q_GADGET
public:
    enum class TickMode : int {
        Sharp = 1,
        Round = 2,
    };
    Q_ENUM(TickMode)

    enum class PresetName : int {
        Basic = 0,
        Smooth = 1,
        Precision = 2,
        Control = 3,
    };
    Q_ENUM(PresetName)
};

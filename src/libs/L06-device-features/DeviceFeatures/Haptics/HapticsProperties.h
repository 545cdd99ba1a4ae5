#pragma once

// The limits of a haptics device, read once from its catalogue entry, and the
// haptics enumerations. QML reads the limits as read-only properties of the
// feature's `properties`, and the enumerations as HapticsProperties.TickMode.Round.
//
// Tick modes start at 1: there is no tick mode 0.

#include <QMetaType>
#include <QObject>

class HapticsProperties
{
    Q_GADGET
    Q_PROPERTY(int presetsCount MEMBER presetsCount CONSTANT)
    Q_PROPERTY(int tickForceMin MEMBER tickForceMin CONSTANT)
    Q_PROPERTY(int tickForceMax MEMBER tickForceMax CONSTANT)
    Q_PROPERTY(int tickLengthMin MEMBER tickLengthMin CONSTANT)
    Q_PROPERTY(int tickLengthMax MEMBER tickLengthMax CONSTANT)
    Q_PROPERTY(int tickDistanceMin MEMBER tickDistanceMin CONSTANT)
    Q_PROPERTY(int tickDistanceMax MEMBER tickDistanceMax CONSTANT)
    Q_PROPERTY(int speedCompensationMin MEMBER speedCompensationMin CONSTANT)
    Q_PROPERTY(int speedCompensationMax MEMBER speedCompensationMax CONSTANT)
    Q_PROPERTY(int freeWheelingThresholdMin MEMBER freeWheelingThresholdMin CONSTANT)
    Q_PROPERTY(int freeWheelingThresholdMax MEMBER freeWheelingThresholdMax CONSTANT)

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

    // Valid preset indexes are 0 to presetsCount - 1.
    int presetsCount = 0;
    int tickForceMin = 0;
    int tickForceMax = 0;
    int tickLengthMin = 0;
    int tickLengthMax = 0;
    int tickDistanceMin = 0;
    int tickDistanceMax = 0;
    int speedCompensationMin = 0; // may be negative
    int speedCompensationMax = 0;
    int freeWheelingThresholdMin = 0;
    int freeWheelingThresholdMax = 0;

    // The block and its tick mode as they travel in QVariants and QML.
    static void registerMetaTypes();
};

Q_DECLARE_METATYPE(HapticsProperties)

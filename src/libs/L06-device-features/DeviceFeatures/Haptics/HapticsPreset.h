#pragma once

// One haptic preset of a scroll wheel: the shape, spacing, strength and length
// of its ticks, a speed compensation, and free-wheeling above a speed threshold.
// Stored in the software profile as a versioned record:
//
//   {"content": {"name": {"content": "Basic", "version": 0}, "tickMode": "Round",
//                "tickDistance": 17, "tickForce": 40, "tickLength": 14,
//                "speedCompensation": -3, "freeWheelingEnabled": false,
//                "freeWheelingThreshold": 6},
//    "version": 0}

#include "L06-device-features/DeviceFeatures/Haptics/HapticsProperties.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

struct HapticsPreset
{
    QString name;
    int tickMode = 0; // a HapticsProperties::TickMode; 0 only where nothing named one
    int tickDistance = 0;
    int tickForce = 0;
    int tickLength = 0;
    int speedCompensation = 0; // signed
    bool freeWheelingEnabled = false;
    int freeWheelingThreshold = 0;

    bool operator==(const HapticsPreset& other) const;
    bool operator!=(const HapticsPreset& other) const { return !(*this == other); }

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    // Every member but "tickMode" is required; see readTickMode for that one.
    static HapticsPreset readJsonContent(const QJsonValue& content, quint8 version);

    // "tickMode" of a stored preset: a TickMode key, else an integer text
    // ("0x" for hexadecimal), or a number; any other type, or none, is 0.
    static int readTickMode(const QJsonValue& json);
    // The key text of a declared tick mode, a number for any other value.
    static QJsonValue writeTickMode(int tickMode);
};

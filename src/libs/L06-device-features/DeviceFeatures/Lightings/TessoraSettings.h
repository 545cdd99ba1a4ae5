#pragma once

// The desk pad's lighting as the selected software profile keeps it.
//
// Stored form, version 0, content:
//   {"mode": "Wave", "brightness": 4, "delay": 2, "random": "On", "color": <versioned colour>,
//    "interactiveEffect": false, "systemLighting": false}
// "mode" and "random" are read from an enumerator name or a number (a numeric
// string too); any other JSON type, an absent key included, reads as 0. The
// other keys are required.

#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"

#include <QColor>
#include <QJsonObject>

struct TessoraSettings
{
    LightingParameters::Mode mode = LightingParameters::Wave;
    int brightness = 4;
    int delay = 2;
    LightingParameters::RandomFlag random = LightingParameters::On;
    QColor color = QColor(255, 255, 0);
    bool interactiveEffect = false;
    bool systemLighting = false;

    bool operator==(const TessoraSettings& other) const;
    bool operator!=(const TessoraSettings& other) const { return !(*this == other); }

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static TessoraSettings readJsonContent(const QJsonValue& content, quint8 version);
};

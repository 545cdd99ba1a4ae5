#pragma once

// The gaming-brand mouse's lighting of one hardware profile, as the selected
// software profile keeps it.
//
// Stored form, version 1 (written), content:
//   {"brightness": n, "color": <versioned colour>, "mode": "Wave", "delay": n}
// Still read: version 0, whose delay is under "speed". A newer version reads as
// the defaults. The direction is never stored: it is Left after every load.

#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"

#include <QColor>
#include <QJsonObject>

struct LightingsSettings_v0_3_6
{
    LightingParameters::Mode mode = LightingParameters::Wave;
    int brightness = 128;
    LightingParameters::Direction direction = LightingParameters::Left;
    int delay = 15000;
    QColor color = QColor(255, 255, 255);

    bool operator==(const LightingsSettings_v0_3_6& other) const;
    bool operator!=(const LightingsSettings_v0_3_6& other) const { return !(*this == other); }

    static constexpr quint8 kJsonVersion = 1;
    QJsonObject writeJsonContent() const;
    static LightingsSettings_v0_3_6 readJsonContent(const QJsonValue& content, quint8 version);
};

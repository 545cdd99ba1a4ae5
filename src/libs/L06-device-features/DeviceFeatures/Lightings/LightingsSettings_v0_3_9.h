#pragma once

// The chip-vendor keyboard lighting of one hardware profile, as the selected
// software profile keeps it.
//
// Stored form, version 2 (written), content:
//   {"delay": n, "brightness": n, "mode": "Static", "random": "Off", "direction": "Left",
//    "color": <versioned colour>, "customColors": <versioned colour list>, "lightingsEnabled": bool}
// Still read: version 1 (no "lightingsEnabled": on) and version 0 ("speed" wins
// over "delay", one of them required; "random", "direction" and "customColors"
// optional). A newer version reads as the built-in default.
//
// Catalogue "defaults": an array whose element i is the default of hardware
// profile i, each with any of the keys above in plain form: integers (or
// decimal or "0x" strings), enumerator names (or numbers), colour strings
// ("#RRGGBB", "#AARRGGBB", names), a bool. An unknown enumerator name raises.

#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QVector>

struct LightingsSettings_v0_3_9
{
    static constexpr int kCustomColorsCount = 126;

    int delay = 2;
    int brightness = 4;
    LightingParameters::Mode mode = LightingParameters::Spectrum;
    LightingParameters::RandomFlag random = LightingParameters::Off;
    LightingParameters::Direction direction = LightingParameters::Left;
    QColor color = QColor(255, 255, 255);
    QVector<QColor> customColors = QVector<QColor>(kCustomColorsCount, QColor(255, 255, 255));
    bool lightingsEnabled = true;

    bool operator==(const LightingsSettings_v0_3_9& other) const;
    bool operator!=(const LightingsSettings_v0_3_9& other) const { return !(*this == other); }

    // One record per element, in order.
    static QVector<LightingsSettings_v0_3_9> loadDefaults(const QJsonArray& defaults);

    static constexpr quint8 kJsonVersion = 2;
    QJsonObject writeJsonContent() const;
    static LightingsSettings_v0_3_9 readJsonContent(const QJsonValue& content, quint8 version);
};

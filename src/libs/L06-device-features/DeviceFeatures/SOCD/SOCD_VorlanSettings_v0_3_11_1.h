#pragma once

// The SOCD settings of a maker-firmware keyboard as the selected software
// profile keeps them, one value per hardware profile: the switch, the pairs of
// each layer and the layer being edited.
//
// Stored form, version 1:
//   {"enabled": bool,
//    "pairs": {"content": [{"key": <layer>, "value": <list of SOCDPair envelopes>}, ...], "version": 0},
//    "activeLayer": <layer>}
// Version 0 held one list ({"enabled", "pairs": <list>}), which becomes the
// WinDefault list. A newer version reads as the value-initialised value (off,
// no pairs). A missing key or a value of the wrong type throws.

#include "L06-device-features/DeviceFeatures/Macros/LayersParameters.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCDPair.h"

#include <QList>
#include <QMap>

using SOCDPairsMap = QMap<LayersParameters::Layers, QList<SOCDPair>>;

struct SOCD_VorlanSettings_v0_3_11_1
{
    bool enabled = false;
    SOCDPairsMap pairs;
    LayersParameters::Layers activeLayer = LayersParameters::WinDefault;

    // What a keyboard starts with: off, and (A, D) with the later input winning on both layers.
    static SOCD_VorlanSettings_v0_3_11_1 defaults(int profileIndex);

    bool operator==(const SOCD_VorlanSettings_v0_3_11_1& other) const
    {
        return enabled == other.enabled && pairs == other.pairs && activeLayer == other.activeLayer;
    }
    bool operator!=(const SOCD_VorlanSettings_v0_3_11_1& other) const { return !(*this == other); }

    static constexpr quint8 kJsonVersion = 1;
    QJsonObject writeJsonContent() const;
    static SOCD_VorlanSettings_v0_3_11_1 readJsonContent(const QJsonValue& content, quint8 version);
};

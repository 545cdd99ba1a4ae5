#pragma once

// What the software profile keeps of a chip-vendor haptics device: every preset
// and the index of the selected one.
//
//   {"currentIndex": 0, "presets": {"content": [<preset envelope>, ...], "version": 0}}
//
// A "presets" whose content is no array reads as an empty list.

#include "L06-device-features/DeviceFeatures/Haptics/HapticsPreset.h"

#include <QList>

struct Haptics_EvisionSettings
{
    int currentIndex = 0;
    QList<HapticsPreset> presets;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static Haptics_EvisionSettings readJsonContent(const QJsonValue& content, quint8 version);
};

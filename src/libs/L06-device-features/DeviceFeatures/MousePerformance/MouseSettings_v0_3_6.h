#pragma once

// What the selected software profile keeps for the gaming-brand mouse, one
// record per hardware profile. Stored form, version 1:
//
//   {"debounceTime": 1, "pollingRateIndex": 3, "selectedDpi": 2,
//    "dpiSlots": {"content": [400, 800, 1200, 1600, 3200], "version": 0}}
//
// Version 0 had no debounce time (it reads as 1 ms); a newer version than the
// program knows reads as the defaults. A missing or malformed key throws, so
// the store keeps what it had.

#include <QJsonObject>
#include <QJsonValue>
#include <QVector>

struct MouseSettings_v0_3_6
{
    static const QVector<int>& defaultDpis();

    int debounceTime = 1;      // milliseconds
    int pollingRateIndex = 3;  // into the configured "pollingRates"
    int selectedDpi = 2;       // index of the active slot
    QVector<int> dpiSlots = defaultDpis();

    static constexpr quint8 kJsonVersion = 1;
    QJsonObject writeJsonContent() const;
    static MouseSettings_v0_3_6 readJsonContent(const QJsonValue& content, quint8 version);

    bool operator==(const MouseSettings_v0_3_6& other) const;
};

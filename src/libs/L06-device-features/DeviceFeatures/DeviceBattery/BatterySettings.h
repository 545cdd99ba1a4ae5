#pragma once

// The battery warning thresholds the user chose for a gaming-brand mouse, kept
// in the common settings file under the device's identity, so the mouse on its
// cable and behind its dongle share them. Stored form (version 0), every key
// required:
//
//   {"lowLevel": 30, "criticalLevel": 15, "lowStateEnabled": true, "criticalStateEnabled": true}

#include <QJsonObject>
#include <QJsonValue>

struct BatterySettings
{
    int lowLevel = 30;      // percent
    int criticalLevel = 15; // percent
    bool lowStateEnabled = true;
    bool criticalStateEnabled = true;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static BatterySettings readJsonContent(const QJsonValue& content, quint8 version);
};

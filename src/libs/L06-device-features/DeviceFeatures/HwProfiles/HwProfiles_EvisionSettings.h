#pragma once

// The hardware profile a software profile wants on a chip-vendor keyboard,
// stored per device in the selected software profile as {"currentIndex": n}.

#include <QJsonObject>
#include <QJsonValue>

struct HwProfiles_EvisionSettings
{
    int currentIndex = 0;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    // Every stored version has the one field.
    static HwProfiles_EvisionSettings readJsonContent(const QJsonValue& content, quint8 version);
};

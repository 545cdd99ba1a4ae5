#pragma once

// A device display's choices as the selected software profile keeps them: the
// selected background by its ImagesSettings id (so that removing other
// pictures keeps it), and whether the device's default picture and animation
// are in use.
//
// Stored form, version 1:
//   {"selectedBackgroundImageId": {"content": id, "version": 0},
//    "defaultBootImage": bool, "defaultBackgroundImage": bool}
// Version 0 held the selection as an index into the background pictures
// ("selectedBackgroundImage", -1 when absent), which becomes that picture's id
// (empty outside the list). Any other version reads as the defaults. A missing
// key or a value of the wrong type throws.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

struct DeviceDisplaySettings_v0_3_8_1
{
    QString selectedBackgroundImageId;
    bool defaultBootImage = false;
    bool defaultBackgroundImage = false;

    bool operator==(const DeviceDisplaySettings_v0_3_8_1& other) const
    {
        return selectedBackgroundImageId == other.selectedBackgroundImageId
               && defaultBootImage == other.defaultBootImage && defaultBackgroundImage == other.defaultBackgroundImage;
    }
    bool operator!=(const DeviceDisplaySettings_v0_3_8_1& other) const { return !(*this == other); }

    static constexpr quint8 kJsonVersion = 1;
    QJsonObject writeJsonContent() const;
    static DeviceDisplaySettings_v0_3_8_1 readJsonContent(const QJsonValue& content, quint8 version);
};

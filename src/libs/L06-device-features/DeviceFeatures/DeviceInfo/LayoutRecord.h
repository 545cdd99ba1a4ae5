#pragma once

// One key layout of a device model, as its "layout.json" in the built-in
// catalogue describes it:
//   :/devices-info-collection/devices/<code name>/<layout name>/layout.json
//   {"layoutName": "ANSI-US", "layoutDisplayName": "ANSI", "modelName": "K75",
//    "modelPictureScale": 0.9, "keysInfo": [<key object>, ...]}
// The key objects are read by DeviceKeys::Info::fromJson, in file order.
//
// Names that are no strings read as empty text, a scale that is no number as 0,
// and a "keysInfo" that is no array as no keys. A malformed key object throws
// (see DeviceKeys::Info::fromJson): a layout file needs "keyCode" and
// "keyIndex" in every key. A file that is missing or no JSON object gives an
// empty record and a warning.

#include "DeviceKeys/Info.h"

#include <QJsonObject>
#include <QList>
#include <QString>

struct LayoutRecord
{
    QString layoutName;
    QString layoutDisplayName;
    QString modelName;
    double modelPictureScale = 0;
    QList<DeviceKeys::Info> keysInfo;

    static QString filePath(const QString& codeName, const QString& layoutName);
    static LayoutRecord read(const QString& codeName, const QString& layoutName);
    static LayoutRecord fromJson(const QJsonObject& object);

    // The layout in which key names are shown: "ANSI-US" US, "ISO-DE" DE, "KR" KR,
    // "JIS-JP" JP; any other name, "default" included, US.
    static DeviceKeys::Layout keysLayoutOf(const QString& layoutName);
};

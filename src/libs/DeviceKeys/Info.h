#pragma once

// One key of a device picture, as a layout file describes it.

#include "DeviceKeys/DeviceKeys.h"

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QVector>

namespace DeviceKeys {

class Info
{
    Q_GADGET
    Q_PROPERTY(DeviceKeys::Key key MEMBER key)
    Q_PROPERTY(int keyCode READ keyCodeValue WRITE setKeyCodeValue)
    Q_PROPERTY(qint32 keyIndex MEMBER keyIndex)
    Q_PROPERTY(qint32 keyLayer MEMBER keyLayer)
    Q_PROPERTY(bool customizable MEMBER customizable)
    Q_PROPERTY(DeviceKeys::Icon icon MEMBER icon)
    Q_PROPERTY(DeviceKeys::GradientDirection gradientDirection MEMBER gradientDirection)
    Q_PROPERTY(QVector<DeviceKeys::KeyRegion> regions MEMBER regions)
    Q_PROPERTY(QRectF rect MEMBER rect)

public:
    Key key = Key::Key_Unknown;
    quint16 keyCode = 0;   // in the device's own numbering, mostly the HID usage
    qint32 keyIndex = 0;   // in the device's key and LED tables
    qint32 keyLayer = 0;   // stacking order of overlapping keys on the picture
    bool customizable = true;
    Icon icon = Icon::None;
    GradientDirection gradientDirection = GradientDirection::UpToDown;
    QVector<qint32> additionalLedIndexes; // lit together with the key (long space bar, tall Enter)
    QVector<KeyRegion> regions;           // closed outlines, relative to rect's top-left corner
    QRectF rect;                          // bounding box of all regions, in picture coordinates

    // Reads one element of a layout file's key list. Throws std::runtime_error
    // ("Integrity check failed!"), std::out_of_range ("Out of range") or
    // std::invalid_argument (unknown enumerator name or value) for malformed data.
    static Info fromJson(const QJsonValue& value);

    int keyCodeValue() const { return keyCode; }
    void setKeyCodeValue(int value) { keyCode = static_cast<quint16>(value); }

    bool operator==(const Info& other) const;
    bool operator!=(const Info& other) const { return !(*this == other); }
};

} // namespace DeviceKeys

Q_DECLARE_METATYPE(DeviceKeys::Info)

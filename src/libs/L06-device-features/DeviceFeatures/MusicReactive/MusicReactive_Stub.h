#pragma once

// Audio Sync of the virtual demonstration device: no device, no stored
// settings. Every effect is drawn on the default 28 x 6 grid, and the colours
// reach only ledColors, for the on-screen preview. It starts switched off
// with DancingNotes on every connection.

#include "L06-device-features/DeviceFeatures/MusicReactive/IMusicReactive.h"

class MusicReactive_Stub : public IMusicReactive
{
    Q_OBJECT

public:
    MusicReactive_Stub(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);

    QStringList names() const override;
    void initialize() override;
    bool previewSupported() const override;

protected:
    void pushColorsToDevice(const QVector<QColor>& colors) override;
};

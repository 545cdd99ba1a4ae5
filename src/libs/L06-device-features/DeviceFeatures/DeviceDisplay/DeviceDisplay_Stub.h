#pragma once

// The display of the virtual demonstration device: the same picture lists and
// choices as a real display, kept in memory for the feature's life and written
// nowhere. It starts with both defaults in use and no background selected, and
// never uploads (imageUploadInProgress and uploadProgress stay as they are).

#include "L06-device-features/DeviceFeatures/DeviceDisplay/IDeviceDisplay.h"

class DeviceDisplay_Stub : public IDeviceDisplay
{
    Q_OBJECT

public:
    DeviceDisplay_Stub(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~DeviceDisplay_Stub() override;

    QStringList names() const override;

    using IDeviceDisplay::addBackgroundImage;
    using IDeviceDisplay::addBootImage;
    void addBootImage(const QUrl& imagePath, const QRect& cropRect) override;
    void addBackgroundImage(const QUrl& imagePath, const QRect& cropRect) override;
    void removeBootImage(int index) override;
    void removeBackgroundImage(int index) override;
    void selectBootImage(int index) override;

    bool defaultBootImage() const override;
    bool defaultBackgroundImage() const override;
    QFuture<bool> setDefaultBootImageImpl(bool isDefault, bool force) override;
    QFuture<bool> setDefaultBackgroundImageImpl(bool isDefault, bool force) override;
    int selectedBackgroundImage() const override;
    QFuture<bool> setSelectedBackgroundImage(int index) override;

private:
    QString m_selectedBackgroundImageId;
    bool m_defaultBootImage = true;
    bool m_defaultBackgroundImage = true;
};

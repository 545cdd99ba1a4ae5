#pragma once

// The display of the chip-vendor keyboards (V65), written through the
// synchronous table memory (Evision::MemorySync) in fixed tables:
//
//   0x32  background: width × height RGB 5-6-5 pixels, high byte first
//   0x39  1 byte: 0x01 shows the written background, 0x00 the device's own
//   0x22  boot animation: frame after frame, each padded with zeros to maxFrameSize
//   0x38  1 byte: frame count
//   0x3B  maxAnimationFrames 16-bit little-endian delays in ms (zeros past the count)
//   0x3A  1 byte: 0x01 plays the written animation, 0x00 the device's own
//
// 0x22, 0x32 and 0x3B travel with 24-bit offsets (extendedOffset), the one-byte
// tables with the 0x55 marker; the device's useChecksum decides the packet form.
//
// The selected profile keeps the background choice and both default flags
// (DeviceDisplaySettings_v0_3_8_1); the boot animation stays on the device
// whatever the profile. A background already sent by this object is selected
// again with 0x39 alone; one whose upload failed is sent whole next time, and a
// chosen one whose upload failed is sent again (the feature initialises again
// after retryDelay()). A boot choice the keyboard has not confirmed (an
// animation's upload, or 0x00 to 0x3A) is owed (OwedWrites.h), with the boot
// image's id, and sent again the same way and at every initialisation, also
// after the keyboard went away or the program ended: the animation belongs to
// no profile. An animation picked whose frames are still being made is owed
// from the pick on (the one made then is sent; none made, nothing is owed).
// One whose animation was removed from the list meanwhile stays owed, with a
// Warning, until another choice is written.
// Pictures that do not decode, animations whose frames overflow a frame slot
// and indices outside the lists are refused with an Error record before
// anything is written.

#include "L06-device-features/DeviceFeatures/DeviceDisplay/IDeviceDisplay.h"

#include <QList>

#include <any>
#include <memory>

class DeviceDisplay_Evision : public IDeviceDisplay
{
    Q_OBJECT

public:
    static constexpr quint8 kBootAnimationTable = 0x22;
    static constexpr quint8 kBackgroundTable = 0x32;
    static constexpr quint8 kFramesCountTable = 0x38;
    static constexpr quint8 kSelectBackgroundTable = 0x39;
    static constexpr quint8 kSelectBootAnimationTable = 0x3A;
    static constexpr quint8 kFrameDelaysTable = 0x3B;
    static constexpr char kCustom = 0x01;
    static constexpr char kDefault = 0x00;

    DeviceDisplay_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                          const QList<std::any>& protocolObjects);
    ~DeviceDisplay_Evision() override;

    QStringList names() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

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

    // The background (a WebP data URL) to 0x32, then 0x01 to 0x39.
    QFuture<bool> writeImage(const QString& data);
    // The animation (a GIF data URL) to 0x22, 0x38, 0x3B, then 0x01 to 0x3A.
    QFuture<bool> writeAnimatedImage(const QString& data);

protected:
    void releaseReferences() override;

private:
    struct Private;

    QFuture<bool> writeSelector(quint8 table, char value, const char* tag);
    // uploadProgress follows the pixels' write while the upload lasts.
    void followUploadProgress(const QFuture<ProtocolUtilities::WriteResult>& pixels, QObject* context);
    // The writes in order; true when every write was taken (uploadProgress then
    // ends at 100), with failureLine logged otherwise.
    QFuture<bool> upload(const QVector<QFuture<bool>>& writes, const char* failureLine);
    QFuture<bool> refuse(const char* failureLine);
    // 0x00 to 0x3A, as a boot choice.
    QFuture<bool> writeOwnBootAnimationSelector();
    // The boot choice's write, owed until the keyboard confirms it; its failure
    // brings an initialisation, which sends what is owed again.
    QFuture<bool> trackBootWrite(const QFuture<bool>& write, const QJsonValue& choice);
    // The owed choice's payload for an animation's data, or the device's own.
    static QJsonValue bootChoice(const QString& data);
    // The boot choice the keyboard owes, sent again.
    void writeOwedBootChoice();

    std::unique_ptr<Private> d;
};

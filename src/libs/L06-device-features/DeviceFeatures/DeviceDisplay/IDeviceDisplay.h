#pragma once

// A small colour display on a device: a background picture (the main screen)
// and a boot animation. The pictures themselves live in the app-wide lists of
// ImagesSettings (backgroundImages, bootImages); every index here is a position
// in one of them. An implementation keeps the device's choices: the selected
// background (-1 for none) and whether the device's own default picture or
// animation is in use.
//
// The catalogue "config" gives the display's geometry and memory, each number
// a JSON number or a decimal or "0x" text:
//
//   {"displayWidth": 240, "displayHeight": 135, "maxAnimationFrames": 124, "maxFrameSize": "0x10000"}
//
// displaySize stays invalid unless both sides are given; a missing key keeps 0.
// A malformed value throws ("Integrity check failed!", "Out of range") and the
// feature is not created.
//
// While imageProcessingInProgress or imageUploadInProgress is set the main
// window shows "Image is loading" with uploadProgress and holds profile switches.

#include "L05-device-features-base/FeatureBase.h"

#include <QFuture>
#include <QRect>
#include <QSize>
#include <QUrl>

#include <functional>

class IDeviceDisplay : public FeatureBase
{
    Q_OBJECT
    Q_PROPERTY(QSize displaySize READ displaySize CONSTANT)
    Q_PROPERTY(bool imageUploadInProgress READ imageUploadInProgress NOTIFY imageUploadInProgressChanged)
    Q_PROPERTY(int uploadProgress READ uploadProgress WRITE setUploadProgress NOTIFY uploadProgressChanged)
    Q_PROPERTY(bool imageProcessingInProgress READ imageProcessingInProgress NOTIFY imageProcessingInProgressChanged)
    Q_PROPERTY(bool defaultBootImage READ defaultBootImage WRITE writeDefaultBootImage NOTIFY defaultBootImageChanged)
    Q_PROPERTY(bool defaultBackgroundImage READ defaultBackgroundImage WRITE writeDefaultBackgroundImage NOTIFY
                   defaultBackgroundImageChanged)
    Q_PROPERTY(int selectedBackgroundImage READ selectedBackgroundImage WRITE writeSelectedBackgroundImage NOTIFY
                   selectedBackgroundImageChanged)

public:
    IDeviceDisplay(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IDeviceDisplay() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;

    // Adding makes the new picture the current one; a null crop takes the whole file.
    Q_INVOKABLE virtual void addBootImage(const QUrl& imagePath, const QRect& cropRect) = 0;
    Q_INVOKABLE virtual void addBackgroundImage(const QUrl& imagePath, const QRect& cropRect) = 0;
    Q_INVOKABLE void addBootImage(const QUrl& imagePath) { addBootImage(imagePath, QRect()); }
    Q_INVOKABLE void addBackgroundImage(const QUrl& imagePath) { addBackgroundImage(imagePath, QRect()); }
    // Removing the selected background, or the last picture of a list, falls back to the default.
    Q_INVOKABLE virtual void removeBootImage(int index) = 0;
    Q_INVOKABLE virtual void removeBackgroundImage(int index) = 0;
    Q_INVOKABLE virtual void selectBootImage(int index) = 0;

    virtual bool defaultBootImage() const = 0;
    virtual bool defaultBackgroundImage() const = 0;
    // force applies the flag again (and writes it again) even when it is unchanged.
    virtual QFuture<bool> setDefaultBootImageImpl(bool isDefault, bool force) = 0;
    virtual QFuture<bool> setDefaultBackgroundImageImpl(bool isDefault, bool force) = 0;
    virtual int selectedBackgroundImage() const = 0;
    virtual QFuture<bool> setSelectedBackgroundImage(int index) = 0;

    QSize displaySize() const { return m_displaySize; }
    int maxFrameSize() const { return m_maxFrameSize; }
    int maxAnimationFrames() const { return m_maxAnimationFrames; }
    int uploadProgress() const { return m_uploadProgress; }
    bool imageUploadInProgress() const { return m_imageUploadInProgress; }
    bool imageProcessingInProgress() const { return m_imageProcessingInProgress; }

    // Each stores and signals only a change.
    void setUploadProgress(int progress);
    void setImageUploadInProgress(bool inProgress);
    void setImageProcessingInProgress(bool inProgress);

signals:
    void imageProcessingInProgressChanged(bool inProgress);
    void imageUploadInProgressChanged(bool inProgress);
    void uploadProgressChanged(int progress);
    void defaultBootImageChanged(bool isDefault);
    void defaultBackgroundImageChanged(bool isDefault);
    void selectedBackgroundImageChanged(int index);

protected:
    // What both displays do with the picture lists. A picked file is converted
    // on the picture threads, with imageProcessingInProgress set meanwhile;
    // nothing is added when it could not be loaded (ImagesSettings has said why).
    // Appends the file to the background pictures; onAdded gets the new entry's index.
    void appendBackgroundImage(const QUrl& imagePath, const QRect& cropRect, std::function<void(int)> onAdded);
    // Converts the file into a boot animation; onAdded gets the new entry's data.
    void convertBootImage(const QUrl& imagePath, const QRect& cropRect, std::function<void(const QString&)> onAdded);
    // Removes an entry; the display falls back to its default when the list
    // empties or the selected background goes, else the selection's index follows.
    void removeBackgroundFromList(int index);
    void removeBootFromList(int index);
    // imageProcessingInProgress while any conversion runs.
    void beginImageProcessing();
    void endImageProcessing();

private:
    void writeDefaultBootImage(bool isDefault) { setDefaultBootImageImpl(isDefault, false); }
    void writeDefaultBackgroundImage(bool isDefault) { setDefaultBackgroundImageImpl(isDefault, false); }
    void writeSelectedBackgroundImage(int index) { setSelectedBackgroundImage(index); }

    QSize m_displaySize;
    int m_maxFrameSize = 0;
    int m_maxAnimationFrames = 0;
    int m_uploadProgress = 0;
    bool m_imageUploadInProgress = false;
    bool m_imageProcessingInProgress = false;
    int m_conversions = 0;
};

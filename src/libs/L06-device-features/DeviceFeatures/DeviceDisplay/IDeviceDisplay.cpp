#include "L06-device-features/DeviceFeatures/DeviceDisplay/IDeviceDisplay.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "Settings/ImagesSettings.h"
#include "common/JsonSerialization.h"
#include "kits/futures/Futures.h"

#include <QJsonObject>

LOG_MODULE(FeatureModuleNames::kIDeviceDisplay);

namespace {

const QLatin1String kDisplayWidth("displayWidth");
const QLatin1String kDisplayHeight("displayHeight");
const QLatin1String kMaxAnimationFrames("maxAnimationFrames");
const QLatin1String kMaxFrameSize("maxFrameSize");

} // namespace

IDeviceDisplay::IDeviceDisplay(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : FeatureBase(controller, config)
{
    LOG_DEBUG << "IDeviceDisplay";
    const QJsonObject object = config.toObject();
    if (object.contains(kDisplayWidth) && object.contains(kDisplayHeight)) {
        m_displaySize = QSize(JsonSerialization::readInt32(object.value(kDisplayWidth)),
                              JsonSerialization::readInt32(object.value(kDisplayHeight)));
        LOG_DEBUG << "Display size (" << m_displaySize.width() << "x" << m_displaySize.height()
                  << ") loaded from config";
    }
    if (object.contains(kMaxAnimationFrames)) {
        m_maxAnimationFrames = JsonSerialization::readInt32(object.value(kMaxAnimationFrames));
        LOG_DEBUG << "Maximum count of animation frames (" << m_maxAnimationFrames << ") loaded from config";
    }
    if (object.contains(kMaxFrameSize)) {
        m_maxFrameSize = JsonSerialization::readInt32(object.value(kMaxFrameSize));
        LOG_DEBUG << "Maximum frame size (" << m_maxFrameSize << ") loaded from config";
    }
}

IDeviceDisplay::~IDeviceDisplay()
{
    LOG_DEBUG << "~IDeviceDisplay";
}

QStringList IDeviceDisplay::names() const
{
    return {QString::fromLatin1(FeatureModuleNames::kIDeviceDisplay)};
}

Settings::Category IDeviceDisplay::settingsCategory() const
{
    return Settings::Category::Display;
}

void IDeviceDisplay::setUploadProgress(int progress)
{
    if (m_uploadProgress == progress)
        return;
    m_uploadProgress = progress;
    emit uploadProgressChanged(progress);
}

void IDeviceDisplay::setImageUploadInProgress(bool inProgress)
{
    if (m_imageUploadInProgress == inProgress)
        return;
    m_imageUploadInProgress = inProgress;
    emit imageUploadInProgressChanged(inProgress);
}

void IDeviceDisplay::setImageProcessingInProgress(bool inProgress)
{
    if (m_imageProcessingInProgress == inProgress)
        return;
    m_imageProcessingInProgress = inProgress;
    emit imageProcessingInProgressChanged(inProgress);
}

void IDeviceDisplay::appendBackgroundImage(const QUrl& imagePath, const QRect& cropRect, std::function<void(int)> onAdded)
{
    ImagesSettings* images = ImagesSettings::instance();
    QObject* context = lifetimeContext();
    if (!images || !context)
        return;
    beginImageProcessing();
    UtilsQt::onFinished(images->addBackgroundImage(imagePath, displaySize(), cropRect), context,
                        [this, onAdded = std::move(onAdded)](const QFuture<QString>& finished) {
                            ImagesSettings* images = ImagesSettings::instance();
                            const QString data = UtilsQt::resultOf(finished).value_or(QString());
                            const int index = images && !data.isEmpty() ? images->backgroundImages().lastIndexOf(data) : -1;
                            // What follows (the upload) starts before this conversion ends.
                            if (index >= 0)
                                onAdded(index);
                            endImageProcessing();
                        });
}

void IDeviceDisplay::convertBootImage(const QUrl& imagePath, const QRect& cropRect,
                                      std::function<void(const QString&)> onAdded)
{
    if (imagePath.isEmpty()) {
        LOG_ERROR << "Empty image path";
        return;
    }
    ImagesSettings* images = ImagesSettings::instance();
    QObject* context = lifetimeContext();
    if (!images || !context)
        return;
    beginImageProcessing();
    UtilsQt::onFinished(images->addBootImage(imagePath, displaySize(), cropRect), context,
                        [this, imagePath, onAdded = std::move(onAdded)](const QFuture<QString>& finished) {
                            const QString data = UtilsQt::resultOf(finished).value_or(QString());
                            if (data.isEmpty())
                                LOG_ERROR << "Failed to create boot image from " << Log::raw(imagePath.toString());
                            else
                                onAdded(data);
                            endImageProcessing();
                        });
}

void IDeviceDisplay::beginImageProcessing()
{
    ++m_conversions;
    setImageProcessingInProgress(true);
}

void IDeviceDisplay::endImageProcessing()
{
    m_conversions = qMax(0, m_conversions - 1);
    if (m_conversions == 0)
        setImageProcessingInProgress(false);
}

void IDeviceDisplay::removeBackgroundFromList(int index)
{
    ImagesSettings* images = ImagesSettings::instance();
    if (!images)
        return;
    const int selected = selectedBackgroundImage();
    images->removeBackgroundImage(index);
    if (images->backgroundImages().isEmpty() || index == selected)
        setDefaultBackgroundImageImpl(true, false);
    else
        emit selectedBackgroundImageChanged(selectedBackgroundImage());
}

void IDeviceDisplay::removeBootFromList(int index)
{
    ImagesSettings* images = ImagesSettings::instance();
    if (!images)
        return;
    images->removeBootImage(index);
    if (images->bootImages().isEmpty())
        setDefaultBootImageImpl(true, false);
}

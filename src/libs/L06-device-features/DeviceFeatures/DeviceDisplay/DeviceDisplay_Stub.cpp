#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplay_Stub.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "Settings/ImagesSettings.h"
#include "kits/futures/Futures.h"

LOG_MODULE(FeatureModuleNames::kDeviceDisplay_Stub);

DeviceDisplay_Stub::DeviceDisplay_Stub(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceDisplay(controller, config)
{
    LOG_DEBUG << "DeviceDisplay_Stub";
    setAvailable(true);
}

DeviceDisplay_Stub::~DeviceDisplay_Stub()
{
    LOG_DEBUG << "~DeviceDisplay_Stub";
}

QStringList DeviceDisplay_Stub::names() const
{
    return IDeviceDisplay::names() << QString::fromLatin1(FeatureModuleNames::kDeviceDisplay_Stub);
}

void DeviceDisplay_Stub::addBackgroundImage(const QUrl& imagePath, const QRect& cropRect)
{
    LOG_DEBUG << "addBackgroundImage";
    appendBackgroundImage(imagePath, cropRect, [this](int index) {
        m_selectedBackgroundImageId = ImagesSettings::instance()->backgroundImageId(index);
        m_defaultBackgroundImage = false;
        emit defaultBackgroundImageChanged(false);
        emit selectedBackgroundImageChanged(index);
    });
}

void DeviceDisplay_Stub::addBootImage(const QUrl& imagePath, const QRect& cropRect)
{
    LOG_DEBUG << "addBootImage";
    convertBootImage(imagePath, cropRect, [this](const QString&) {
        m_defaultBootImage = false;
        emit defaultBootImageChanged(false);
    });
}

void DeviceDisplay_Stub::removeBackgroundImage(int index)
{
    LOG_DEBUG << "removeBackgroundImage";
    removeBackgroundFromList(index);
}

void DeviceDisplay_Stub::removeBootImage(int index)
{
    LOG_DEBUG << "removeBootImage";
    removeBootFromList(index);
}

void DeviceDisplay_Stub::selectBootImage(int index)
{
    LOG_DEBUG << "selectBootImage";
    ImagesSettings* images = ImagesSettings::instance();
    if (!images || index < 0 || index >= images->bootImages().size()) {
        LOG_ERROR << "No boot image at index " << index;
        return;
    }
    m_defaultBootImage = false;
    emit defaultBootImageChanged(false);
}

bool DeviceDisplay_Stub::defaultBootImage() const
{
    return m_defaultBootImage;
}

bool DeviceDisplay_Stub::defaultBackgroundImage() const
{
    return m_defaultBackgroundImage;
}

int DeviceDisplay_Stub::selectedBackgroundImage() const
{
    const ImagesSettings* images = ImagesSettings::instance();
    return images ? images->indexOfBackgroundImage(m_selectedBackgroundImageId) : -1;
}

QFuture<bool> DeviceDisplay_Stub::setSelectedBackgroundImage(int index)
{
    LOG_DEBUG << "setSelectedBackgroundImage";
    if (index == selectedBackgroundImage())
        return UtilsQt::createReadyFuture(true);
    const ImagesSettings* images = ImagesSettings::instance();
    if (!images || index < 0 || index >= images->backgroundImages().size()) {
        LOG_ERROR << "No background image at index " << index;
        return UtilsQt::createReadyFuture(false);
    }
    m_selectedBackgroundImageId = images->backgroundImageId(index);
    m_defaultBackgroundImage = false;
    emit defaultBackgroundImageChanged(false);
    emit selectedBackgroundImageChanged(index);
    return UtilsQt::createReadyFuture(true);
}

QFuture<bool> DeviceDisplay_Stub::setDefaultBackgroundImageImpl(bool isDefault, bool force)
{
    LOG_DEBUG << "setDefaultBackgroundImageImpl";
    if (force || isDefault != m_defaultBackgroundImage) {
        m_selectedBackgroundImageId.clear();
        m_defaultBackgroundImage = isDefault;
        emit selectedBackgroundImageChanged(-1);
        emit defaultBackgroundImageChanged(isDefault);
    }
    return UtilsQt::createReadyFuture(true);
}

QFuture<bool> DeviceDisplay_Stub::setDefaultBootImageImpl(bool isDefault, bool force)
{
    LOG_DEBUG << "setDefaultBootImageImpl";
    if (force || isDefault != m_defaultBootImage) {
        m_defaultBootImage = isDefault;
        emit defaultBootImageChanged(isDefault);
    }
    return UtilsQt::createReadyFuture(true);
}

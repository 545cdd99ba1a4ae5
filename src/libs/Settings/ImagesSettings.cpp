#include "Settings/ImagesSettings.h"

#include "Settings/Settings.h"
#include "common/ImageUtils.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/futures/Continuations.h"
#include "kits/futures/ReadyFutures.h"
#include "kits/log/Log.h"
#include "kits/pictures/PictureIntake.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QUuid>

#include <exception>

LOG_MODULE("ImagesSettings");

namespace {

QStringList dataOf(const QList<ImageEntry>& entries)
{
    QStringList data;
    data.reserve(entries.size());
    for (const ImageEntry& entry : entries)
        data.append(entry.data);
    return data;
}

ImageEntry newEntry(const QString& data)
{
    return {data, QUuid::createUuid().toString()};
}

// Each distinct picture is kept once.
void appendIfNew(QList<ImageEntry>& entries, const QString& data)
{
    for (const ImageEntry& entry : entries) {
        if (entry.data == data)
            return;
    }
    entries.append(newEntry(data));
}

} // namespace

ImagesSettings::ImagesSettings()
{
    LOG_DEBUG;
    loadSettings();
    m_pendingBootImage.finish(QString());
}

ImagesSettings::~ImagesSettings()
{
    LOG_DEBUG;
    m_pendingBootImage.cancel();
}

void ImagesSettings::loadSettings()
{
    LOG_DEBUG;
    Settings* settings = Settings::instance();
    if (!settings) {
        LOG_ERROR << "No settings store: images are not loaded";
        return;
    }
    const QJsonValue stored = settings->loadAppWide(Settings::Category::Display);
    if (stored.isUndefined()) {
        LOG_INFO << "Settings for images not found! Look for images in the devices section";
        migrateLegacyDeviceImages();
        return;
    }
    try {
        ImagesData data;
        JsonSerialization::readVersioned(stored, data, true);
        m_bootImages = data.bootImages;
        m_backgroundImages = data.backgroundImages;
    } catch (const std::exception&) {
        LOG_ERROR << "Failed to load settings for images!";
        settings->keepAsideAppWide(Settings::Category::Display);
    }
}

// Older versions kept a copy of the pictures per device; they are merged into
// the app-wide lists once, and each device's copy is replaced by null.
void ImagesSettings::migrateLegacyDeviceImages()
{
    Settings* settings = Settings::instance();
    const QList<UniqueDeviceId> devices = settings->devicesWithCategory(Settings::Category::Display);
    for (const UniqueDeviceId deviceId : devices) {
        LegacyDeviceImages legacy;
        try {
            JsonSerialization::readVersioned(settings->loadPerDevice(deviceId, Settings::Category::Display), legacy, true);
        } catch (const std::exception&) {
            LOG_ERROR << "Failed to load device settings for images!";
            continue;
        }
        settings->savePerDevice(deviceId, Settings::Category::Display, QJsonValue::Null);
        for (const QString& data : legacy.bootImages)
            appendIfNew(m_bootImages, data);
        for (const QString& data : legacy.backgroundImages)
            appendIfNew(m_backgroundImages, data);
    }
    saveSettings();
}

void ImagesSettings::saveSettings()
{
    LOG_DEBUG;
    Settings* settings = Settings::instance();
    if (!settings) {
        LOG_ERROR << "No settings store: images are not saved";
        return;
    }
    settings->saveAppWide(Settings::Category::Display,
                          JsonSerialization::writeVersioned(ImagesData{m_bootImages, m_backgroundImages}, true));
}

QFuture<QString> ImagesSettings::addBackgroundImage(const QUrl& url, const QSize& size, const QRect& crop)
{
    if (url.isEmpty()) {
        LOG_ERROR << "Empty image path";
        return UtilsQt::createReadyFuture(QString());
    }
    // Nothing: the file did not load; an empty text: it did not encode.
    const QFuture<std::optional<QString>> prepared =
        QtConcurrent::run(PictureIntake::pool(), [url, size, crop]() -> std::optional<QString> {
            const std::optional<QImage> image = ImageUtils::loadLocalImage(url, size, crop);
            ImageUtils::forgetLocalFile(url);
            if (!image)
                return std::nullopt;
            return ImageUtils::imageToBase64(*image, ImageUtils::kStillImageFormat, -1, true);
        });
    return UtilsQt::convert(prepared, this, [this, url](const std::optional<QString>& data) {
        if (!data) {
            LOG_ERROR << "Failed to load image from " << url.toString();
            return QString();
        }
        if (data->isEmpty()) {
            LOG_ERROR << "Failed to encode image from " << url.toString();
            return QString();
        }
        m_backgroundImages.append(newEntry(*data));
        emit backgroundImagesChanged(backgroundImages());
        saveSettings();
        return *data;
    });
}

QFuture<QString> ImagesSettings::addBootImage(const QUrl& url, const QSize& size, const QRect& crop)
{
    m_pendingBootImage.cancel();
    UtilsQt::Promise<QString> promise;
    m_pendingBootImage = promise;

    // First as an animation; a picture that is no animated GIF becomes a GIF of
    // the still picture. Both read the one decoding of the file.
    const QFuture<QString> animation = ImageUtils::loadGifAnimationAsBase64Async(url, size, crop, true);
    UtilsQt::onFinished(animation, this, [this, url, size, crop, promise](const QFuture<QString>& first) {
        const std::optional<QString> data = UtilsQt::resultOf(first);
        if (data && !data->isEmpty()) {
            ImageUtils::forgetLocalFile(url);
            acceptBootImage(*data, promise);
            return;
        }
        LOG_ERROR << "Failed to create boot image from " << url.toString();
        if (promise.isFinished()) {
            ImageUtils::forgetLocalFile(url);
            return; // superseded: nothing more to do for it
        }
        const QFuture<QString> still = ImageUtils::createBase64GifFromImageAsync(url, size, crop, true);
        UtilsQt::onFinished(still, this, [this, url, promise](const QFuture<QString>& second) mutable {
            ImageUtils::forgetLocalFile(url);
            const std::optional<QString> data = UtilsQt::resultOf(second);
            if (data && !data->isEmpty()) {
                acceptBootImage(*data, promise);
                return;
            }
            LOG_ERROR << "Failed to create boot image from " << url.toString();
            promise.finish(QString());
        });
    });
    return promise.future();
}

void ImagesSettings::acceptBootImage(const QString& data, UtilsQt::Promise<QString> promise)
{
    // A request superseded by a newer one, or cancelled by its caller, adds
    // nothing: its caller has been told it was cancelled.
    if (promise.isFinished() || promise.isCanceled()) {
        LOG_DEBUG << "Boot image request was superseded; its result is dropped";
        return;
    }
    m_bootImages.append(newEntry(data));
    emit bootImagesChanged(bootImages());
    saveSettings();
    promise.finish(data);
}

void ImagesSettings::removeBackgroundImage(int index)
{
    if (index >= 0 && index < m_backgroundImages.size())
        m_backgroundImages.removeAt(index);
    saveSettings();
    emit backgroundImagesChanged(backgroundImages());
}

void ImagesSettings::removeBootImage(int index)
{
    if (index >= 0 && index < m_bootImages.size())
        m_bootImages.removeAt(index);
    saveSettings();
    emit bootImagesChanged(bootImages());
}

QString ImagesSettings::backgroundImageId(int index) const
{
    if (index < 0 || index >= m_backgroundImages.size())
        return {};
    return m_backgroundImages.at(index).id;
}

int ImagesSettings::indexOfBackgroundImage(const QString& id) const
{
    if (id.isEmpty())
        return -1;
    for (int i = 0; i < m_backgroundImages.size(); ++i) {
        if (m_backgroundImages.at(i).id == id)
            return i;
    }
    return -1;
}

QString ImagesSettings::bootImageIdOf(const QString& data) const
{
    for (const ImageEntry& entry : m_bootImages) {
        if (entry.data == data)
            return entry.id;
    }
    return {};
}

QString ImagesSettings::bootImageData(const QString& id) const
{
    for (const ImageEntry& entry : m_bootImages) {
        if (!id.isEmpty() && entry.id == id)
            return entry.data;
    }
    return {};
}

QStringList ImagesSettings::bootImages() const
{
    return dataOf(m_bootImages);
}

QStringList ImagesSettings::backgroundImages() const
{
    return dataOf(m_backgroundImages);
}

QFuture<QString> ImagesSettings::pendingBootImage() const
{
    return m_pendingBootImage.future();
}

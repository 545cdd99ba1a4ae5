#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplay_Evision.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplaySettings_v0_3_8_1.h"
#include "L06-device-features/FeatureLibrary/DisplayImageFormat.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "Settings/ImagesSettings.h"
#include "common/ImageUtils.h"
#include "kits/futures/Futures.h"
#include "kits/futures/MergeFutures.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QMovie>

LOG_MODULE(FeatureModuleNames::kDeviceDisplay_Evision);

namespace {

const char* const kClassName = "DeviceDisplay_Evision";
const char* const kBackgroundFailure = "Failed to write background image into the device";
const char* const kBootFailure = "Failed to write boot image into the device";

std::shared_ptr<Evision::MemorySync> findSyncMemory(const QList<std::any>& protocolObjects)
{
    for (const std::any& object : protocolObjects) {
        if (const auto* held = std::any_cast<std::shared_ptr<Evision::MemorySync>>(&object); held && *held)
            return *held;
    }
    return {};
}

ImagesSettings* images()
{
    return ImagesSettings::instance();
}

QString listEntry(const QStringList& list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

} // namespace

struct DeviceDisplay_Evision::Private
{
    std::shared_ptr<Evision::MemorySync> memory;
    FeatureSettings<DeviceDisplaySettings_v0_3_8_1, ProfilesController> settings;
    // The background this object last sent whole to 0x32; never stored.
    QString lastWrittenImage;
};

DeviceDisplay_Evision::DeviceDisplay_Evision(const std::weak_ptr<DeviceController>& controller,
                                             const QJsonValue& config, const QList<std::any>& protocolObjects)
    : IDeviceDisplay(controller, config)
    , d(std::make_unique<Private>())
{
    LOG_DEBUG << "DeviceDisplay_Evision";
    d->memory = findSyncMemory(protocolObjects);
    if (d->memory)
        d->memory->propagateInvalidationTo(this);
    else
        LOG_ERROR << "No Evision::MemorySync among the device's transports: the display stays unavailable";

    DependencyFlags flags;
    flags.usesPairing = true;
    flags.usesHwProfiles = false;
    flags.usesEventsMonitor = false;
    flags.reinitOnProfileChange = true;
    flags.reinitOnHwProfileChange = false;
    setDependencyFlags(flags);
}

DeviceDisplay_Evision::~DeviceDisplay_Evision()
{
    LOG_DEBUG << "~DeviceDisplay_Evision";
}

QStringList DeviceDisplay_Evision::names() const
{
    return IDeviceDisplay::names() << QString::fromLatin1(kClassName);
}

IFeatureSettings* DeviceDisplay_Evision::settings()
{
    return &d->settings;
}

void DeviceDisplay_Evision::initialize()
{
    LOG_DEBUG << "initialize";
    if (!d->memory)
        return;
    d->settings.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    const DeviceDisplaySettings_v0_3_8_1 before = d->settings.reload();
    const int selectedBefore = images() ? images()->indexOfBackgroundImage(before.selectedBackgroundImageId) : -1;

    const int selected = selectedBackgroundImage();
    const QString data = images() ? listEntry(images()->backgroundImages(), selected) : QString();
    const QFuture<bool> attempt = data.isEmpty() ? setDefaultBackgroundImageImpl(true, true) : writeImage(data);
    awaitInitialization(attempt, zelModuleLogger, "Failed to initialize DeviceDisplay_Evision: ",
                        [this, before, selectedBefore] {
                            LOG_INFO << "DeviceDisplay_Evision initialized successfully";
                            setAvailable(true);
                            const DeviceDisplaySettings_v0_3_8_1& now = d->settings.current();
                            if (now.defaultBootImage != before.defaultBootImage)
                                emit defaultBootImageChanged(now.defaultBootImage);
                            if (now.defaultBackgroundImage != before.defaultBackgroundImage)
                                emit defaultBackgroundImageChanged(now.defaultBackgroundImage);
                            if (selectedBackgroundImage() != selectedBefore)
                                emit selectedBackgroundImageChanged(selectedBackgroundImage());
                        });
}

void DeviceDisplay_Evision::addBackgroundImage(const QUrl& imagePath, const QRect& cropRect)
{
    LOG_DEBUG << "addBackgroundImage";
    const int index = appendBackgroundImage(imagePath, cropRect);
    if (index < 0)
        return;
    DeviceDisplaySettings_v0_3_8_1& current = d->settings.current();
    current.selectedBackgroundImageId = images()->backgroundImageId(index);
    current.defaultBackgroundImage = false;
    d->settings.save();
    emit defaultBackgroundImageChanged(false);
    emit selectedBackgroundImageChanged(index);
    writeImage(images()->backgroundImages().at(index));
}

void DeviceDisplay_Evision::addBootImage(const QUrl& imagePath, const QRect& cropRect)
{
    LOG_DEBUG << "addBootImage";
    convertBootImage(imagePath, cropRect, [this](const QString& data) {
        d->settings.current().defaultBootImage = false;
        d->settings.save();
        emit defaultBootImageChanged(false);
        writeAnimatedImage(data);
    });
}

void DeviceDisplay_Evision::removeBackgroundImage(int index)
{
    LOG_DEBUG << "removeBackgroundImage";
    removeBackgroundFromList(index);
}

void DeviceDisplay_Evision::removeBootImage(int index)
{
    LOG_DEBUG << "removeBootImage";
    removeBootFromList(index);
}

void DeviceDisplay_Evision::selectBootImage(int index)
{
    LOG_DEBUG << "selectBootImage";
    const QString data = images() ? listEntry(images()->bootImages(), index) : QString();
    if (data.isEmpty()) {
        LOG_ERROR << "No boot image at index " << index;
        return;
    }
    d->settings.current().defaultBootImage = false;
    d->settings.save();
    emit defaultBootImageChanged(false);
    writeAnimatedImage(data);
}

bool DeviceDisplay_Evision::defaultBootImage() const
{
    return d->settings.current().defaultBootImage;
}

bool DeviceDisplay_Evision::defaultBackgroundImage() const
{
    return d->settings.current().defaultBackgroundImage;
}

int DeviceDisplay_Evision::selectedBackgroundImage() const
{
    return images() ? images()->indexOfBackgroundImage(d->settings.current().selectedBackgroundImageId) : -1;
}

QFuture<bool> DeviceDisplay_Evision::setSelectedBackgroundImage(int index)
{
    LOG_DEBUG << "setSelectedBackgroundImage";
    if (index == selectedBackgroundImage())
        return UtilsQt::createReadyFuture(true);
    const QString data = images() ? listEntry(images()->backgroundImages(), index) : QString();
    if (data.isEmpty()) {
        LOG_ERROR << "No background image at index " << index;
        return UtilsQt::createReadyFuture(false);
    }
    DeviceDisplaySettings_v0_3_8_1& current = d->settings.current();
    current.selectedBackgroundImageId = images()->backgroundImageId(index);
    current.defaultBackgroundImage = false;
    d->settings.save();
    emit defaultBackgroundImageChanged(false);
    emit selectedBackgroundImageChanged(index);
    return writeImage(data);
}

QFuture<bool> DeviceDisplay_Evision::setDefaultBackgroundImageImpl(bool isDefault, bool force)
{
    LOG_DEBUG << "setDefaultBackgroundImageImpl";
    DeviceDisplaySettings_v0_3_8_1& current = d->settings.current();
    if (!force && isDefault == current.defaultBackgroundImage)
        return UtilsQt::createReadyFuture(true);
    current.selectedBackgroundImageId.clear();
    current.defaultBackgroundImage = isDefault;
    d->settings.save();
    emit selectedBackgroundImageChanged(-1);
    emit defaultBackgroundImageChanged(isDefault);
    return writeSelector(kSelectBackgroundTable, kDefault, "DeviceDisplay_Evision::setDefaultBackgroundImageImpl");
}

QFuture<bool> DeviceDisplay_Evision::setDefaultBootImageImpl(bool isDefault, bool force)
{
    LOG_DEBUG << "setDefaultBootImageImpl";
    DeviceDisplaySettings_v0_3_8_1& current = d->settings.current();
    if (!force && isDefault == current.defaultBootImage)
        return UtilsQt::createReadyFuture(true);
    current.defaultBootImage = isDefault;
    d->settings.save();
    emit defaultBootImageChanged(isDefault);
    return writeSelector(kSelectBootAnimationTable, kDefault, "DeviceDisplay_Evision::setDefaultBootImageImpl");
}

QFuture<bool> DeviceDisplay_Evision::writeImage(const QString& data)
{
    LOG_DEBUG << "writeImage";
    QObject* context = lifetimeContext();
    if (!d->memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    if (data == d->lastWrittenImage)
        return writeSelector(kSelectBackgroundTable, kCustom, "DeviceDisplay_Evision::writeImage");

    const std::optional<QImage> image =
        ImageUtils::imageFromBase64(data, QString::fromLatin1(FeatureLibrary::kDisplayImageFormat), true);
    const QByteArray pixels = image ? ImageUtils::imageToRgb565(*image, displaySize()) : QByteArray();
    if (pixels.isEmpty()) {
        LOG_ERROR << "The stored background image does not decode";
        return refuse(kBackgroundFailure);
    }

    setImageUploadInProgress(true);
    setUploadProgress(0);
    const auto background = d->memory->writeTable(kBackgroundTable, pixels, std::nullopt, true);
    const QFuture<bool> pixelsTaken =
        ProtocolUtilities::toBoolFuture(background, context, "DeviceDisplay_Evision::writeImage");
    // Only a background the device took is selected again by 0x39 alone.
    UtilsQt::onFinished(pixelsTaken, context, [this, data](const QFuture<bool>& finished) {
        if (UtilsQt::resultOf(finished).value_or(false))
            d->lastWrittenImage = data;
    });
    const QFuture<bool> selector = writeSelector(kSelectBackgroundTable, kCustom, "DeviceDisplay_Evision::writeImage");
    followUploadProgress(background, context);
    return upload({pixelsTaken, selector}, kBackgroundFailure);
}

QFuture<bool> DeviceDisplay_Evision::writeAnimatedImage(const QString& data)
{
    LOG_DEBUG << "writeAnimatedImage";
    QObject* context = lifetimeContext();
    if (!d->memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const int slotCount = maxAnimationFrames();
    const int slotSize = maxFrameSize();
    if (slotSize <= 0) {
        LOG_ERROR << "The display has no \"maxFrameSize\": boot animations cannot be written";
        return refuse(kBootFailure);
    }
    const ImageUtils::MovieWithBuffer movie = ImageUtils::movieFromBase64(data, true);
    if (!movie.first || !movie.first->isValid() || movie.first->frameCount() <= 0) {
        LOG_ERROR << "The stored boot image does not decode";
        return refuse(kBootFailure);
    }
    // The frames and their own delays straight from the reader: the player's
    // next-frame delay is shortened by the time it took to decode the frame.
    QBuffer source;
    source.setData(movie.second->data());
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, "gif");
    const int count = std::min(slotCount, movie.first->frameCount());
    setImageUploadInProgress(true);
    setUploadProgress(0);
    QByteArray frames;
    frames.reserve(count * slotSize);
    QByteArray delays(slotCount * 2, '\0');
    for (int i = 0; i < count; ++i) {
        const QImage frame = reader.read();
        const quint16 delay = quint16(reader.nextImageDelay());
        const QByteArray pixels = ImageUtils::imageToRgb565(frame, displaySize());
        if (pixels.isEmpty() || pixels.size() > slotSize) {
            if (pixels.isEmpty()) {
                LOG_ERROR << "Frame " << i << " of the stored boot image does not decode";
            } else {
                LOG_ERROR << "A frame of " << pixels.size() << " bytes does not fit the frame slot of " << slotSize
                          << " bytes";
            }
            return refuse(kBootFailure);
        }
        delays[2 * i] = char(delay & 0xFF);
        delays[2 * i + 1] = char(delay >> 8);
        frames += pixels;
        frames.append(slotSize - pixels.size(), '\0');
    }

    const char* const tag = "DeviceDisplay_Evision::writeAnimatedImage";
    const auto animation = d->memory->writeTable(kBootAnimationTable, frames, std::nullopt, true);
    const QFuture<bool> framesTaken = ProtocolUtilities::toBoolFuture(animation, context, tag);
    const QFuture<bool> countTaken = ProtocolUtilities::toBoolFuture(
        d->memory->writeTable(kFramesCountTable, QByteArray(1, char(count & 0xFF))), context, tag);
    const QFuture<bool> delaysTaken = ProtocolUtilities::toBoolFuture(
        d->memory->writeTable(kFrameDelaysTable, delays, std::nullopt, true), context, tag);
    const QFuture<bool> selector = writeSelector(kSelectBootAnimationTable, kCustom, tag);
    followUploadProgress(animation, context);
    return upload({framesTaken, countTaken, delaysTaken, selector}, kBootFailure);
}

QFuture<bool> DeviceDisplay_Evision::writeSelector(quint8 table, char value, const char* tag)
{
    QObject* context = lifetimeContext();
    if (!d->memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    return ProtocolUtilities::toBoolFuture(d->memory->writeTable(table, QByteArray(1, value)), context, tag);
}

void DeviceDisplay_Evision::followUploadProgress(const QFuture<ProtocolUtilities::WriteResult>& pixels,
                                                 QObject* context)
{
    auto* watcher = new QFutureWatcher<ProtocolUtilities::WriteResult>(context);
    // A step that arrives after the upload ended (the end may run before the
    // watcher hears of the last steps) is not shown.
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this](int value) {
        if (imageUploadInProgress())
            setUploadProgress(value);
    });
    connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(pixels);
}

QFuture<bool> DeviceDisplay_Evision::upload(const QVector<QFuture<bool>>& writes, const char* failureLine)
{
    QObject* context = lifetimeContext();
    return UtilsQt::convert(UtilsQt::mergeFutures(context, writes), context,
                            [this, failureLine](const QVector<std::optional<bool>>& taken) {
                                bool allTaken = true;
                                for (const std::optional<bool>& write : taken)
                                    allTaken = allTaken && write.value_or(false);
                                if (allTaken) {
                                    setUploadProgress(100);
                                } else {
                                    LOG_ERROR << failureLine;
                                }
                                setImageUploadInProgress(false);
                                return allTaken;
                            });
}

QFuture<bool> DeviceDisplay_Evision::refuse(const char* failureLine)
{
    LOG_ERROR << failureLine;
    setImageUploadInProgress(false);
    return UtilsQt::createReadyFuture(false);
}

void DeviceDisplay_Evision::releaseReferences()
{
    IDeviceDisplay::releaseReferences();
    d->memory.reset();
}

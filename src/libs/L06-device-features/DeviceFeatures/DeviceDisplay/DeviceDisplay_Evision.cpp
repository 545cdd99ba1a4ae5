#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplay_Evision.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/OwedWrites.h"
#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplaySettings_v0_3_8_1.h"
#include "L06-device-features/FeatureLibrary/DisplayImageFormat.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "Settings/ImagesSettings.h"
#include "common/ImageUtils.h"
#include "kits/futures/Futures.h"
#include "kits/futures/MergeFutures.h"
#include "kits/pictures/PictureIntake.h"

#include <QFutureWatcher>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <optional>

LOG_MODULE(FeatureModuleNames::kDeviceDisplay_Evision);

namespace {

const char* const kClassName = "DeviceDisplay_Evision";
const char* const kBackgroundFailure = "Failed to write background image into the device";
const char* const kBootFailure = "Failed to write boot image into the device";
// The display's one owed block, and its payload for the device's own animation.
const QString kBootBlock = QStringLiteral("boot");
const QString kOwnAnimation = QStringLiteral("own");
// ... and for an animation picked whose frames were still being made: the one made since.
const QString kAddedAnimation = QStringLiteral("added");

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
    // Raised by every write of a table's content or selector: a picture still
    // being converted when a newer choice was written is not sent after it.
    int backgroundWrites = 0;
    int bootWrites = 0;
    // The boot choice the keyboard has not confirmed: the device's own, or a boot image's id.
    OwedWrites owed;
};

namespace {

struct BootFrames
{
    QByteArray frames; // each padded to the frame slot
    QByteArray delays; // one per slot, 16-bit little-endian
    int count = 0;
    QString problem;
};

// The stored animation's frames in the display's pixels, decoded away from the interface's thread.
BootFrames bootFramesOf(const QString& data, const QSize& displaySize, int slotCount, int slotSize)
{
    BootFrames result;
    const DecodedPicturePtr picture =
        ImageUtils::pictureFromBase64(data, ImageUtils::kAnimationFormat, true);
    if (!picture) {
        result.problem = QStringLiteral("The stored boot image does not decode");
        return result;
    }
    result.count = std::min(slotCount, int(picture->frames.size()));
    result.frames.reserve(result.count * slotSize);
    result.delays = QByteArray(slotCount * 2, '\0');
    for (int i = 0; i < result.count; ++i) {
        const DecodedFrame& frame = picture->frames.at(i);
        const QByteArray pixels = ImageUtils::imageToRgb565(frame.image, displaySize);
        if (pixels.isEmpty() || pixels.size() > slotSize) {
            result.problem = pixels.isEmpty()
                                 ? QStringLiteral("Frame %1 of the stored boot image does not decode").arg(i)
                                 : QStringLiteral("A frame of %1 bytes does not fit the frame slot of %2 bytes")
                                       .arg(pixels.size())
                                       .arg(slotSize);
            return result;
        }
        const quint16 delay = quint16(frame.delayMs);
        result.delays[2 * i] = char(delay & 0xFF);
        result.delays[2 * i + 1] = char(delay >> 8);
        result.frames += pixels;
        result.frames.append(slotSize - pixels.size(), '\0');
    }
    return result;
}

} // namespace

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
    // The boot choice is no profile's: a record that could not be read took it with it.
    d->owed.setup(OwedWrites::deviceOf(controller(), deviceUid() ? deviceUid()->uid() : 0), settingsCategory(), {});
    const DeviceDisplaySettings_v0_3_8_1 before = d->settings.reload();
    const int selectedBefore = images() ? images()->indexOfBackgroundImage(before.selectedBackgroundImageId) : -1;

    const int selected = selectedBackgroundImage();
    const QString data = images() ? listEntry(images()->backgroundImages(), selected) : QString();
    const QFuture<bool> attempt = data.isEmpty() ? setDefaultBackgroundImageImpl(true, true) : writeImage(data);
    // The boot animation is left as it is on the keyboard, but for a choice it has not confirmed.
    if (d->owed.needsRewrite(kBootBlock))
        writeOwedBootChoice();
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
    // The new picture becomes the selected one, as if the user had chosen it.
    appendBackgroundImage(imagePath, cropRect, [this](int index) { setSelectedBackgroundImage(index); });
}

void DeviceDisplay_Evision::writeOwedBootChoice()
{
    const QString choice = d->owed.payload(kBootBlock).toString();
    if (choice == kOwnAnimation) {
        writeOwnBootAnimationSelector();
        return;
    }
    if (!images())
        return;
    if (choice == kAddedAnimation) {
        // Picked before its frames were made (the keyboard went, or the program
        // ended, meanwhile): the one made since, where it was.
        UtilsQt::onFinished(images()->pendingBootImage(), lifetimeContext(), [this](const QFuture<QString>& made) {
            if (d->owed.payload(kBootBlock) != QJsonValue(kAddedAnimation))
                return; // a newer choice decides
            const QString data = UtilsQt::resultOf(made).value_or(QString());
            if (data.isEmpty()) {
                LOG_WARNING << "The boot animation picked last was never made: the keyboard owes nothing of it";
                d->owed.drop(kBootBlock);
                return;
            }
            writeAnimatedImage(data);
        });
        return;
    }
    const QString data = images()->bootImageData(choice);
    if (data.isEmpty()) {
        LOG_WARNING << "The boot animation the keyboard owes is no longer among the boot images: it stays owed "
                       "until another boot choice is written";
        return;
    }
    writeAnimatedImage(data);
}

void DeviceDisplay_Evision::addBootImage(const QUrl& imagePath, const QRect& cropRect)
{
    LOG_DEBUG << "addBootImage";
    // Owed from the pick on: the frames are made first, and the keyboard may go meanwhile.
    d->owed.owe(kBootBlock, kAddedAnimation);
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
    // An upload the keyboard did not take would leave it showing another picture than the one chosen.
    return resyncOnFailure(writeImage(data));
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
    ++d->backgroundWrites;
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
    return writeOwnBootAnimationSelector();
}

QFuture<bool> DeviceDisplay_Evision::writeOwnBootAnimationSelector()
{
    ++d->bootWrites;
    return trackBootWrite(
        writeSelector(kSelectBootAnimationTable, kDefault, "DeviceDisplay_Evision::setDefaultBootImageImpl"),
        kOwnAnimation);
}

QJsonValue DeviceDisplay_Evision::bootChoice(const QString& data)
{
    return images() ? images()->bootImageIdOf(data) : QString();
}

QFuture<bool> DeviceDisplay_Evision::trackBootWrite(const QFuture<bool>& write, const QJsonValue& choice)
{
    // A newer choice's write settles the block; an older one's outcome no longer decides it.
    return resyncOnFailure(d->owed.track(kBootBlock, write, OwedWrites::Covers::Whole, lifetimeContext(), choice));
}

QFuture<bool> DeviceDisplay_Evision::writeImage(const QString& data)
{
    LOG_DEBUG << "writeImage";
    QObject* context = lifetimeContext();
    if (!d->memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const int generation = ++d->backgroundWrites;
    if (data == d->lastWrittenImage)
        return writeSelector(kSelectBackgroundTable, kCustom, "DeviceDisplay_Evision::writeImage");

    beginImageProcessing();
    const QSize size = displaySize();
    const QFuture<QByteArray> converted = QtConcurrent::run(PictureIntake::pool(), [data, size] {
        const std::optional<QImage> image =
            ImageUtils::imageFromBase64(data, QString::fromLatin1(FeatureLibrary::kDisplayImageFormat), true);
        return image ? ImageUtils::imageToRgb565(*image, size) : QByteArray();
    });
    return UtilsQt::convert(converted, context, [this, data, generation, context](const QByteArray& pixels) {
        const auto conversionEnds = qScopeGuard([this] { endImageProcessing(); });
        if (generation != d->backgroundWrites) {
            LOG_DEBUG << "A newer background choice was written meanwhile: this one is not sent";
            return UtilsQt::createReadyFuture(true);
        }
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
        const QFuture<bool> selector =
            writeSelector(kSelectBackgroundTable, kCustom, "DeviceDisplay_Evision::writeImage");
        followUploadProgress(background, context);
        return upload({pixelsTaken, selector}, kBackgroundFailure);
    });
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
    const int generation = ++d->bootWrites;
    // Owed from the choice on: the frames are made first, and the keyboard may go meanwhile.
    const QJsonValue choice = bootChoice(data);
    d->owed.owe(kBootBlock, choice);
    beginImageProcessing();
    // The frames and their own delays as the decoder gives them: a player's
    // next-frame delay is shortened by the time it took to decode the frame.
    const QSize size = displaySize();
    const QFuture<BootFrames> converted = QtConcurrent::run(
        PictureIntake::pool(), [data, size, slotCount, slotSize] { return bootFramesOf(data, size, slotCount, slotSize); });
    return UtilsQt::convert(converted, context, [this, choice, generation, context](const BootFrames& boot) {
        const auto conversionEnds = qScopeGuard([this] { endImageProcessing(); });
        if (generation != d->bootWrites) {
            LOG_DEBUG << "A newer boot animation choice was written meanwhile: this one is not sent";
            return UtilsQt::createReadyFuture(true);
        }
        if (!boot.problem.isEmpty()) {
            LOG_ERROR << Log::raw(boot.problem);
            // It can never be taken: nothing is left to send again.
            d->owed.drop(kBootBlock);
            return refuse(kBootFailure);
        }
        setImageUploadInProgress(true);
        setUploadProgress(0);
        const char* const tag = "DeviceDisplay_Evision::writeAnimatedImage";
        const auto animation = d->memory->writeTable(kBootAnimationTable, boot.frames, std::nullopt, true);
        const QFuture<bool> framesTaken = ProtocolUtilities::toBoolFuture(animation, context, tag);
        const QFuture<bool> countTaken = ProtocolUtilities::toBoolFuture(
            d->memory->writeTable(kFramesCountTable, QByteArray(1, char(boot.count & 0xFF))), context, tag);
        const QFuture<bool> delaysTaken = ProtocolUtilities::toBoolFuture(
            d->memory->writeTable(kFrameDelaysTable, boot.delays, std::nullopt, true), context, tag);
        const QFuture<bool> selector = writeSelector(kSelectBootAnimationTable, kCustom, tag);
        followUploadProgress(animation, context);
        // An animation that was refused above cannot be taken later; one the keyboard did not take can.
        return trackBootWrite(upload({framesTaken, countTaken, delaysTaken, selector}, kBootFailure), choice);
    });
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

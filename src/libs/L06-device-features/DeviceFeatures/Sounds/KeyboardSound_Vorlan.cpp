#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSound_Vorlan.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L05-device-features-base/OwedWrites.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L05-device-features-base/WriteGeneration.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/DeviceFeatures/Sounds/CustomSoundHeader.h"
#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSoundSettings.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "kits/futures/Futures.h"

#include <QAudioDecoder>
#include <QFile>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QTimer>
#include <QUrl>

LOG_MODULE(FeatureModuleNames::kKeyboardSound_Vorlan);

namespace {

constexpr char kClassName[] = "KeyboardSound_Vorlan";
constexpr ModeTable::FeatureForms kForms = ModeTable::kKeyboardSound_Vorlan;
constexpr int kMaxLevel = 4;

bool isCustomSlot(SoundParameters::Sound sound)
{
    return sound == SoundParameters::Custom1 || sound == SoundParameters::Custom2;
}

} // namespace

struct KeyboardSound_Vorlan::Private
{
    std::shared_ptr<Evision::IMemory> memory;
    FeatureSettings<KeyboardSoundSettings, ProfilesController> settings;
    // Writes of the sound and volume bytes, against which a read of them is checked.
    WriteGeneration soundWrites;
    // What the keyboard has not confirmed, by hardware profile.
    OwedWrites owed;
    Sounds availableSounds;
    std::optional<SoundParameters::Sound> pendingCustomSlot;
    bool uploadInProgress = false;
    bool processingInProgress = false;
    int uploadProgress = 0;
    // Made on the first upload: most sessions never decode a file, and the
    // decoder brings the platform's media framework along.
    std::unique_ptr<QAudioDecoder> decoder;
    QByteArray decodedAudio;
    QTimer decodeDeadline;
    std::chrono::milliseconds decodeTimeout = kDefaultDecodeTimeout;
};

QByteArray KeyboardSound_Vorlan::AudioModeTable::toBytes() const
{
    QByteArray bytes(ModeTable::kKeySound.size, '\0');
    bytes[0] = char(sound);
    bytes[1] = char(volume);
    return bytes;
}

std::optional<KeyboardSound_Vorlan::AudioModeTable> KeyboardSound_Vorlan::AudioModeTable::parse(const QByteArray& reply)
{
    if (reply.size() < ModeTable::kKeySound.size)
        return std::nullopt;
    return AudioModeTable{SoundParameters::Sound(quint8(reply.at(0))), quint8(reply.at(1))};
}

KeyboardSound_Vorlan::KeyboardSound_Vorlan(const std::weak_ptr<DeviceController>& controller,
                                           const QJsonValue& config, const QList<std::any>& protocolObjects)
    : FeatureBase(controller, config), d(std::make_unique<Private>())
{
    LOG_DEBUG << "KeyboardSound_Vorlan";
    loadConfig(config);
    // Without table memory the feature stays unavailable; the search has logged why.
    d->memory = findMemoryController(protocolObjects);
    if (d->memory)
        d->memory->propagateInvalidationTo(this);
    d->decodeDeadline.setSingleShot(true);
    connect(&d->decodeDeadline, &QTimer::timeout, this, &KeyboardSound_Vorlan::onDecodeTimeout);

    DependencyFlags flags;
    flags.usesPairing = true;
    flags.usesHwProfiles = true;
    flags.usesEventsMonitor = true;
    flags.reinitOnProfileChange = true;
    flags.reinitOnHwProfileChange = true;
    setDependencyFlags(flags);
}

KeyboardSound_Vorlan::~KeyboardSound_Vorlan()
{
    LOG_DEBUG << "~KeyboardSound_Vorlan";
}

QStringList KeyboardSound_Vorlan::names() const
{
    return {QString::fromLatin1(kClassName)};
}

Settings::Category KeyboardSound_Vorlan::settingsCategory() const
{
    return Settings::Category::KeyboardSound;
}

IFeatureSettings* KeyboardSound_Vorlan::settings()
{
    return &d->settings;
}

void KeyboardSound_Vorlan::loadConfig(const QJsonValue& config)
{
    LOG_DEBUG << "loadConfig";
    d->availableSounds.clear();
    const QMetaEnum meta = QMetaEnum::fromType<SoundParameters::Sound>();
    for (const QJsonValue& name : config.toObject().value(QLatin1String("sounds")).toArray()) {
        bool known = false;
        const int value = meta.keyToValue(name.toString().toLatin1().constData(), &known);
        if (!known) {
            LOG_WARNING << "Unknown sound " << name.toString() << " in the configuration is skipped";
            continue;
        }
        d->availableSounds << SoundParameters::Sound(value);
    }
}

void KeyboardSound_Vorlan::onDependenciesSetup(const std::shared_ptr<DeviceController>&)
{
    if (eventsMonitor() && lifetimeContext())
        connect(eventsMonitor().get(), &IEventsMonitor::settingsChanged, lifetimeContext(),
                [this] { reloadFromDevice(); });
}

int KeyboardSound_Vorlan::currentRecord() const
{
    return d->settings.isArray() ? d->settings.currentIndex() : 0;
}

int KeyboardSound_Vorlan::modeTableOffset() const
{
    return ModeTable::address(ModeTable::kKeySound, currentRecord());
}

void KeyboardSound_Vorlan::initialize()
{
    LOG_DEBUG << "initialize";
    QObject* context = initContext();
    if (!d->memory || !context)
        return;
    if (waitForHardwareProfileSwitch())
        return;
    auto& stored = d->settings;
    stored.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    d->owed.setup(OwedWrites::deviceOf(controller(), deviceUid() ? deviceUid()->uid() : 0), settingsCategory(),
                  OwedWrites::recordBlocks(stored.isArray() ? stored.count() : 1));
    const int indexBefore = stored.currentIndex();
    const KeyboardSoundSettings before = stored.reload();
    if (stored.isArray() && hwProfiles())
        stored.setCurrentIndex(hwProfiles()->currentIndex());

    const KeyboardSoundSettings& now = stored.current();
    const QFuture<bool> written = writeAudioModeTable(now.playedSound(), now.volume);
    // The records owed to the profiles the keyboard does not run.
    for (const int record : d->owed.recordsToRewrite(currentRecord(), stored.isArray() ? stored.count() : 1)) {
        LOG_INFO << "Key sound of hardware profile " << record << " is written again: the keyboard has not confirmed it";
        const KeyboardSoundSettings kept = stored.valueAt(record);
        resyncOnFailure(writeAudioRecord(record, kept.playedSound(), kept.volume));
    }
    UtilsQt::onFinished(written, context, [this, before, indexBefore](const QFuture<bool>& finished) {
        const BoolOperationResult outcome =
            BoolOperationResult::fromOptionalBool("KeyboardSound_Vorlan::initialize", UtilsQt::resultOf(finished));
        if (!outcome.isOk()) {
            if (d->settings.isArray())
                d->settings.setCurrentIndex(indexBefore);
            concludeInitialization(outcome, zelModuleLogger, "Failed to initialize KeyboardSound_Vorlan: ");
            return;
        }
        setAvailable(true);
        const KeyboardSoundSettings& current = d->settings.current();
        if (current.selectedSound != before.selectedSound)
            emit selectedSoundChanged(current.selectedSound);
        if (current.volume != before.volume)
            emit volumeChanged(current.volume * kVolumeStep);
        if (current.soundsEnabled != before.soundsEnabled)
            emit soundsEnabledChanged(current.soundsEnabled);
    });
}

bool KeyboardSound_Vorlan::soundsEnabled() const
{
    return d->settings.current().soundsEnabled;
}

void KeyboardSound_Vorlan::setSoundsEnabled(bool enabled)
{
    LOG_DEBUG << "setSoundsEnabled";
    KeyboardSoundSettings& current = d->settings.current();
    if (current.soundsEnabled == enabled)
        return;
    LOG_INFO << "Enable keyboard sound " << enabled;
    resyncOnFailure(writeAudioModeTable(enabled ? current.selectedSound : SoundParameters::NoAudio, current.volume));
    current.soundsEnabled = enabled;
    d->settings.save();
    emit soundsEnabledChanged(enabled);
}

SoundParameters::Sound KeyboardSound_Vorlan::selectedSound() const
{
    return d->settings.current().selectedSound;
}

void KeyboardSound_Vorlan::setSelectedSound(SoundParameters::Sound sound)
{
    LOG_DEBUG << "setSelectedSound";
    KeyboardSoundSettings& current = d->settings.current();
    if (current.selectedSound == sound)
        return;
    LOG_INFO << "Selecting keyboard sound " << sound;
    resyncOnFailure(writeAudioModeTable(current.soundsEnabled ? sound : SoundParameters::NoAudio, current.volume));
    current.selectedSound = sound;
    d->settings.save();
    emit selectedSoundChanged(sound);
}

int KeyboardSound_Vorlan::volume() const
{
    return d->settings.current().volume * kVolumeStep;
}

void KeyboardSound_Vorlan::setVolume(int value)
{
    LOG_DEBUG << "setVolume";
    // The interface sends 0 to 100; anything else still lands on a level the keyboard has.
    const int level = qBound(0, value / kVolumeStep, kMaxLevel);
    KeyboardSoundSettings& current = d->settings.current();
    if (current.volume == level)
        return;
    LOG_INFO << "Selecting keyboard volume " << value << " hw " << level;
    resyncOnFailure(writeAudioModeTable(current.playedSound(), level));
    current.volume = level;
    d->settings.save();
    emit volumeChanged(level * kVolumeStep);
}

Sounds KeyboardSound_Vorlan::availableSounds() const
{
    return d->availableSounds;
}

QFuture<bool> KeyboardSound_Vorlan::writeAudioModeTable(SoundParameters::Sound sound, int volume)
{
    LOG_DEBUG << "writeAudioModeTable";
    d->soundWrites.advance();
    return writeAudioRecord(currentRecord(), sound, volume);
}

QFuture<bool> KeyboardSound_Vorlan::writeAudioRecord(int profile, SoundParameters::Sound sound, int volume)
{
    QObject* context = lifetimeContext();
    if (!d->memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const AudioModeTable record{sound, quint8(volume)};
    const auto write = d->memory->writeTable(ModeTable::kWriteCommand, record.toBytes(),
                                             ModeTable::address(ModeTable::kKeySound, profile),
                                             kForms.write.extendedAddressing, kForms.write.forceChecksum);
    // Sound and volume are the whole record: any write of it settles what the profile owes.
    return d->owed.track(OwedWrites::recordBlock(profile),
                         ProtocolUtilities::toBoolFuture(write, context, "KeyboardSound_Vorlan::writeAudioModeTable"),
                         OwedWrites::Covers::Whole, context);
}

QFuture<std::optional<KeyboardSound_Vorlan::AudioModeTable>> KeyboardSound_Vorlan::getAudioMode(int n)
{
    LOG_DEBUG << "getAudioMode";
    QObject* context = lifetimeContext();
    if (!d->memory || !context)
        return UtilsQt::createCanceledFuture<std::optional<AudioModeTable>>();
    const auto read = d->memory->readTable(ModeTable::kReadCommand,
                                           quint16(SteadyReads::lengthOf(ModeTable::kKeySound.size, n)),
                                           modeTableOffset(), kForms.read.forceChecksum);
    return SteadyReads::fromReply<AudioModeTable>(read, context, "KeyboardSound_Vorlan::getAudioMode",
                                                  [](const QByteArray& reply) { return AudioModeTable::parse(reply); });
}

void KeyboardSound_Vorlan::reloadFromDevice()
{
    LOG_DEBUG << "reloadFromDevice";
    if (!available()) {
        LOG_WARNING << "IEventsMonitor::settingsChanged signal is ignored until KeyboardSound_Vorlan becomes available";
        return;
    }
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return;
    const WriteGeneration::Ticket ticket = d->soundWrites.ticket(d->settings);
    // The user changes the sound or its volume on the keyboard: the record counts once two reads in a row agree.
    const auto wanted = [this, ticket] {
        return !d->soundWrites.outdates(ticket, d->settings, zelModuleLogger, "Key sound");
    };
    SteadyReads::run<AudioModeTable>(context, [this](int n) { return getAudioMode(n); }, wanted,
                                     [this](const SteadyReads::Outcome<AudioModeTable>& outcome) {
        if (!outcome.steady) {
            if (outcome.failed)
                LOG_ERROR << "Failed to load KeyboardSound_Vorlan audio mode table";
            else
                LOG_WARNING << "No two reads in a row of the key sound agreed in " << SteadyReads::kReads
                            << " reads: the shown sound is kept";
            return;
        }
        const AudioModeTable record = *outcome.steady;
        LOG_DEBUG << "Audio mode loaded selectd: " << int(record.sound) << " volume: " << int(record.volume);
        KeyboardSoundSettings& current = d->settings.current();
        bool changed = false;
        // The keyboard holds what the program wrote: "no sound" while sounds are
        // off. Only a difference from that is a change made on the keyboard, and
        // "no sound" then turns sounds off without forgetting the chosen one.
        if (record.sound != current.playedSound()) {
            const bool enabled = record.sound != SoundParameters::NoAudio;
            if (enabled && record.sound != current.selectedSound) {
                current.selectedSound = record.sound;
                emit selectedSoundChanged(record.sound);
            }
            if (enabled != current.soundsEnabled) {
                current.soundsEnabled = enabled;
                emit soundsEnabledChanged(enabled);
            }
            changed = true;
        }
        if (record.volume != current.volume) {
            current.volume = record.volume;
            emit volumeChanged(current.volume * kVolumeStep);
            changed = true;
        }
        if (changed)
            d->settings.save();
    }, Evision::answersInDoubtOf(d->memory));
}

bool KeyboardSound_Vorlan::soundUploadInProgress() const
{
    return d->uploadInProgress;
}

bool KeyboardSound_Vorlan::soundProcessingInProgress() const
{
    return d->processingInProgress;
}

int KeyboardSound_Vorlan::uploadProgress() const
{
    return d->uploadProgress;
}

void KeyboardSound_Vorlan::setUploadProgress(int progress)
{
    if (d->uploadProgress == progress)
        return;
    d->uploadProgress = progress;
    emit uploadProgressChanged(progress);
}

void KeyboardSound_Vorlan::setUploadInProgress(bool inProgress)
{
    if (d->uploadInProgress == inProgress)
        return;
    d->uploadInProgress = inProgress;
    emit soundUploadInProgressChanged(inProgress);
}

void KeyboardSound_Vorlan::setProcessingInProgress(bool inProgress)
{
    if (d->processingInProgress == inProgress)
        return;
    d->processingInProgress = inProgress;
    emit soundProcessingInProgressChanged(inProgress);
}

void KeyboardSound_Vorlan::createDecoder()
{
    // A child of the feature as well, so that it can be found among the feature's objects.
    d->decoder = std::make_unique<QAudioDecoder>(this);
    d->decoder->setAudioFormat(CustomSoundHeader::keyboardFormat());
    QAudioDecoder* decoder = d->decoder.get();
    connect(decoder, QOverload<QAudioDecoder::Error>::of(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error code) { onDecoderError(int(code)); });
    connect(decoder, &QAudioDecoder::finished, this, &KeyboardSound_Vorlan::onDecoderFinished);
    connect(decoder, &QAudioDecoder::bufferReady, this, &KeyboardSound_Vorlan::onDecoderBufferReady);
}

bool KeyboardSound_Vorlan::addCustomSound(SoundParameters::Sound index, const QString& filePath)
{
    LOG_DEBUG << "addCustomSound";
    if (!isCustomSlot(index)) {
        LOG_WARNING << "A custom sound goes only to Custom1 or Custom2, not to " << index;
        return false;
    }
    const QString localPath =
        filePath.startsWith(QLatin1String("file:")) ? QUrl(filePath).toLocalFile() : filePath;
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_WARNING << "Cannot open the sound file " << localPath << ": " << file.errorString();
        return false;
    }
    file.close();

    setProcessingInProgress(true);
    d->decodedAudio.clear();
    if (!d->decoder)
        createDecoder();
    // A decoding still under way is dropped with its buffers when the source changes.
    d->decoder->stop();
    d->decoder->setSourceFilename(localPath);
    d->pendingCustomSlot = index;
    d->decoder->start();
    d->decodeDeadline.start(d->decodeTimeout);
    return true;
}

void KeyboardSound_Vorlan::setDecodeTimeout(std::chrono::milliseconds timeout)
{
    d->decodeTimeout = timeout;
}

void KeyboardSound_Vorlan::endDecoding()
{
    d->decodeDeadline.stop();
    if (d->decoder)
        d->decoder->stop();
    d->decodedAudio.clear();
    d->pendingCustomSlot.reset();
    setProcessingInProgress(false);
}

void KeyboardSound_Vorlan::onDecoderBufferReady()
{
    // Late audio of a decoding that has already ended is dropped.
    if (!d->processingInProgress)
        return;
    const QAudioBuffer buffer = d->decoder->read();
    if (buffer.isValid())
        d->decodedAudio.append(buffer.constData<char>(), buffer.byteCount());
    if (d->decodedAudio.size() > CustomSoundHeader::kMaxPcmBytes) {
        LOG_ERROR << "The decoded sound is longer than the keyboard's slot holds";
        endDecoding();
        emit fileSizeLimitError();
    }
}

void KeyboardSound_Vorlan::onDecoderError(int code)
{
    // A decoding that has already ended (too long, or out of time) has said so.
    if (code == QAudioDecoder::NoError || !d->processingInProgress)
        return;
    LOG_ERROR << "Audio decoding error " << code << ": " << d->decoder->errorString();
    endDecoding();
    emit unsupportedFormatError();
}

void KeyboardSound_Vorlan::onDecodeTimeout()
{
    if (!d->processingInProgress)
        return;
    LOG_ERROR << "Audio decoding did not finish within " << qint64(d->decodeTimeout.count()) << " ms";
    endDecoding();
    emit unsupportedFormatError();
}

void KeyboardSound_Vorlan::onDecoderFinished()
{
    if (!d->processingInProgress)
        return;
    if (!d->pendingCustomSlot) {
        endDecoding();
        return;
    }
    if (d->decodedAudio.isEmpty()) {
        // The keyboard would get a header alone and play silence from the slot.
        LOG_ERROR << "The sound file holds no samples";
        endDecoding();
        emit unsupportedFormatError();
        return;
    }
    const SoundParameters::Sound slot = *d->pendingCustomSlot;
    const QAudioFormat format = d->decoder->audioFormat();
    QByteArray audio = std::exchange(d->decodedAudio, QByteArray());
    endDecoding();
    setUploadInProgress(true);
    setUploadProgress(0);
    const QByteArray header = CustomSoundHeader::build(slot, format, quint32(audio.size()));
    if (format.byteOrder() == QAudioFormat::LittleEndian)
        CustomSoundHeader::swapSampleBytes(audio);

    UtilsQt::onFinished(writeAudioData(header + audio), lifetimeContext(),
                        [this, slot, header](const QFuture<bool>& finished) {
                            const BoolOperationResult outcome = BoolOperationResult::fromOptionalBool(
                                "KeyboardSound_Vorlan::writeAudioData", UtilsQt::resultOf(finished));
                            if (!outcome.isOk()) {
                                LOG_ERROR << "Custom sound " << slot << ": SendAudioData (0xC0) FAILED: " << outcome;
                                setUploadInProgress(false);
                                return;
                            }
                            LOG_INFO << "Custom sound " << slot << ": SendAudioData (0xC0) ok — committing size...";
                            setUploadProgress(100);
                            writeAudioSize(slot, CustomSoundHeader::pcmBytesOf(header));
                        });
}

QFuture<bool> KeyboardSound_Vorlan::writeAudioData(const QByteArray& data)
{
    LOG_DEBUG << "writeAudioData";
    QObject* context = lifetimeContext();
    if (!d->memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const QFuture<ProtocolUtilities::WriteResult> write =
        d->memory->writeTableWithSession(kAudioDataTable, data, 0, false, true);
    auto* watcher = new QFutureWatcher<ProtocolUtilities::WriteResult>(context);
    // Qt passes on at most 25 progress values a second, and they can arrive after
    // the write's own continuation has already shown 100 %: a late step never
    // moves the bar back, and one arriving after the upload ended is not shown.
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this](int value) {
        if (soundUploadInProgress() && value > uploadProgress())
            setUploadProgress(value);
    });
    connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(write);
    return ProtocolUtilities::toBoolFuture(write, context, "KeyboardSound_Vorlan::writeAudioData");
}

void KeyboardSound_Vorlan::writeAudioSize(SoundParameters::Sound slot, quint32 pcmBytes)
{
    LOG_DEBUG << "writeAudioSize";
    QObject* context = lifetimeContext();
    if (!d->memory || !context)
        return;
    const auto write =
        d->memory->writeTable(kAudioSizeTable, CustomSoundHeader::audioSizePayload(slot, pcmBytes), 0, false, true);
    UtilsQt::onFinished(ProtocolUtilities::toBoolFuture(write, context, "KeyboardSound_Vorlan::writeAudioSize"), context,
                        [this, slot](const QFuture<bool>& finished) {
                            const BoolOperationResult outcome = BoolOperationResult::fromOptionalBool(
                                "KeyboardSound_Vorlan::writeAudioSize", UtilsQt::resultOf(finished));
                            if (!outcome.isOk()) {
                                LOG_ERROR << "Custom sound " << slot << ": SendAudioSize (0xC1) FAILED: " << outcome;
                                setUploadInProgress(false);
                                return;
                            }
                            LOG_INFO << "Custom sound " << slot << ": SendAudioSize (0xC1) ok — selecting it...";
                            selectUploadedSound(slot);
                        });
}

void KeyboardSound_Vorlan::selectUploadedSound(SoundParameters::Sound slot)
{
    KeyboardSoundSettings& current = d->settings.current();
    current.selectedSound = slot;
    d->settings.save();
    emit selectedSoundChanged(slot);
    // The keyboard plays the slot only while sounds are on, as for a sound chosen
    // in the list; a write it does not take is written again with the rest.
    const QFuture<bool> selected =
        resyncOnFailure(writeAudioModeTable(current.soundsEnabled ? slot : SoundParameters::NoAudio, current.volume));
    UtilsQt::onFinished(selected, lifetimeContext(),
                        [this, slot](const QFuture<bool>& finished) {
                            const BoolOperationResult outcome = BoolOperationResult::fromOptionalBool(
                                "KeyboardSound_Vorlan::writeSelectedSound", UtilsQt::resultOf(finished));
                            if (outcome.isOk())
                                LOG_INFO << "Custom sound " << slot << ": ModeTableWrite (0x06) ok — ready to play";
                            else
                                LOG_ERROR << "Custom sound " << slot << ": ModeTableWrite (0x06) FAILED: " << outcome;
                            endUpload();
                        });
}

void KeyboardSound_Vorlan::endUpload()
{
    // The decoded audio and its slot were let go when the upload began: a sound
    // being decoded now for the next upload keeps its own.
    setUploadInProgress(false);
}

void KeyboardSound_Vorlan::releaseReferences()
{
    FeatureBase::releaseReferences();
    d->decodeDeadline.stop();
    if (d->decoder)
        d->decoder->stop();
    d->memory.reset();
}

QVector<ModeTable::Field> KeyboardSound_Vorlan::modeTableFields() const
{
    return {ModeTable::kKeySound};
}

#pragma once

// Key sounds of the keyboards that run the maker's firmware: sounds on or off,
// one of eight built-in sounds or two custom slots, and a volume in five steps.
// Each hardware profile keeps its sound code and volume level in two bytes of
// its mode-table block (AudioModeTable at 64 × h + 55); the selected software
// profile keeps the same values, one per hardware profile where the keyboard
// has several. Every request goes out checksummed: the firmware checks them. A
// record the keyboard has not confirmed is owed (OwedWrites.h), per hardware
// profile: written again with the rest (the feature initialises again after
// retryDelay()), and at every initialisation into the block of a profile the
// keyboard has left, also after it was unplugged or the program ended. A sound
// or volume changed on the keyboard (a settings change) is taken once two reads
// of the record in a row agree (SteadyReads); until then what is shown stays.
//
// Custom sounds: addCustomSound decodes an audio file to 44.1 kHz mono 16-bit
// big-endian PCM, puts CustomSoundHeader in front, writes it to table 0xC0 in a
// write session, commits its size with 0xC1 and selects the slot (which the
// keyboard plays only while sounds are on, as any sound selected):
//
//   Idle --addCustomSound--> Decoding --finished--> Uploading --0xC0, 0xC1, 0x06--> Idle
//
// A decoding error, a file that decodes to no samples at all, and a decoding
// that has not finished within kDefaultDecodeTimeout end in
// unsupportedFormatError; more than CustomSoundHeader::kMaxPcmBytes of PCM in
// fileSizeLimitError. Nothing is sent then, and the slot is not selected.

#include "L05-device-features-base/FeatureBase.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"
#include "L06-device-features/DeviceFeatures/Sounds/SoundParameters.h"

#include <QFuture>
#include <QString>

#include <any>
#include <chrono>
#include <memory>
#include <optional>

class KeyboardSound_Vorlan : public FeatureBase, public ModeTableOwner
{
    Q_OBJECT
    Q_PROPERTY(bool soundsEnabled READ soundsEnabled WRITE setSoundsEnabled NOTIFY soundsEnabledChanged)
    Q_PROPERTY(SoundParameters::Sound selectedSound READ selectedSound WRITE setSelectedSound NOTIFY
                   selectedSoundChanged)
    Q_PROPERTY(int volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(Sounds availableSounds READ availableSounds NOTIFY availableSoundsChanged)
    Q_PROPERTY(bool soundUploadInProgress READ soundUploadInProgress NOTIFY soundUploadInProgressChanged)
    Q_PROPERTY(bool soundProcessingInProgress READ soundProcessingInProgress NOTIFY
                   soundProcessingInProgressChanged)
    Q_PROPERTY(int uploadProgress READ uploadProgress WRITE setUploadProgress NOTIFY uploadProgressChanged)

public:
    // The interface's volume steps per keyboard level.
    static constexpr int kVolumeStep = 25;
    static constexpr quint8 kAudioDataTable = 0xC0;
    static constexpr quint8 kAudioSizeTable = 0xC1;
    // How long decoding a custom sound may take. The platform decoder neither
    // takes nor refuses some files (one that starts like a picture, named .mp3)
    // and would keep the upload, and the window's progress dialog, waiting for
    // good. A sound short enough for the slot decodes in a fraction of a
    // second; the rest is room for a loaded machine.
    static constexpr std::chrono::milliseconds kDefaultDecodeTimeout{5000};

    // The two bytes of a hardware profile's block from 55 on.
    struct AudioModeTable
    {
        SoundParameters::Sound sound = SoundParameters::NoAudio; // NoAudio: sounds off
        quint8 volume = 0;                                       // level 0 to 4

        QByteArray toBytes() const;
        // Nothing for a reply shorter than the record.
        static std::optional<AudioModeTable> parse(const QByteArray& reply);
        bool operator==(const AudioModeTable& other) const { return sound == other.sound && volume == other.volume; }
    };

    KeyboardSound_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                         const QList<std::any>& protocolObjects);
    ~KeyboardSound_Vorlan() override;

    QStringList names() const override;
    QVector<ModeTable::Field> modeTableFields() const override;
    Settings::Category settingsCategory() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    bool soundsEnabled() const;
    void setSoundsEnabled(bool enabled);
    SoundParameters::Sound selectedSound() const;
    void setSelectedSound(SoundParameters::Sound sound);
    // 0 to 100 in the interface: the keyboard's level × 25.
    int volume() const;
    void setVolume(int value);
    Sounds availableSounds() const;

    bool soundUploadInProgress() const;
    bool soundProcessingInProgress() const;
    int uploadProgress() const;
    void setUploadProgress(int progress);
    // Tests shorten the decoding time-out.
    void setDecodeTimeout(std::chrono::milliseconds timeout);

    // Starts decoding the file for a custom slot; false, with nothing started,
    // for a slot other than Custom1 or Custom2 or a file that cannot be read.
    // A path beginning with "file:" is taken as a URL.
    Q_INVOKABLE bool addCustomSound(SoundParameters::Sound index, const QString& filePath);

    // Read n (SteadyReads: the lengths alternate) of the current hardware
    // profile's record; empty when the read failed (logged) or came short.
    QFuture<std::optional<AudioModeTable>> getAudioMode(int n);
    QFuture<bool> writeAudioModeTable(SoundParameters::Sound sound, int volume);

signals:
    void soundsEnabledChanged(bool enabled);
    void selectedSoundChanged(SoundParameters::Sound sound);
    void volumeChanged(int volume);
    void availableSoundsChanged(Sounds sounds);
    void soundUploadInProgressChanged(bool inProgress);
    void soundProcessingInProgressChanged(bool inProgress);
    void uploadProgressChanged(int progress);
    void unsupportedFormatError();
    void fileSizeLimitError();

protected:
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void releaseReferences() override;

private:
    struct Private;

    void loadConfig(const QJsonValue& config);
    void reloadFromDevice();
    int currentRecord() const;
    int modeTableOffset() const;
    // Sound code and level into a hardware profile's block.
    QFuture<bool> writeAudioRecord(int profile, SoundParameters::Sound sound, int volume);

    void setUploadInProgress(bool inProgress);
    void setProcessingInProgress(bool inProgress);
    void createDecoder();
    void onDecoderBufferReady();
    void onDecoderError(int code);
    void onDecoderFinished();
    void onDecodeTimeout();
    // Every decoding ends here, sent or not: the deadline and the decoder stop,
    // the decoded audio and the slot it was for are dropped. Reports the decoder
    // still makes afterwards find no decoding under way and change nothing.
    void endDecoding();
    QFuture<bool> writeAudioData(const QByteArray& data);
    void writeAudioSize(SoundParameters::Sound slot, quint32 pcmBytes);
    void selectUploadedSound(SoundParameters::Sound slot);
    void endUpload();

    std::unique_ptr<Private> d;
};

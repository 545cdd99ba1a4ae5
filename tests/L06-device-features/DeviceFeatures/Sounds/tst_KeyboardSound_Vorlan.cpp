// KeyboardSound_Vorlan against the emulated keyboard: the stored settings, the
// mode-table record per hardware profile, the setters, and changes made on the
// keyboard itself.

#include "KeyboardSoundRig.h"
#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSoundSettings.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>

#include <algorithm>
#include <exception>

using namespace KeySoundTest;
using Log::Severity;
using Sound = SoundParameters::Sound;
using TestSupport::spinFor;

namespace {

bool allChecksummed(const QList<Emu::EvisionTableDevice::Packet>& packets)
{
    return std::all_of(packets.cbegin(), packets.cend(),
                       [](const Emu::EvisionTableDevice::Packet& packet) { return packet.checksumValid; });
}

QJsonValue stored(const QJsonObject& content)
{
    const QJsonObject envelope{{"content", content}, {"version", 0}};
    return QJsonObject{{"hash", JsonSerialization::writeUInt32(JsonSerialization::envelopeHash(envelope))},
                       {"content", envelope}};
}

QByteArray record(quint8 sound, quint8 level)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(sound);
    bytes[1] = char(level);
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(KeyboardSoundSettings)

class tst_KeyboardSound_Vorlan : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_profiles = std::make_unique<Profiles>(); }
    void cleanup() { m_profiles.reset(); }

    void storedSettingsReader_data()
    {
        QTest::addColumn<QJsonObject>("content");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("volume");
        const auto with = [](const QJsonValue& enabled, const QJsonValue& sound, const QJsonValue& volume) {
            QJsonObject object;
            if (!enabled.isUndefined())
                object.insert("soundsEnabled", enabled);
            if (!sound.isUndefined())
                object.insert("selectedSound", sound);
            if (!volume.isUndefined())
                object.insert("volume", volume);
            return object;
        };
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("names") << with(true, "HornCall", 3) << true << true << 5 << 3;
        QTest::newRow("number 9") << with(false, 9, 1) << true << false << 9 << 1;
        QTest::newRow("text \"9\"") << with(1, "9", 2) << true << true << 9 << 2;
        QTest::newRow("hex text, low 8 bits") << with(0, "0x10A", "0x4") << true << false << 10 << 4;
        QTest::newRow("unknown text") << with(true, "Thunder", 0) << true << true << 0 << 0;
        QTest::newRow("sound of another type") << with(true, QJsonArray{1}, 0) << true << true << 0 << 0;
        QTest::newRow("no sound") << with(true, none, 0) << true << true << 0 << 0;
        QTest::newRow("no volume") << with(true, "SilkTone", none) << false << false << 0 << 0;
        QTest::newRow("no switch") << with(none, "SilkTone", 1) << false << false << 0 << 0;
        QTest::newRow("switch 2") << with(2, "SilkTone", 1) << false << false << 0 << 0;
        QTest::newRow("volume 1.5") << with(true, "SilkTone", 1.5) << false << false << 0 << 0;
        QTest::newRow("volume text") << with(true, "SilkTone", "loud") << false << false << 0 << 0;
    }
    void storedSettingsReader()
    {
        QFETCH(QJsonObject, content);
        QFETCH(bool, readable);
        QFETCH(bool, enabled);
        QFETCH(int, sound);
        QFETCH(int, volume);
        try {
            const KeyboardSoundSettings settings = KeyboardSoundSettings::readJsonContent(content, 0);
            QVERIFY(readable);
            QCOMPARE(settings.soundsEnabled, enabled);
            QCOMPARE(int(settings.selectedSound), sound);
            QCOMPARE(settings.volume, volume);
        } catch (const std::exception&) {
            QVERIFY(!readable);
        }
    }

    void storedSettingsWriter()
    {
        const KeyboardSoundSettings settings{true, SoundParameters::Custom2, 3};
        QCOMPARE(settings.writeJsonContent(),
                 (QJsonObject{{"soundsEnabled", true}, {"selectedSound", "Custom2"}, {"volume", 3}}));
        const KeyboardSoundSettings unnamed{false, Sound(42), 0};
        QCOMPARE(unnamed.writeJsonContent().value("selectedSound"), QJsonValue(42));
        QCOMPARE(KeyboardSoundSettings::readJsonContent(settings.writeJsonContent(), 0), settings);
    }

    void configuration()
    {
        Log::LogCapture capture;
        QJsonObject config = allSounds();
        config["sounds"] = QJsonArray{"SilkTone", "Thunder", "Custom2"};
        KeyboardSoundRig keyboard(config);
        QCOMPARE(keyboard.feature->availableSounds(), (Sounds{SoundParameters::SilkTone, SoundParameters::Custom2}));
        QVERIFY(capture.contains(Severity::Warning, "Unknown sound \"Thunder\" in the configuration is skipped"));
        QCOMPARE(keyboard.feature->names(), QStringList{"KeyboardSound_Vorlan"});
        QCOMPARE(keyboard.feature->settingsCategory(), Settings::Category::KeyboardSound);
        const FeatureBase::DependencyFlags& flags = keyboard.feature->dependencyFlags();
        QVERIFY(flags.usesPairing && flags.usesHwProfiles && flags.usesEventsMonitor && flags.reinitOnProfileChange
                && flags.reinitOnHwProfileChange);
    }

    // The record lies in the current hardware profile's block; the stored value follows it.
    void initialWriteAtTheProfilesBlock_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("offset");
        QTest::newRow("no hardware profiles") << 0 << 0 << 55;
        QTest::newRow("profile 2 of 4") << 4 << 2 << 183;
    }
    void initialWriteAtTheProfilesBlock()
    {
        QFETCH(int, profiles);
        QFETCH(int, current);
        QFETCH(int, offset);
        KeyboardSoundRig keyboard(allSounds(), profiles);
        if (keyboard.hwProfiles)
            keyboard.hwProfiles->setCurrentIndex(current);
        QVERIFY(keyboard.start());
        QCOMPARE(keyboard.keyboard().trace(), QStringList{QStringLiteral("P 06 %1+2").arg(offset)});
        QVERIFY(allChecksummed(keyboard.keyboard().packets()));

        keyboard.keyboard().clearTrace();
        keyboard.feature->setSoundsEnabled(true);
        keyboard.feature->setSelectedSound(SoundParameters::PondCroak);
        keyboard.feature->setVolume(50);
        QTRY_COMPARE(keyboard.keySound(current), record(6, 2));
        QCOMPARE(keyboard.keyboard().trace().size(), 3);
        const QJsonObject expected{{"soundsEnabled", true}, {"selectedSound", "PondCroak"}, {"volume", 2}};
        QCOMPARE(m_profiles->content(profiles > 1 ? current : -1), expected);
    }

    void volumeSteps_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("reads");
        QTest::newRow("100") << 100 << 4 << 100;
        QTest::newRow("99") << 99 << 3 << 75;
        QTest::newRow("60") << 60 << 2 << 50;
        QTest::newRow("20 on level 0") << 20 << 0 << 0;
        QTest::newRow("above the range") << 400 << 4 << 100;
        QTest::newRow("below the range") << -50 << 0 << 0;
    }
    void volumeSteps()
    {
        QFETCH(int, value);
        QFETCH(int, level);
        QFETCH(int, reads);
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        keyboard.keyboard().clearTrace();
        QSignalSpy changed(keyboard.feature.get(), &KeyboardSound_Vorlan::volumeChanged);
        keyboard.feature->setVolume(value);
        QCOMPARE(keyboard.feature->volume(), reads);
        if (level == 0) {
            spinFor(50);
            QVERIFY(keyboard.keyboard().trace().isEmpty());
            QCOMPARE(changed.count(), 0);
            return;
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), reads);
        // Sounds are off: the keyboard gets code 0 with the new level.
        QTRY_COMPARE(keyboard.keySound(0), record(0, quint8(level)));
    }

    // A change whose write the keyboard did not take (the write and its one
    // more attempt lost) would leave it playing the old one: written again.
    void changeNotTakenIsWrittenAgain()
    {
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        keyboard.keyboard().refuseNext(0x06, 2, Emu::EvisionTableDevice::Refusal::NoReply);
        keyboard.feature->setVolume(75);
        QTRY_COMPARE(keyboard.keySound(0), record(0, 3));
    }

    // The same when hardware profile 1 comes before the change is written
    // again: profile 0's block still gets it, also when the keyboard goes
    // meanwhile and comes back. What it owes outlasts the feature object.
    void changeNotTakenForAProfileLeftIsWrittenIntoItsBlock_data()
    {
        QTest::addColumn<bool>("unplugged");
        QTest::newRow("profile 1") << false;
        QTest::newRow("profile 1, unplugged") << true;
    }

    void changeNotTakenForAProfileLeftIsWrittenIntoItsBlock()
    {
        QFETCH(bool, unplugged);
        auto keyboard = std::make_unique<KeyboardSoundRig>(allSounds(), 3);
        QVERIFY(keyboard->start());
        keyboard->keyboard().refuseNext(0x06, 2, Emu::EvisionTableDevice::Refusal::NoReply);
        keyboard->feature->setVolume(75);
        keyboard->hwProfiles->setCurrentIndex(1);
        if (unplugged) {
            QVERIFY(QTest::qWaitFor([&] { return !keyboard->keyboard().trace().filter(QStringLiteral("X ")).isEmpty(); }));
            keyboard.reset(); // one fake backend at a time
            keyboard = std::make_unique<KeyboardSoundRig>(allSounds(), 3);
            keyboard->hwProfiles->setCurrentIndex(1);
            QVERIFY(keyboard->start());
        }
        QTRY_COMPARE(keyboard->keySound(0), record(0, 3));
        QCOMPARE(keyboard->keySound(1), record(0, 0));
        // Written and confirmed: nothing is owed any more.
        QTRY_VERIFY(m_profiles->settings.loadPerDevice(kUid, Settings::Category::OwedBlocks).toObject().isEmpty());
    }

    void switchingOnPlaysTheSelectedSound()
    {
        m_profiles->store(stored({{"soundsEnabled", false}, {"selectedSound", "ToySqueak"}, {"volume", 1}}));
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        QCOMPARE(keyboard.keySound(0), record(0, 1));
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::ToySqueak);

        QSignalSpy enabled(keyboard.feature.get(), &KeyboardSound_Vorlan::soundsEnabledChanged);
        Log::LogCapture capture;
        keyboard.feature->setSoundsEnabled(true);
        keyboard.feature->setSoundsEnabled(true);
        QCOMPARE(enabled.count(), 1);
        QVERIFY(capture.contains(Severity::Info, "Enable keyboard sound true"));
        QTRY_COMPARE(keyboard.keySound(0), record(7, 1));
        QCOMPARE(m_profiles->content().value("soundsEnabled"), QJsonValue(true));
    }

    void changedOnTheKeyboard()
    {
        KeyboardSoundRig keyboard(allSounds(), 3);
        keyboard.hwProfiles->setCurrentIndex(1);
        QVERIFY(keyboard.start());
        keyboard.feature->setSoundsEnabled(true);
        keyboard.feature->setSelectedSound(SoundParameters::SilkTone);
        keyboard.feature->setVolume(50);
        QTRY_COMPARE(keyboard.keySound(1), record(1, 2));
        QSignalSpy sound(keyboard.feature.get(), &KeyboardSound_Vorlan::selectedSoundChanged);
        QSignalSpy enabled(keyboard.feature.get(), &KeyboardSound_Vorlan::soundsEnabledChanged);
        QSignalSpy volume(keyboard.feature.get(), &KeyboardSound_Vorlan::volumeChanged);
        keyboard.keyboard().clearTrace();

        keyboard.changeOnKeyboard(1, 3, 4);
        QTRY_COMPARE(volume.count(), 1);
        QCOMPARE(keyboard.keyboard().trace(), (QStringList{"R 05 119+2", "R 05 119+3"})); // two reads agree
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::IronClack);
        QCOMPARE(keyboard.feature->volume(), 100);
        QCOMPARE(m_profiles->content(1).value("selectedSound"), QJsonValue("IronClack"));

        QCOMPARE(enabled.count(), 0);

        // Code 0 switches the sounds off; the sound chosen stays chosen.
        keyboard.changeOnKeyboard(1, 0, 4);
        QTRY_COMPARE(enabled.count(), 1);
        QCOMPARE(keyboard.feature->soundsEnabled(), false);
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::IronClack);
        QCOMPARE(sound.count(), 1);
        QCOMPARE(m_profiles->content(1).value("soundsEnabled"), QJsonValue(false));
        QCOMPARE(m_profiles->content(1).value("selectedSound"), QJsonValue("IronClack"));

        // The same values again change and save nothing.
        const QJsonValue before = m_profiles->load();
        keyboard.changeOnKeyboard(1, 0, 4);
        QTRY_COMPARE(keyboard.keyboard().trace().size(), 6); // two reads a change
        spinFor(30);
        QCOMPARE(sound.count(), 1);
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(volume.count(), 1);
        QCOMPARE(m_profiles->load(), before);

        // Switching on again plays the sound chosen.
        keyboard.feature->setSoundsEnabled(true);
        QTRY_COMPARE(keyboard.keyboard().trace().size(), 7);
        QCOMPARE(keyboard.keySound(1), record(3, 4));
    }

    void failuresAreLoggedAndKept()
    {
        KeyboardSoundRig keyboard;
        Log::LogCapture capture;
        emit keyboard.monitor->settingsChanged();
        QVERIFY(capture.contains(Severity::Warning, "IEventsMonitor::settingsChanged signal is ignored until "
                                                    "KeyboardSound_Vorlan becomes available"));

        // The first attempts are lost: the feature retries until the keyboard answers.
        keyboard.keyboard().refuseNext(0x06, 2, Emu::EvisionTableDevice::Refusal::NoReply);
        QVERIFY(keyboard.start());
        QVERIFY(capture.contains(Severity::Error, "Failed to initialize KeyboardSound_Vorlan: "));
        QVERIFY(capture.contains(Severity::Error, "Going to retry..."));

        // A refused read changes nothing.
        keyboard.keyboard().refuseCommand(0x05, Emu::EvisionTableDevice::Refusal::NoReply);
        keyboard.changeOnKeyboard(0, 4, 4);
        QTRY_VERIFY(capture.contains(Severity::Error, "Failed to load KeyboardSound_Vorlan audio mode table"));
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::NoAudio);

        // A refused setter write keeps the new value for the next initialisation.
        keyboard.keyboard().refuseCommand(0x06, Emu::EvisionTableDevice::Refusal::NoReply);
        keyboard.feature->setSelectedSound(SoundParameters::LyreClick);
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::LyreClick);
        QTRY_VERIFY(capture.contains("KeyboardSound_Vorlan::writeAudioModeTable"));
    }

    // A device entry without table memory: said once, never available, nothing sent.
    void withoutTableMemoryStaysUnavailable()
    {
        Log::LogCapture capture(Severity::Error);
        FakeDevice device;
        auto uid = device.addIdentity();
        auto monitor = device.add<FakeEventsMonitor>();
        auto feature = device.add<KeyboardSound_Vorlan>(allSounds(), QList<std::any>{});
        feature->setRetryDelay(kRetryDelay);
        device.complete();
        uid->setAvailable(true);
        monitor->setAvailable(true);
        feature->setSoundsEnabled(true);
        feature->setVolume(100);
        spinFor(int(kRetryDelay.count()) * 4);
        QVERIFY(!feature->available());
        QCOMPARE(capture.messages(), QStringList{"  !!!  No suitable transport found for Evision::IMemory"});
    }

    void customSoundOnlyToTheCustomSlots()
    {
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        keyboard.keyboard().clearTrace();
        QSignalSpy processing(keyboard.feature.get(), &KeyboardSound_Vorlan::soundProcessingInProgressChanged);
        Log::LogCapture capture;
        QVERIFY(!keyboard.feature->addCustomSound(SoundParameters::SilkTone, QStringLiteral(__FILE__)));
        QVERIFY(capture.contains(Severity::Warning, "A custom sound goes only to Custom1 or Custom2"));
        spinFor(30);
        QCOMPARE(processing.count(), 0);
        QVERIFY(keyboard.keyboard().trace().isEmpty());
    }

private:
    std::unique_ptr<Profiles> m_profiles;
};

QTEST_GUILESS_MAIN(tst_KeyboardSound_Vorlan)
#include "tst_KeyboardSound_Vorlan.moc"

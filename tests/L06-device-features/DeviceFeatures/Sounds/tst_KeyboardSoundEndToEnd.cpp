// Key sounds on the catalogued V65 end to end: the detector finds the emulated
// keyboard, the factory builds KeyboardSound_Vorlan from the project's catalogue,
// a custom sound decoded from a test-written WAV travels through the real
// synchronous memory to the keyboard, and a sound changed with the keyboard's
// own keys comes back through the real event monitor.

#include "../EvisionCatalogueRig.h"
#include "L06-device-features/DeviceFeatures/Sounds/CustomSoundHeader.h"
#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSound_Vorlan.h"
#include "audio/WavWriter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_KeyboardSoundEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void customSoundAndKeyboardChanges()
    {
        CatalogueRig rig;
        const auto keyboard = rig.plug(kV65);
        std::shared_ptr<KeyboardSound_Vorlan> feature;
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (rig.list->devicesCount() == 1)
                    feature = rig.feature<KeyboardSound_Vorlan>(QStringLiteral("KeyboardSound_Vorlan"));
                return feature && feature->available() && rig.listening();
            },
            5000));
        QCOMPARE(feature->availableSounds().size(), 10);
        QCOMPARE(feature->availableSounds().constFirst(), SoundParameters::SilkTone);
        QCOMPARE(feature->availableSounds().constLast(), SoundParameters::Custom2);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("click.wav"));
        const QVector<qint16> samples = TestAudio::pattern(1500);
        QVERIFY(TestAudio::writeWav(path, samples));

        // The other features finish their first writes (their write session) first.
        int seen = -1;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const int now = keyboard->trace().size();
                const bool quiet = now == seen && !keyboard->inSession();
                seen = now;
                QTest::qWait(100);
                return quiet;
            },
            10000));
        keyboard->clearTrace();
        QSignalSpy progress(feature.get(), &KeyboardSound_Vorlan::uploadProgressChanged);
        QSignalSpy uploading(feature.get(), &KeyboardSound_Vorlan::soundUploadInProgressChanged);
        QVERIFY(feature->addCustomSound(SoundParameters::Custom1, path));
        QVERIFY(QTest::qWaitFor([&] { return uploading.count() == 2; }, 20000));

        const QByteArray header = keyboard->table(KeyboardSound_Vorlan::kAudioDataTable).left(CustomSoundHeader::kSize);
        QCOMPARE(CustomSoundHeader::pcmBytesOf(header), quint32(samples.size() * 2));
        QCOMPARE(keyboard->table(KeyboardSound_Vorlan::kAudioDataTable), header + TestAudio::bigEndian(samples));
        QStringList upload;
        for (const QString& entry : keyboard->trace()) {
            if (entry.startsWith(QLatin1String("W c")) || entry == QLatin1String("W 06 55+2"))
                upload << entry.left(4);
            else if (entry == QLatin1String("STX") || entry == QLatin1String("ETX"))
                upload << entry;
        }
        upload.removeDuplicates();
        QCOMPARE(upload, (QStringList{"STX", "W c0", "ETX", "W c1", "W 06"}));
        QCOMPARE(feature->uploadProgress(), 100);
        QCOMPARE(progress.constLast().at(0).toInt(), 100);
        for (int i = 1; i < progress.size(); ++i)
            QVERIFY2(progress.at(i - 1).at(0).toInt() < progress.at(i).at(0).toInt(), "the bar never moves back");
        QCOMPARE(feature->selectedSound(), SoundParameters::Custom1);
        const UniqueDeviceId uid = rig.feature<IDeviceUid>(QStringLiteral("IDeviceUid"))->uid();
        const auto stored = [&] {
            return rig.profiles.loadPerDevice(uid, Settings::Category::KeyboardSound)["content"]["content"][0]["content"];
        };
        QCOMPARE(stored()["selectedSound"].toString(), QStringLiteral("Custom1"));

        // The keyboard's own keys: a sound and a volume, then code 0.
        QSignalSpy volume(feature.get(), &KeyboardSound_Vorlan::volumeChanged);
        keyboard->changeOnKeyboard(55, QByteArray::fromHex("0402"));
        QTRY_COMPARE(volume.count(), 1);
        QCOMPARE(feature->selectedSound(), SoundParameters::LyreClick);
        QCOMPARE(feature->soundsEnabled(), true);
        QCOMPARE(feature->volume(), 50);
        QCOMPARE(stored()["selectedSound"].toString(), QStringLiteral("LyreClick"));
        keyboard->changeOnKeyboard(55, QByteArray::fromHex("0002"));
        QTRY_COMPARE(feature->soundsEnabled(), false);
        QCOMPARE(stored()["soundsEnabled"].toBool(), false);
    }
};

QTEST_GUILESS_MAIN(tst_KeyboardSoundEndToEnd)
#include "tst_KeyboardSoundEndToEnd.moc"

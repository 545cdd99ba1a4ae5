// Custom key sounds: the header against the keyboard's golden bytes, and the
// upload of each kind of file, decoded by the platform decoder (GStreamer on
// Linux), down to the emulated keyboard's 0xC0 table.

#include "KeyboardSoundRig.h"
#include "L06-device-features/DeviceFeatures/Sounds/CustomSoundHeader.h"
#include "audio/WavWriter.h"
#include "kits/log/LogPipeline.h"

#include <QAudioDecoder>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

using namespace KeySoundTest;
using Log::Severity;
using CustomSoundHeader::keyboardFormat;
using TestSupport::spinFor;

namespace {

// Decoding and 1,707 round trips to the emulated keyboard take their time on a busy machine.
constexpr int kUploadTimeoutMs = 120000;

quint32 u32At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 u16At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

struct Upload
{
    explicit Upload(KeyboardSoundRig& rig)
        : processing(rig.feature.get(), &KeyboardSound_Vorlan::soundProcessingInProgressChanged),
          uploading(rig.feature.get(), &KeyboardSound_Vorlan::soundUploadInProgressChanged),
          unsupported(rig.feature.get(), &KeyboardSound_Vorlan::unsupportedFormatError),
          tooLong(rig.feature.get(), &KeyboardSound_Vorlan::fileSizeLimitError),
          selected(rig.feature.get(), &KeyboardSound_Vorlan::selectedSoundChanged)
    {
    }

    // Until both flags went up and down again, or an error came.
    bool waitUntilIdle(KeyboardSoundRig& rig)
    {
        return QTest::qWaitFor(
            [&] {
                const bool idle = !rig.feature->soundProcessingInProgress() && !rig.feature->soundUploadInProgress();
                return idle && (uploading.count() >= 2 || unsupported.count() || tooLong.count());
            },
            kUploadTimeoutMs);
    }

    QSignalSpy processing;
    QSignalSpy uploading;
    QSignalSpy unsupported;
    QSignalSpy tooLong;
    QSignalSpy selected;
};

} // namespace

class tst_CustomSoundUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<SoundParameters::Sound>(); }

    void init()
    {
        m_profiles = std::make_unique<Profiles>();
        QVERIFY(m_dir.isValid());
    }
    void cleanup() { m_profiles.reset(); }

    void headerGoldenBytes()
    {
        // fromHex skips the spaces.
        QCOMPARE(CustomSoundHeader::build(SoundParameters::Custom1, keyboardFormat(), 1000),
                 QByteArray::fromHex("77 61 30 39 06 04 00 00 01 00 44 AC 00 00 88 58 01 00 02 00 10 00 "
                                     "64 61 74 61 E8 03 00 00"));
        QCOMPARE(CustomSoundHeader::build(SoundParameters::Custom2, keyboardFormat(), 0).left(4),
                 QByteArray::fromHex("77613130"));
        QCOMPARE(CustomSoundHeader::audioSizePayload(SoundParameters::Custom1, 1000), QByteArray::fromHex("09E8030000"));
        QCOMPARE(CustomSoundHeader::pcmBytesOf(CustomSoundHeader::build(SoundParameters::Custom1, keyboardFormat(), 40930)),
                 40930u);

        QByteArray samples = QByteArray::fromHex("0102030405");
        CustomSoundHeader::swapSampleBytes(samples);
        QCOMPARE(samples, QByteArray::fromHex("0201040305"));
    }

    // Each kind of file arrives as one channel of 44.1 kHz 16-bit big-endian PCM behind its header:
    // STX, the 0xC0 pieces inside that session, ETX, the 0xC1 commit, then the slot in the mode table.
    void uploads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("reportSize");
        QTest::addColumn<bool>("asUrl");
        QTest::newRow("mono WAV, Custom1") << "pattern" << int(SoundParameters::Custom1) << 64 << false;
        QTest::newRow("mono WAV as a file URL, Custom2") << "pattern" << int(SoundParameters::Custom2) << 64 << true;
        QTest::newRow("exactly the limit") << "limit" << int(SoundParameters::Custom1) << 64 << false;
        QTest::newRow("exactly the limit, 32-byte reports") << "limit" << int(SoundParameters::Custom1) << 32 << false;
        QTest::newRow("48 kHz stereo") << "stereo" << int(SoundParameters::Custom2) << 64 << false;
        QTest::newRow("MP3") << "mp3" << int(SoundParameters::Custom1) << 64 << false;
    }
    void uploads()
    {
        QFETCH(QString, kind);
        QFETCH(int, slot);
        QFETCH(int, reportSize);
        QFETCH(bool, asUrl);
        QVector<qint16> samples = TestAudio::pattern(kind == QLatin1String("limit") ? 20465 : 700);
        QString path = m_dir.filePath(kind + QStringLiteral(".wav"));
        if (kind == QLatin1String("stereo")) {
            samples = TestAudio::tone(14400, 440.0, 48000, 2);
            QVERIFY(TestAudio::writeWav(path, samples, 48000, 2));
        } else {
            QVERIFY(TestAudio::writeWav(path, samples));
        }
        if (kind == QLatin1String("mp3")) {
            const QString mp3 = m_dir.filePath(QStringLiteral("tone.mp3"));
            QVERIFY(TestAudio::writeWav(path, TestAudio::tone(8820, 440.0, 44100)));
            QVERIFY(TestAudio::encodeMp3(path, mp3));
            path = mp3;
        }

        KeyboardSoundRig keyboard(allSounds(), 0, reportSize);
        QVERIFY(keyboard.start());
        keyboard.feature->setVolume(75);
        keyboard.feature->setSelectedSound(SoundParameters::SilkTone);
        keyboard.feature->setSoundsEnabled(true);
        QTRY_COMPARE(keyboard.keySound(0), QByteArray::fromHex("0103"));
        keyboard.keyboard().clearTrace();
        Upload upload(keyboard);
        Log::LogCapture capture;

        const auto sound = SoundParameters::Sound(slot);
        QVERIFY(keyboard.feature->addCustomSound(sound, asUrl ? QUrl::fromLocalFile(path).toString() : path));
        QVERIFY(keyboard.feature->soundProcessingInProgress());
        QVERIFY(upload.waitUntilIdle(keyboard));
        QCOMPARE(upload.unsupported.count(), 0);
        QCOMPARE(upload.tooLong.count(), 0);
        QCOMPARE(upload.processing.count(), 2);
        QCOMPARE(upload.uploading.count(), 2);

        const QByteArray sent = keyboard.keyboard().table(KeyboardSound_Vorlan::kAudioDataTable);
        const QByteArray header = sent.left(CustomSoundHeader::kSize);
        const quint32 pcmBytes = u32At(header, 26);
        QVERIFY(pcmBytes > 0);
        QCOMPARE(sent.size(), int(pcmBytes) + CustomSoundHeader::kSize);
        QCOMPARE(header, CustomSoundHeader::build(sound, keyboardFormat(), pcmBytes));
        QCOMPARE(u16At(header, 8), quint16(1));
        QCOMPARE(u32At(header, 10), 44100u);
        QCOMPARE(u32At(header, 14), 88200u);
        QCOMPARE(u16At(header, 18), quint16(2));
        QCOMPARE(u16At(header, 20), quint16(16));
        if (kind == QLatin1String("pattern") || kind == QLatin1String("limit"))
            QCOMPARE(sent.mid(CustomSoundHeader::kSize), TestAudio::bigEndian(samples));
        if (kind == QLatin1String("stereo"))
            QVERIFY(qAbs(int(pcmBytes) - 14400 * 44100 / 48000 * 2) <= 64);

        const int piece = reportSize - 8;
        const int pieces = (sent.size() + piece - 1) / piece;
        if (kind == QLatin1String("limit"))
            QCOMPARE(pieces, reportSize == 64 ? 732 : 1707);
        QStringList expected{"STX"};
        for (int i = 0; i < pieces; ++i)
            expected << QStringLiteral("W c0 %1+%2").arg(i * piece).arg(qMin(piece, sent.size() - i * piece));
        expected << "ETX" << "P c1 0+5" << "P 06 55+2";
        QCOMPARE(keyboard.keyboard().trace(), expected);
        QByteArray commit(1, char(slot));
        commit.append(sent.mid(26, 4));
        QCOMPARE(keyboard.keyboard().table(KeyboardSound_Vorlan::kAudioSizeTable), commit);
        QCOMPARE(keyboard.keySound(0), QByteArray::fromHex(QByteArray::number(slot, 16).rightJustified(2, '0') + "03"));

        QCOMPARE(keyboard.feature->selectedSound(), sound);
        QCOMPARE(upload.selected.count(), 1);
        QCOMPARE(m_profiles->content().value("selectedSound").toString(),
                 QString::fromLatin1(QMetaEnum::fromType<SoundParameters::Sound>().valueToKey(slot)));
        QVERIFY(capture.contains(Severity::Info, ": ModeTableWrite (0x06) ok — ready to play"));
    }

    void tooLongSendsNothing()
    {
        const QString path = m_dir.filePath(QStringLiteral("long.wav"));
        QVERIFY(TestAudio::writeWav(path, TestAudio::pattern(20466)));
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        keyboard.keyboard().clearTrace();
        Upload upload(keyboard);

        QVERIFY(keyboard.feature->addCustomSound(SoundParameters::Custom1, path));
        QVERIFY(upload.waitUntilIdle(keyboard));
        QVERIFY(upload.tooLong.count() >= 1);
        spinFor(100);
        QCOMPARE(upload.uploading.count(), 0);
        QCOMPARE(upload.unsupported.count(), 0);
        QVERIFY(keyboard.keyboard().trace().isEmpty());
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::NoAudio);
    }

    // The decoder reports an error after some audio came, then, late, its end:
    // the error ends the decoding, and the end finds nothing to send.
    void errorThenLateEndSendsNothing()
    {
        const QString path = m_dir.filePath(QStringLiteral("cut.wav"));
        QVERIFY(TestAudio::writeWav(path, TestAudio::pattern(2000)));
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        keyboard.keyboard().clearTrace();
        Upload upload(keyboard);

        QVERIFY(keyboard.feature->addCustomSound(SoundParameters::Custom1, path));
        QAudioDecoder* decoder = keyboard.feature->findChild<QAudioDecoder*>();
        QVERIFY(decoder);
        bool failed = false;
        // After the feature's own handler: the first buffer is taken, then the error comes.
        connect(decoder, &QAudioDecoder::bufferReady, this, [&] {
            if (!std::exchange(failed, true))
                emit decoder->error(QAudioDecoder::ResourceError);
        });
        QTRY_VERIFY_WITH_TIMEOUT(failed, kUploadTimeoutMs);
        QCOMPARE(upload.unsupported.count(), 1);
        QVERIFY(!keyboard.feature->soundProcessingInProgress());
        emit decoder->finished();
        emit decoder->bufferReady();

        spinFor(200);
        QCOMPARE(upload.unsupported.count(), 1);
        QCOMPARE(upload.tooLong.count(), 0);
        QCOMPARE(upload.uploading.count(), 0);
        QVERIFY(keyboard.keyboard().trace().isEmpty());
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::NoAudio);
    }

    void notAnAudioFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("notes.wav"));
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("These are notes, not a sound.\n");
        text.close();
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        keyboard.keyboard().clearTrace();
        Upload upload(keyboard);
        Log::LogCapture capture;

        QVERIFY(keyboard.feature->addCustomSound(SoundParameters::Custom2, path));
        QVERIFY(upload.waitUntilIdle(keyboard));
        QCOMPARE(upload.unsupported.count(), 1);
        QVERIFY(capture.contains(Severity::Error, "Audio decoding error"));
        QVERIFY(!keyboard.feature->soundProcessingInProgress());
        QVERIFY(!keyboard.feature->soundUploadInProgress());
        spinFor(100);
        QVERIFY(keyboard.keyboard().trace().isEmpty());
    }

    // Files the decoder gives nothing to send from end as unsupported, with the
    // format popup's signal, both flags down, nothing sent and the slot not
    // selected, soon after the decoding time-out at the latest. Some
    // platform decoders refuse a picture named as a sound, others never finish
    // it: the time-out ends those. A sound of no samples would have put silence
    // into the slot. The last row makes the time-out come before the decoder's
    // own end, whose late reports then change nothing.
    void nothingToSendEndsAsUnsupported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("timeoutMs"); // 0: the default
        QTest::addColumn<QStringList>("logs"); // one of them
        const QStringList refusedOrTimedOut{"Audio decoding error", "Audio decoding did not finish within 5000 ms"};
        QTest::newRow("PNG named .mp3") << "png.mp3" << 0 << refusedOrTimedOut;
        QTest::newRow("PNG named .wav") << "png.wav" << 0 << refusedOrTimedOut;
        QTest::newRow("WAV of no samples") << "empty.wav" << 0 << QStringList{"The sound file holds no samples"};
        QTest::newRow("decoding past its time-out") << "short.wav" << 1
                                                    << QStringList{"Audio decoding did not finish within 1 ms"};
    }
    void nothingToSendEndsAsUnsupported()
    {
        QFETCH(QString, kind);
        QFETCH(int, timeoutMs);
        QFETCH(QStringList, logs);
        const QString path = m_dir.filePath(kind);
        if (kind.startsWith(QLatin1String("png"))) {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(path, "PNG"));
        } else {
            QVERIFY(TestAudio::writeWav(path, kind.startsWith(QLatin1String("empty")) ? QVector<qint16>()
                                                                                      : TestAudio::pattern(300)));
        }
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        if (timeoutMs > 0)
            keyboard.feature->setDecodeTimeout(std::chrono::milliseconds(timeoutMs));
        const int limitMs = timeoutMs > 0 ? timeoutMs : int(KeyboardSound_Vorlan::kDefaultDecodeTimeout.count());
        keyboard.keyboard().clearTrace();
        Upload upload(keyboard);
        Log::LogCapture capture;

        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(keyboard.feature->addCustomSound(SoundParameters::Custom1, path));
        QVERIFY(QTest::qWaitFor([&] { return upload.unsupported.count() > 0; }, limitMs + 20000));
        // Only that the time-out ends a decoding that never finishes; a loaded machine may be slow.
        QVERIFY2(elapsed.elapsed() < limitMs + 10000, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY2(std::any_of(logs.cbegin(), logs.cend(),
                             [&](const QString& log) { return capture.contains(Severity::Error, log); }),
                 qPrintable(capture.messages().join('\n')));
        QVERIFY(!keyboard.feature->soundProcessingInProgress());
        QVERIFY(!keyboard.feature->soundUploadInProgress());
        spinFor(1500); // whatever the decoder still reports
        QCOMPARE(upload.unsupported.count(), 1);
        QCOMPARE(upload.uploading.count(), 0);
        QVERIFY(keyboard.keyboard().trace().isEmpty());
        QCOMPARE(upload.selected.count(), 0);
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::NoAudio);
    }

    void unopenableFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << QStringLiteral("missing.wav");
        QTest::newRow("folder") << QString();
    }
    void unopenableFile()
    {
        QFETCH(QString, path);
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        Upload upload(keyboard);
        QVERIFY(!keyboard.feature->addCustomSound(SoundParameters::Custom1, m_dir.filePath(path)));
        spinFor(50);
        QCOMPARE(upload.processing.count(), 0);
        QCOMPARE(upload.unsupported.count(), 0);
    }

    // A refused 0xC0 transfer ends the upload; nothing is committed or selected.
    // With sounds off the slot is selected and the keyboard stays silent, as for
    // a sound chosen in the list then; switched on, it plays the slot. Before,
    // the keyboard played the slot while the program showed sounds off
    // (simulation seed 40003 with the V65).
    void uploadWithSoundsOffKeepsTheKeyboardSilent()
    {
        const QString path = m_dir.filePath(QStringLiteral("short.wav"));
        QVERIFY(TestAudio::writeWav(path, TestAudio::pattern(100)));
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        QVERIFY(!keyboard.feature->soundsEnabled());
        Upload upload(keyboard);
        QVERIFY(keyboard.feature->addCustomSound(SoundParameters::Custom2, path));
        QVERIFY(upload.waitUntilIdle(keyboard));
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::Custom2);
        QCOMPARE(keyboard.keySound(0).left(1), QByteArray(1, '\0'));
        keyboard.feature->setSoundsEnabled(true);
        QTRY_COMPARE(keyboard.keySound(0).left(1), QByteArray(1, char(SoundParameters::Custom2)));
    }

    // The slot's selection the keyboard did not take is written again, as a
    // setter's write is: the program shows the slot, the keyboard must play it.
    void selectionNotTakenIsWrittenAgain()
    {
        const QString path = m_dir.filePath(QStringLiteral("short.wav"));
        QVERIFY(TestAudio::writeWav(path, TestAudio::pattern(100)));
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        keyboard.feature->setSelectedSound(SoundParameters::SilkTone);
        keyboard.feature->setSoundsEnabled(true);
        QTRY_COMPARE(keyboard.keySound(0).left(1), QByteArray(1, char(SoundParameters::SilkTone)));
        // The selection and its one more attempt are lost on the way.
        keyboard.keyboard().injectFault(FakeHid::Fault::LoseRequest, 2, [](const QByteArray& report) {
            return report.size() > 6 && quint8(report.at(3)) == 0x06 &&
                   (quint8(report.at(5)) | quint8(report.at(6)) << 8) == 55;
        });
        Upload upload(keyboard);
        QVERIFY(keyboard.feature->addCustomSound(SoundParameters::Custom1, path));
        QVERIFY(upload.waitUntilIdle(keyboard));
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::Custom1);
        QTRY_COMPARE(keyboard.keySound(0).left(1), QByteArray(1, char(SoundParameters::Custom1)));
    }

    void refusedTransfer()
    {
        const QString path = m_dir.filePath(QStringLiteral("short.wav"));
        QVERIFY(TestAudio::writeWav(path, TestAudio::pattern(100)));
        KeyboardSoundRig keyboard;
        QVERIFY(keyboard.start());
        keyboard.keyboard().refuseCommand(KeyboardSound_Vorlan::kAudioDataTable,
                                          Emu::EvisionTableDevice::Refusal::WrongReply);
        keyboard.keyboard().clearTrace();
        Upload upload(keyboard);
        Log::LogCapture capture;

        QVERIFY(keyboard.feature->addCustomSound(SoundParameters::Custom1, path));
        QVERIFY(upload.waitUntilIdle(keyboard));
        QVERIFY(capture.contains(Severity::Error, ": SendAudioData (0xC0) FAILED:"));
        QCOMPARE(upload.selected.count(), 0);
        QCOMPARE(keyboard.feature->selectedSound(), SoundParameters::NoAudio);
        QVERIFY(!keyboard.keyboard().trace().contains("P c1 0+5"));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Profiles> m_profiles;
};

QTEST_GUILESS_MAIN(tst_CustomSoundUpload)
#include "tst_CustomSoundUpload.moc"

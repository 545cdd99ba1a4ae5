// The capture source and the spectrum service over the scripted capture: the
// down-mix of every packet form, one chunk per pass, the ended state, and the
// service's road from packets to bands on the main thread.

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioDownmix.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioLoopbackSource.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioSpectrumService.h"
#include "ChunkCollector.h"
#include "audio/FakeLoopbackCapture.h"
#include "kits/log/LogPipeline.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using TestSupport::FakeAudioPacket;
using TestSupport::FakeLoopbackCapture;

Q_DECLARE_METATYPE(FakeAudioPacket)

namespace {

constexpr double kPi = 3.14159265358979323846;

QVector<float> stereoSine(double frequency, double amplitude, int frames, int offset = 0)
{
    QVector<float> samples;
    for (int i = 0; i < frames; ++i) {
        const float x = float(amplitude * std::sin(2 * kPi * frequency * (i + offset) / 48000));
        samples << x << x;
    }
    return samples;
}

std::shared_ptr<FakeLoopbackCapture::State> scripted(QList<QList<FakeAudioPacket>> passes = {},
                                                     FakeLoopbackCapture::AfterScript after =
                                                         FakeLoopbackCapture::AfterScript::StopDelivering)
{
    auto state = std::make_shared<FakeLoopbackCapture::State>();
    state->script.passes = std::move(passes);
    state->script.after = after;
    return state;
}

} // namespace

class tst_AudioLoopbackSource : public QObject
{
    Q_OBJECT

private slots:
    void downmix_data()
    {
        QTest::addColumn<FakeAudioPacket>("packet");
        QTest::addColumn<QVector<float>>("mono");
        QTest::newRow("float stereo") << FakeAudioPacket::floats(2, 48000, {0.5f, -0.25f, 1.0f, 1.0f})
                                      << QVector<float>{0.125f, 1.0f};
        QTest::newRow("float mono") << FakeAudioPacket::floats(1, 48000, {0.5f, -0.25f}) << QVector<float>{0.5f, -0.25f};
        // Each sample is scaled by 2^-15 before the channels are averaged.
        QTest::newRow("int16 stereo") << FakeAudioPacket::int16(2, 44100, {16384, 0, -32768, -32768, 32767, -32768})
                                      << QVector<float>{0.25f, -1.0f, float((32767.0 / 32768 - 1) / 2)};
        QTest::newRow("int32 stereo") << FakeAudioPacket::int32(2, 48000, {1 << 30, 1 << 29, INT32_MIN, 0})
                                      << QVector<float>{0.375f, -0.5f};
        // Six channels average all six, the low-frequency channel included.
        QTest::newRow("5.1 float") << FakeAudioPacket::floats(6, 48000, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f})
                                   << QVector<float>{(0.1f + 0.2f + 0.3f + 0.4f + 0.5f + 0.6f) * (1.0f / 6.0f)};
        QTest::newRow("silent flag wins over data") << FakeAudioPacket::silence(3, 2, 48000) << QVector<float>(3, 0.0f);
        auto other = FakeAudioPacket::floats(2, 48000, {0.5f, 0.5f});
        other.format = Platform::AudioSampleFormat::Other; // 24-bit integer, for example
        QTest::newRow("other format") << other << QVector<float>{};
        auto noData = FakeAudioPacket::floats(2, 48000, {});
        noData.frames = 4;
        QTest::newRow("no data") << noData << QVector<float>{};
        auto noChannels = FakeAudioPacket::floats(2, 48000, {0.5f, 0.5f});
        noChannels.channels = 0;
        QTest::newRow("no channels") << noChannels << QVector<float>{};
    }

    void downmix()
    {
        QFETCH(FakeAudioPacket, packet);
        QFETCH(QVector<float>, mono);
        // Appended after what the chunk holds, and from a buffer that is not
        // aligned for its samples.
        QByteArray unaligned = QByteArray(1, '\0') + packet.data;
        Platform::AudioPacket view{packet.data.isEmpty() ? nullptr : unaligned.constData() + 1,
                                   packet.frames,
                                   packet.channels,
                                   packet.format,
                                   packet.sampleRate,
                                   packet.silent};
        QVector<float> chunk{9.0f};
        AudioDownmix::appendMono(chunk, view);
        QCOMPARE(chunk, QVector<float>{9.0f} + mono);
    }

    // Every pass becomes one chunk with the packets' rate; a pass that adds no
    // samples gives none.
    void onePassIsOneChunk()
    {
        auto state = scripted({
            {FakeAudioPacket::floats(2, 48000, {0.5f, 0.5f, 0.25f, 0.25f}), FakeAudioPacket::silence(2, 2, 48000)},
            {[] {
                auto other = FakeAudioPacket::floats(2, 48000, {0.5f, 0.5f});
                other.format = Platform::AudioSampleFormat::Other;
                return other;
            }()},
            {FakeAudioPacket::int16(2, 44100, {16384, 16384})},
        });
        AudioLoopbackSource source(std::make_unique<FakeLoopbackCapture>(state));
        ChunkCollector chunks(source);
        QVERIFY(source.start());
        QTRY_COMPARE(state->passesDelivered.load(), 3);
        QTRY_COMPARE(chunks.size(), 2);
        QCOMPARE(chunks.chunks, (QList<QVector<float>>{{0.5f, 0.25f, 0.0f, 0.0f}, {0.5f}}));
        QCOMPARE(chunks.rates, (QList<int>{48000, 44100}));
        QCOMPARE(source.sampleRate(), 44100);

        // The device stops delivering: nothing more, and a stop is seen at once.
        QTest::qWait(20);
        QCOMPARE(chunks.size(), 2);
        QElapsedTimer stopping;
        stopping.start();
        source.stop();
        QVERIFY(stopping.elapsed() < 100);
        QVERIFY(!state->inRun);
    }

    // A capture that ended stays ended until stopped: start() neither fails
    // nor tries again. After a stop, a new start tries again.
    void endedCaptureStaysEnded_data()
    {
        QTest::addColumn<bool>("failAtStart");
        QTest::newRow("failure at start") << true;
        QTest::newRow("device vanished") << false;
    }

    void endedCaptureStaysEnded()
    {
        QFETCH(bool, failAtStart);
        Log::LogCapture log;
        auto state = scripted({{FakeAudioPacket::floats(1, 48000, {0.5f})}}, FakeLoopbackCapture::AfterScript::Vanish);
        state->script.failAtStart = failAtStart;
        AudioLoopbackSource source(std::make_unique<FakeLoopbackCapture>(state));
        ChunkCollector chunks(source);
        QSignalSpy failures(&source, &AudioLoopbackSource::captureFailed);
        QVERIFY(source.start());
        QTRY_COMPARE(state->runs.load(), 1);
        QTRY_VERIFY(!state->inRun);
        QTRY_COMPARE(chunks.size(), failAtStart ? 0 : 1);
        QCOMPARE(log.count("Opening the fake output failed"), failAtStart ? 1 : 0);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.at(0).at(0).value<Platform::AudioCaptureFailure>(),
                 failAtStart ? Platform::AudioCaptureFailure::NoServer : Platform::AudioCaptureFailure::Lost);

        QVERIFY(source.start());
        QTest::qWait(20);
        QCOMPARE(state->runs.load(), 1);

        source.stop();
        QVERIFY(source.start());
        QTRY_COMPARE(state->runs.load(), 2);
    }

    // Packets through the service come back as bands on the main thread;
    // silence decays them to nothing and ends the emission; a device that
    // then stops delivering leaves the service quiet.
    void serviceTurnsPacketsIntoBands()
    {
        QList<QList<FakeAudioPacket>> passes;
        for (int i = 0; i < 40; ++i)
            passes << QList<FakeAudioPacket>{FakeAudioPacket::floats(2, 48000, stereoSine(1000, 0.5, 480, 480 * i))};
        for (int i = 0; i < 300; ++i)
            passes << QList<FakeAudioPacket>{FakeAudioPacket::silence(480, 2, 48000)};
        auto state = scripted(passes);
        state->script.idle = std::chrono::milliseconds(0);

        // The clock moves 20 ms per reading, so every loud chunk is analysed.
        auto clock = std::make_shared<std::atomic<std::int64_t>>(0);
        auto service = std::make_unique<AudioSpectrumService>(std::make_unique<FakeLoopbackCapture>(state),
                                                              [clock] { return clock->fetch_add(20'000'000) + 20'000'000; });
        QList<QVector<float>> bands;
        QList<float> loudness;
        QList<QThread*> threads;
        connect(service.get(), &AudioSpectrumService::bandsUpdated, this, [&](const QVector<float>& b, float l) {
            bands << b;
            loudness << l;
            threads << QThread::currentThread();
        });
        QTRY_COMPARE(state->passesDelivered.load(), passes.size());
        // The last emission is the last chunk whose loudness was still above
        // 0.001; the chunks after it emit nothing.
        QTRY_VERIFY(!loudness.isEmpty() && loudness.last() < 0.001f / 0.95f);
        QTest::qWait(50);
        const int emitted = bands.size();

        QVERIFY(std::all_of(threads.begin(), threads.end(), [this](QThread* t) { return t == thread(); }));
        QCOMPARE(bands.first().size(), 22);
        const auto loudest = [](const QVector<float>& b) { return int(std::max_element(b.begin(), b.end()) - b.begin()); };
        QCOMPARE(loudest(bands[30]), 11);
        QVERIFY(std::all_of(bands.last().begin(), bands.last().end(), [](float b) { return b == 0.0f; }));
        QCOMPARE(bands.size(), emitted);

        QElapsedTimer stopping;
        stopping.start();
        service.reset();
        QVERIFY(stopping.elapsed() < 100);
        QVERIFY(!state->inRun);
    }

    void serviceWithFailedCaptureStaysSilent()
    {
        Log::LogCapture log;
        auto state = scripted();
        state->script.failAtStart = true;
        AudioSpectrumService service(std::make_unique<FakeLoopbackCapture>(state));
        QSignalSpy bands(&service, &AudioSpectrumService::bandsUpdated);
        QSignalSpy failures(&service, &AudioSpectrumService::captureFailed);
        QVERIFY(!service.failure());
        QTRY_VERIFY(log.contains(Log::Severity::Error, "Opening the fake output failed"));
        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(service.failure(), std::optional(Platform::AudioCaptureFailure::NoServer));
        QTest::qWait(20);
        QCOMPARE(bands.size(), 0);
        QCOMPARE(failures.size(), 1);
        QVERIFY(!log.contains("Audio loopback capture failed to start"));
    }
};

QTEST_GUILESS_MAIN(tst_AudioLoopbackSource)
#include "tst_AudioLoopbackSource.moc"

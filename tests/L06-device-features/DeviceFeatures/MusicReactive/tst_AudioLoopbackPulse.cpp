// The PulseAudio capture end to end, on a private server per test: a tone
// played into the null sink comes back as chunks and bands; holders share
// one service; no server means one error and silence.

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioLoopbackSource.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioSpectrumService.h"
#include "ChunkCollector.h"
#include "audio/PrivatePulseServer.h"
#include "kits/log/LogPipeline.h"
#include "platform/audio/AudioLoopbackSourcePulseImpl.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using TestSupport::PrivatePulseServer;

namespace {

int loudestBand(const QVector<float>& bands)
{
    return int(std::max_element(bands.begin(), bands.end()) - bands.begin());
}

float peakOf(const QVector<float>& samples)
{
    float peak = 0.0f;
    for (float x : samples)
        peak = std::max(peak, std::fabs(x));
    return peak;
}

// Bands as they reach the main thread.
struct BandsLog
{
    QList<QVector<float>> bands;
    QList<float> loudness;
    QList<qint64> received; // ms
    QElapsedTimer clock;

    explicit BandsLog(AudioSpectrumService* service)
    {
        clock.start();
        QObject::connect(service, &AudioSpectrumService::bandsUpdated, service, [this](const QVector<float>& b, float l) {
            bands << b;
            loudness << l;
            received << clock.elapsed();
        });
    }
};

} // namespace

class tst_AudioLoopbackPulse : public QObject
{
    Q_OBJECT

private slots:
    // The monitor's chunks carry the sink's rate and the tone's level.
    void chunksCarryTheSinkRate_data()
    {
        QTest::addColumn<int>("sampleRate");
        QTest::newRow("48000 Hz") << 48000;
        QTest::newRow("44100 Hz") << 44100;
    }

    void chunksCarryTheSinkRate()
    {
        QFETCH(int, sampleRate);
        PrivatePulseServer server(sampleRate, 2);
        QVERIFY2(!server.server().isEmpty(), qPrintable(server.error()));
        Log::LogCapture log;

        AudioLoopbackSource source(Platform::createAudioLoopbackCapture());
        ChunkCollector chunks(source);
        QVERIFY(source.start());
        QTRY_VERIFY(!chunks.isEmpty());
        QVERIFY(log.contains(Log::Severity::Debug, QString("PulseAudio loopback: 2 ch, %1 Hz, 32 bits").arg(sampleRate)));

        QVERIFY(server.playTone(1000, 0.05, 0.5));
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(chunks.chunks.begin(), chunks.chunks.end(),
                                             [](const QVector<float>& c) { return peakOf(c) > 0.04f; }),
                                 5000);
        QVERIFY(std::all_of(chunks.rates.begin(), chunks.rates.end(), [&](int rate) { return rate == sampleRate; }));
        for (const auto& chunk : chunks.chunks) {
            QVERIFY(!chunk.isEmpty());
            QVERIFY(peakOf(chunk) < 0.0501f);
        }
        QVERIFY(!log.contains(Log::Severity::Error, ""));
    }

    // A 1 kHz tone lights band 11 at the level of -29 dBFS; after it the bands
    // decay to nothing and the emission stops.
    void toneGivesItsBandThenSilence()
    {
        PrivatePulseServer server(48000, 2);
        QVERIFY2(!server.server().isEmpty(), qPrintable(server.error()));
        auto service = AudioSpectrumService::instance();
        BandsLog log(service.get());

        QVERIFY(server.playTone(1000, 0.05, 1.5));
        QTRY_VERIFY_WITH_TIMEOUT(log.bands.size() > 40, 5000);
        QCOMPARE(loudestBand(log.bands.last()), 11);
        // Chunks that hold part of a period read a little louder or quieter, and
        // a capture that falls behind gets longer chunks: the level settles
        // around -29 dBFS (0.574; the analyser's own test pins it exactly).
        QList<float> settled = log.loudness.mid(20, 21);
        std::sort(settled.begin(), settled.end());
        QVERIFY2(std::fabs(settled[10] - 0.574f) < 0.03f, qPrintable(QString::number(settled[10])));
        // At real time, while the tone plays, analyses are at least 15 ms apart;
        // their arrival here may bunch up by a loaded event loop's delay.
        const qint64 spanMs = log.received[40] - log.received[0];
        QVERIFY2(spanMs >= 40 * 15 - 200, qPrintable(QString::number(spanMs)));

        QVERIFY(server.waitForToneEnd(10000));
        // The last emission is the last chunk whose loudness was still above 0.001.
        QTRY_VERIFY_WITH_TIMEOUT(log.loudness.last() < 0.001f / 0.95f, 10000);
        QVERIFY(std::all_of(log.bands.last().begin(), log.bands.last().end(), [](float b) { return b == 0.0f; }));
        const int emitted = log.bands.size();
        QTest::qWait(200); // the null sink's monitor goes on delivering silence
        QCOMPARE(log.bands.size(), emitted);
    }

    // Two holders share one service and one capture stream; the last holder
    // to let go stops the capture within one idle period and a drain; a new
    // service captures again.
    void holdersShareOneService()
    {
        PrivatePulseServer server(48000, 2);
        QVERIFY2(!server.server().isEmpty(), qPrintable(server.error()));
        QVERIFY(server.playTone(1000, 0.2, 8.0));

        auto first = AudioSpectrumService::instance();
        auto second = AudioSpectrumService::instance();
        QCOMPARE(first.get(), second.get());
        BandsLog log(first.get());
        QTRY_VERIFY_WITH_TIMEOUT(!log.bands.isEmpty(), 5000);
        QTRY_COMPARE(server.recordingStreams(), 1);

        first.reset();
        const int before = log.bands.size();
        QTRY_VERIFY(log.bands.size() > before + 5);
        QCOMPARE(server.recordingStreams(), 1);

        QElapsedTimer stopping;
        stopping.start();
        second.reset();
        const qint64 stoppedMs = stopping.elapsed();
        qInfo("the last holder let go in %lld ms", stoppedMs);
        // Woken out of its wait, not left hanging on a server that sends nothing
        // more; the bound leaves room for a loaded machine and the sanitizers.
        QVERIFY2(stoppedMs < 2000, qPrintable(QString::number(stoppedMs)));
        QTRY_COMPARE(server.recordingStreams(), 0);

        auto again = AudioSpectrumService::instance();
        BandsLog again_log(again.get());
        QTRY_VERIFY_WITH_TIMEOUT(!again_log.bands.isEmpty(), 5000);
        QCOMPARE(loudestBand(again_log.bands.last()), 11);
    }

    // The server going away ends the capture with one error; the source stays
    // ended and delivers nothing more.
    void serverGoneEndsTheCapture()
    {
        auto server = std::make_unique<PrivatePulseServer>(48000, 2);
        QVERIFY2(!server->server().isEmpty(), qPrintable(server->error()));
        Log::LogCapture log;
        AudioLoopbackSource source(Platform::createAudioLoopbackCapture());
        ChunkCollector chunks(source);
        QSignalSpy failures(&source, &AudioLoopbackSource::captureFailed);
        QVERIFY(source.start());
        QTRY_VERIFY(!chunks.isEmpty());
        QCOMPARE(failures.size(), 0);

        server.reset();
        QTRY_VERIFY(log.contains(Log::Severity::Error, "The PulseAudio capture stopped: "));
        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(failures.at(0).at(0).value<Platform::AudioCaptureFailure>(), Platform::AudioCaptureFailure::Lost);
        QCoreApplication::processEvents(); // chunks sent before the error
        const int delivered = chunks.size();
        QVERIFY(source.start());
        QTest::qWait(100);
        QCOMPARE(chunks.size(), delivered);
        QCOMPARE(log.count("The PulseAudio capture stopped: "), 1);
    }

    void noServerGivesOneErrorAndSilence()
    {
        QTemporaryDir folder;
        TestSupport::ScopedEnvironment environment;
        TestSupport::pointPulseClientsAt(environment, folder.path(), "unix:" + folder.path() + "/nothing-here");
        Log::LogCapture log;

        auto service = AudioSpectrumService::instance();
        QSignalSpy bands(service.get(), &AudioSpectrumService::bandsUpdated);
        QTRY_VERIFY(log.contains(Log::Severity::Error, "Connecting to the PulseAudio server failed: "));
        QTRY_COMPARE(service->failure(), std::optional(Platform::AudioCaptureFailure::NoServer));
        QTest::qWait(100);
        std::vector<Log::Entry> problems;
        for (const auto& entry : log.entries()) {
            if (entry.severity >= Log::Severity::Warning)
                problems.push_back(entry);
        }
        QCOMPARE(int(problems.size()), 1);
        QCOMPARE(problems.front().severity, Log::Severity::Error);
        QCOMPARE(problems.front().module, QString("AudioLoopbackSourcePulseImpl"));
        QCOMPARE(bands.size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_AudioLoopbackPulse)
#include "tst_AudioLoopbackPulse.moc"

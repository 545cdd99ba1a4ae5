// The spectrum analyser: its window, transform, band edges and levels against
// numpy, the rules of when it analyses and emits, and its thread.

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumAnalyzer.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumMath.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumProcessor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>

using namespace SpectrumMath;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::int64_t kMs = 1'000'000;

QVector<float> sine(double frequency, double amplitude, int sampleRate, int count, int offset = 0)
{
    QVector<float> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = float(amplitude * std::sin(2.0 * kPi * frequency * (i + offset) / sampleRate));
    return samples;
}

QJsonArray toJson(const QVector<float>& values)
{
    QJsonArray array;
    for (float v : values)
        array.append(double(v));
    return array;
}

// Runs the numpy reference over a request; an empty object when it failed.
QJsonObject numpyReference(const QJsonObject& request)
{
    QProcess python;
    python.start(QStringLiteral(ZEL_SYSTEM_PYTHON3), {QStringLiteral(ZEL_SPECTRUM_REFERENCE)});
    if (!python.waitForStarted(10000))
        return {};
    python.write(QJsonDocument(request).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// A processor on a clock the test moves.
struct ClockedProcessor
{
    std::int64_t now = 1000 * kMs;
    SpectrumProcessor processor{48000, [this] { return now; }};

    bool add(const QVector<float>& samples, int sampleRate = 48000)
    {
        return processor.addSamples(samples.constData(), samples.size(), sampleRate);
    }
    float loudness() const { return processor.loudness(); }
};

int loudestBand(const QVector<float>& bands)
{
    return int(std::max_element(bands.begin(), bands.end()) - bands.begin());
}

} // namespace

class tst_SpectrumAnalyzer : public QObject
{
    Q_OBJECT

private slots:
    void windowAndTransformMatchNumpy()
    {
        std::mt19937 random(20261214);
        std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
        QVector<float> noisy(kFftLength);
        for (float& x : noisy)
            x = noise(random);
        QVector<float> impulse(kFftLength, 0.0f);
        impulse[7] = 1.0f;
        const QList<QVector<float>> inputs = {
            noisy,
            sine(48000.0 * 10 / kFftLength, 0.8, 48000, kFftLength),   // on bin 10
            sine(48000.0 * 10.5 / kFftLength, 0.8, 48000, kFftLength), // between bins 10 and 11
            impulse,
            QVector<float>(kFftLength, 0.25f), // DC
        };
        QJsonArray windowed;
        QList<std::vector<std::complex<float>>> ours;
        for (const auto& input : inputs) {
            std::vector<std::complex<float>> buffer(kFftLength);
            QVector<float> frame(kFftLength);
            for (int i = 0; i < kFftLength; ++i) {
                frame[i] = hannWindow()[i] * input[i];
                buffer[i] = frame[i];
            }
            forwardFft(buffer.data(), kFftLength);
            ours.append(buffer);
            windowed.append(toJson(frame));
        }
        const QJsonObject reference = numpyReference({{"fft", windowed}});
        QVERIFY2(!reference.isEmpty(), "the numpy reference did not run");

        const QJsonArray window = reference["window"].toArray();
        QCOMPARE(window.size(), kFftLength);
        for (int i = 0; i < kFftLength; ++i)
            QVERIFY2(std::fabs(hannWindow()[i] - window[i].toDouble()) < 1e-7, qPrintable(QString::number(i)));

        const QJsonArray spectra = reference["fft"].toArray();
        for (int n = 0; n < inputs.size(); ++n) {
            const QJsonArray re = spectra[n].toObject()["re"].toArray();
            const QJsonArray im = spectra[n].toObject()["im"].toArray();
            double largest = 0.0;
            for (int k = 0; k < kFftLength; ++k)
                largest = std::max(largest, std::hypot(re[k].toDouble(), im[k].toDouble()));
            for (int k = 0; k < kFftLength; ++k) {
                const double error = std::hypot(ours[n][k].real() - re[k].toDouble(), ours[n][k].imag() - im[k].toDouble());
                QVERIFY2(error <= 1e-4 * largest, qPrintable(QString("input %1, bin %2").arg(n).arg(k)));
            }
        }
    }

    void transformOfFewerThanTwoDoesNothing()
    {
        std::complex<float> one{0.5f, -0.25f};
        forwardFft(&one, 1);
        QCOMPARE(one, std::complex<float>(0.5f, -0.25f));
    }

    void bandBins_data()
    {
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::newRow("48k band 0") << 48000 << 0 << 1 << 2;
        QTest::newRow("48k band 1") << 48000 << 1 << 1 << 2;
        QTest::newRow("48k band 2") << 48000 << 2 << 1 << 2;
        QTest::newRow("48k band 3") << 48000 << 3 << 2 << 3;
        QTest::newRow("48k band 10") << 48000 << 10 << 14 << 19;
        QTest::newRow("48k band 11 (1 kHz)") << 48000 << 11 << 19 << 24;
        QTest::newRow("48k band 21") << 48000 << 21 << 262 << 341;
        QTest::newRow("44.1k band 0") << 44100 << 0 << 1 << 2;
        QTest::newRow("44.1k band 3") << 44100 << 3 << 2 << 3;
        QTest::newRow("44.1k band 10") << 44100 << 10 << 15 << 20;
        QTest::newRow("44.1k band 21") << 44100 << 21 << 285 << 371;
        // Below 32 kHz the top edge is half the rate: the last bin.
        QTest::newRow("22.05k band 21") << 22050 << 21 << 400 << 511;
    }

    void bandBins()
    {
        QFETCH(int, sampleRate);
        QFETCH(int, band);
        QFETCH(int, lo);
        QFETCH(int, hi);
        const auto bins = SpectrumMath::bandBins(sampleRate);
        QCOMPARE(bins[band].lo, lo);
        QCOMPARE(bins[band].hi, hi);
    }

    void bandsStayWithinTheSpectrumAtAnyRate()
    {
        for (int rate : {1, 50, 99, 100, 8000, 32000, 96000, 192000, 1 << 30}) {
            for (const auto& range : SpectrumMath::bandBins(rate)) {
                QVERIFY2(range.lo >= kFirstBin && range.hi <= kLastBin && range.hi > range.lo,
                         qPrintable(QString("rate %1: %2..%3").arg(rate).arg(range.lo).arg(range.hi)));
            }
        }
    }

    void recordedSequenceMatchesNumpy()
    {
        // Music-like audio: two tones gliding under noise with a beat-like
        // envelope, at 48 kHz in 5 ms chunks with a jittering clock (once
        // stepping back), then silence with an empty chunk, then 44.1 kHz
        // chunks, some without a rate.
        std::mt19937 random(27);
        std::normal_distribution<float> noise(0.0f, 0.05f);
        std::uniform_int_distribution<int> jitter(-1, 1);
        QJsonArray chunks;
        QList<std::int64_t> times;
        QList<int> rates;
        QList<QVector<float>> samples;
        std::int64_t now = 1000 * kMs;
        auto add = [&](const QVector<float>& chunk, int rate, std::int64_t step) {
            now += step;
            samples.append(chunk);
            rates.append(rate);
            times.append(now);
            chunks.append(QJsonObject{{"samples", toJson(chunk)}, {"rate", rate}, {"t", double(now)}});
        };
        int position = 0;
        for (int c = 0; c < 160; ++c) {
            QVector<float> chunk(240);
            const double envelope = 0.2 + 0.6 * std::fabs(std::sin(c * 0.15));
            for (int i = 0; i < chunk.size(); ++i, ++position) {
                const double t = double(position) / 48000;
                chunk[i] = float(envelope * (0.5 * std::sin(2 * kPi * (110 + c) * t) + 0.3 * std::sin(2 * kPi * 3000 * t))
                                 + noise(random));
            }
            add(chunk, 48000, c == 90 ? -3 * kMs : (5 + jitter(random)) * kMs);
        }
        for (int c = 0; c < 60; ++c)
            add(c == 10 ? QVector<float>() : QVector<float>(240, c % 2 ? 0.001f : 0.0f), 48000, 5 * kMs);
        for (int c = 0; c < 80; ++c)
            add(sine(700 + 20 * c, 0.3, 44100, 441, c * 441), c % 3 ? 44100 : 0, 10 * kMs);

        const QJsonObject reference = numpyReference({{"sequence", QJsonObject{{"rate", 48000}, {"chunks", chunks}}}});
        QVERIFY2(!reference.isEmpty(), "the numpy reference did not run");
        const QJsonArray expected = reference["sequence"].toArray();
        QCOMPARE(expected.size(), samples.size());

        std::int64_t clock = 0;
        SpectrumProcessor processor(48000, [&] { return clock; });
        int emissions = 0;
        for (int i = 0; i < samples.size(); ++i) {
            clock = times[i];
            const bool emitted = processor.addSamples(samples[i].constData(), samples[i].size(), rates[i]);
            const QString where = QString("chunk %1").arg(i);
            QCOMPARE(emitted, !expected[i].isNull());
            if (!emitted)
                continue;
            ++emissions;
            const QJsonObject figures = expected[i].toObject();
            QVERIFY2(std::fabs(processor.loudness() - figures["loudness"].toDouble()) < 1e-4, qPrintable(where));
            const QJsonArray bands = figures["bands"].toArray();
            QCOMPARE(processor.bands().size(), kBandCount);
            for (int b = 0; b < kBandCount; ++b)
                QVERIFY2(std::fabs(processor.bands()[b] - bands[b].toDouble()) < 1e-4,
                         qPrintable(where + QString(", band %1").arg(b)));
        }
        QVERIFY(emissions > 50);
    }

    // Loud chunks of 5 ms: nothing until 1024 samples, then at most one
    // analysis per 15 ms; the chunks between only feed the ring.
    void fillPhaseAndAnalysisRate()
    {
        ClockedProcessor p;
        QVERIFY(!p.add(sine(440, 0.5, 48000, 1000)));
        QVERIFY(p.loudness() > 0.0f); // the loudness moves from the first chunk on
        QVERIFY(p.add(sine(440, 0.5, 48000, 24, 1000)));

        QString pattern;
        for (std::int64_t step : {5, 5, 5, 5, 5, 5, 4, 11, -20, 35}) {
            p.now += step * kMs;
            pattern += p.add(sine(440, 0.5, 48000, 240)) ? 'E' : '.';
        }
        // 15 ms after the analysis at 5+5+5; then 15 more; 4+11 is exactly 15;
        // a clock going back is too early; 15 after the last analysis is due again.
        QCOMPARE(pattern, QString("..E..E.E.E"));
    }

    void silenceDecaysTheBandsThenStops()
    {
        ClockedProcessor p;
        p.add(sine(1000, 0.5, 48000, 1024));
        for (int i = 0; i < 40; ++i) {
            p.now += 15 * kMs;
            QVERIFY(p.add(sine(1000, 0.5, 48000, 240)));
        }
        QCOMPARE(loudestBand(p.processor.bands()), 11);

        // A silent chunk runs no analysis, whatever the clock, and decays every
        // band by 0.85 or zeroes it, whatever its length.
        QVector<float> before = p.processor.bands();
        QVERIFY(p.add(QVector<float>(7, 0.002f)));
        for (int b = 0; b < kBandCount; ++b) {
            const float expected = before[b] * 0.85f < 0.005f ? 0.0f : before[b] * 0.85f;
            QCOMPARE(p.processor.bands()[b], expected);
        }
        // An empty chunk is silent too and pulls the loudness down.
        const float loud = p.loudness();
        QVERIFY(p.add({}));
        QVERIFY(p.loudness() < loud);

        int emitted = 0;
        while (p.add(QVector<float>(240, 0.0f)))
            ++emitted;
        QVERIFY(emitted > 10);
        QVERIFY(std::all_of(p.processor.bands().begin(), p.processor.bands().end(), [](float b) { return b == 0.0f; }));
        QVERIFY(p.loudness() <= 0.001f);
        QVERIFY(!p.add(QVector<float>(240, 0.0f)));
        // The first loud chunk brings emission back, once the 15 ms are due.
        p.now += 15 * kMs;
        QVERIFY(p.add(sine(1000, 0.5, 48000, 240)));
    }

    // Loudness maps -52 dBFS to 0 and -12 dBFS to 1, and settles on a steady level.
    void loudness_data()
    {
        QTest::addColumn<QVector<float>>("chunk");
        QTest::addColumn<double>("settled");
        QTest::addColumn<double>("tolerance");
        auto dc = [](double dbfs) { return QVector<float>(480, float(std::pow(10.0, dbfs / 20))); };
        QTest::newRow("-60 dBFS") << dc(-60) << 0.0 << 1e-6;
        QTest::newRow("-52 dBFS") << dc(-52) << 0.0 << 1e-4;
        QTest::newRow("-32 dBFS") << dc(-32) << 0.5 << 1e-4;
        QTest::newRow("-12 dBFS") << dc(-12) << 1.0 << 1e-4;
        QTest::newRow("0 dBFS") << dc(0) << 1.0 << 1e-6;
        // -29 dBFS RMS: 480 samples are 10 whole periods of 1 kHz.
        QTest::newRow("sine of 0.05") << sine(1000, 0.05, 48000, 480) << 0.574 << 1e-3;
    }

    void loudness()
    {
        QFETCH(QVector<float>, chunk);
        QFETCH(double, settled);
        QFETCH(double, tolerance);
        ClockedProcessor p;
        for (int i = 0; i < 300; ++i)
            p.add(chunk);
        QVERIFY2(std::fabs(p.loudness() - settled) < tolerance, qPrintable(QString::number(p.loudness())));
    }

    void toneLandsInItsBand_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<QList<int>>("loudest");
        QTest::newRow("1 kHz at 48k") << 1000.0 << 48000 << QList<int>{11};
        // The three lowest bands read the same bins at 48 kHz.
        QTest::newRow("60 Hz at 48k") << 60.0 << 48000 << QList<int>{0, 1, 2};
        QTest::newRow("14 kHz at 48k") << 14000.0 << 48000 << QList<int>{21};
        QTest::newRow("10 kHz at 22.05k") << 10000.0 << 22050 << QList<int>{21};
    }

    void toneLandsInItsBand()
    {
        QFETCH(double, frequency);
        QFETCH(int, sampleRate);
        QFETCH(QList<int>, loudest);
        ClockedProcessor p;
        for (int i = 0; i < 30; ++i) {
            p.now += 15 * kMs;
            p.add(sine(frequency, 0.5, sampleRate, 512, 512 * i), sampleRate);
        }
        const QVector<float> bands = p.processor.bands();
        const float top = bands[loudestBand(bands)];
        QVERIFY(top > 0.95f); // a steady tone becomes its own gain reference
        for (int band : loudest)
            QCOMPARE(bands[band], top);
    }

    void rateZeroKeepsThePreviousRate()
    {
        ClockedProcessor p;
        p.add(QVector<float>(10, 0.0f), 44100);
        p.add(QVector<float>(10, 0.0f), 0);
        p.add(QVector<float>(10, 0.0f), -5);
        QCOMPARE(p.processor.sampleRate(), 44100);
    }

    // A sample that is not a number would leave every level NaN for good.
    void nonFiniteSamplesCountAsZero()
    {
        ClockedProcessor p;
        QVector<float> chunk = sine(1000, 0.5, 48000, 2048);
        chunk[100] = std::numeric_limits<float>::quiet_NaN();
        chunk[2000] = std::numeric_limits<float>::infinity();
        QVERIFY(p.add(chunk));
        QVERIFY(std::isfinite(p.loudness()));
        for (float band : p.processor.bands())
            QVERIFY(std::isfinite(band));
    }

    // The analyser object: queued chunks are analysed on its own thread, which
    // emits there; destruction waits for the thread even with chunks queued.
    void analyserRunsOnItsOwnThread()
    {
        std::atomic<std::int64_t> now{1000 * kMs};
        auto analyzer = std::make_unique<SpectrumAnalyzer>(48000, [&] { return now.load(); });
        QMutex mutex;
        QList<QThread*> emittingThreads;
        QList<int> sizes;
        connect(analyzer.get(), &SpectrumAnalyzer::bandsUpdated, analyzer.get(),
                [&](const QVector<float>& bands, float loudness) {
                    QMutexLocker lock(&mutex);
                    emittingThreads.append(QThread::currentThread());
                    sizes.append(bands.size());
                    Q_UNUSED(loudness);
                },
                Qt::DirectConnection);
        for (int i = 0; i < 5; ++i) {
            now += 20 * kMs;
            QMetaObject::invokeMethod(analyzer.get(), "addSamples", Qt::BlockingQueuedConnection,
                                      Q_ARG(QVector<float>, sine(1000, 0.5, 48000, 512, 512 * i)), Q_ARG(int, 48000));
        }
        {
            QMutexLocker lock(&mutex);
            QCOMPARE(emittingThreads.size(), 4); // the first chunk only fills half the ring
            for (QThread* thread : emittingThreads)
                QVERIFY(thread != QThread::currentThread());
            QCOMPARE(sizes.first(), kBandCount);
        }
        for (int i = 0; i < 200; ++i)
            QMetaObject::invokeMethod(analyzer.get(), "addSamples", Qt::QueuedConnection,
                                      Q_ARG(QVector<float>, QVector<float>(240, 0.1f)), Q_ARG(int, 48000));
        analyzer.reset();
    }
};

QTEST_GUILESS_MAIN(tst_SpectrumAnalyzer)
#include "tst_SpectrumAnalyzer.moc"

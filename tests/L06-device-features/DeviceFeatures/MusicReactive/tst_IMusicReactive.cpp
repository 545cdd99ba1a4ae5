// The Audio Sync tick over a test variant: music detection, the pushes and the
// preview, mode and switch changes, and what invalidation ends. Bands come from
// the fake band source; ticks are driven by hand.

#include "L06-device-features/DeviceFeatures/MusicReactive/IMusicReactive.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactive_Stub.h"

#include "FakeBandSource.h"
#include "features/FakeDevice.h"
#include "kits/log/LogPipeline.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Records what the tick hands a variant; draws on three positions of its own.
class TestMusicReactive : public IMusicReactive
{
    Q_OBJECT

public:
    TestMusicReactive(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
        : IMusicReactive(controller, config)
    {
        setLedPositions({QPointF(0.0, 0.0), QPointF(0.5, 0.5), QPointF(-1.0, -1.0)});
    }

    QStringList names() const override { return IMusicReactive::names() << QStringLiteral("TestMusicReactive"); }
    void initialize() override { setAvailable(true); }
    bool previewSupported() const override { return true; }

    QList<QVector<QColor>> pushes;
    int activations = 0;
    int deactivations = 0;

protected:
    void pushColorsToDevice(const QVector<QColor>& colors) override { pushes << colors; }
    void onMusicModeActivate() override { ++activations; }
    void onMusicModeDeactivate() override { ++deactivations; }
};

struct Rig
{
    explicit Rig(const QJsonValue& config = QJsonValue())
    {
        uid = device.addIdentity();
        feature = device.add<TestMusicReactive>(config);
        feature->setSpectrumSource(bands.source());
        feature->setTickInterval(1h); // the test ticks
        device.complete();
        uid->setAvailable(true);
    }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            feature->tick();
    }

    FakeBandSource bands;
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<TestMusicReactive> feature;
};

const QColor kBlack(0, 0, 0);

} // namespace

class tst_IMusicReactive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<IMusicReactive::Mode>(); }

    void silenceActivatesNothing()
    {
        Rig rig;
        QVERIFY(rig.feature->available());
        QSignalSpy preview(rig.feature.get(), &IMusicReactive::ledColorsChanged);
        rig.feature->setEnabled(true);
        QVERIFY(rig.bands.isHeld());
        rig.bands.sendSilence();
        rig.ticks(30);
        QCOMPARE(rig.feature->musicModeActive(), false);
        QCOMPARE(rig.feature->activations, 0);
        QVERIFY(rig.feature->pushes.isEmpty());
        // The first tick turns the preview black (on the grid of DancingNotes), once.
        QCOMPARE(preview.count(), 1);
        QCOMPARE(rig.feature->ledColors().size(), 170);
        QCOMPARE(rig.feature->ledColors().value(0).value<QColor>(), kBlack);
        // Nothing moves: the ticks rest, and quiet bands do not wake them.
        QVERIFY(!rig.feature->isTicking());
        rig.bands.send(QVector<float>(22, 0.019f));
        QVERIFY(!rig.feature->isTicking());
        rig.bands.sendLoud(0.02f);
        QVERIFY(rig.feature->isTicking());
        rig.ticks(1);
        QCOMPARE(rig.feature->activations, 1);
    }

    void detectionOfMusic()
    {
        Rig rig;
        rig.feature->setEnabled(true);
        rig.bands.sendLoud(0.02f); // the quietest band peak that counts as music
        rig.ticks(1);
        QCOMPARE(rig.feature->activations, 1);
        QCOMPARE(rig.feature->pushes.size(), 1);
        QCOMPARE(rig.feature->pushes.constLast().size(), 170); // the grid of DancingNotes

        rig.bands.send(QVector<float>(22, 0.019f));
        rig.ticks(20);
        QVERIFY2(rig.feature->musicModeActive(), "20 quiet ticks keep the music mode");
        rig.ticks(1);
        QCOMPARE(rig.feature->musicModeActive(), false);
        QCOMPARE(rig.feature->deactivations, 1);
        const int pushes = rig.feature->pushes.size();
        rig.ticks(5);
        QCOMPARE(rig.feature->pushes.size(), pushes);
        QVERIFY(!rig.feature->isTicking()); // the black frame went out; nothing to stream until music

        rig.bands.sendLoud();
        rig.ticks(1);
        QCOMPARE(rig.feature->activations, 2);
    }

    void modeChangeTakesEffectOnTheNextTick()
    {
        Rig rig;
        rig.feature->setEnabled(true);
        rig.bands.sendLoud();
        rig.ticks(3);
        QSignalSpy modes(rig.feature.get(), &IMusicReactive::modeChanged);
        rig.feature->setMode(IMusicReactive::SurgingSoundWaves);
        QCOMPARE(modes.count(), 1);
        rig.feature->setMode(IMusicReactive::SurgingSoundWaves);
        QCOMPARE(modes.count(), 1);

        const int before = rig.feature->pushes.size();
        rig.ticks(1);
        QCOMPARE(rig.feature->pushes.size(), before + 1);
        const QVector<QColor> frame = rig.feature->pushes.constLast();
        QCOMPARE(frame.size(), 3); // the variant's own positions now
        QVERIFY(frame.at(0) != kBlack);
        QCOMPARE(frame.at(2), kBlack); // a position without an LED
        QCOMPARE(rig.feature->deactivations, 0);
    }

    void unchangedFramesAreNotPushed()
    {
        Rig rig;
        rig.feature->setEnabled(true);
        rig.bands.sendLoud(1.0f);
        rig.ticks(10);
        // DancingNotes with steady full bands draws the same bars every tick.
        QCOMPARE(rig.feature->pushes.size(), 1);
    }

    void switchingOffWhileActive()
    {
        Rig rig;
        QSignalSpy enabled(rig.feature.get(), &IMusicReactive::enabledChanged);
        rig.feature->setEnabled(true);
        rig.bands.sendLoud();
        rig.ticks(2);
        rig.feature->setEnabled(false);
        QCOMPARE(rig.feature->deactivations, 1);
        QVERIFY2(!rig.bands.isHeld(), "the capture stops with its last holder");
        rig.feature->setEnabled(false);
        QCOMPARE(rig.feature->deactivations, 1);
        QCOMPARE(enabled.count(), 2);

        // Switching on again starts a fresh service and needs music again: the
        // bands heard before the switch are over, and a silent desktop sends none.
        const int pushes = rig.feature->pushes.size();
        rig.feature->setEnabled(true);
        QCOMPARE(rig.bands.servicesMade(), 2);
        rig.ticks(30);
        QCOMPARE(rig.feature->activations, 1);
        QCOMPARE(rig.feature->pushes.size(), pushes);
        QCOMPARE(rig.feature->musicModeActive(), false);
        rig.bands.sendLoud();
        rig.ticks(1);
        QCOMPARE(rig.feature->activations, 2);
    }

    // No capture (no sound server): the feature says so while it listens, also
    // to a second holder of the failed service, and forgets it once switched off.
    void captureProblemWhileListening()
    {
        Rig rig;
        rig.bands.setCaptureFails(true);
        QSignalSpy problem(rig.feature.get(), &IMusicReactive::captureProblemChanged);
        QCOMPARE(rig.feature->captureProblem(), IMusicReactive::NoProblem);
        rig.feature->setEnabled(true);
        QTRY_COMPARE(rig.feature->captureProblem(), IMusicReactive::NoSoundServer);

        Rig second;
        second.feature->setSpectrumSource(rig.bands.source());
        second.feature->setEnabled(true);
        QCOMPARE(second.feature->captureProblem(), IMusicReactive::NoSoundServer);
        second.feature->setEnabled(false);

        rig.feature->setEnabled(false);
        QCOMPARE(rig.feature->captureProblem(), IMusicReactive::NoProblem);
        QCOMPARE(problem.count(), 2);

        rig.bands.setCaptureFails(false);
        rig.feature->setEnabled(true);
        QTest::qWait(20);
        QCOMPARE(rig.feature->captureProblem(), IMusicReactive::NoProblem);
    }

    void unsupportedStaysOff()
    {
        Rig rig(QJsonObject{{"supported", false}});
        QSignalSpy enabled(rig.feature.get(), &IMusicReactive::enabledChanged);
        QCOMPARE(rig.feature->supported(), false);
        rig.feature->setEnabled(true);
        QCOMPARE(rig.feature->enabled(), false);
        QCOMPARE(enabled.count(), 0);
        QVERIFY(!rig.bands.isHeld());
        // Anything but a JSON false is supported.
        QVERIFY(Rig(QJsonObject{{"supported", "no"}}).feature->supported());
    }

    void unknownModeIsDancingNotes()
    {
        Rig rig;
        rig.feature->setMode(IMusicReactive::AngelWings);
        Log::LogCapture capture;
        rig.feature->setMode(static_cast<IMusicReactive::Mode>(7));
        QCOMPARE(rig.feature->mode(), IMusicReactive::DancingNotes);
        QVERIFY(capture.contains(Log::Severity::Warning, "Unknown music-reactive mode 7"));
    }

    void invalidationEndsTheMusic()
    {
        Rig rig;
        rig.feature->setTickInterval(1ms);
        rig.feature->setEnabled(true);
        rig.bands.sendLoud();
        QTRY_VERIFY(rig.feature->musicModeActive());
        rig.feature->invalidate();
        QCOMPARE(rig.feature->deactivations, 1);
        QVERIFY2(!rig.bands.isHeld(), "the capture stops with its last holder");
        const int pushes = rig.feature->pushes.size();
        QTest::qWait(20);
        QCOMPARE(rig.feature->pushes.size(), pushes);
        // A device that has gone cannot be switched on again.
        rig.feature->setEnabled(false);
        rig.feature->setEnabled(true);
        QVERIFY(!rig.bands.isHeld());
    }

    void stubFeedsThePreviewOnTheGrid()
    {
        FakeBandSource bands;
        FakeDevice device;
        auto uid = device.addIdentity();
        auto stub = device.add<MusicReactive_Stub>();
        stub->setSpectrumSource(bands.source());
        stub->setTickInterval(1h);
        device.complete();
        uid->setAvailable(true);
        QVERIFY(stub->available());
        QVERIFY(stub->previewSupported());
        QCOMPARE(stub->enabled(), false);
        QCOMPARE(stub->ledPositions(), music_effects::defaultLedGrid());

        stub->setEnabled(true);
        stub->setMode(IMusicReactive::SurgingSoundWaves);
        bands.sendLoud(0.3f);
        QSignalSpy preview(stub.get(), &IMusicReactive::ledColorsChanged);
        stub->tick();
        QCOMPARE(preview.count(), 1);
        const QVariantList colors = stub->ledColors();
        QCOMPARE(colors.size(), 170);
        // The left column of the grid is lit, the last two points never are.
        QVERIFY(colors.at(0).value<QColor>() != kBlack);
        QCOMPARE(colors.at(168).value<QColor>(), kBlack);
        QCOMPARE(colors.at(169).value<QColor>(), kBlack);
    }
};

QTEST_GUILESS_MAIN(tst_IMusicReactive)
#include "tst_IMusicReactive.moc"

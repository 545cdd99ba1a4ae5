// Audio Sync end to end: a tone played into a private PulseAudio server drives
// an emulated V65 built from the catalogue. The real capture, analyser and
// tick run at their own pace; the keyboard sees the overlay bit and the colour
// stream, and both end with the music, a profile whose switch is off, a
// keyboard that leaves, or the devices list going away.

#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "Evision/EvisionStreamRecorder.h"
#include "FutureWait.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DerivedDeviceUid.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactive_Evision.h"
#include "audio/PrivatePulseServer.h"

#include <QElapsedTimer>
#include <QTest>

using TestSupport::PrivatePulseServer;

namespace {

constexpr int kWaitMs = 8000;

// The V65's three hardware profiles with the given switches, stored before it arrives.
void storeSwitches(ProfilesController& profiles, std::initializer_list<bool> switches)
{
    QVector<MusicReactiveSettings> records;
    for (const bool on : switches)
        records.append({on, int(IMusicReactive::DancingNotes)});
    profiles.savePerDevice(DerivedDeviceUid::of(QStringLiteral("V65")), Settings::Category::MusicReactive,
                           JsonSerialization::writeVersioned(records, true));
}

// The largest byte of a frame.
int brightest(const QByteArray& frame)
{
    int top = 0;
    for (const char byte : frame)
        top = std::max(top, int(quint8(byte)));
    return top;
}

struct MusicRig
{
    MusicRig()
    {
        storeSwitches(rig.profiles, {true, false, false});
        keyboard = rig.plug(kV65);
        stream = std::make_unique<Emu::EvisionStreamRecorder>(*keyboard);
    }

    ~MusicRig()
    {
        stream.reset();
    }

    bool deviceReady()
    {
        if (!QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, kWaitMs))
            return false;
        music = rig.feature<MusicReactive_Evision>(QStringLiteral("IMusicReactive"));
        lighting = rig.feature<Lightings_Evision>(QStringLiteral("Lightings_Evision"));
        return music && lighting && QTest::qWaitFor([&] { return music->enabled() && lighting->available(); }, kWaitMs);
    }

    bool overlay() const { return Emu::hasAudioOverlay(*keyboard); }

    PrivatePulseServer server;
    CatalogueRig rig;
    std::unique_ptr<Emu::EvisionTableDevice> keyboard;
    std::unique_ptr<Emu::EvisionStreamRecorder> stream;
    std::shared_ptr<MusicReactive_Evision> music;
    std::shared_ptr<Lightings_Evision> lighting;
};

} // namespace

class tst_MusicReactiveEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void toneDrivesTheKeyboard()
    {
        MusicRig m;
        QVERIFY2(!m.server.server().isEmpty(), qPrintable(m.server.error()));
        QVERIFY(m.deviceReady());
        QTRY_COMPARE_WITH_TIMEOUT(m.server.recordingStreams(), 1, kWaitMs);
        QVERIFY2(!m.overlay(), "no music yet");
        QCOMPARE(TestSupport::outcomeOf(m.lighting->setBrightness(2)), std::optional<bool>(true));

        QVERIFY(m.server.playTone(440.0, 0.5, 2.0));
        QTRY_VERIFY_WITH_TIMEOUT(m.overlay(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m.stream->frameCount() >= 3, kWaitMs);
        for (const auto& frame : m.stream->frames()) {
            QCOMPARE(frame.bytes.size(), 510);
            QVERIFY2(brightest(frame.bytes) <= 127, "brightness 2 of 4 halves every channel");
        }
        QVERIFY(std::any_of(m.stream->frames().cbegin(), m.stream->frames().cend(),
                            [](const auto& frame) { return brightest(frame.bytes) > 0; }));

        // The tone ends: about a third of a second of silence, then the overlay goes.
        QVERIFY(m.server.waitForToneEnd(kWaitMs));
        QElapsedTimer sinceEnd;
        sinceEnd.start();
        QTRY_VERIFY_WITH_TIMEOUT(!m.overlay(), kWaitMs);
        QVERIFY2(sinceEnd.elapsed() < 3000, qPrintable(QString::number(sinceEnd.elapsed())));

        // Hardware profile 1 keeps the switch off: the capture stops.
        m.keyboard->switchProfileOnKeyboard(1);
        QTRY_VERIFY_WITH_TIMEOUT(!m.music->enabled(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m.server.recordingStreams(), 0, kWaitMs);
        QVERIFY(!m.overlay());
    }

    void switchOffWhilePlayingClearsTheOverlay()
    {
        MusicRig m;
        QVERIFY2(!m.server.server().isEmpty(), qPrintable(m.server.error()));
        QVERIFY(m.deviceReady());
        QVERIFY(m.server.playTone(440.0, 0.5, 10.0));
        QTRY_VERIFY_WITH_TIMEOUT(m.overlay(), kWaitMs);
        m.keyboard->switchProfileOnKeyboard(2);
        QTRY_VERIFY_WITH_TIMEOUT(!m.music->enabled(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m.overlay(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m.server.recordingStreams(), 0, kWaitMs);
    }

    void leavingWhileMusicPlays_data()
    {
        QTest::addColumn<bool>("keyboardLeaves");
        QTest::newRow("keyboard unplugged") << true;
        QTest::newRow("devices list destroyed") << false;
    }

    void leavingWhileMusicPlays()
    {
        QFETCH(bool, keyboardLeaves);
        MusicRig m;
        QVERIFY2(!m.server.server().isEmpty(), qPrintable(m.server.error()));
        QVERIFY(m.deviceReady());
        QVERIFY(m.server.playTone(440.0, 0.5, 10.0));
        QTRY_VERIFY_WITH_TIMEOUT(m.overlay(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m.stream->frameCount() > 0, kWaitMs);
        const std::weak_ptr<MusicReactive_Evision> music = m.music;
        m.music.reset();
        m.lighting.reset();

        if (keyboardLeaves) {
            // The whole keyboard: its table interface and the others of its catalogue entry.
            m.keyboard->vanish();
            m.rig.hid.unplugContainer(QStringLiteral("kb"));
            QTRY_COMPARE_WITH_TIMEOUT(m.rig.list->devicesCount(), 0, kWaitMs);
        } else {
            m.rig.list.reset();
            // Nothing of the device is left but its last write, which clears the overlay.
            QTRY_VERIFY_WITH_TIMEOUT(!m.overlay(), kWaitMs);
        }
        QTRY_VERIFY_WITH_TIMEOUT(music.expired(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m.server.recordingStreams(), 0, kWaitMs);
        const int frames = m.stream->frameCount();
        QTest::qWait(100);
        QCOMPARE(m.stream->frameCount(), frames);
    }
};

QTEST_MAIN(tst_MusicReactiveEndToEnd)
#include "tst_MusicReactiveEndToEnd.moc"

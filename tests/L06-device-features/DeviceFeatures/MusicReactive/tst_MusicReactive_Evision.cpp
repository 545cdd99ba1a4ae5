// The chip-vendor Audio Sync against the emulated maker-firmware keyboard: the
// colour stream and its scaling, one write in flight with one frame waiting,
// the overlay bit, the per-profile switch, the LED positions from the layout,
// and what leaving does.

#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactive_Evision.h"

#include "Evision/EvisionStreamRecorder.h"
#include "FakeBandSource.h"
#include "L04-protocol/Evision/TableRig.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakeEventsMonitor.h"
#include "features/FakeHwProfiles.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

constexpr UniqueDeviceId kUid = 0x4D52;
constexpr int kProfiles = 3;

// The output path opened up, so that a test can hand it chosen frames.
class MusicReactiveProbe : public MusicReactive_Evision
{
    Q_OBJECT

public:
    using MusicReactive_Evision::MusicReactive_Evision;
    using MusicReactive_Evision::onMusicModeActivate;
    using MusicReactive_Evision::onMusicModeDeactivate;
    using MusicReactive_Evision::pushColorsToDevice;
};

DeviceKeys::Info key(int keyIndex, const QRectF& rect)
{
    DeviceKeys::Info info;
    info.key = DeviceKeys::Key::Key_A;
    info.keyIndex = keyIndex;
    info.rect = rect;
    return info;
}

QJsonObject lightingConfig()
{
    return QJsonObject{{"mappingTable", "RegularVorlan"}, {"modes", QJsonArray{"Static", "Wave"}},
                       {"minBrightness", 0}, {"maxBrightness", 4}, {"minDelay", 0}, {"maxDelay", 4},
                       {"defaults", QJsonArray{QJsonObject{{"mode", "Static"}, {"brightness", 2}}}}};
}

Emu::EvisionTableDevice::Options maker()
{
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    return options;
}

QJsonValue storedSettings(const QVector<MusicReactiveSettings>& records)
{
    return JsonSerialization::writeVersioned(records, true);
}

struct Keyboard
{
    explicit Keyboard(bool withLighting = true) : table(maker())
    {
        table.device.setTable(0x05, QByteArray(256, '\0'));
        info = device.add<FakeDeviceInfo>();
        info->m_layouts = {{"ANSI-US", "ANSI", "V", 1.0,
                            {key(0, QRectF(0.0, 0.1, 0.1, 0.1)), key(1, QRectF(0.1, 0.5, 0.1, 0.1)),
                             key(6, QRectF(0.4, 0.3, 0.2, 0.1))}}};
        uid = device.add<FakeDeviceUid>();
        uid->setUid(kUid);
        monitor = device.add<FakeEventsMonitor>();
        hwProfiles = device.add<FakeHwProfiles>(QJsonObject{{"profilesCount", kProfiles}}, kProfiles);
        const QList<std::any> transports{std::any(table.memory)};
        if (withLighting)
            lighting = device.add<Lightings_Evision>(lightingConfig(), transports);
        music = device.add<MusicReactiveProbe>(QJsonValue(), transports);
        music->setSpectrumSource(bands.source());
        music->setTickInterval(1h);
        device.complete();
    }

    void makeReady()
    {
        uid->setAvailable(true);
        monitor->setAvailable(true);
        hwProfiles->setAvailable(true);
        QTRY_VERIFY_WITH_TIMEOUT(music->available() && (!lighting || lighting->available()), 3000);
        QTRY_VERIFY(!emu().inSession());
    }

    // Music plays: the music mode is on and the overlay written.
    bool playMusic()
    {
        music->setEnabled(true);
        bands.sendLoud();
        music->tick();
        return QTest::qWaitFor([this] { return Emu::hasAudioOverlay(emu()) && !emu().inSession(); });
    }

    Emu::EvisionTableDevice& emu() { return table.device; }
    QVector<MusicReactiveSettings> stored()
    {
        QVector<MusicReactiveSettings> records;
        JsonSerialization::readVersioned(ProfilesController::instance()->loadPerDevice(kUid, Settings::Category::MusicReactive),
                                         records, true);
        return records;
    }
    void store(const QJsonValue& value)
    {
        ProfilesController::instance()->savePerDevice(kUid, Settings::Category::MusicReactive, value);
    }

    SettingsTestFolder settingsFolder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;
    FakeBandSource bands;
    TableRig table;
    Emu::EvisionStreamRecorder stream{table.device};
    FakeDevice device;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeEventsMonitor> monitor;
    std::shared_ptr<FakeHwProfiles> hwProfiles;
    std::shared_ptr<Lightings_Evision> lighting;
    std::shared_ptr<MusicReactiveProbe> music;
};

QByteArray rgb(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

} // namespace

class tst_MusicReactive_Evision : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<IMusicReactive::Mode>(); }

    void streamBytes_data()
    {
        QTest::addColumn<QVector<QColor>>("colors");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("half") << QVector<QColor>{QColor(255, 128, 1)} << 0.5f << rgb({127, 64, 0, 0, 0, 0}) << QByteArray(3, '\0');
        QTest::newRow("dark") << QVector<QColor>(170, Qt::white) << 0.0f << QByteArray(6, '\0') << QByteArray(3, '\0');
        QTest::newRow("full") << QVector<QColor>(170, QColor(1, 2, 3)) << 1.0f << rgb({1, 2, 3, 1, 2, 3}) << rgb({1, 2, 3});
        QTest::newRow("too many") << QVector<QColor>(200, QColor(9, 9, 9)) << 1.0f << rgb({9, 9, 9, 9, 9, 9}) << rgb({9, 9, 9});
    }

    void streamBytes()
    {
        QFETCH(QVector<QColor>, colors);
        QFETCH(float, scale);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, tail);
        const QByteArray stream = MusicReactive_Evision::streamOf(colors, scale);
        QCOMPARE(stream.size(), 510);
        QCOMPARE(stream.left(6), head);
        QCOMPARE(stream.right(3), tail);
    }

    void ledPositions()
    {
        // Two keys claim LED 3: the first keeps it. Rows run from 0 (top) to 1 (bottom).
        const QVector<QPointF> positions = MusicReactive_Evision::ledPositionsOf(
            {key(3, QRectF(0.1, 0.2, 0.2, 0.2)), key(3, QRectF(0.8, 0.8, 0.1, 0.1)), key(5, QRectF(0.5, 0.6, 0.2, 0.2)),
             key(170, QRectF(0.5, 0.5, 0.1, 0.1)), key(-1, QRectF(0.5, 0.5, 0.1, 0.1))});
        QCOMPARE(positions.size(), 170);
        QCOMPARE(positions.at(3), QPointF(0.2, 0.0));
        QCOMPARE(positions.at(5).x(), 0.6);
        QVERIFY(qFuzzyCompare(positions.at(5).y(), 0.4 / 0.55));
        QCOMPARE(positions.at(0), QPointF(-1.0, -1.0));

        // All centres on one row: y is 0 for that row.
        const QVector<QPointF> oneRow =
            MusicReactive_Evision::ledPositionsOf({key(0, QRectF(0.0, 0.4, 0.1, 0.1)), key(6, QRectF(0.5, 0.4, 0.1, 0.1))});
        QCOMPARE(oneRow.at(0), QPointF(0.05, 0.0));
        QCOMPARE(oneRow.at(6), QPointF(0.55, 0.0));
        QVERIFY(MusicReactive_Evision::ledPositionsOf({}).at(0).x() < 0);
    }

    void framesAreScaledByTheLightingsBrightness()
    {
        Keyboard keyboard;
        keyboard.makeReady();
        QCOMPARE(keyboard.lighting->getBrightness(), 2);
        keyboard.music->pushColorsToDevice(QVector<QColor>(170, QColor(255, 128, 1)));
        QTRY_COMPARE(keyboard.stream.frameCount(), 1);
        QCOMPARE(keyboard.stream.lastFrame().left(6), rgb({127, 64, 0, 127, 64, 0}));

        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setBrightness(0)), std::optional<bool>(true));
        keyboard.music->pushColorsToDevice(QVector<QColor>(170, Qt::white));
        QTRY_COMPARE(keyboard.stream.frameCount(), 2);
        QCOMPARE(keyboard.stream.lastFrame(), QByteArray(510, '\0'));
        // Ten table packets per frame, in order, from offset 0.
        const auto packets = keyboard.stream.packets();
        QCOMPARE(packets.size(), 20);
        QCOMPARE(packets.at(10).offset, 0);
    }

    void withoutLightingTheStreamIsUnscaled()
    {
        Keyboard keyboard(false);
        keyboard.makeReady();
        Log::LogCapture capture;
        keyboard.music->onMusicModeActivate();
        QVERIFY(!capture.contains("overlay ON"));
        keyboard.music->pushColorsToDevice({QColor(200, 100, 50)});
        QTRY_COMPARE(keyboard.stream.frameCount(), 1);
        QCOMPARE(keyboard.stream.lastFrame().left(6), rgb({200, 100, 50, 0, 0, 0}));
    }

    void oneWriteInFlightOneFrameWaiting()
    {
        Keyboard keyboard;
        keyboard.makeReady();
        keyboard.emu().setLatency(5ms);
        keyboard.music->pushColorsToDevice(QVector<QColor>(170, QColor(4, 4, 4)));
        keyboard.music->pushColorsToDevice(QVector<QColor>(170, QColor(8, 8, 8)));  // waits
        keyboard.music->pushColorsToDevice(QVector<QColor>(170, QColor(12, 12, 12))); // replaces it
        QTRY_COMPARE(keyboard.stream.frameCount(), 2);
        QTest::qWait(100);
        const auto frames = keyboard.stream.frames();
        QCOMPARE(frames.size(), 2);
        QCOMPARE(quint8(frames.at(0).bytes.at(0)), quint8(2));
        QCOMPARE(quint8(frames.at(1).bytes.at(0)), quint8(6));
        // The packets of one frame never interleave with the next's.
        for (int i = 0; i < keyboard.stream.packets().size(); ++i)
            QCOMPARE(keyboard.stream.packets().at(i).offset, (i % 10) * 56);

        // Leaving the music mode drops the waiting frame; the one in flight completes.
        keyboard.music->pushColorsToDevice(QVector<QColor>(170, QColor(16, 16, 16)));
        keyboard.music->pushColorsToDevice(QVector<QColor>(170, QColor(20, 20, 20)));
        keyboard.music->onMusicModeDeactivate();
        QTRY_COMPARE(keyboard.stream.frameCount(), 3);
        QTest::qWait(100);
        QCOMPARE(keyboard.stream.frameCount(), 3);
        QCOMPARE(quint8(keyboard.stream.lastFrame().at(0)), quint8(8));
    }

    void failedStreamWriteFreesTheNextFrame()
    {
        Keyboard keyboard;
        keyboard.makeReady();
        keyboard.emu().refuseCommand(0xB1, Emu::EvisionTableDevice::Refusal::NoReply);
        keyboard.music->pushColorsToDevice(QVector<QColor>(170, Qt::red));
        QTRY_VERIFY(!keyboard.emu().trace().filter("X b1").isEmpty());
        keyboard.emu().refuseCommand(0xB1, Emu::EvisionTableDevice::Refusal::None);
        keyboard.music->pushColorsToDevice(QVector<QColor>(170, Qt::blue));
        // Whatever became of the refused frame, the next one goes out whole.
        QTRY_COMPARE_WITH_TIMEOUT(keyboard.stream.lastFrame().left(3), rgb({0, 0, 127}), 3000);
    }

    void musicSwitchesTheOverlay()
    {
        Keyboard keyboard;
        keyboard.makeReady();
        QVERIFY(!Emu::hasAudioOverlay(keyboard.emu()));
        const quint8 modeByte = quint8(keyboard.emu().table(0x05).at(1));
        keyboard.music->setEnabled(true);
        keyboard.bands.sendLoud();
        Log::LogCapture capture;
        keyboard.music->tick();
        QVERIFY(capture.contains(Log::Severity::Info, "Music Rhythm: Audio Spectrum overlay ON"));
        QTRY_VERIFY(Emu::hasAudioOverlay(keyboard.emu()));
        QTRY_COMPARE(keyboard.stream.frameCount(), 1);
        // The header keeps the lighting's own effect underneath.
        QCOMPARE(quint8(keyboard.emu().table(0x05).at(1)), quint8(modeByte | 0x40));

        keyboard.bands.sendSilence();
        for (int i = 0; i < 21; ++i)
            keyboard.music->tick();
        QVERIFY(capture.contains(Log::Severity::Info, "Music Rhythm: Audio Spectrum overlay OFF"));
        QTRY_VERIFY(!Emu::hasAudioOverlay(keyboard.emu()));
    }

    void storedSwitchPerHardwareProfile()
    {
        {
            // Nothing stored: off, DancingNotes.
            Keyboard fresh;
            fresh.makeReady();
            QCOMPARE(fresh.music->enabled(), false);
            QCOMPARE(fresh.music->mode(), IMusicReactive::DancingNotes);
        }
        Keyboard keyboard;
        keyboard.store(storedSettings({{false, 0}, {true, 2}, {false, 1}}));
        keyboard.makeReady();
        QCOMPARE(keyboard.music->enabled(), false);
        QVERIFY(!keyboard.bands.isHeld());

        // Profile 1 keeps the switch on: the capture starts with AngelWings.
        keyboard.hwProfiles->setCurrentIndex(1);
        QTRY_VERIFY(keyboard.music->enabled());
        QCOMPARE(keyboard.music->mode(), IMusicReactive::AngelWings);
        QVERIFY(keyboard.bands.isHeld());
        keyboard.bands.sendLoud();
        keyboard.music->tick();
        QTRY_VERIFY(Emu::hasAudioOverlay(keyboard.emu(), 1));

        // Changes are stored in the profile's own record.
        keyboard.music->setMode(IMusicReactive::BlossomingHeart);
        QCOMPARE(keyboard.stored().value(1).mode, int(IMusicReactive::BlossomingHeart));
        QCOMPARE(keyboard.stored().value(0).mode, 0);

        // Profile 0's switch is off: capture stopped, overlay cleared.
        keyboard.hwProfiles->setCurrentIndex(0);
        QTRY_VERIFY(!keyboard.music->enabled());
        QVERIFY(!keyboard.bands.isHeld());
        QTRY_VERIFY(!Emu::hasAudioOverlay(keyboard.emu(), 1));

        // A software-profile change to the same values changes nothing.
        Log::LogCapture capture;
        keyboard.music->initialize();
        QVERIFY(capture.contains(Log::Severity::Debug, "No settings changes present skip initiaize"));
    }

    void badStoredValues()
    {
        Keyboard keyboard;
        keyboard.store(storedSettings({{true, 3}, {false, 0}, {false, 0}}));
        keyboard.makeReady();
        QVERIFY(keyboard.music->enabled());
        QCOMPARE(keyboard.music->mode(), IMusicReactive::BlossomingHeart);

        // A value of the wrong type is refused and the values held stay.
        QJsonObject damaged = storedSettings({{false, 1}, {false, 1}, {false, 1}}).toObject();
        QJsonObject envelope = damaged.value("content").toObject();
        QJsonArray records = envelope.value("content").toArray();
        QJsonObject first = records.at(0).toObject();
        first.insert("content", QJsonObject{{"enabled", "yes"}, {"mode", 1}});
        records.replace(0, first);
        envelope.insert("content", records);
        damaged.insert("content", envelope);
        damaged.insert("hash", double(JsonSerialization::envelopeHash(envelope)));
        keyboard.store(damaged);
        Log::LogCapture capture;
        keyboard.music->initialize();
        QVERIFY(capture.contains(Log::Severity::Error, "Failed to load \"MusicReactive_Evision\" settings!"));
        QVERIFY(keyboard.music->enabled());
        QCOMPARE(keyboard.music->mode(), IMusicReactive::BlossomingHeart);

        // A mode outside the four is DancingNotes.
        keyboard.store(storedSettings({{true, 9}, {false, 0}, {false, 0}}));
        keyboard.music->initialize();
        QCOMPARE(keyboard.music->mode(), IMusicReactive::DancingNotes);
        QVERIFY(capture.contains(Log::Severity::Warning, "Unknown music-reactive mode 9"));
    }

    void leavingClearsTheOverlayAndStopsTheCapture()
    {
        Keyboard keyboard;
        keyboard.makeReady();
        QVERIFY(keyboard.playMusic());

        // The device is dropped while still connected: the lighting goes first, as in the catalogue.
        keyboard.device.controller()->invalidate();
        QVERIFY(!keyboard.bands.isHeld());
        QTRY_VERIFY(!Emu::hasAudioOverlay(keyboard.emu()));
    }

    void quitWaitsForTheOverlayOff()
    {
        Keyboard keyboard;
        keyboard.makeReady();
        QVERIFY(keyboard.playMusic());

        keyboard.music->switchOverlayOffForQuit();
        QVERIFY2(!Emu::hasAudioOverlay(keyboard.emu()), "written before the quit goes on");
        QVERIFY(!keyboard.bands.isHeld());

        // A keyboard that does not answer: a Warning after the wait.
        keyboard.music->setEnabled(false);
        QVERIFY(keyboard.playMusic());
        keyboard.emu().refuseCommand(0x06, Emu::EvisionTableDevice::Refusal::NoReply);
        Log::LogCapture capture;
        keyboard.music->switchOverlayOffForQuit(20ms);
        QVERIFY(capture.contains(Log::Severity::Warning, "did not confirm the audio overlay off within 20 ms"));
    }
};

QTEST_GUILESS_MAIN(tst_MusicReactive_Evision)
#include "tst_MusicReactive_Evision.moc"

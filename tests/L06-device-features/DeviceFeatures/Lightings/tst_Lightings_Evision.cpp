// The chip-vendor keyboard lighting against the emulated table device: what it
// writes where, how it follows the keyboard, and how its writes fail.

#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/SideLightings_Evision.h"

#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/TableRig.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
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
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Log::Severity;
using P = LightingParameters;

namespace {

constexpr UniqueDeviceId kUid = 0x1234;
constexpr int kStride = 0x200;
constexpr int kBlock = 378;
// Far above the moment a test holds a reply: a loaded machine must not time the read out.
constexpr int kSlowKeyboardTimeoutMs = 10000;

const QJsonArray kModes{"Wave", "Spectrum", "Breathing", "Static", "Custom"};

QJsonObject mainConfig()
{
    return QJsonObject{
        {"mappingTable", "Regular"},
        {"modes", kModes},
        {"modesWithDelay", QJsonArray{"!Static"}},
        {"modesWithColors", QJsonArray{"Static"}},
        {"minBrightness", 0}, {"maxBrightness", 4}, {"minDelay", 0}, {"maxDelay", 4},
        {"defaults", QJsonArray{QJsonObject{{"mode", "Static"}, {"color", "#0000FF"}},
                                QJsonObject{{"mode", "Wave"}, {"random", "On"}},
                                QJsonObject{{"mode", "Breathing"}, {"brightness", 1}, {"color", "#00FF00"}}}},
    };
}

QJsonObject sideConfig()
{
    return QJsonObject{
        {"mappingTable", "Side"},
        {"modes", QJsonArray{"Breathing", "Ripples", "SingleKey", "Spectrum", "Static", "Wave"}},
        {"modesWithDelay", QJsonArray{"!Static"}},
        {"modesWithColors", QJsonArray{"!Spectrum"}},
        {"minBrightness", 0}, {"maxBrightness", 4}, {"minDelay", 0}, {"maxDelay", 4},
        {"hasLightingsEnabled", true},
        {"lightingsEnabledOffset", "0x34"},
    };
}

QJsonObject with(QJsonObject config, const QString& key, const QJsonValue& value)
{
    config.insert(key, value);
    return config;
}

// The space bar at 53 lights four more LEDs of its row.
QList<DeviceKeys::Info> keys()
{
    DeviceKeys::Info space;
    space.key = DeviceKeys::Key::Key_Space;
    space.keyIndex = 53;
    space.additionalLedIndexes = {29, 35, 41, 47};
    DeviceKeys::Info a;
    a.key = DeviceKeys::Key::Key_A;
    a.keyIndex = 2;
    return {a, space};
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

QByteArray rgbBlock(const QVector<QColor>& colors)
{
    QByteArray block(kBlock, '\0');
    for (int i = 0; i < colors.size() && i < 126; ++i) {
        block[3 * i] = char(colors[i].red());
        block[3 * i + 1] = char(colors[i].green());
        block[3 * i + 2] = char(colors[i].blue());
    }
    return block;
}

struct Keyboard
{
    enum class Lights { Main, Side, Both };

    explicit Keyboard(const QJsonObject& config = mainConfig(), int profilesCount = 3,
                      Emu::EvisionTableDevice::Options options = {}, Lights lights = Lights::Main,
                      int timeoutMs = TableRig::kTimeoutMs)
        : table(options, 64, timeoutMs)
    {
        info = device.add<FakeDeviceInfo>();
        info->m_layouts = {{"ANSI-US", "ANSI", "K", 1.0, keys()}};
        uid = device.add<FakeDeviceUid>();
        uid->setUid(kUid);
        monitor = device.add<FakeEventsMonitor>();
        if (profilesCount > 0) {
            hwProfiles = device.add<FakeHwProfiles>(
                QJsonObject{{"profilesCount", profilesCount}, {"customLightingsOffset", "0x200"}}, profilesCount);
        }
        const QList<std::any> transports{std::any(table.memory)};
        if (lights != Lights::Side)
            lighting = device.add<Lightings_Evision>(config, transports);
        if (lights != Lights::Main)
            side = device.add<SideLightings_Evision>(lights == Lights::Side ? config : sideConfig(), transports);
        device.complete();
    }

    void makeReady()
    {
        uid->setAvailable(true);
        monitor->setAvailable(true);
        if (hwProfiles)
            hwProfiles->setAvailable(true);
        QTRY_VERIFY_WITH_TIMEOUT((!lighting || lighting->available()) && (!side || side->available()), 3000);
        QTRY_VERIFY(!emu().inSession());
    }

    Emu::EvisionTableDevice& emu() { return table.device; }
    QByteArray modeTable(int offset, int size) { return emu().table(0x05).mid(offset, size); }
    // The table writes since the last clearTrace, without the session commands.
    QStringList writes()
    {
        QStringList result;
        for (const QString& line : emu().trace()) {
            if (line != QLatin1String("STX") && line != QLatin1String("ETX"))
                result << line;
        }
        return result;
    }
    int blockWrites(const QString& pattern)
    {
        return writes().filter(QRegularExpression("^W " + pattern)).size();
    }
    QJsonValue stored(Settings::Category category)
    {
        return ProfilesController::instance()->loadPerDevice(kUid, category);
    }

    TableRig table;
    FakeDevice device;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeEventsMonitor> monitor;
    std::shared_ptr<FakeHwProfiles> hwProfiles;
    std::shared_ptr<Lightings_Evision> lighting;
    std::shared_ptr<SideLightings_Evision> side;
};

// A read of the mode table at an offset, as the keyboard receives it (offset in bytes 5 and 6).
FakeHid::EmulatedInterface::Matcher modeTableRead(int offset)
{
    return [offset](const QByteArray& report) {
        return report.size() > 6 && quint8(report.at(3)) == ModeTable::kReadCommand &&
               (quint8(report.at(5)) | (quint8(report.at(6)) << 8)) == offset;
    };
}

// A write of the mode table (the header at 1, say) or of a custom-colours block, as the keyboard receives it.
FakeHid::EmulatedInterface::Matcher tableWrite(quint8 command, std::optional<int> offset = std::nullopt)
{
    return [command, offset](const QByteArray& report) {
        return report.size() > 6 && quint8(report.at(3)) == command &&
               (!offset || (quint8(report.at(5)) | (quint8(report.at(6)) << 8)) == *offset);
    };
}

constexpr quint8 kModeTableWrite = 0x06;
constexpr quint8 kCustomColorsWrite = 0x0B;

Emu::EvisionTableDevice::Options vorlan()
{
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    return options;
}

} // namespace

class tst_Lightings_Evision : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LightingParameters::registerMetaTypes(); }
    void init()
    {
        m_folder = std::make_unique<SettingsTestFolder>();
        m_settings = std::make_unique<Settings>(std::chrono::hours(1));
        m_profiles = std::make_unique<ProfilesController>();
    }
    void cleanup()
    {
        m_profiles.reset();
        m_settings.reset();
        m_folder.reset();
    }

    void eachProfileIsWrittenAtItsAddresses()
    {
        Keyboard keyboard;
        QTest::qWait(30);
        QVERIFY2(keyboard.emu().trace().isEmpty(), "waits for its dependencies");
        keyboard.makeReady();

        // Profile 0: on, Static blue, white custom colours.
        QCOMPARE(keyboard.modeTable(1, 8), bytes({0x03, 0x04, 0x02, 0x01, 0x00, 0x00, 0x00, 0xFF}));
        QCOMPARE(keyboard.modeTable(21, 1), bytes({0x00}));
        QCOMPARE(keyboard.emu().customColors(0, kStride), QByteArray(kBlock, char(0xFF)));

        // The keyboard switches to profile 2: that profile's record is written there.
        QSignalSpy modes(keyboard.lighting.get(), &ILightings::modeChanged);
        QSignalSpy brightness(keyboard.lighting.get(), &ILightings::brightnessChanged);
        keyboard.emu().clearTrace();
        keyboard.hwProfiles->setCurrentIndex(2);
        QTRY_COMPARE(modes.count(), 1);
        QCOMPARE(modes.at(0).at(0).value<P::Mode>(), P::Breathing);
        QCOMPARE(brightness.count(), 1);
        QCOMPARE(keyboard.lighting->getMode(), P::Breathing);
        QCOMPARE(keyboard.modeTable(129, 8), bytes({0x02, 0x01, 0x02, 0x01, 0x00, 0x00, 0xFF, 0x00}));
        QCOMPARE(keyboard.modeTable(149, 1), bytes({0x00}));
        QCOMPARE(keyboard.emu().customColors(2, kStride), QByteArray(kBlock, char(0xFF)));
        QVERIFY(keyboard.writes().contains("W 06 129+8"));
        QVERIFY(keyboard.writes().contains("W 06 149+1"));
        QVERIFY(keyboard.writes().contains("W 0b 1024+56"));

        // A setter stores the whole per-profile list, then writes the header of the current profile.
        keyboard.emu().clearTrace();
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setMode(P::Wave)), std::optional<bool>(true));
        QCOMPARE(keyboard.writes(), QStringList{"W 06 129+8"});
        QVector<LightingsSettings_v0_3_9> stored;
        JsonSerialization::readVersioned(keyboard.stored(Settings::Category::Lightings), stored, true);
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored[2].mode, P::Wave);
        QCOMPARE(stored[0].mode, P::Static);
    }

    void settersAndOverlayWriteTheHeader()
    {
        Keyboard keyboard(mainConfig(), 0);
        keyboard.makeReady();
        keyboard.emu().clearTrace();

        // The same value again is written again.
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setBrightness(4)), std::optional<bool>(true));
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setDirection(P::Right)), std::optional<bool>(true));
        QCOMPARE(keyboard.writes(), (QStringList{"W 06 1+8", "W 06 1+8"}));
        QCOMPARE(keyboard.modeTable(1, 8), bytes({0x03, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00, 0xFF}));
        LightingsSettings_v0_3_9 stored;
        JsonSerialization::readVersioned(keyboard.stored(Settings::Category::Lightings), stored, true);
        QCOMPARE(stored.direction, P::Right);

        // The overlay sets bit 0x40 of the mode byte once; it is not stored.
        keyboard.emu().clearTrace();
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setAudioReactiveOverlay(true)), std::optional<bool>(true));
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setAudioReactiveOverlay(true)), std::optional<bool>(true));
        QCOMPARE(keyboard.writes(), QStringList{"W 06 1+8"});
        QCOMPARE(quint8(keyboard.modeTable(1, 1).at(0)), quint8(0x43));
        keyboard.lighting->setColor(Qt::red);
        QTRY_COMPARE(keyboard.modeTable(1, 8), bytes({0x43, 0x04, 0x02, 0x00, 0x00, 0xFF, 0x00, 0x00}));
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setAudioReactiveOverlay(false)), std::optional<bool>(true));
        QCOMPARE(quint8(keyboard.modeTable(1, 1).at(0)), quint8(0x03));
    }

    // Music plays (the overlay on) as the keyboard moves to another hardware
    // profile: the block left gets its header back without the overlay, as no
    // record holds it, and the block run now carries it while the music lasts.
    void overlayLeavesTheBlockLeft()
    {
        Keyboard keyboard(mainConfig(), 3);
        keyboard.makeReady();
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setAudioReactiveOverlay(true)), std::optional<bool>(true));
        QCOMPARE(keyboard.modeTable(1, 1), bytes({0x43}));
        keyboard.hwProfiles->setCurrentIndex(2);
        QTRY_COMPARE(keyboard.modeTable(129, 1), bytes({0x42})); // Breathing, with the overlay
        QTRY_VERIFY(!keyboard.lighting->initInProgress() && !keyboard.emu().inSession());
        QTRY_COMPARE(keyboard.modeTable(1, 1), bytes({0x03}));
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setAudioReactiveOverlay(false)), std::optional<bool>(true));
        QCOMPARE(keyboard.modeTable(129, 1), bytes({0x02}));
        QCOMPARE(keyboard.modeTable(1, 1), bytes({0x03}));
    }

    void onOffSwitch()
    {
        Keyboard keyboard(mainConfig(), 0);
        keyboard.makeReady();
        keyboard.emu().clearTrace();
        QSignalSpy enabled(keyboard.lighting.get(), &ILightings::lightingsEnabledChanged);

        const QFuture<bool> same = keyboard.lighting->setLightingsEnabled(true);
        QVERIFY(same.isFinished() && same.result());
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setLightingsEnabled(false)), std::optional<bool>(true));
        QCOMPARE(keyboard.writes(), QStringList{"W 06 21+1"});
        QCOMPARE(keyboard.modeTable(21, 1), bytes({0x01}));
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setLightingsEnabled(true)), std::optional<bool>(true));
        QCOMPARE(keyboard.writes(), (QStringList{"W 06 21+1", "W 06 21+1", "W 06 1+8"}));
        QCOMPARE(keyboard.modeTable(21, 1), bytes({0x00}));
        QCOMPARE(enabled.count(), 0); // the caller's own change is not announced
    }

    void withoutOnOffSwitchTheByteIsLeftAloneButStillSwitchable()
    {
        Keyboard keyboard(with(mainConfig(), "hasLightingsEnabled", false), 0);
        keyboard.makeReady();
        QVERIFY(!keyboard.writes().contains("W 06 21+1"));

        keyboard.emu().clearTrace();
        emit keyboard.monitor->settingsChanged();
        QTRY_COMPARE(keyboard.writes(), QStringList{"R 05 1+8"});

        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setLightingsEnabled(false)), std::optional<bool>(true));
        QCOMPARE(keyboard.modeTable(21, 1), bytes({0x01}));
    }

    void customColoursChangedDuringAWriteAreFoldedIntoOneMore()
    {
        Keyboard keyboard(mainConfig(), 0);
        keyboard.makeReady();
        keyboard.emu().clearTrace();
        keyboard.emu().setLatency(15ms);
        Log::LogCapture capture;
        QSignalSpy progress(keyboard.lighting.get(), &ILightings::writeInProgressChanged);

        const QVector<QColor> first(126, Qt::red), second(126, Qt::green), third(126, Qt::blue);
        const QFuture<bool> a = keyboard.lighting->setCustomColors(first);
        const QFuture<bool> b = keyboard.lighting->setCustomColors(second);
        const QFuture<bool> c = keyboard.lighting->setCustomColors(third);
        QCOMPARE(keyboard.lighting->getCustomColors(), third);
        // An initialisation meanwhile (a dependency reporting again) keeps the new colours.
        keyboard.lighting->initialize();
        QCOMPARE(keyboard.lighting->getCustomColors(), third);

        QCOMPARE(TestSupport::outcomeOf(c, 5000), std::optional<bool>(true));
        QCOMPARE(TestSupport::outcomeOf(a), std::optional<bool>(true));
        QCOMPARE(TestSupport::outcomeOf(b), std::optional<bool>(true));
        QVERIFY(b == c);
        QCOMPARE(progress.count(), 2);
        QCOMPARE(progress.at(0).at(0).toBool(), true);
        QCOMPARE(progress.at(1).at(0).toBool(), false);
        QCOMPARE(capture.count("Writing of updated custom colors continues..."), 1);
        // The first write and one more; a packet the keyboard confirmed too late for
        // the queue (a loaded machine) is sent again by the memory's retry.
        const int writes = keyboard.blockWrites("0b 0\\+56$");
        QVERIFY2(writes >= 2 && writes <= 2 + capture.count("Memory::writeWithRetry, ConfirmationTimeout"),
                 qPrintable(QString::number(writes)));
        QCOMPARE(keyboard.emu().customColors(0, kStride), rgbBlock(third));
        LightingsSettings_v0_3_9 stored;
        JsonSerialization::readVersioned(keyboard.stored(Settings::Category::Lightings), stored, true);
        QCOMPARE(stored.customColors, third);
    }

    void additionalLedsTakeTheColourOfTheirKey()
    {
        Keyboard keyboard(mainConfig(), 0);
        keyboard.makeReady();

        QVector<QColor> colors(126, Qt::black);
        colors[53] = Qt::red;
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setCustomColors(colors)), std::optional<bool>(true));
        const QVector<QColor> stored = keyboard.lighting->getCustomColors();
        for (const int led : {29, 35, 41, 47, 53})
            QCOMPARE(stored[led], QColor(Qt::red));
        QCOMPARE(stored[30], QColor(Qt::black));

        // A short list: positions it does not reach are left alone.
        const QVector<QColor> shortList(40, Qt::green);
        QCOMPARE(keyboard.lighting->updateAdditionalLedsColors(shortList), shortList);
    }

    void keyboardSideChangesAreReadBack()
    {
        Keyboard keyboard(mainConfig(), 0);
        keyboard.makeReady();
        // The write must have reached the keyboard before the keyboard changes its
        // effect; otherwise it overwrites that change and there is nothing to read back.
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setRandom(P::On)), std::optional<bool>(true));
        QSignalSpy enabled(keyboard.lighting.get(), &ILightings::lightingsEnabledChanged);
        QSignalSpy modes(keyboard.lighting.get(), &ILightings::modeChanged);
        QSignalSpy brightness(keyboard.lighting.get(), &ILightings::brightnessChanged);

        // An effect change while lit: brightness, speed, direction and mode follow.
        keyboard.emu().changeOnKeyboard(1, bytes({0x00, 0x02, 0x03, 0x00, 0x00, 0x09, 0x09, 0x09}));
        emit keyboard.monitor->settingsChanged();
        QTRY_COMPARE(modes.count(), 1);
        QCOMPARE(keyboard.lighting->getMode(), P::Wave);
        QCOMPARE(keyboard.lighting->getBrightness(), 2);
        QCOMPARE(keyboard.lighting->getDelay(), 3);
        QCOMPARE(keyboard.lighting->getDirection(), P::Right);
        QCOMPARE(keyboard.lighting->getRandom(), P::On);
        QCOMPARE(keyboard.lighting->getColor(), QColor(0, 0, 255));
        LightingsSettings_v0_3_9 stored;
        JsonSerialization::readVersioned(keyboard.stored(Settings::Category::Lightings), stored, true);
        QCOMPARE(stored.mode, P::Wave);

        // A mode byte no mode has (the overlay bit) leaves the mode, not the rest.
        keyboard.emu().changeOnKeyboard(1, bytes({0x43, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00}));
        emit keyboard.monitor->settingsChanged();
        QTRY_COMPARE(keyboard.lighting->getBrightness(), 1);
        QCOMPARE(keyboard.lighting->getMode(), P::Wave);
        QCOMPARE(modes.count(), 1);

        // Switched off with a key: stored and announced once two reads of the
        // switch agree (each of its own length); the header is not read.
        keyboard.emu().clearTrace();
        keyboard.emu().changeOnKeyboard(21, bytes({0x01}));
        emit keyboard.monitor->settingsChanged();
        QTRY_COMPARE(enabled.count(), 1);
        QCOMPARE(enabled.at(0).at(0).toBool(), false);
        QCOMPARE(keyboard.writes(), (QStringList{"R 05 21+1", "R 05 21+2"}));

        // Back on: the program's header is written again.
        keyboard.emu().clearTrace();
        keyboard.emu().changeOnKeyboard(21, bytes({0x00}));
        emit keyboard.monitor->settingsChanged();
        QTRY_COMPARE(keyboard.writes(), (QStringList{"R 05 21+1", "R 05 21+2", "W 06 1+8"}));
        QCOMPARE(enabled.count(), 2);
    }

    // The keyboard changes its effect and speed, and the user turns the lighting
    // off while the keyboard is slow to answer the read of its switch. That read
    // is not taken (the user's switch is newer), but the switch write carries no
    // header: the keyboard's effect and speed are still read, so the program and
    // the profile run what the keyboard runs. (The brightness is not taken while
    // the lighting is off.)
    void aSwitchTurnedOffDuringAReadBackStillTakesTheKeyboardsEffect()
    {
        Keyboard keyboard(mainConfig(), 3, {}, Keyboard::Lights::Main, kSlowKeyboardTimeoutMs);
        keyboard.lighting->setRetryDelay(20ms);
        keyboard.makeReady();
        QCOMPARE(keyboard.lighting->getMode(), P::Static);
        QCOMPARE(keyboard.lighting->getDelay(), 2);

        keyboard.emu().holdReplies(modeTableRead(21));
        keyboard.emu().changeOnKeyboard(1, bytes({0x00, 0x01, 0x04})); // Wave, brightness 1, speed 4
        emit keyboard.monitor->settingsChanged();
        QTRY_COMPARE(keyboard.emu().heldRequests(), 1);
        const QFuture<bool> off = keyboard.lighting->setLightingsEnabled(false);
        keyboard.emu().releaseHeld();
        QCOMPARE(TestSupport::outcomeOf(off), std::optional<bool>(true));

        QTRY_COMPARE(keyboard.lighting->getMode(), P::Wave);
        QTRY_VERIFY(!keyboard.emu().inSession());
        QCOMPARE(keyboard.lighting->getDelay(), 4);
        QCOMPARE(keyboard.lighting->getBrightness(), 4);
        QVERIFY(!keyboard.lighting->getLightingsEnabled());
        QCOMPARE(keyboard.modeTable(21, 1), bytes({0x01}));
        QCOMPARE(keyboard.modeTable(1, 3), bytes({0x00, 0x01, 0x04}));
        QVector<LightingsSettings_v0_3_9> stored;
        JsonSerialization::readVersioned(keyboard.stored(Settings::Category::Lightings), stored, true);
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored[0].mode, P::Wave);
        QCOMPARE(stored[0].delay, 4);
        QVERIFY(!stored[0].lightingsEnabled);
    }

    // The side lighting's switch lies in each hardware profile's block, its
    // header in one block for all. The switch is turned off on the keyboard in
    // profile 0, and the read of it is answered once the keyboard runs profile
    // 1: profile 0's record still takes it, so that back in profile 0 the
    // keyboard stays off and the program shows it off.
    void aSideSwitchReadForAProfileLeftGoesToItsRecord()
    {
        Keyboard keyboard(sideConfig(), 3, {}, Keyboard::Lights::Side, kSlowKeyboardTimeoutMs);
        keyboard.side->setRetryDelay(20ms);
        keyboard.makeReady();
        QVERIFY(keyboard.side->getLightingsEnabled());

        keyboard.emu().holdReplies(modeTableRead(0x34));
        keyboard.emu().changeOnKeyboard(0x34, bytes({0x01}));
        emit keyboard.monitor->settingsChanged();
        QTRY_COMPARE(keyboard.emu().heldRequests(), 1);
        keyboard.hwProfiles->setCurrentIndex(1);
        QTRY_VERIFY(keyboard.side->initInProgress());
        keyboard.emu().releaseHeld();
        const auto firstRecordOn = [&keyboard] {
            const QJsonValue saved = keyboard.stored(Settings::Category::SideLightings);
            if (saved.isUndefined())
                return true; // nothing saved yet: the defaults, on
            QVector<LightingsSettings_v0_3_9> stored;
            JsonSerialization::readVersioned(saved, stored, true);
            return stored.size() != 3 || stored[0].lightingsEnabled;
        };
        QTRY_VERIFY(!firstRecordOn());
        QTRY_VERIFY(!keyboard.side->initInProgress() && !keyboard.emu().inSession());

        keyboard.hwProfiles->setCurrentIndex(0);
        QTRY_VERIFY(!keyboard.side->getLightingsEnabled());
        QTRY_VERIFY(!keyboard.side->initInProgress() && !keyboard.emu().inSession());
        QVERIFY(!keyboard.side->getLightingsEnabled());
        QCOMPARE(keyboard.modeTable(0x34, 1), bytes({0x01}));
    }

    void indexTableIsReadOnceBeforeTheFirstBlock()
    {
        Keyboard keyboard(with(mainConfig(), "supportsIndexTable", true), 0, vorlan());
        QByteArray indexTable(126, '\0');
        for (int i = 0; i < 126; ++i)
            indexTable[i] = char(i);
        indexTable[5] = char(0xFF); // colour 5 has no LED
        indexTable[0] = char(125);  // colour 0 lights the last slot
        indexTable[125] = char(0);  // and colour 125 the first
        keyboard.emu().setIndexTable(indexTable);
        keyboard.makeReady();
        QCOMPARE(keyboard.writes().filter("R 9b").size(), 3); // 126 bytes in 56-byte packets

        QVector<QColor> colors(126, Qt::black);
        colors[0] = Qt::red;
        colors[5] = Qt::green;
        keyboard.emu().clearTrace();
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setCustomColors(colors)), std::optional<bool>(true));
        QVERIFY(keyboard.writes().filter("R 9b").isEmpty());
        const QByteArray block = keyboard.emu().customColors(0, kStride);
        QCOMPARE(block.mid(3 * 125, 3), bytes({0xFF, 0x00, 0x00}));
        QCOMPARE(block.mid(3 * 5, 3), bytes({0x00, 0x00, 0x00}));
        colors[125] = Qt::blue;
        QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setCustomColors(colors)), std::optional<bool>(true));
        QCOMPARE(keyboard.emu().customColors(0, kStride).mid(0, 3), bytes({0x00, 0x00, 0xFF}));
    }

    void failuresTakeTheirPaths()
    {
        // A header write the device does not confirm: false, the value stays stored.
        {
            Keyboard keyboard(mainConfig(), 0);
            keyboard.makeReady();
            Log::LogCapture capture;
            keyboard.emu().refuseCommand(0x06, Emu::EvisionTableDevice::Refusal::NoReply);
            QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setMode(P::Wave), 5000), std::optional<bool>(false));
            QVERIFY(capture.contains(Severity::Error, "Lightings_Evision_Base::writeData"));
            QCOMPARE(keyboard.lighting->getMode(), P::Wave);
            LightingsSettings_v0_3_9 stored;
            JsonSerialization::readVersioned(keyboard.stored(Settings::Category::Lightings), stored, true);
            QCOMPARE(stored.mode, P::Wave);
        }
        // An index table that cannot be read: the custom colours are not written.
        {
            Keyboard keyboard(with(mainConfig(), "supportsIndexTable", true), 0, vorlan());
            keyboard.emu().refuseCommand(0x9B, Emu::EvisionTableDevice::Refusal::WrongReply);
            Log::LogCapture capture;
            keyboard.makeReady();
            QVERIFY(capture.contains(Severity::Error, "Failed to read custom colors index table!"));
            keyboard.emu().clearTrace();
            QCOMPARE(TestSupport::outcomeOf(keyboard.lighting->setCustomColors(QVector<QColor>(126, Qt::red)), 5000),
                     std::optional<bool>(false));
            QCOMPARE(keyboard.blockWrites("8b "), 0);
        }
    }

    void aNewerInitializationSupersedesARunningOne()
    {
        Keyboard keyboard(mainConfig(), 0);
        keyboard.makeReady();
        QSignalSpy modes(keyboard.lighting.get(), &ILightings::modeChanged);
        Log::LogCapture capture;
        keyboard.emu().setLatency(20ms);

        // Two software-profile switches in a row, each bringing another record.
        LightingsSettings_v0_3_9 wave;
        wave.mode = P::Wave;
        ProfilesController::instance()->savePerDevice(kUid, Settings::Category::Lightings,
                                                      JsonSerialization::writeVersioned(wave, true));
        keyboard.lighting->initialize();
        LightingsSettings_v0_3_9 breathing;
        breathing.mode = P::Breathing;
        ProfilesController::instance()->savePerDevice(kUid, Settings::Category::Lightings,
                                                      JsonSerialization::writeVersioned(breathing, true));
        keyboard.lighting->initialize();

        QTRY_VERIFY(capture.contains(Severity::Debug, "Cancel running initialize future"));
        QTRY_COMPARE(modes.count(), 1);
        QCOMPARE(modes.at(0).at(0).value<P::Mode>(), P::Breathing);
        QTRY_VERIFY(!keyboard.emu().inSession());
        QTest::qWait(50);
        QCOMPARE(modes.count(), 1);

        // Nothing changed since: nothing to write.
        keyboard.emu().clearTrace();
        keyboard.lighting->initialize();
        QVERIFY(capture.contains(Severity::Debug, "No settings changes present skip initiaize"));
        QVERIFY(keyboard.emu().trace().isEmpty());
    }

    void missingDependencyOrTableNameIsReported()
    {
        TableRig table;
        FakeDevice device;
        auto uid = device.add<FakeDeviceUid>();
        device.add<FakeDeviceInfo>();
        Log::LogCapture capture;
        auto lighting = device.add<Lightings_Evision>(with(mainConfig(), "mappingTable", "Sideways"),
                                                      QList<std::any>{std::any(table.memory)});
        QCOMPARE(lighting->mappingTable(), P::Regular);
        QVERIFY(capture.contains(Severity::Warning, "Sideways"));
        device.complete();
        uid->setAvailable(true);
        QTRY_VERIFY(capture.contains(Severity::Warning, "Required feature IEventsMonitor is missing"));
        QTest::qWait(30);
        QVERIFY(!lighting->available());
        QVERIFY(table.device.trace().isEmpty());
    }

    // Key 7's custom colour set red, its write not taken (lost on every
    // attempt), and hardware profile 1 picked at once: profile 0's block still
    // gets it, and does not keep white where the profile says red.
    void customColoursNotTakenForAProfileLeftAreWrittenIntoItsBlock()
    {
        Keyboard keyboard;
        keyboard.lighting->setRetryDelay(60ms);
        keyboard.makeReady();
        QVector<QColor> colours = keyboard.lighting->getCustomColors();
        colours[7] = Qt::red;
        keyboard.emu().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts,
                                   tableWrite(kCustomColorsWrite));
        const QFuture<bool> written = keyboard.lighting->setCustomColors(colours);
        keyboard.hwProfiles->setCurrentIndex(1);
        QCOMPARE(TestSupport::outcomeOf(written, 5000), std::optional<bool>(false));
        QTRY_COMPARE_WITH_TIMEOUT(keyboard.emu().customColors(0, kStride).mid(3 * 7, 3), bytes({0xFF, 0x00, 0x00}), 5000);
        QCOMPARE(keyboard.emu().lostRequests(), Evision::Memory::kWriteAttempts);
        QCOMPARE(keyboard.emu().customColors(1, kStride), QByteArray(kBlock, char(0xFF)));
    }

    // A change whose answer has not come when the keyboard goes (or the program
    // ends), with the keyboard on hardware profile 1 by then: once it is back,
    // profile 0's block gets it from its record. What is owed outlasts the feature.
    void changesOwedWhenTheKeyboardGoesAreWrittenOnReturn_data()
    {
        QTest::addColumn<bool>("colours"); // else the header's brightness
        QTest::newRow("header") << false;
        QTest::newRow("custom colours") << true;
    }

    void changesOwedWhenTheKeyboardGoesAreWrittenOnReturn()
    {
        QFETCH(bool, colours);
        {
            Keyboard keyboard;
            keyboard.makeReady();
            keyboard.emu().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts,
                                       colours ? tableWrite(kCustomColorsWrite) : tableWrite(kModeTableWrite, 1));
            QVector<QColor> red = keyboard.lighting->getCustomColors();
            red[7] = Qt::red;
            if (colours)
                keyboard.lighting->setCustomColors(red);
            else
                keyboard.lighting->setBrightness(1);
            keyboard.hwProfiles->setCurrentIndex(1);
            QTRY_COMPARE(keyboard.emu().lostRequests(), 1);
        }
        // The keyboard back (its memory new here, so whatever is written shows), on profile 1.
        Keyboard back;
        back.hwProfiles->setCurrentIndex(1);
        back.makeReady();
        if (colours)
            QTRY_COMPARE_WITH_TIMEOUT(back.emu().customColors(0, kStride).mid(3 * 7, 3), bytes({0xFF, 0x00, 0x00}), 5000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(back.modeTable(1, 2), bytes({0x03, 0x01}), 5000);
        QTRY_VERIFY(!back.emu().inSession());
        QTRY_VERIFY(m_settings->loadPerDevice(kUid, Settings::Category::OwedBlocks).toObject().isEmpty());
    }

    void sideLightingKeepsItsOwnRecordAndHeader()
    {
        Keyboard keyboard(mainConfig(), 3, {}, Keyboard::Lights::Both);
        keyboard.makeReady();
        QCOMPARE(keyboard.side->title(), QString("Side Lighting"));
        QCOMPARE(keyboard.lighting->title(), QString("Lighting"));
        QCOMPARE(keyboard.side->names(), (QStringList{"ILightings", "SideLightings_Evision"}));
        // Side on/off byte of profile 0 at 52; header at 40 (Spectrum is 0x01 in the side table).
        QCOMPARE(keyboard.modeTable(52, 1), bytes({0x00}));
        QCOMPARE(keyboard.modeTable(40, 8), bytes({0x01, 0x04, 0x02, 0x01, 0x00, 0xFF, 0xFF, 0xFF}));
        const QJsonValue mainRecord = keyboard.stored(Settings::Category::Lightings);

        keyboard.emu().clearTrace();
        QCOMPARE(TestSupport::outcomeOf(keyboard.side->setMode(P::Static)), std::optional<bool>(true));
        QCOMPARE(keyboard.writes(), QStringList{"W 06 40+8"});
        QCOMPARE(quint8(keyboard.modeTable(40, 1).at(0)), quint8(0x05));
        QVERIFY(!keyboard.stored(Settings::Category::SideLightings).isUndefined());
        QCOMPARE(keyboard.stored(Settings::Category::Lightings), mainRecord);

        // Direction, random colour and per-key colours are not the side lighting's.
        keyboard.emu().clearTrace();
        Log::LogCapture capture;
        const QFuture<bool> refused = keyboard.side->setDirection(P::Up);
        QVERIFY(refused.isFinished() && !refused.result());
        QVERIFY(capture.contains(Severity::Debug, "setDirection is not available!"));
        QVERIFY(!keyboard.side->setRandom(P::On).result());
        QVERIFY(!keyboard.side->setCustomColors(QVector<QColor>(126, Qt::red)).result());
        QCOMPARE(keyboard.side->getDirection(), P::Left);
        QCOMPARE(keyboard.side->getRandom(), P::Off);
        QVERIFY(keyboard.side->getCustomColors().isEmpty());
        QTest::qWait(20);
        QVERIFY(keyboard.emu().trace().isEmpty());

        // Another hardware profile: the side header stays at 40, its switch moves.
        // (Each write is waited for: they reach the keyboard one after the other.)
        keyboard.hwProfiles->setCurrentIndex(1);
        QTRY_VERIFY(keyboard.writes().contains("W 06 116+1"));
        QTRY_VERIFY(keyboard.writes().contains("W 06 40+8"));
        QTRY_VERIFY(keyboard.writes().contains("W 06 65+8"));
    }

private:
    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ProfilesController> m_profiles;
};

QTEST_MAIN(tst_Lightings_Evision)
#include "tst_Lightings_Evision.moc"

// The desk pad's lighting against the emulated pad: the header and the
// system-lighting flag it writes, the interactive effect driven through the
// desktop hooks, profile switches and how the stored record reads.

#include "TessoraPadRig.h"

#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "desktop/FakeHooks.h"
#include "kits/log/LogPipeline.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Log::Severity;
using P = LightingParameters;
using TestSupport::outcomeOf;

namespace {

using namespace TessoraPadRig;

constexpr std::chrono::milliseconds kIdle{150};

struct HooksHolder
{
    FakeHooks hooks;
};

// The pad over fake hooks, which the test moves by hand.
struct Pad : HooksHolder, TessoraPadRig::PadRig
{
    explicit Pad(bool withInfo = true) : TessoraPadRig::PadRig(hooks.backend(), kIdle, withInfo) {}

    // Moves the pointer every 20 ms for the given time.
    void movePointerFor(std::chrono::milliseconds span)
    {
        QElapsedTimer timer;
        timer.start();
        int x = 0;
        while (timer.elapsed() < span.count()) {
            ++x;
            hooks.move(QPoint(x, x));
            QTest::qWait(20);
        }
    }
};

// A stored record whose fields are given as JSON, wrapped as the profile keeps it.
QJsonValue storedRecord(const QJsonObject& fields)
{
    const QJsonObject envelope{{"content", fields}, {"version", 0}};
    return QJsonObject{{"hash", JsonSerialization::writeUInt32(JsonSerialization::envelopeHash(envelope))},
                       {"content", envelope}};
}

QJsonObject storedFields(const TessoraSettings& record)
{
    return record.writeJsonContent();
}

} // namespace

class tst_Lightings_Tessora : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ProfilesController> m_profiles;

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

    void initialisationWritesHeaderAndFlagInOneSession()
    {
        Pad pad;
        QTest::qWait(30);
        QVERIFY2(pad.emu().trace().isEmpty(), "waits for the identity");
        pad.makeReady();
        QCOMPARE(pad.emu().trace(), (QStringList{"STX", "W 06 0+11", "W 3d 0+1", "ETX"}));
        QCOMPARE(pad.header(), hex("0000040200 01FFFF000000"));
        QCOMPARE(pad.emu().table(kSystemEffect), hex("00"));
        QVERIFY(pad.emu().refusals().isEmpty());
        QVERIFY(!pad.hooks.mouseRunning());
    }

    // The header's bytes for the values that shape it.
    void headerBytes_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<P::Mode>("mode");
        QTest::addColumn<P::RandomFlag>("random");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QByteArray>("header");
        const QColor yellow(255, 255, 0);
        QTest::newRow("delay 0") << 0 << P::Wave << P::On << yellow << hex("0000040400 01FFFF000000");
        QTest::newRow("delay 4") << 4 << P::Wave << P::On << yellow << hex("0000040000 01FFFF000000");
        QTest::newRow("delay 5") << 5 << P::Wave << P::On << yellow << hex("000004FF00 01FFFF000000");
        QTest::newRow("Static ignores random") << 2 << P::Static << P::On << yellow << hex("0003040200 00FFFF000000");
        QTest::newRow("random off") << 2 << P::Curve << P::Off << yellow << hex("0004040200 00FFFF000000");
        QTest::newRow("alpha not sent") << 2 << P::Spectrum << P::Off << QColor(1, 2, 3, 4)
                                        << hex("0005040200 0001020300 00");
        QTest::newRow("mode outside the table") << 2 << P::Meteor << P::On << yellow << hex("0000040200 00FFFF000000");
    }

    void headerBytes()
    {
        QFETCH(int, delay);
        QFETCH(P::Mode, mode);
        QFETCH(P::RandomFlag, random);
        QFETCH(QColor, color);
        QFETCH(QByteArray, header);
        Pad pad;
        pad.makeReady();
        pad.lighting->setDelay(delay);
        pad.lighting->setMode(mode);
        pad.lighting->setRandom(random);
        pad.lighting->setColor(color);
        QTRY_COMPARE(pad.header(), header);
        QTRY_VERIFY(!pad.emu().inSession());
        QVERIFY(pad.emu().refusals().isEmpty());
    }

    void settersStoreSignalAndWriteOnlyChanges()
    {
        Pad pad;
        pad.makeReady();
        pad.emu().clearTrace();
        QSignalSpy brightness(pad.lighting.get(), &ILightings::brightnessChanged);
        QSignalSpy modes(pad.lighting.get(), &ILightings::modeChanged);
        QSignalSpy interactive(pad.lighting.get(), &Lightings_Tessora::interactiveEffectChanged);

        // Stored values, no direction and no custom colours: true at once, nothing written.
        for (const QFuture<bool>& same :
             {pad.lighting->setBrightness(4), pad.lighting->setDelay(2), pad.lighting->setMode(P::Wave),
              pad.lighting->setRandom(P::On), pad.lighting->setColor(QColor(255, 255, 0)),
              pad.lighting->setDirection(P::Right), pad.lighting->setCustomColors({Qt::red})}) {
            QVERIFY(same.isFinished());
            QCOMPARE(same.result(), true);
        }
        pad.lighting->setInteractiveEffect(false);
        pad.lighting->setSystemLighting(false);
        QTest::qWait(30);
        QVERIFY(pad.emu().trace().isEmpty());
        QCOMPARE(pad.lighting->getDirection(), P::Left);
        QVERIFY(pad.lighting->getCustomColors().isEmpty());
        QCOMPARE(brightness.count() + interactive.count(), 0);

        // A change: signal (none for the mode, the adapter announces it), store, write in a session.
        QCOMPARE(outcomeOf(pad.lighting->setBrightness(1)), std::optional<bool>(true));
        QCOMPARE(outcomeOf(pad.lighting->setMode(P::Breathing)), std::optional<bool>(true));
        QCOMPARE(brightness.count(), 1);
        QCOMPARE(modes.count(), 0);
        QCOMPARE(pad.tableWrites(), (QStringList{"W 06 0+11", "W 06 0+11"}));
        QCOMPARE(pad.header(), hex("0002010200 01FFFF000000"));
        TessoraSettings stored;
        JsonSerialization::readVersioned(m_profiles->loadPerDevice(kUid, Settings::Category::Lightings), stored, true);
        QCOMPARE(stored.brightness, 1);
        QCOMPARE(stored.mode, P::Breathing);
    }

    void interactiveEffectWritesOnlyAtStartAndEndOfMovement()
    {
        Pad pad;
        pad.makeReady();
        pad.emu().clearTrace();

        // On: the record with byte 10 set in a session, then the resting speed in a plain write.
        pad.lighting->setInteractiveEffect(true);
        QTRY_COMPARE(pad.headerWrites().size(), 2);
        QTRY_VERIFY(pad.hooks.mouseRunning());
        QCOMPARE(pad.headerWrites().at(0), std::make_pair(hex("0000040200 01FFFF000001"), true));
        QCOMPARE(pad.headerWrites().at(1), std::make_pair(hex("0000040000 01FFFF000001"), false));
        QCOMPARE(pad.emu().trace().filter("P 06").size(), 1);

        // Movement for several idle periods: one write at full speed, then one at
        // the resting speed once the pointer has been still for the idle delay.
        pad.emu().clearTrace();
        pad.movePointerFor(4 * kIdle);
        QTRY_COMPARE(pad.headerWrites().size(), 1);
        QCOMPARE(pad.headerWrites().at(0).first.at(3), char(4));
        QTest::qWait(int(kIdle.count()) / 2);
        QCOMPARE(pad.headerWrites().size(), 1);
        QTRY_COMPARE(pad.headerWrites().size(), 2);
        QCOMPARE(pad.headerWrites().at(1), std::make_pair(hex("0000040000 01FFFF000001"), false));
        QTest::qWait(2 * int(kIdle.count()));
        QCOMPARE(pad.headerWrites().size(), 2);

        // A settings write while active sends the stored speed; the next movement the full speed again.
        pad.emu().clearTrace();
        QCOMPARE(outcomeOf(pad.lighting->setDelay(1)), std::optional<bool>(true));
        QCOMPARE(pad.header().at(3), char(3));
        pad.hooks.move(QPoint(5, 5));
        QTRY_COMPARE(pad.headerWrites().size(), 2);
        QCOMPARE(pad.headerWrites().at(1).first.at(3), char(4));
        QTRY_COMPARE(pad.headerWrites().size(), 3);
        QCOMPARE(pad.headerWrites().at(2).first.at(3), char(0));
    }

    void systemLightingOrUnavailabilityStopsTheEffect()
    {
        Pad pad;
        pad.makeReady();
        pad.lighting->setInteractiveEffect(true);
        QTRY_VERIFY(pad.hooks.mouseRunning());
        QTRY_COMPARE(pad.headerWrites().size(), 3);

        // System lighting on: its flag in a session, the hook stops, movement writes nothing.
        pad.emu().clearTrace();
        pad.hooks.move(QPoint(1, 1));
        pad.lighting->setSystemLighting(true);
        QTRY_VERIFY(!pad.hooks.mouseRunning());
        QTRY_COMPARE(pad.emu().table(kSystemEffect), hex("01"));
        QVERIFY(!pad.lighting->isListening());
        QTRY_VERIFY(pad.emu().trace().endsWith(QStringLiteral("ETX")) && !pad.emu().inSession());
        pad.emu().clearTrace();
        pad.hooks.move(QPoint(2, 2));
        QTest::qWait(2 * int(kIdle.count()));
        QCOMPARE(pad.emu().trace(), QStringList());

        // Off again: the flag, the hook back and the header at the resting speed.
        pad.lighting->setSystemLighting(false);
        QTRY_VERIFY(pad.hooks.mouseRunning());
        QTRY_COMPARE(pad.headerWrites().size(), 1);
        QCOMPARE(pad.emu().table(kSystemEffect), hex("00"));
        QCOMPARE(pad.headerWrites().at(0), std::make_pair(hex("0000040000 01FFFF000001"), false));

        // The identity goes: unavailable, the hook stops, nothing is written.
        pad.uid->setAvailable(false);
        QVERIFY(!pad.lighting->available());
        QTRY_VERIFY(!pad.hooks.mouseRunning());
        pad.emu().clearTrace();
        QVERIFY(!pad.hooks.move(QPoint(3, 3)));
        QTest::qWait(2 * int(kIdle.count()));
        QCOMPARE(pad.emu().trace(), QStringList());

        // Back: the initialisation, then the effect resumes.
        pad.uid->setAvailable(true);
        QTRY_VERIFY(pad.lighting->available());
        QTRY_VERIFY(pad.hooks.mouseRunning());
    }

    void profileSwitchReloadsRewritesAndSignalsChanges()
    {
        Pad pad;
        pad.makeReady();
        pad.lighting->setBrightness(1);
        pad.lighting->setSystemLighting(true);
        QTRY_COMPARE(pad.emu().table(kSystemEffect), hex("01"));
        QTRY_VERIFY(!pad.emu().inSession());

        QSignalSpy brightness(pad.lighting.get(), &ILightings::brightnessChanged);
        QSignalSpy delay(pad.lighting.get(), &ILightings::delayChanged);
        QSignalSpy mode(pad.lighting.get(), &ILightings::modeChanged);
        QSignalSpy system(pad.lighting.get(), &Lightings_Tessora::systemLightingChanged);
        QSignalSpy interactive(pad.lighting.get(), &Lightings_Tessora::interactiveEffectChanged);
        pad.emu().clearTrace();
        m_profiles->createProfile(ProfileInfo{"Second", QString(), {}, false});
        QTRY_COMPARE(system.count(), 1);
        QCOMPARE(brightness.count(), 1);
        QCOMPARE(brightness.at(0).at(0).toInt(), 4);
        QCOMPARE(delay.count() + mode.count() + interactive.count(), 0);
        QCOMPARE(pad.emu().trace(), (QStringList{"STX", "W 06 0+11", "W 3d 0+1", "ETX"}));
        QCOMPARE(pad.header(), hex("0000040200 01FFFF000000"));
        QCOMPARE(pad.emu().table(kSystemEffect), hex("00"));

        brightness.clear();
        system.clear();
        m_profiles->setSelectedProfile(0, false);
        QTRY_COMPARE(system.count(), 1);
        QCOMPARE(brightness.count(), 1);
        QCOMPARE(pad.lighting->getBrightness(), 1);
        QTRY_COMPARE(pad.emu().table(kSystemEffect), hex("01"));
    }

    void profileSwitchStartsAndStopsTheEffect()
    {
        Pad pad;
        pad.makeReady();
        pad.lighting->setInteractiveEffect(true);
        QTRY_VERIFY(pad.hooks.mouseRunning());

        m_profiles->createProfile(ProfileInfo{"Second", QString(), {}, false});
        QTRY_VERIFY(!pad.hooks.mouseRunning());
        QVERIFY(!pad.lighting->interactiveEffect());
        QTRY_VERIFY(!pad.emu().inSession());
        pad.emu().clearTrace();
        QVERIFY(!pad.hooks.move(QPoint(1, 1)));
        QTest::qWait(2 * int(kIdle.count()));
        QCOMPARE(pad.emu().trace(), QStringList());

        m_profiles->setSelectedProfile(0, false);
        QTRY_VERIFY(pad.hooks.mouseRunning());
        QTRY_COMPARE(pad.headerWrites().size(), 2);
        QCOMPARE(pad.headerWrites().at(1), std::make_pair(hex("0000040000 01FFFF000001"), false));
    }

    // The pad comes back and its initialisation is under way with the record
    // selected before: a switch now must end with the new profile's lighting.
    void profileSelectedWhileInitialisingIsTheOneWritten()
    {
        Pad pad;
        pad.makeReady();
        QCOMPARE(outcomeOf(pad.lighting->setBrightness(1)), std::optional<bool>(true));
        pad.uid->setAvailable(false);
        pad.emu().holdReplies([](const QByteArray&) { return true; });
        pad.uid->setAvailable(true);
        QTRY_COMPARE(pad.emu().heldRequests(), 1);
        m_profiles->createProfile(ProfileInfo{"Second", QString(), {}, false});
        pad.emu().releaseHeld();
        QTRY_VERIFY(pad.lighting->available());
        QTRY_VERIFY(!pad.emu().inSession());
        QTRY_COMPARE(pad.lighting->getBrightness(), 4);
        QTRY_COMPARE(pad.header(), hex("0000040200 01FFFF000000"));
    }

    // A change whose write the pad refused, and its resend, is written again.
    void changeNotTakenIsWrittenAgain_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<quint8>("command");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("refused");
        // The write and its one resend; with the effect on, the plain write that follows and its resend too.
        QTest::newRow("brightness") << 0 << kModeTableWrite << 2 << 1 << 2;
        QTest::newRow("pointer-following effect") << 1 << kModeTableWrite << 10 << 1 << 4;
        QTest::newRow("system lighting") << 2 << kSystemEffect << 0 << 1 << 2;
    }

    void changeNotTakenIsWrittenAgain()
    {
        QFETCH(int, change);
        QFETCH(quint8, command);
        QFETCH(int, byte);
        QFETCH(int, value);
        QFETCH(int, refused);
        Pad pad;
        pad.makeReady();
        pad.emu().refuseNext(command, refused);
        if (change == 0)
            pad.lighting->setBrightness(1);
        else if (change == 1)
            pad.lighting->setInteractiveEffect(true);
        else
            pad.lighting->setSystemLighting(true);
        QTRY_COMPARE_WITH_TIMEOUT(int(quint8(pad.emu().table(command).at(byte))), value, 3000);
        QTRY_VERIFY(!pad.emu().inSession());
    }

    // How a stored record reads: the enumerations are lenient, the rest strict.
    void storedRecordReads_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<P::Mode>("mode");
        const QJsonObject fields = storedFields(TessoraSettings{});
        QJsonObject numericString = fields;
        numericString["mode"] = "1";
        QJsonObject absent = fields;
        absent.remove("mode");
        QJsonObject number = fields;
        number["mode"] = 3;
        QJsonObject boolean = fields;
        boolean["mode"] = true;
        QJsonObject unknown = fields;
        unknown["mode"] = "Sparkle";
        QJsonObject badBrightness = fields;
        badBrightness["brightness"] = "bright";
        QJsonObject badSwitch = fields;
        badSwitch["systemLighting"] = 2;
        QTest::newRow("numeric string") << numericString << true << P::Breathing;
        QTest::newRow("absent") << absent << true << P::Blinking;
        QTest::newRow("number") << number << true << P::Custom;
        QTest::newRow("other type") << boolean << true << P::Blinking;
        QTest::newRow("unknown name") << unknown << false << P::Curve;
        QTest::newRow("bad brightness") << badBrightness << false << P::Curve;
        QTest::newRow("bad switch") << badSwitch << false << P::Curve;
    }

    void storedRecordReads()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(bool, loads);
        QFETCH(P::Mode, mode);
        Pad pad;
        pad.makeReady();
        QCOMPARE(outcomeOf(pad.lighting->setMode(P::Curve)), std::optional<bool>(true));

        m_profiles->savePerDevice(kUid, Settings::Category::Lightings, storedRecord(fields));
        Log::LogCapture capture;
        pad.uid->setAvailable(false);
        pad.uid->setAvailable(true);
        QTRY_VERIFY(pad.lighting->available());
        QCOMPARE(pad.lighting->getMode(), mode);
        QCOMPARE(capture.contains(Severity::Error, "Failed to load \"Lightings_Tessora\" settings!"), !loads);
    }

    void failedInitialisationIsRetried()
    {
        Log::LogCapture capture;
        Pad pad;
        // The write and its one resend.
        pad.emu().refuseNext(kSystemEffect, 2);
        pad.uid->setAvailable(true);
        QTRY_VERIFY_WITH_TIMEOUT(pad.lighting->available(), 3000);
        QVERIFY(capture.contains(Severity::Error, "Failed to initialize Lightings_Tessora: "));
        QVERIFY(capture.contains(Severity::Error, "Going to retry..."));
        QVERIFY(capture.contains(Severity::Error, "Lightings_Tessora::writeSystemLighting"));
        QCOMPARE(pad.emu().table(kSystemEffect), hex("00"));
    }

    void withoutDeviceInformationStaysUnavailable()
    {
        Log::LogCapture capture;
        Pad pad(false);
        pad.uid->setAvailable(true);
        QTRY_VERIFY(capture.contains(Severity::Warning, "IDeviceInfo is missing"));
        QTest::qWait(30);
        QVERIFY(!pad.lighting->available());
        QVERIFY(pad.emu().trace().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_Lightings_Tessora)
#include "tst_Lightings_Tessora.moc"

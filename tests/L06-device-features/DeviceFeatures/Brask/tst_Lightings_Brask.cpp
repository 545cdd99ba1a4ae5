// The gaming-brand mouse's lighting against the emulated mouse: the command
// bytes of each setting, the initialisation order, hardware-profile switches,
// the stored record and its older forms, failures and the cable-only rule of
// the wireless mouse.

#include "BraskMouseRig.h"

#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Brask.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace std::chrono_literals;
using P = LightingParameters;
using TestSupport::outcomeOf;
using Lighting = Emu::BraskMouseFirmware::Lighting;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

struct LightingRig : BraskMouseRig
{
    explicit LightingRig(bool wireless = false) : BraskMouseRig(wireless)
    {
        lighting = device.add<Lightings_Brask>(lightingConfig(), transports());
        lighting->setRetryDelay(30ms);
    }

    // Starts and waits for the first initialisation.
    void ready()
    {
        start();
        QTRY_VERIFY(lighting->available());
    }

    QJsonValue stored() const { return profiles.loadPerDevice(kUid, Settings::Category::Lightings); }
    void store(const QJsonValue& value) { profiles.savePerDevice(kUid, Settings::Category::Lightings, value); }

    std::shared_ptr<Lightings_Brask> lighting;
};

// The per-profile stored form, with the given element envelopes.
QJsonValue storedList(const QJsonArray& elements)
{
    const QJsonObject envelope{{"content", elements}, {"version", 0}};
    return QJsonObject{{"hash", JsonSerialization::writeUInt32(JsonSerialization::envelopeHash(envelope))},
                       {"content", envelope}};
}

QJsonObject element(const QJsonObject& content, int version)
{
    return QJsonObject{{"content", content}, {"version", version}};
}

QJsonObject colorValue(const QColor& color)
{
    return JsonSerialization::writeVersioned(color, false).toObject();
}

// A stored list of five defaults whose element at index carries `content` in `version`.
QJsonValue storedWith(int index, const QJsonObject& content, int version)
{
    QJsonArray elements;
    for (int i = 0; i < BraskMouseRig::kProfiles; ++i)
        elements << (i == index ? element(content, version)
                                : element(LightingsSettings_v0_3_6{}.writeJsonContent(), LightingsSettings_v0_3_6::kJsonVersion));
    return storedList(elements);
}

} // namespace

class tst_Lightings_Brask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        LightingParameters::registerMetaTypes();
        BraskDeviceMode::registerMetaTypes();
    }

    void namesAndConstruction()
    {
        LightingRig rig;
        QCOMPARE(rig.lighting->names(), (QStringList{"ILightings", "Lightings_Brask"}));
        QCOMPARE(rig.lighting->settingsCategory(), Settings::Category::Lightings);
        QVERIFY(!rig.lighting->settings());
        QVERIFY(!rig.lighting->available());
        // The first protocol object must be the queue.
        QVERIFY_EXCEPTION_THROWN(Lightings_Brask({}, QJsonValue(), {rig.rig.actions}), std::bad_any_cast);
    }

    // Defaults, in the order brightness, colour, effect, delay; no direction.
    void initialisationSendsTheCurrentProfileInOrder()
    {
        LightingRig rig;
        rig.ready();
        const QList<QByteArray> expected{hex("A0070301 80"), hex("A0070304 FFFFFF"), hex("A0070302 00"),
                                         hex("A0070303 983A")};
        QCOMPARE(rig.sent(0x07, expected), expected);
        const Lighting device = rig.mouse.lighting(0);
        QCOMPARE(device.brightness, std::optional<quint8>(128));
        QCOMPARE(device.delay, std::optional<quint16>(15000));
        QVERIFY(!device.direction);
        QCOMPARE(rig.lighting->settingsCount(), BraskMouseRig::kProfiles);
    }

    // Each setter: stored, saved, announced (the effect excepted) and sent as one command.
    void settersSendOneCommand()
    {
        struct Case
        {
            const char* name;
            std::function<QFuture<bool>(Lightings_Brask&)> set;
            QByteArray bytes;
            const char* signal; // the announcing signal, or none
        };
        const QList<Case> cases{
            {"brightness 200", [](Lightings_Brask& l) { return l.setBrightness(200); }, hex("A0070301C8"),
             SIGNAL(brightnessChanged(int))},
            {"delay 15000 from another", [](Lightings_Brask& l) { return l.setDelay(15000); }, hex("A0070303983A"),
             SIGNAL(delayChanged(int))},
            {"colour", [](Lightings_Brask& l) { return l.setColor(QColor(255, 0, 128)); }, hex("A0070304FF0080"),
             SIGNAL(colorChanged(QColor))},
            {"Breathing", [](Lightings_Brask& l) { return l.setMode(P::Breathing); }, hex("A007030202"), nullptr},
            {"Rainbow is sent as Wave's code", [](Lightings_Brask& l) { return l.setMode(P::Rainbow); },
             hex("A007030200"), nullptr},
            {"direction Up", [](Lightings_Brask& l) { return l.setDirection(P::Up); }, hex("A007030603"),
             SIGNAL(directionChanged(LightingParameters::Direction))},
        };
        for (const Case& c : cases) {
            LightingRig rig;
            rig.ready();
            if (QByteArray(c.name).startsWith("delay"))
                QCOMPARE(outcomeOf(rig.lighting->setDelay(5000)), std::optional<bool>(true));
            else if (QByteArray(c.name).startsWith("Rainbow"))
                QCOMPARE(outcomeOf(rig.lighting->setMode(P::Static)), std::optional<bool>(true));
            const int before = rig.requests(0x07).size();
            QSignalSpy modeChanges(rig.lighting.get(), &ILightings::modeChanged);
            std::unique_ptr<QSignalSpy> spy;
            if (c.signal)
                spy = std::make_unique<QSignalSpy>(rig.lighting.get(), c.signal);
            QVERIFY2(outcomeOf(c.set(*rig.lighting)) == std::optional<bool>(true), c.name);
            QVERIFY2(rig.requests(0x07).size() == before + 1, c.name);
            QVERIFY2(rig.sent(0x07, {c.bytes}, before) == QList<QByteArray>{c.bytes}, c.name);
            if (spy)
                QVERIFY2(spy->size() == 1, c.name);
            QVERIFY2(modeChanges.isEmpty(), c.name);
            // Saved before the device answered: what the profile holds reads back the same.
            LightingsSettings_v0_3_6 current;
            QVector<LightingsSettings_v0_3_6> stored;
            JsonSerialization::readVersioned(rig.stored(), stored, true);
            QVERIFY2(stored.size() == BraskMouseRig::kProfiles, c.name);
            current = stored.at(0);
            QVERIFY2(current.brightness == rig.lighting->getBrightness() && current.mode == rig.lighting->getMode()
                         && current.color == rig.lighting->getColor() && current.delay == rig.lighting->getDelay(),
                     c.name);
        }
    }

    // The value it already has: true at once, nothing sent, saved or announced.
    void unchangedValueSendsNothing()
    {
        LightingRig rig;
        rig.ready();
        const int before = rig.requests(0x07).size();
        QSignalSpy changes(rig.lighting.get(), &ILightings::brightnessChanged);
        const QFuture<bool> same = rig.lighting->setBrightness(128);
        QVERIFY(same.isFinished());
        QCOMPARE(same.result(), true);
        QVERIFY(rig.lighting->setColor(QColor(255, 255, 255)).result());
        TestSupport::spinFor(50);
        QCOMPARE(rig.requests(0x07).size(), before);
        QVERIFY(changes.isEmpty());
        QVERIFY(rig.stored().isUndefined());
    }

    // The direction is not stored: after a reload it is Left again.
    void directionIsNotKept()
    {
        LightingRig rig;
        rig.ready();
        QVERIFY(outcomeOf(rig.lighting->setDirection(P::Up)).value_or(false));
        QCOMPARE(rig.lighting->getDirection(), P::Up);
        QCOMPARE(rig.mouse.lighting(0).direction, std::optional<quint8>(3));
        QVERIFY(!rig.stored().toObject().value("content").toObject().value("content").toArray().at(0)
                     .toObject().value("content").toObject().contains("direction"));
        rig.lighting->initialize();
        QTRY_COMPARE(rig.lighting->getDirection(), P::Left);
    }

    // The device switches to hardware profile 3: its element goes to the device, in order.
    void hardwareProfileSwitchWritesThatElement()
    {
        LightingRig rig;
        const QJsonObject third{{"brightness", 40}, {"color", colorValue(QColor(1, 2, 3))}, {"mode", "Static"},
                                {"delay", 2000}};
        rig.store(storedWith(3, third, 1));
        rig.ready();
        QSignalSpy brightness(rig.lighting.get(), &ILightings::brightnessChanged);
        QSignalSpy modes(rig.lighting.get(), &ILightings::modeChanged);
        const int before = rig.requests(0x07).size();

        rig.switchHwProfile(3);
        QTRY_COMPARE(rig.requests(0x07).size(), before + 4);
        QTRY_COMPARE(rig.lighting->currentSettingsIndex(), 3);
        const QList<QByteArray> expected{hex("A007030128"), hex("A0070304010203"), hex("A007030203"),
                                         hex("A0070303D007")};
        QCOMPARE(rig.sent(0x07, expected, before), expected);
        QCOMPARE(rig.mouse.lighting(3).color, std::optional<QByteArray>(hex("010203")));
        QCOMPARE(rig.mouse.lighting(0).brightness, std::optional<quint8>(128));
        QTRY_COMPARE(brightness.size(), 1);
        QCOMPARE(brightness.first().first().toInt(), 40);
        QCOMPARE(modes.size(), 1);
        QCOMPARE(rig.lighting->getMode(), P::Static);
    }

    // Older and newer stored elements, and one that cannot be read.
    void storedElementForms_data()
    {
        QTest::addColumn<QJsonObject>("content");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<bool>("loads");
        const QJsonObject white = colorValue(Qt::white);
        QTest::newRow("version 0 speed") << QJsonObject{{"brightness", 9}, {"color", white}, {"mode", "Wave"},
                                                        {"speed", 5000}}
                                         << 0 << 5000 << 9 << true;
        QTest::newRow("version 1 hex string") << QJsonObject{{"brightness", "0x10"}, {"color", white},
                                                             {"mode", 2}, {"delay", "7000"}}
                                              << 1 << 7000 << 16 << true;
        QTest::newRow("version 2 gives defaults") << QJsonObject{{"anything", 1}} << 2 << 15000 << 128 << true;
        QTest::newRow("no brightness") << QJsonObject{{"color", white}, {"mode", "Wave"}, {"delay", 2000}} << 1
                                       << 15000 << 128 << false;
        QTest::newRow("out of range") << QJsonObject{{"brightness", 1e12}, {"color", white}, {"mode", "Wave"},
                                                     {"delay", 2000}}
                                      << 1 << 15000 << 128 << false;
    }

    void storedElementForms()
    {
        QFETCH(QJsonObject, content);
        QFETCH(int, version);
        QFETCH(int, delay);
        QFETCH(int, brightness);
        QFETCH(bool, loads);
        LightingRig rig;
        rig.store(storedWith(0, content, version));
        Log::LogCapture capture;
        rig.ready();
        QCOMPARE(rig.lighting->getDelay(), delay);
        QCOMPARE(rig.lighting->getBrightness(), brightness);
        QCOMPARE(capture.contains("Failed to load \"Lightings_Brask\" settings!"), !loads);
    }

    // The written form: five elements of version 1 with the four keys.
    void storedFormOfFiveProfiles()
    {
        LightingRig rig;
        rig.ready();
        QVERIFY(outcomeOf(rig.lighting->setBrightness(200)).value_or(false));
        const QJsonObject content = rig.stored().toObject().value("content").toObject();
        QCOMPARE(content.value("version").toInt(), 0);
        const QJsonArray elements = content.value("content").toArray();
        QCOMPARE(elements.size(), 5);
        const QJsonObject first = elements.at(0).toObject();
        QCOMPARE(first.value("version").toInt(), 1);
        QVERIFY(!first.contains("hash"));
        QCOMPARE(first.value("content").toObject().keys(), (QStringList{"brightness", "color", "delay", "mode"}));
        QCOMPARE(first.value("content").toObject().value("mode").toString(), QString("Wave"));
        QCOMPARE(first.value("content").toObject().value("brightness").toInt(), 200);
    }

    // A write the mouse never answers: false, and the value stays stored.
    void timedOutWriteKeepsTheStoredValue()
    {
        LightingRig rig;
        rig.ready();
        rig.mouse.setRefused(0x07, true);
        Log::LogCapture capture;
        QCOMPARE(outcomeOf(rig.lighting->setBrightness(10)), std::optional<bool>(false));
        QVERIFY(capture.contains("Lightings_Brask::setBrightnessImpl"));
        QCOMPARE(rig.lighting->getBrightness(), 10);
        QVector<LightingsSettings_v0_3_6> stored;
        JsonSerialization::readVersioned(rig.stored(), stored, true);
        QCOMPARE(stored.at(0).brightness, 10);
        QCOMPARE(rig.mouse.lighting(0).brightness, std::optional<quint8>(128));
    }

    // A failed initialisation logs and is tried again until it succeeds.
    void failedInitialisationIsRetried()
    {
        LightingRig rig;
        rig.mouse.setRefused(0x07, true);
        Log::LogCapture capture;
        rig.start();
        QTRY_VERIFY(capture.contains(Log::Severity::Error, "Failed to initialize Lightings_Brask: "));
        QTRY_VERIFY(capture.contains(Log::Severity::Error, "Going to retry..."));
        QVERIFY(!rig.lighting->available());
        rig.mouse.setRefused(0x07, false);
        QTRY_VERIFY(rig.lighting->available());
        QCOMPARE(rig.mouse.lighting(0).brightness, std::optional<quint8>(128));
    }

    // The mouse comes back and its initialisation is under way with the record
    // selected before: a switch of software profile, or of hardware profile on
    // the mouse, now must end with that record's lighting on the mouse, shown
    // and kept where it belongs.
    void switchWhileInitialisingIsTheOneWritten_data()
    {
        QTest::addColumn<bool>("onTheMouse");
        QTest::newRow("software profile") << false;
        QTest::newRow("hardware profile") << true;
    }

    void switchWhileInitialisingIsTheOneWritten()
    {
        QFETCH(bool, onTheMouse);
        LightingRig rig;
        rig.ready();
        QCOMPARE(outcomeOf(rig.lighting->setBrightness(10)), std::optional<bool>(true));
        rig.uid->setAvailable(false);
        QTRY_VERIFY(!rig.lighting->available());
        rig.rig.device.holdReplies([](const QByteArray& report) { return quint8(report.at(1)) == 0x07; });
        rig.uid->setAvailable(true);
        QTRY_COMPARE(rig.rig.device.heldRequests(), 1);
        const int profile = onTheMouse ? 2 : 0;
        if (onTheMouse)
            rig.switchHwProfile(profile);
        else
            rig.profiles.createProfile(ProfileInfo{"Second", QString(), {}, false});
        rig.rig.device.releaseHeld();

        QTRY_COMPARE(rig.mouse.lighting(profile).brightness, std::optional<quint8>(128));
        QTRY_VERIFY(rig.lighting->available());
        QCOMPARE(rig.lighting->currentSettingsIndex(), profile);
        QCOMPARE(rig.lighting->getBrightness(), 128);
        // A change now goes into that record, not over it with the one loaded before.
        QCOMPARE(outcomeOf(rig.lighting->setDelay(2000)), std::optional<bool>(true));
        QVector<LightingsSettings_v0_3_6> stored;
        JsonSerialization::readVersioned(rig.stored(), stored, true);
        QCOMPARE(stored.value(profile).brightness, 128);
        QCOMPARE(stored.value(profile).delay, 2000);
        QCOMPARE(stored.value(0).brightness, onTheMouse ? 10 : 128);
    }

    // A change made while a hardware profile switch is on its way belongs to
    // the profile shown, which the mouse may have left already: it waits for
    // the switch to end. A refused switch leaves the mouse on that profile,
    // which takes the change then; a switch taken leaves the change in its
    // record, written when the mouse runs that profile again, and not taken.
    void changeDuringASwitchWaitsForIt_data()
    {
        QTest::addColumn<int>("ending");
        QTest::newRow("switch refused") << 0;
        QTest::newRow("switch taken") << 2;
    }

    void changeDuringASwitchWaitsForIt()
    {
        QFETCH(int, ending);
        LightingRig rig;
        rig.ready();
        const int before = rig.requests(0x07).size();
        rig.hw->setIndexUpdateInProgress(true);
        const QFuture<bool> change = rig.lighting->setBrightness(77);
        QCOMPARE(rig.lighting->getBrightness(), 77);
        rig.mouse.setActiveProfile(ending);
        rig.hw->setCurrentIndex(ending);
        QTest::qWait(50);
        QCOMPARE(rig.requests(0x07).size(), before);
        rig.hw->setIndexUpdateInProgress(false);

        QCOMPARE(outcomeOf(change), std::optional<bool>(ending == 0));
        QTRY_COMPARE(rig.lighting->currentSettingsIndex(), ending);
        QTRY_VERIFY(rig.mouse.lighting(ending).delay.has_value()); // the last write of an initialisation
        QCOMPARE(rig.mouse.lighting(0).brightness, std::optional<quint8>(ending == 0 ? 77 : 128));
        QCOMPARE(rig.mouse.lighting(ending).brightness, std::optional<quint8>(ending == 0 ? 77 : 128));
        if (ending == 0)
            return;
        // Profile 0 runs again: its record goes to the mouse, the change included.
        rig.switchHwProfile(0);
        QTRY_COMPARE(rig.mouse.lighting(0).brightness, std::optional<quint8>(77));
        QCOMPARE(rig.mouse.lighting(ending).brightness, std::optional<quint8>(128));
        QTRY_COMPARE(rig.lighting->getBrightness(), 77);
    }

    // The mouse switches hardware profile and the initialisation for it fails: a
    // change made before the next attempt goes into the record of the profile
    // the mouse runs, and that attempt writes it, rather than leaving it in the
    // record of the profile left and the mouse on the old value.
    void changeAfterAFailedSwitchGoesToTheProfileTheMouseRuns()
    {
        LightingRig rig;
        rig.ready();
        // Time to make the change between the attempts.
        rig.lighting->setRetryDelay(1500ms);
        Log::LogCapture capture;
        rig.mouse.setRefused(0x07, true);
        rig.switchHwProfile(2);
        QTRY_VERIFY_WITH_TIMEOUT(capture.contains(Log::Severity::Error, "Going to retry..."), 10000);
        rig.mouse.setRefused(0x07, false);
        QCOMPARE(outcomeOf(rig.lighting->setBrightness(77)), std::optional<bool>(true));

        // The next attempt's last write.
        QTRY_VERIFY_WITH_TIMEOUT(rig.mouse.lighting(2).delay.has_value(), 5000);
        QCOMPARE(rig.mouse.lighting(2).brightness, std::optional<quint8>(77));
        QCOMPARE(rig.mouse.lighting(0).brightness, std::optional<quint8>(128));
        QCOMPARE(rig.lighting->currentSettingsIndex(), 2);
        QCOMPARE(rig.lighting->getBrightness(), 77);
        QVector<LightingsSettings_v0_3_6> stored;
        JsonSerialization::readVersioned(rig.stored(), stored, true);
        QCOMPARE(stored.value(2).brightness, 77);
        QCOMPARE(stored.value(0).brightness, 128);
    }

    void noRandomOrCustomColours()
    {
        LightingRig rig;
        Log::LogCapture capture;
        QCOMPARE(rig.lighting->getRandom(), P::Off);
        QVERIFY(rig.lighting->getCustomColors().isEmpty());
        QVERIFY(rig.lighting->setRandom(P::On).result());
        QVERIFY(rig.lighting->setCustomColors({Qt::red}).result());
        // Reads come from the interface at every turn; only writes warn.
        for (const char* text : {"getRandom is not implemented!", "getCustomColors is not implemented!"})
            QVERIFY2(capture.contains(Log::Severity::Debug, text), text);
        for (const char* text : {"setRandom is not implemented!", "setCustomColors is not implemented!"})
            QVERIFY2(capture.contains(Log::Severity::Warning, text), text);
        QVERIFY(capture.contains(Log::Severity::Critical, "Assertion failed: available()"));
        QVERIFY(rig.requests(0x07).isEmpty());
    }

    // The wireless mouse takes its lighting only on its cable.
    void wirelessMouseWaitsForUsb()
    {
        LightingRig rig(true);
        rig.mouse.setMode(Emu::BraskMouseFirmware::kWifi);
        rig.start();
        QTRY_COMPARE(rig.mode->currentMode(), BraskDeviceMode::DeviceMode::Wifi);
        TestSupport::spinFor(100);
        QVERIFY(!rig.lighting->available());
        QVERIFY(rig.requests(0x07).isEmpty());

        rig.mouse.setMode(Emu::BraskMouseFirmware::kUsb);
        QTRY_VERIFY(rig.lighting->available());
        QCOMPARE(rig.requests(0x07).size(), 4);

        rig.mouse.setMode(Emu::BraskMouseFirmware::kWifi);
        QTRY_VERIFY(!rig.lighting->available());
    }
};

QTEST_GUILESS_MAIN(tst_Lightings_Brask)
#include "tst_Lightings_Brask.moc"

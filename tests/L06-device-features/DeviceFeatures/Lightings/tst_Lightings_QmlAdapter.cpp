// The QML adapter over the lightings of emulated keyboards: the real detector,
// factory and feature classes build a K75 (main and side lighting) or a V65
// from the catalogue, and the adapter's reads and writes go through the
// lightings to the emulated mode table.

#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_QmlAdapter.h"
#include "L06-device-features/DeviceFeatures/Lightings/SideLightings_Evision.h"

#include <QSignalSpy>
#include <QTest>

using P = LightingParameters;
using Adapter = Lightings_QmlAdapter;

namespace {

// The names of the adapter's signals, in the order of emission.
struct SignalLog
{
    explicit SignalLog(Adapter* adapter)
    {
        const auto record = [this](const char* name) { return [this, name] { names.append(name); }; };
        QObject::connect(adapter, &Adapter::currentLightingNameChanged, record("currentLightingNameChanged"));
        QObject::connect(adapter, &Adapter::availableModesChanged, record("availableModesChanged"));
        QObject::connect(adapter, &Adapter::modeChanged, record("modeChanged"));
        QObject::connect(adapter, &Adapter::delayChanged, record("delayChanged"));
        QObject::connect(adapter, &Adapter::availableDirectionsChanged, record("availableDirectionsChanged"));
        QObject::connect(adapter, &Adapter::directionChanged, record("directionChanged"));
        QObject::connect(adapter, &Adapter::brightnessChanged, record("brightnessChanged"));
        QObject::connect(adapter, &Adapter::colorChanged, record("colorChanged"));
        QObject::connect(adapter, &Adapter::isRandomChanged, record("isRandomChanged"));
        QObject::connect(adapter, &Adapter::customColorsChanged, record("customColorsChanged"));
        QObject::connect(adapter, &Adapter::hasDelayChanged, record("hasDelayChanged"));
        QObject::connect(adapter, &Adapter::hasColorsChanged, record("hasColorsChanged"));
        QObject::connect(adapter, &Adapter::hasRandomChanged, record("hasRandomChanged"));
        QObject::connect(adapter, &Adapter::writeInProgressChanged, record("writeInProgressChanged"));
        QObject::connect(adapter, &Adapter::lightingsEnabledChanged, record("lightingsEnabledChanged"));
    }

    QStringList names;
};

struct Plugged
{
    std::unique_ptr<Emu::EvisionTableDevice> keyboard;
    std::shared_ptr<Adapter> adapter;
};

Plugged plug(CatalogueRig& rig, const Model& model)
{
    Plugged plugged;
    plugged.keyboard = rig.plug(model);
    if (!QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000))
        return plugged;
    const auto adapter = rig.feature<Adapter>("Lightings_QmlAdapter");
    const auto keyboard = plugged.keyboard.get();
    if (adapter && QTest::qWaitFor([&] { return adapter->available() && !keyboard->inSession(); }, 5000))
        plugged.adapter = adapter;
    return plugged;
}

// The mode-table writes so far.
int headerWrites(const Emu::EvisionTableDevice& keyboard)
{
    int writes = 0;
    for (const auto& packet : keyboard.packets())
        writes += packet.command == 0x06 ? 1 : 0;
    return writes;
}

} // namespace

class tst_Lightings_QmlAdapter : public QObject
{
    Q_OBJECT

private slots:
    void k75SwitchesBetweenMainAndSide()
    {
        CatalogueRig rig;
        auto [keyboard, adapter] = plug(rig, kK75);
        QVERIFY(adapter && adapter->available());
        QCOMPARE(adapter->lightingNames(), (QStringList{"Lightings_Evision", "SideLightings_Evision"}));
        QCOMPARE(adapter->currentLightingName(), QString("Lightings_Evision"));
        QCOMPARE(adapter->lightingTitle("Lightings_Evision"), QString("Lighting"));
        QCOMPARE(adapter->lightingTitle("SideLightings_Evision"), QString("Side Lighting"));
        QCOMPARE(adapter->mode(), P::FlowingLight);
        QCOMPARE(adapter->availableModes().size(), 19);
        // The catalogue's FlowingLight directions, the one listed last first.
        QCOMPARE(adapter->availableDirections(), (LightingDirections{P::Up, P::Down, P::Right, P::Left}));

        SignalLog log(adapter.get());
        adapter->setCurrentLightingName("SideLightings_Evision");
        QCOMPARE(log.names, (QStringList{"currentLightingNameChanged", "availableModesChanged", "modeChanged",
                                         "hasDelayChanged", "availableDirectionsChanged", "hasColorsChanged",
                                         "hasRandomChanged", "colorChanged", "isRandomChanged", "delayChanged",
                                         "brightnessChanged", "isRandomChanged", "directionChanged", "colorChanged",
                                         "customColorsChanged", "lightingsEnabledChanged"}));
        QCOMPARE(adapter->mode(), P::Spectrum);
        QCOMPARE(adapter->availableModes(),
                 (LightingModes{P::Breathing, P::Ripples, P::SingleKey, P::Spectrum, P::Static, P::Wave}));
        QVERIFY(adapter->hasLightingsEnabled());
        log.names.clear();
        adapter->setCurrentLightingName("SideLightings_Evision");
        QVERIFY(log.names.isEmpty());

        // A write reaches the side header at byte 40 of the profile's block.
        adapter->setMode(P::Static);
        QTRY_VERIFY(keyboard->table(0x05).at(40) != char(0x01)); // no longer Spectrum
        QTRY_VERIFY(!keyboard->inSession());

        // Equal values write nothing and say nothing.
        const int writes = headerWrites(*keyboard);
        log.names.clear();
        adapter->setMode(P::Static);
        adapter->setBrightness(adapter->brightness());
        adapter->setDelay(adapter->delay());
        adapter->setColor(adapter->color());
        adapter->setCustomColors(adapter->customColors());
        adapter->setLightingsEnabled(adapter->lightingsEnabled());
        QTest::qWait(50);
        QCOMPARE(headerWrites(*keyboard), writes);
        QVERIFY(log.names.isEmpty());
    }

    // The guards of colour and random colour, and the direction that follows a mode.
    void v65ModeRules()
    {
        CatalogueRig rig;
        auto [keyboard, adapter] = plug(rig, kV65);
        QVERIFY(adapter && adapter->available());
        QCOMPARE(adapter->lightingNames(), QStringList{"Lightings_Evision"});

        // Wave from Up takes the first of its directions ("Right"); from Left it keeps Left.
        adapter->setMode(P::Breathing);
        adapter->setDirection(P::Up);
        QCOMPARE(adapter->direction(), P::Up);
        SignalLog log(adapter.get());
        adapter->setMode(P::Wave);
        QCOMPARE(adapter->availableDirections(), (LightingDirections{P::Right, P::Left}));
        QCOMPARE(adapter->direction(), P::Right);
        QCOMPARE(log.names.last(), QString("directionChanged"));
        adapter->setDirection(P::Left);
        adapter->setMode(P::Breathing);
        QVERIFY(adapter->availableDirections().isEmpty());
        QCOMPARE(adapter->direction(), P::Left); // a mode without directions keeps it
        adapter->setMode(P::Wave);
        QCOMPARE(adapter->direction(), P::Left);

        // Spectrum has no colour and Static no random colour: both setters are refused.
        adapter->setMode(P::Spectrum);
        QVERIFY(!adapter->hasColors());
        const QColor before = adapter->color();
        adapter->setColor(before == Qt::green ? Qt::blue : Qt::green);
        QCOMPARE(adapter->color(), before);
        adapter->setMode(P::Static);
        QVERIFY(adapter->hasColors() && !adapter->hasRandom());
        adapter->setIsRandom(true);
        QVERIFY(!adapter->isRandom());
        adapter->setColor(QColor(1, 2, 3));
        QCOMPARE(adapter->color(), QColor(1, 2, 3));
        QTRY_COMPARE(keyboard->table(0x05).mid(6, 3), QByteArray::fromHex("010203"));
    }

    // However often the adapter initialises again (once per return of its
    // lightings), each lighting signal reaches it once; a vanished keyboard
    // takes the adapter with its lightings.
    void signalsArriveOnceAfterProfileSwitches()
    {
        CatalogueRig rig;
        auto [keyboard, adapter] = plug(rig, kK75);
        QVERIFY(adapter && adapter->available());
        const auto main = rig.feature<Lightings_Evision>("Lightings_Evision");
        const auto side = rig.feature<SideLightings_Evision>("SideLightings_Evision");
        const auto hwProfiles = rig.feature<IHwProfiles>("IHwProfiles");
        adapter->setCurrentLightingName("SideLightings_Evision");
        for (const int profile : {1, 2, 0}) {
            keyboard->switchProfileOnKeyboard(profile);
            QTRY_COMPARE_WITH_TIMEOUT(hwProfiles->currentIndex(), profile, 5000);
            QTRY_VERIFY(!keyboard->inSession());
            adapter->initialize();
        }
        QCOMPARE(adapter->currentLightingName(), QString("Lightings_Evision")); // the first again

        SignalLog log(adapter.get());
        for (ILightings* lighting : {static_cast<ILightings*>(main.get()), static_cast<ILightings*>(side.get())}) {
            emit lighting->brightnessChanged(1);
            emit lighting->delayChanged(1);
            emit lighting->directionChanged(P::Left);
            emit lighting->colorChanged(Qt::red);
            emit lighting->customColorsChanged({});
            emit lighting->lightingsEnabledChanged(true);
            emit lighting->isRandomChanged(P::On);
        }
        QCOMPARE(log.names.count("brightnessChanged"), 2);
        QCOMPARE(log.names.count("delayChanged"), 2);
        QCOMPARE(log.names.count("directionChanged"), 2);
        QCOMPARE(log.names.count("colorChanged"), 2);
        QCOMPARE(log.names.count("customColorsChanged"), 2);
        QCOMPARE(log.names.count("lightingsEnabledChanged"), 2);
        QCOMPARE(log.names.count("isRandomChanged"), 2);
        log.names.clear();
        emit main->modeChanged(P::Static);
        QCOMPARE(log.names, (QStringList{"modeChanged", "hasDelayChanged", "availableDirectionsChanged",
                                         "hasColorsChanged", "hasRandomChanged", "colorChanged", "isRandomChanged"}));
        // The write flag is not an aggregate: it follows the last report of either lighting.
        log.names.clear();
        emit side->writeInProgressChanged(true);
        emit main->writeInProgressChanged(true);
        QVERIFY(adapter->writeInProgress());
        emit main->writeInProgressChanged(false);
        QVERIFY(!adapter->writeInProgress());
        QCOMPARE(log.names, (QStringList{"writeInProgressChanged", "writeInProgressChanged"}));

        // The keyboard vanishes: the lightings are invalidated and the adapter with them.
        QSignalSpy gone(adapter.get(), &IInvalidatable::invalidated);
        keyboard->vanish();
        rig.hid.unplugContainer(QStringLiteral("kb"));
        QTRY_VERIFY_WITH_TIMEOUT(!gone.isEmpty(), 5000);
        QVERIFY(!adapter->available());
    }

    // A name in no entry answers 0, empty or false, with a Warning, and writes nothing.
    void unknownNameAnswersNothing()
    {
        CatalogueRig rig;
        auto [keyboard, adapter] = plug(rig, kV65);
        QVERIFY(adapter && adapter->available());
        QCOMPARE(adapter->lightingTitle("Nothing"), QString());
        adapter->setCurrentLightingName("Nothing");
        QCOMPARE(adapter->mode(), P::Mode{});
        QCOMPARE(adapter->brightness(), 0);
        QVERIFY(adapter->availableModes().isEmpty());
        QVERIFY(!adapter->hasColors() && !adapter->lightingsEnabled());
        const int writes = headerWrites(*keyboard);
        adapter->setMode(P::Static);
        QTest::qWait(50);
        QCOMPARE(headerWrites(*keyboard), writes);
    }
};

QTEST_GUILESS_MAIN(tst_Lightings_QmlAdapter)
#include "tst_Lightings_QmlAdapter.moc"

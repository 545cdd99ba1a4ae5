// What a lighting's catalogue configuration offers: mode lists, exclusion
// lists, directions, ranges and flags.

#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"

#include "kits/futures/Futures.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

using P = LightingParameters;
using Log::Severity;

namespace {

// The capability queries are ILightings' own; the values are not looked at here.
class ConfigOnlyLightings : public ILightings
{
public:
    explicit ConfigOnlyLightings(const QJsonValue& config) : ILightings({}, config) {}
    QStringList names() const override { return {"ILightings", "ConfigOnlyLightings"}; }
    QFuture<bool> setMode(P::Mode) override { return {}; }
    P::Mode getMode() const override { return P::Static; }
    QFuture<bool> setBrightness(int) override { return {}; }
    int getBrightness() const override { return 0; }
    QFuture<bool> setDirection(P::Direction) override { return {}; }
    P::Direction getDirection() const override { return P::Left; }
    QFuture<bool> setDelay(int) override { return {}; }
    int getDelay() const override { return 0; }
    QFuture<bool> setRandom(P::RandomFlag) override { return {}; }
    P::RandomFlag getRandom() const override { return P::Off; }
    QFuture<bool> setColor(const QColor&) override { return {}; }
    QColor getColor() const override { return {}; }
    QFuture<bool> setCustomColors(const QVector<QColor>&) override { return {}; }
    QVector<QColor> getCustomColors() const override { return {}; }
};

const QJsonArray kNineteen{"Breathing", "Curve",   "Custom",   "Fire",      "Radar",    "Radiation", "Rain",
                           "RedHotMetal", "Ripples", "Rolling", "Scan",     "SineWave", "SingleKey", "Spectrum",
                           "Stars",     "Static",  "Vortex",   "Wave",      "WaveMid"};

QJsonObject config(const char* json)
{
    QJsonObject object = QJsonDocument::fromJson(json).object();
    if (!object.contains("modes"))
        object.insert("modes", kNineteen);
    return object;
}

QSet<P::Mode> asSet(const LightingModes& modes)
{
    return QSet<P::Mode>(modes.cbegin(), modes.cend());
}

LightingModes allNineteenBut(std::initializer_list<P::Mode> excluded)
{
    LightingModes modes;
    for (int value = P::Breathing; value <= P::WaveMid; ++value) {
        if (std::find(excluded.begin(), excluded.end(), P::Mode(value)) == excluded.end())
            modes << P::Mode(value);
    }
    return modes;
}

} // namespace

class tst_ILightings : public QObject
{
    Q_OBJECT

private slots:
    void modeLists_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<LightingModes>("randomColors");
        QTest::addColumn<bool>("substractionError");

        QTest::newRow("absent") << config("{}") << LightingModes{} << false;
        QTest::newRow("empty") << config(R"({"modesWithRandomColor": []})") << LightingModes{} << false;
        QTest::newRow("plain, duplicates kept")
            << config(R"({"modesWithRandomColor": ["Wave", "Static", "Wave"]})")
            << LightingModes{P::Wave, P::Static, P::Wave} << false;
        QTest::newRow("exclusion") << config(R"({"modesWithRandomColor": ["!Custom", "!Static"]})")
                                   << allNineteenBut({P::Custom, P::Static}) << false;
        QTest::newRow("excluding every mode")
            << config(R"({"modes": ["Wave", "Static"], "modesWithRandomColor": ["!Wave", "!Static"]})")
            << LightingModes{} << false;
        QTest::newRow("exclusion longer than the modes")
            << config(R"({"modes": ["Wave", "Static"], "modesWithRandomColor": ["!Wave", "!Flame", "!Lightning"]})")
            << LightingModes{P::Static} << true;
        QTest::newRow("unknown name skipped")
            << config(R"({"modesWithRandomColor": ["Wave", "Sparkle"]})") << LightingModes{P::Wave} << false;
    }

    void modeLists()
    {
        QFETCH(QJsonObject, config);
        QFETCH(LightingModes, randomColors);
        QFETCH(bool, substractionError);

        Log::LogCapture capture;
        ConfigOnlyLightings lightings(config);
        const QByteArray tag = QTest::currentDataTag();
        // An exclusion list has no order of its own; a plain one keeps the catalogue's.
        if (tag.startsWith("exclu"))
            QCOMPARE(asSet(lightings.randomColorsAvailability()), asSet(randomColors));
        else
            QCOMPARE(lightings.randomColorsAvailability(), randomColors);
        QCOMPARE(capture.contains(Severity::Error, "Substracted list should be smaller!"), substractionError);
        if (tag == "unknown name skipped")
            QVERIFY(capture.contains(Severity::Warning, "Sparkle"));
    }

    void eachListIsJudgedByItsOwnEntries()
    {
        ConfigOnlyLightings side(config(R"({"modes": ["Breathing", "Ripples", "SingleKey", "Spectrum", "Static", "Wave"],
                                            "modesWithDelay": ["!Static"], "modesWithColors": ["Static", "Wave"]})"));
        QCOMPARE(asSet(side.delayAvailability()),
                 (QSet<P::Mode>{P::Breathing, P::Ripples, P::SingleKey, P::Spectrum, P::Wave}));
        QCOMPARE(side.colorsAvailability(), (LightingModes{P::Static, P::Wave}));
        QCOMPARE(side.availableModes().size(), 6);
    }

    void directions()
    {
        ConfigOnlyLightings lightings(config(R"({"modesWithDirections": {
            "Wave": ["Left", "Right"], "Spectrum": ["!Left", "!Right"], "Nowhere": ["Up"]}})"));
        const ILightings::DirectionsMap map = lightings.directionsAvailability();
        // The direction listed last comes first.
        QCOMPARE(map.values(P::Wave), (QList<P::Direction>{P::Right, P::Left}));
        const QList<P::Direction> others = map.values(P::Spectrum);
        QCOMPARE(QSet<P::Direction>(others.cbegin(), others.cend()),
                 (QSet<P::Direction>{P::Up, P::Down, P::Horizontal, P::Vertical, P::Clockwise, P::Counterclockwise,
                                     P::Inward, P::Outward}));
        QVERIFY(!map.contains(P::Static));
        QVERIFY(ConfigOnlyLightings(config(R"({"modesWithDirections": {}})")).directionsAvailability().isEmpty());
        QVERIFY(ConfigOnlyLightings(config("{}")).directionsAvailability().isEmpty());
    }

    void rangesAndFlags()
    {
        ConfigOnlyLightings absent(config("{}"));
        QCOMPARE(absent.getMinBrightness(), -1);
        QCOMPARE(absent.getMaxDelay(), -1);
        QVERIFY(absent.isSmoothChanging());
        QVERIFY(!absent.supportsIndexTable());
        QVERIFY(absent.hasLightingsEnabled());
        QCOMPARE(absent.settingsCategory(), Settings::Category::Lightings);
        QCOMPARE(absent.title(), QString("Lighting"));

        ConfigOnlyLightings given(config(R"({"minBrightness": 0, "maxBrightness": 4, "minDelay": 1.5, "maxDelay": "4",
                                             "isSmoothChanging": false, "supportsIndexTable": true,
                                             "hasLightingsEnabled": false})"));
        QCOMPARE(given.getMinBrightness(), 0);
        QCOMPARE(given.getMaxBrightness(), 4);
        QCOMPARE(given.getMinDelay(), -1); // not a whole number
        QCOMPARE(given.getMaxDelay(), -1); // not a number
        QVERIFY(!given.isSmoothChanging());
        QVERIFY(given.supportsIndexTable());
        QVERIFY(!given.hasLightingsEnabled());

        // Without a switch of its own a lighting stays on.
        const QFuture<bool> off = given.setLightingsEnabled(false);
        QVERIFY(off.isFinished() && off.result());
        QVERIFY(given.getLightingsEnabled());
    }
};

QTEST_GUILESS_MAIN(tst_ILightings)
#include "tst_ILightings.moc"

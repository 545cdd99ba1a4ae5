// SOCD end to end: the detector finds an emulated V65, the factory builds it
// from the catalogue, and SOCD_Vorlan writes its pairs and switch through the
// real table memory into the keyboard's blocks; a hardware-profile switch made
// on the keyboard writes that profile's block, and the keyboard's own SOCD
// combination is followed only where the catalogue says the keyboard has one.

#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DerivedDeviceUid.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCD_Vorlan.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using DeviceKeys::Key;
using Layers = LayersParameters::Layers;
using Settings_t = SOCD_VorlanSettings_v0_3_11_1;

namespace {

constexpr int kWaitMs = 8000;

SOCDPair makePair(SOCDPair::Mode mode, Key first, Key second)
{
    SOCDPair pair;
    pair.mode = mode;
    pair.firstKey = first;
    pair.secondKey = second;
    return pair;
}

// The V65's catalogue entry with "hasKnownShortcut" set, in a tree of its own.
bool writeCatalogueWithShortcut(const QString& root)
{
    QFile original(DevicesInfoCollection::kCatalogueRoot + QStringLiteral("/V65/devices.json"));
    if (!original.open(QIODevice::ReadOnly))
        return false;
    QJsonArray entries = QJsonDocument::fromJson(original.readAll()).array();
    QJsonObject entry = entries.at(0).toObject();
    QJsonArray features = entry.value("features").toArray();
    for (int i = 0; i < features.size(); ++i) {
        QJsonObject feature = features.at(i).toObject();
        if (feature.value("name") != "SOCD_Vorlan")
            continue;
        QJsonObject config = feature.value("config").toObject();
        config.insert("hasKnownShortcut", true);
        feature.insert("config", config);
        features.replace(i, feature);
    }
    entry.insert("features", features);
    entries.replace(0, entry);
    QDir(root).mkpath("V65");
    QFile copy(root + "/V65/devices.json");
    return copy.open(QIODevice::WriteOnly) && copy.write(QJsonDocument(entries).toJson()) > 0;
}

} // namespace

class tst_SOCDEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DevicesInfoCollection::initResources(); }

    void writesTheBlocksOfTheActiveProfile()
    {
        CatalogueRig rig;
        // Profile 1 edits the Mac layer with Win (index 10) and 2 (index 12); the others keep the defaults.
        QVector<Settings_t> stored(3, Settings_t::defaults(0));
        stored[1].enabled = true;
        stored[1].activeLayer = Layers::MacDefault;
        stored[1].pairs[Layers::MacDefault] = {makePair(SOCDPair::First, Key::Key_Win, Key::Key_2)};
        rig.profiles.savePerDevice(DerivedDeviceUid::of(QStringLiteral("V65")), Settings::Category::SOCD,
                                   JsonSerialization::writeVersioned(stored, true));

        auto keyboard = rig.plug(kV65);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, kWaitMs));
        const auto socd = rig.feature<SOCD_Vorlan>(QStringLiteral("SOCD_Vorlan"));
        QVERIFY(socd);
        QTRY_VERIFY_WITH_TIMEOUT(socd->available(), kWaitMs);
        QVERIFY(!socd->hasKnownShortcut());
        QCOMPARE(socd->layers(), (LayersParameters::LayersList{Layers::WinDefault, Layers::MacDefault}));
        // First start on profile 0: its Windows block gets (A, D) whole, the switch stays off.
        QCOMPARE(keyboard->trace().filter(QRegularExpression("^W (64|46) 0\\+")), (QStringList{"W 64 0+56", "W 46 0+56"}));
        QCOMPARE(keyboard->tableBlock(0x64, 0, kVorlanKeyCount).count('\1'), 2);
        QCOMPARE(keyboard->tableBlock(0x64, 8, 1), QByteArray(1, 1));
        QCOMPARE(keyboard->tableBlock(0x46, 4 * 8, 4), QByteArray::fromHex("14000000"));
        QCOMPARE(keyboard->tableBlock(0x05, 62, 1), QByteArray(1, 0));

        // Profile 1 on the keyboard: its Mac block.
        keyboard->switchProfileOnKeyboard(1);
        QTRY_COMPARE_WITH_TIMEOUT(keyboard->tableBlock(0x05, 64 + 62, 1), QByteArray(1, 1), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(socd->available() && socd->enabled(), kWaitMs);
        QCOMPARE(socd->activeLayer(), Layers::MacDefault);
        QCOMPARE(keyboard->tableBlock(0x64, 0x18A, 3), QByteArray::fromHex("010001"));
        QCOMPARE(keyboard->tableBlock(0x46, 0x628, 4), QByteArray::fromHex("0C100000"));
        QCOMPARE(keyboard->tableBlock(0x46, 0x630, 4), QByteArray::fromHex("0A200000"));
        QCOMPARE(keyboard->tableBlock(0x64, 0x100, 0x80), QByteArray(0x80, '\0')); // its Windows block is untouched

        // Profile 2 on the keyboard: its Windows block gets (A, D), later input first.
        keyboard->switchProfileOnKeyboard(2);
        QTRY_VERIFY_WITH_TIMEOUT(keyboard->tableBlock(0x64, 0x200 + 8, 1) == QByteArray(1, 1), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(keyboard->tableBlock(0x46, 0x800 + 4 * 20, 4), QByteArray::fromHex("08000000"), kWaitMs);
        QCOMPARE(keyboard->tableBlock(0x46, 0x800 + 4 * 8, 4), QByteArray::fromHex("14000000"));
        QTRY_VERIFY_WITH_TIMEOUT(socd->available(), kWaitMs);
        QVERIFY(!socd->enabled());

        // Without a known shortcut the keyboard's own toggle is not followed.
        QVERIFY(keyboard->toggleSOCDOnKeyboard());
        QTest::qWait(300);
        QVERIFY(!socd->enabled());
    }

    void followsTheKeyboardsCombination()
    {
        QTemporaryDir root;
        QVERIFY(writeCatalogueWithShortcut(root.path()));
        CatalogueRig rig(root.path());
        auto keyboard = rig.plug(kV65);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, kWaitMs));
        const auto socd = rig.feature<SOCD_Vorlan>(QStringLiteral("SOCD_Vorlan"));
        QVERIFY(socd);
        QTRY_VERIFY_WITH_TIMEOUT(socd->available(), kWaitMs);
        QVERIFY(socd->hasKnownShortcut());
        QVERIFY(!socd->enabled());

        QVERIFY(keyboard->toggleSOCDOnKeyboard());
        QTRY_VERIFY_WITH_TIMEOUT(socd->enabled(), kWaitMs);
        QCOMPARE(rig.storedRecord<QVector<Settings_t>>(Settings::Category::SOCD).at(0).enabled, true);
        QVERIFY(!keyboard->toggleSOCDOnKeyboard());
        QTRY_VERIFY_WITH_TIMEOUT(!socd->enabled(), kWaitMs);
    }
};

QTEST_MAIN(tst_SOCDEndToEnd)
#include "tst_SOCDEndToEnd.moc"

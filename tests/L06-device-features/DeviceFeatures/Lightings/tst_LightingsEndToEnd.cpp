// Keyboard lighting end to end on catalogued models: the real detector finds an
// emulated K75 or V65, the real factory builds it from the built-in catalogue
// and the registered feature classes, and the lighting reaches the emulated
// memory through the real transports, queues and table memory.

#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "FutureWait.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/SideLightings_Evision.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using P = LightingParameters;

namespace {

constexpr int kStride = 0x200;

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

using Rig = CatalogueRig;
using Records = QVector<LightingsSettings_v0_3_9>;

} // namespace

class tst_LightingsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void k75ProfilesMainAndSide()
    {
        Rig rig;
        auto keyboard = rig.plug(kK75);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto main = rig.feature<Lightings_Evision>("Lightings_Evision");
        const auto side = rig.feature<SideLightings_Evision>("SideLightings_Evision");
        const auto hwProfiles = rig.feature<IHwProfiles>("IHwProfiles");
        QVERIFY(main && side && hwProfiles);
        QVERIFY(QTest::qWaitFor([&] { return main->available() && side->available(); }, 5000));
        QTRY_VERIFY(!keyboard->inSession());

        // Profile 0 of the catalogue's defaults: FlowingLight with a random colour.
        QCOMPARE(keyboard->table(0x05).mid(1, 8), bytes({0x00, 0x04, 0x02, 0x01, 0x01, 0xFF, 0xFF, 0xFF}));
        QCOMPARE(keyboard->table(0x05).at(21), char(0));
        QCOMPARE(keyboard->customColors(0, kStride), QByteArray(378, char(0xFF)));
        // The side lighting: Spectrum at 40, its switch at 52.
        QCOMPARE(keyboard->table(0x05).mid(40, 8), bytes({0x01, 0x04, 0x02, 0x01, 0x00, 0xFF, 0xFF, 0xFF}));
        QCOMPARE(keyboard->table(0x05).at(52), char(0));

        // The user switches to hardware profile 2 on the keyboard: that profile's record is written.
        QSignalSpy modes(main.get(), &ILightings::modeChanged);
        keyboard->switchProfileOnKeyboard(2);
        QTRY_COMPARE_WITH_TIMEOUT(hwProfiles->currentIndex(), 2, 3000);
        QTRY_COMPARE(modes.count(), 1);
        QCOMPARE(main->getMode(), P::Static);
        QTRY_COMPARE(keyboard->table(0x05).mid(129, 8), bytes({0x03, 0x04, 0x02, 0x01, 0x00, 0x00, 0x00, 0xFF}));
        QCOMPARE(keyboard->table(0x05).at(149), char(0));
        QTRY_COMPARE(keyboard->customColors(2, kStride), QByteArray(378, char(0xFF)));

        // A change made with the keyboard's keys is read back into profile 2's record.
        QTRY_VERIFY(!keyboard->inSession());
        keyboard->changeOnKeyboard(129, bytes({0x28, 0x01, 0x03, 0x06, 0x00, 0x00, 0x00, 0x00}));
        QTRY_COMPARE(main->getMode(), P::Meteor);
        QCOMPARE(main->getBrightness(), 1);
        QCOMPARE(main->getDelay(), 3);
        QCOMPARE(main->getDirection(), P::Clockwise);
        QCOMPARE(main->getColor(), QColor(0, 0, 255));
        QTRY_COMPARE(rig.storedRecord<Records>(Settings::Category::Lightings).value(2).mode, P::Meteor);

        // Main and side keep separate records.
        QCOMPARE(side->getMode(), P::Spectrum);
        QCOMPARE(TestSupport::outcomeOf(side->setMode(P::Wave)), std::optional<bool>(true));
        QCOMPARE(keyboard->table(0x05).at(40), char(0x00));
        QCOMPARE(rig.storedRecord<Records>(Settings::Category::SideLightings).value(2).mode, P::Wave);
        QCOMPARE(rig.storedRecord<Records>(Settings::Category::Lightings).value(2).mode, P::Meteor);
    }

    void v65ReadsItsIndexTable()
    {
        Rig rig;
        QByteArray indexTable(126, '\0');
        for (int i = 0; i < 126; ++i)
            indexTable[i] = char(125 - i); // the LEDs run the other way round
        auto keyboard = rig.plug(kV65);
        keyboard->setIndexTable(indexTable);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto main = rig.feature<Lightings_Evision>("Lightings_Evision");
        QVERIFY(main);
        QVERIFY(QTest::qWaitFor([&] { return main->available(); }, 5000));
        QCOMPARE(main->mappingTable(), P::RegularVorlan);

        QVector<QColor> colors(126, Qt::black);
        colors[0] = Qt::red;
        QCOMPARE(TestSupport::outcomeOf(main->setCustomColors(colors)), std::optional<bool>(true));
        QCOMPARE(keyboard->customColors(0, kStride).mid(3 * 125, 3), bytes({0xFF, 0x00, 0x00}));
        QCOMPARE(keyboard->customColors(0, kStride).mid(0, 3), bytes({0x00, 0x00, 0x00}));
        // The space bar's LEDs light with it: 52 and 28, 34, 40, 46 in the V65 layout.
        colors[52] = Qt::green;
        QCOMPARE(TestSupport::outcomeOf(main->setCustomColors(colors)), std::optional<bool>(true));
        for (const int led : {28, 34, 40, 46, 52})
            QCOMPARE(main->getCustomColors().at(led), QColor(Qt::green));
    }
};

QTEST_MAIN(tst_LightingsEndToEnd)
#include "tst_LightingsEndToEnd.moc"

// The gaming-brand mouse's lighting and button actions end to end: the real
// detector and factory build the mouse from its own catalogue entry; lighting
// and actions go through the real queues to the emulated mouse and back. Then
// a mouse and a dongle whose entries share a predefined identity share their
// stored lighting and actions; and the settings kept per hardware profile wait
// for a profile switch on its way.

#include "BraskMouseCatalogue.h"
#include "Brask/BraskMouseFirmware.h"
#include "FutureWait.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Brask.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_QmlAdapter.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Brask.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Brask.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace BraskMouseCatalogue;
using DeviceKeys::Key;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

constexpr quint8 kSelectProfile = 0x61;
constexpr quint8 kReadProfile = 0x62;
constexpr quint8 kDpiRecord = 0x44;

FakeHid::EmulatedInterface::Matcher commandIs(quint8 command)
{
    return [command](const QByteArray& report) { return report.size() > 1 && quint8(report.at(1)) == command; };
}

ActionData backToA()
{
    ActionData action;
    action.title = QStringLiteral("Back to A");
    action.type = ActionParameters::Map;
    action.boundKey = Key::MouseBackButton;
    action.keyIndex = 4;
    action.setMappedKey(Key::Key_A);
    return action;
}

} // namespace

class tst_BraskLightingActionsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void mouseLightingAndButtons()
    {
        ProgramRig rig({{QStringLiteral("B7"), catalogueOf(entryOf(QStringLiteral("B7")))}});
        Emu::BraskDevice device(rig.hid, "/dev/hidraw-b7", interfaceOptions(kMousePid, QStringLiteral("b7")));
        Emu::BraskMouseFirmware mouse(device);
        QTRY_COMPARE_WITH_TIMEOUT(rig.list->devicesCount(), 1, 5000);

        const auto lighting = rig.feature<Lightings_Brask>(QStringLiteral("Lightings_Brask"));
        const auto adapter = rig.feature<Lightings_QmlAdapter>(QStringLiteral("Lightings_QmlAdapter"));
        const auto actions = rig.feature<ActionConfiguration_Brask>(QStringLiteral("ActionConfiguration_Brask"));
        QVERIFY(lighting && adapter && actions);
        QTRY_VERIFY_WITH_TIMEOUT(lighting->available() && actions->available(), 5000);
        QTRY_VERIFY(adapter->available());

        // The hardware profiles put the mouse on profile 0, where both were written.
        QCOMPARE(mouse.lighting(0).brightness, std::optional<quint8>(128));
        QCOMPARE(mouse.lighting(0).effect, std::optional<quint8>(0));
        QCOMPARE(mouse.actionTable(0).keys(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(mouse.macroSlots(0).size(), 7);

        adapter->setBrightness(200);
        adapter->setMode(LightingParameters::Static);
        QTRY_COMPARE(mouse.lighting(0).brightness, std::optional<quint8>(200));
        QTRY_COMPARE(mouse.lighting(0).effect, std::optional<quint8>(3));

        actions->addAction(backToA());
        QVERIFY(actions->editAction(0, backToA()) == false); // added as it was: nothing to change
        ActionData edited = actions->at(0);
        edited.setMappedKey(Key::MouseRightButton);
        QVERIFY(actions->editAction(0, edited));
        QTRY_COMPARE(mouse.actionEntry(0, 4), hex("040200"));
        QCOMPARE(TestSupport::outcomeOf(actions->write({actions->at(0)})), std::optional<bool>(true));
    }

    // Mouse and dongle entries with one predefined identity: what is set through
    // the mouse is what the dongle finds, and writes to its own mouse.
    void sharedIdentityMeansSharedSettings()
    {
        const auto withSharedUid = [](QJsonObject entry) {
            QJsonArray features;
            for (const QJsonValue& feature : entry.value(QLatin1String("features")).toArray()) {
                if (feature[QLatin1String("name")].toString() == QLatin1String("DeviceUid_Stub"))
                    features << QJsonObject{{"name", "DeviceUid_Stub"}, {"config", QJsonObject{{"predefinedUid", 0x5A5A}}}};
                else
                    features << feature;
            }
            entry.insert(QStringLiteral("features"), features);
            return catalogueOf(entry);
        };
        ProgramRig rig({{QStringLiteral("B7"), withSharedUid(entryOf(QStringLiteral("B7")))},
                        {QStringLiteral("B7D"), withSharedUid(entryOf(QStringLiteral("B7D")))}});

        {
            Emu::BraskDevice device(rig.hid, "/dev/hidraw-b7", interfaceOptions(kMousePid, QStringLiteral("b7")));
            Emu::BraskMouseFirmware mouse(device);
            QTRY_COMPARE_WITH_TIMEOUT(rig.list->devicesCount(), 1, 5000);
            const auto lighting = rig.feature<Lightings_Brask>(QStringLiteral("Lightings_Brask"));
            const auto actions = rig.feature<ActionConfiguration_Brask>(QStringLiteral("ActionConfiguration_Brask"));
            QTRY_VERIFY_WITH_TIMEOUT(lighting->available() && actions->available(), 5000);
            QCOMPARE(rig.feature<IDeviceUid>(QStringLiteral("IDeviceUid"))->uid(), UniqueDeviceId(0x5A5A));
            QCOMPARE(TestSupport::outcomeOf(lighting->setColor(QColor(10, 20, 30))), std::optional<bool>(true));
            actions->addAction(backToA());
            ActionData edited = actions->at(0);
            edited.setMappedKey(Key::Key_B);
            QVERIFY(actions->editAction(0, edited));
            QTRY_COMPARE(mouse.actionEntry(0, 4), hex("000500"));
            device.vanish();
            QTRY_COMPARE_WITH_TIMEOUT(rig.list->devicesCount(), 0, 5000);
        }

        Emu::BraskDevice device(rig.hid, "/dev/hidraw-b7d", interfaceOptions(kDonglePid, QStringLiteral("b7d")));
        Emu::BraskMouseFirmware dongle(device);
        dongle.setMode(Emu::BraskMouseFirmware::kWifi); // linked to its mouse
        QTRY_COMPARE_WITH_TIMEOUT(rig.list->devicesCount(), 1, 5000);
        const auto lighting = rig.feature<Lightings_Brask>(QStringLiteral("Lightings_Brask"));
        QVERIFY(lighting);
        QTRY_VERIFY_WITH_TIMEOUT(lighting->available(), 5000);
        QCOMPARE(lighting->getColor(), QColor(10, 20, 30));
        QCOMPARE(dongle.lighting(0).color, std::optional<QByteArray>(hex("0A141E")));
        QTRY_COMPARE_WITH_TIMEOUT(dongle.actionEntry(0, 4), hex("000500"), 5000);
    }

    // The mouse has taken a hardware profile switch whose answer is slow, and
    // meanwhile the lighting and performance initialise (a retry, a link come
    // back) or the user changes them: the program still holds the profile
    // left, so what they write would go into the block of the profile the
    // mouse now runs. They wait for the switch to end; here it never does, as
    // the mouse is unplugged before it is read back. Plugged in again, every
    // block holds its own profile's record, a change made meanwhile included,
    // and the program shows the one the mouse runs.
    void writesDuringASwitchGoToNoOtherBlock_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("initialised meanwhile") << false;
        QTest::newRow("changed meanwhile") << true;
    }

    void writesDuringASwitchGoToNoOtherBlock()
    {
        QFETCH(bool, changed);
        ProgramRig rig({{QStringLiteral("B7"), catalogueOf(entryOf(QStringLiteral("B7")))}});
        Emu::BraskDevice device(rig.hid, "/dev/hidraw-b7", interfaceOptions(kMousePid, QStringLiteral("b7")));
        Emu::BraskMouseFirmware mouse(device);
        QTRY_COMPARE_WITH_TIMEOUT(rig.list->devicesCount(), 1, 5000);
        auto hw = rig.feature<IHwProfiles>(QStringLiteral("IHwProfiles"));
        auto lighting = rig.feature<Lightings_Brask>(QStringLiteral("Lightings_Brask"));
        auto performance = rig.feature<MousePerformance_Brask>(QStringLiteral("MousePerformance_Brask"));
        QVERIFY(hw && lighting && performance);
        QTRY_VERIFY_WITH_TIMEOUT(hw->available() && lighting->available() && performance->available(), 5000);
        const int pollingOf0 = performance->pollingRateIndex();
        const int brightnessOf0 = lighting->getBrightness();
        const int pollingOf1 = (pollingOf0 + 1) % 4;
        const int brightnessOf1 = brightnessOf0 / 2;
        const auto sent = [&device](quint8 command) { return device.commands().count(command); };

        // Profile 1 gets a record of its own; then the mouse runs profile 0 again.
        // The DPI record is the last write of the performance's initialisation.
        const auto switchTo = [&](int index) {
            const int records = sent(kDpiRecord);
            QCOMPARE(TestSupport::outcomeOf(hw->setCurrentIndex(index)), std::optional<bool>(true));
            QTRY_VERIFY(sent(kDpiRecord) > records);
            QTRY_VERIFY(lighting->currentSettingsIndex() == index && lighting->available() && performance->available());
        };
        switchTo(1);
        QCOMPARE(TestSupport::outcomeOf(performance->setPollingRateIndex(pollingOf1)), std::optional<bool>(true));
        QCOMPARE(TestSupport::outcomeOf(lighting->setBrightness(brightnessOf1)), std::optional<bool>(true));
        switchTo(0);
        QCOMPARE(mouse.performance(1).pollingRateIndex, pollingOf1);
        QCOMPARE(mouse.lighting(1).brightness, std::optional<quint8>(brightnessOf1));

        device.holdReplies(commandIs(kSelectProfile));
        const QFuture<bool> switched = hw->setCurrentIndex(1);
        QTRY_COMPARE(device.heldRequests(), 1);
        QCOMPARE(mouse.activeProfile(), 1);
        QVERIFY(hw->indexUpdateInProgress());
        device.injectFault(FakeHid::Fault::Vanish, 1, commandIs(kReadProfile));
        // Made on profile 0, which the program shows until the mouse confirms the switch.
        const int pollingMeanwhile = (pollingOf0 + 2) % 4;
        const int brightnessMeanwhile = brightnessOf0 / 4;
        QFuture<bool> pollingChange;
        QFuture<bool> brightnessChange;
        if (changed) {
            pollingChange = performance->setPollingRateIndex(pollingMeanwhile);
            brightnessChange = lighting->setBrightness(brightnessMeanwhile);
        } else {
            lighting->initialize();
            performance->initialize();
        }
        device.releaseHeld();
        QTRY_COMPARE_WITH_TIMEOUT(rig.list->devicesCount(), 0, 5000);
        // Neither the switch nor a change is reported as taken.
        for (const QFuture<bool>& gone : {switched, pollingChange, brightnessChange})
            QVERIFY(!TestSupport::outcomeOf(gone, 5000).value_or(false));
        hw.reset();
        lighting.reset();
        performance.reset();

        device.replug();
        QTRY_COMPARE_WITH_TIMEOUT(rig.list->devicesCount(), 1, 5000);
        hw = rig.feature<IHwProfiles>(QStringLiteral("IHwProfiles"));
        lighting = rig.feature<Lightings_Brask>(QStringLiteral("Lightings_Brask"));
        performance = rig.feature<MousePerformance_Brask>(QStringLiteral("MousePerformance_Brask"));
        QVERIFY(hw && lighting && performance);
        QTRY_VERIFY_WITH_TIMEOUT(hw->available() && lighting->available() && performance->available(), 5000);
        QCOMPARE(hw->currentIndex(), 0);
        QCOMPARE(mouse.activeProfile(), 0);
        const int polling = changed ? pollingMeanwhile : pollingOf0;
        const int brightness = changed ? brightnessMeanwhile : brightnessOf0;
        QCOMPARE(performance->pollingRateIndex(), polling);
        QCOMPARE(lighting->getBrightness(), brightness);
        QTRY_COMPARE(mouse.performance(0).pollingRateIndex, polling);
        QTRY_COMPARE(mouse.lighting(0).brightness, std::optional<quint8>(brightness));
        QCOMPARE(mouse.performance(1).pollingRateIndex, pollingOf1);
        QCOMPARE(mouse.lighting(1).brightness, std::optional<quint8>(brightnessOf1));
    }
};

QTEST_GUILESS_MAIN(tst_BraskLightingActionsEndToEnd)
#include "tst_BraskLightingActionsEndToEnd.moc"

// Sleep timers and battery of the catalogued wireless keyboard set, end to
// end: the detector finds the emulated K87W on its cable and its D87 dongle,
// the factory builds them from the built-in catalogue, and the features talk
// through the real transports, queues and table memory to the emulators.

#include "../EvisionCatalogueRig.h"

#include "Evision/EvisionWirelessDevice.h"
#include "FutureWait.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Evision.h"
#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Evision.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Evision.h"

#include <QElapsedTimer>
#include <QTest>

using Refusal = Emu::EvisionTableDevice::Refusal;

namespace {

const Model kK87W{0x4012, 0x0110, false, 2, 0xFF13};

// The timer writes of the trace, as "offset:bytes:byte 7".
QStringList timerWrites(const Emu::EvisionTableDevice& device)
{
    QStringList writes;
    for (const auto& packet : device.packets()) {
        if (packet.command == 0x06 && packet.length == 2 && (packet.offset % 64 == 34 || packet.offset % 64 == 36))
            writes << QStringLiteral("%1:%2:%3")
                          .arg(packet.offset)
                          .arg(QString::fromLatin1(packet.payload.toHex()))
                          .arg(packet.offsetHigh, 2, 16, QLatin1Char('0'));
    }
    return writes;
}

} // namespace

class tst_PowerEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void keyboardTimersLandInEveryBlock()
    {
        CatalogueRig rig;
        auto keyboard = rig.plug(kK87W);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto sleep = rig.feature<DeviceSleepMode_Evision>(QStringLiteral("IDeviceSleepMode"));
        const auto hwProfiles = rig.feature<HwProfiles_Evision>(QStringLiteral("IHwProfiles"));
        QVERIFY(sleep && hwProfiles);
        QTRY_VERIFY_WITH_TIMEOUT(sleep->available(), 5000);
        // The catalogue's defaults, the block after the active profile's first.
        QCOMPARE(timerWrites(*keyboard),
                 (QStringList{"98:1e00:00", "162:1e00:00", "34:1e00:00", "100:0f00:00", "164:0f00:00", "36:0f00:00"}));

        QCOMPARE(TestSupport::outcomeOf(hwProfiles->setCurrentIndex(1)), std::optional<bool>(true));
        keyboard->clearTrace();
        QCOMPARE(TestSupport::outcomeOf(sleep->setSleepDelay(60)), std::optional<bool>(true));
        QCOMPARE(timerWrites(*keyboard), (QStringList{"162:3c00:00", "34:3c00:00", "98:3c00:00"}));
        QVERIFY(keyboard->refusals().isEmpty());
    }

    void keyboardBatteryFollowsTheDevice()
    {
        CatalogueRig rig;
        auto keyboard = rig.plug(kK87W);
        keyboard->setBattery(57, 1);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto battery = rig.feature<DeviceBattery_Evision>(QStringLiteral("IDeviceBattery"));
        QVERIFY(battery);
        QTRY_VERIFY_WITH_TIMEOUT(battery->available(), 5000);
        QCOMPARE(battery->batteryLevel(), 57);
        QVERIFY(battery->isCharging());

        // A read error makes it unavailable until the next good read.
        keyboard->refuseNext(keyboard->batteryCommand(), 1, Refusal::WrongReply);
        QTRY_VERIFY_WITH_TIMEOUT(!battery->available(), 5000);
        keyboard->setBattery(56, 0);
        QTRY_VERIFY_WITH_TIMEOUT(battery->available(), 5000);
        QCOMPARE(battery->batteryLevel(), 56);
        QVERIFY(!battery->isCharging());
    }

    // Through the dongle the keyboard's timers land in every block of its
    // hardware profiles as by cable. Its battery is read again 3000 ms after each answer.
    void dongleTimersAndBatteryPeriod()
    {
        CatalogueRig rig;
        Emu::EvisionWirelessDevice keyboard(rig.hid, QStringLiteral("k87w"), Emu::EvisionWirelessDevice::Kind::Keyboard);
        keyboard.unplugCable();
        Emu::EvisionWirelessDevice dongle(rig.hid, QStringLiteral("d87"), Emu::EvisionWirelessDevice::Kind::Dongle);
        dongle.link(&keyboard);
        Emu::EvisionTableDevice& memory = keyboard.tables();
        memory.setBattery(3, 0);
        rig.list->enablePolling(true);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto sleep = rig.feature<DeviceSleepMode_Evision>(QStringLiteral("IDeviceSleepMode"));
        const auto battery = rig.feature<DeviceBattery_Evision>(QStringLiteral("IDeviceBattery"));
        QVERIFY(sleep && battery);
        QTRY_VERIFY_WITH_TIMEOUT(sleep->available() && battery->available(), 5000);
        QCOMPARE(timerWrites(memory),
                 (QStringList{"98:1e00:00", "162:1e00:00", "34:1e00:00", "100:0f00:00", "164:0f00:00", "36:0f00:00"}));
        QVERIFY(battery->batteryLevelIsCritical());

        const int reads = memory.batteryReads();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QTest::qWaitFor([&] { return memory.batteryReads() > reads; }, 5000));
        // The first read comes within one period (plus the scheduling of a loaded machine),
        // the next one a whole period after it.
        const qint64 first = clock.restart();
        QVERIFY(QTest::qWaitFor([&] { return memory.batteryReads() > reads + 1; }, 5000));
        QVERIFY2(clock.elapsed() >= 2900 && first <= 3500, qPrintable(QStringLiteral("%1 %2").arg(first).arg(clock.elapsed())));
        QVERIFY(dongle.tables().refusals().isEmpty() && memory.refusals().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_PowerEndToEnd)
#include "tst_PowerEndToEnd.moc"

#include "L06-device-features/DeviceFeatures/DeviceTime/DeviceTime_Evision.h"

#include "EvisionFeatureRig.h"
#include "features/FakePairingDongle.h"
#include "features/FakePairingWireless.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

using Log::Severity;

namespace {

constexpr quint8 kWriteTime = DeviceTime_Evision::kWriteTime;

QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// A keyboard whose clock feature is given the times of the list, one per send,
// the last one again and again.
struct ClockDevice
{
    void build(QList<QDateTime> clockTimes = {at(2025, 12, 31, 14, 5, 9)})
    {
        times = std::move(clockTimes);
        time = rig.add<DeviceTime_Evision>();
        time->setClock([this] { return times.size() > 1 ? times.takeFirst() : times.first(); });
    }

    Emu::EvisionTableDevice& device() { return rig.table.device; }
    QList<QByteArray> sentPackets()
    {
        QList<QByteArray> sent;
        for (const auto& packet : device().packets()) {
            if (packet.command == kWriteTime)
                sent << packet.payload.left(DeviceTime_Evision::kPacketSize);
        }
        return sent;
    }

    EvisionFeatureRig rig;
    std::shared_ptr<DeviceTime_Evision> time;
    QList<QDateTime> times;
};

} // namespace

class tst_DeviceTime_Evision : public QObject
{
    Q_OBJECT

private slots:
    void packetIsBinaryCodedDecimal_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QByteArray>("packet");
        QTest::newRow("Wednesday 31 December 2025") << at(2025, 12, 31, 14, 5, 9) << QByteArray::fromHex("09051403311225");
        QTest::newRow("Sunday 7 January 2029") << at(2029, 1, 7, 23, 59, 59) << QByteArray::fromHex("59592307070129");
        QTest::newRow("Monday 1 January 2024") << at(2024, 1, 1, 0, 0, 0) << QByteArray::fromHex("00000001010124");
    }
    void packetIsBinaryCodedDecimal()
    {
        QFETCH(QDateTime, time);
        QFETCH(QByteArray, packet);
        QCOMPARE(DeviceTime_Evision::timePacket(time).toHex(' '), packet.toHex(' '));
    }

    void deviceWithoutPairingGetsTheTimeOnceComplete()
    {
        ClockDevice clock;
        clock.build();
        QTest::qWait(20);
        QVERIFY(clock.device().trace().isEmpty());
        QVERIFY(!clock.time->available());

        clock.rig.device.complete();
        QTRY_VERIFY(clock.time->available());
        QCOMPARE(clock.device().trace(), QStringList{"W 28 0+7"});
        QCOMPARE(clock.sentPackets(), QList<QByteArray>{QByteArray::fromHex("09051403311225")});
    }

    void dongleWaitsForItsKeyboard()
    {
        ClockDevice clock;
        auto dongle = clock.rig.device.add<FakePairingDongle>();
        dongle->setAvailable(true);
        clock.build();
        clock.rig.device.complete();
        QTest::qWait(50);
        QVERIFY(clock.device().trace().isEmpty());

        dongle->setIsConnected(true);
        QTRY_VERIFY(clock.time->available());
        QCOMPARE(clock.device().trace(), QStringList{"W 28 0+7"});
    }

    void keyboardOnItsCableSendsWhenTheDongleLinkDrops()
    {
        ClockDevice clock;
        auto wireless = clock.rig.device.add<FakePairingWireless>();
        wireless->setAvailable(true);
        clock.build();
        clock.rig.device.complete();
        QTRY_VERIFY(clock.time->available());
        clock.device().clearTrace();

        wireless->setIsConnected(true);
        QVERIFY(!clock.time->available());
        QTest::qWait(50);
        QVERIFY(clock.device().trace().isEmpty());

        wireless->setIsConnected(false);
        QTRY_VERIFY(clock.time->available());
        QCOMPARE(clock.device().trace(), QStringList{"W 28 0+7"});
    }

    void refusedWriteIsSentAgainWithTheThenCurrentTime()
    {
        ClockDevice clock;
        clock.build({at(2025, 12, 31, 14, 5, 9), at(2025, 12, 31, 14, 5, 10)});
        Log::LogCapture capture;
        clock.device().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts);
        clock.rig.device.complete();

        QTRY_VERIFY_WITH_TIMEOUT(clock.time->available(), 3000);
        QVERIFY(capture.contains(Severity::Error, "Failed to initialize DeviceTime: [DeviceTime::initialize, "));
        QCOMPARE(clock.sentPackets(), QList<QByteArray>{QByteArray::fromHex("10051403311225")});
    }

    void removedDeviceFreesTheFeature()
    {
        std::weak_ptr<DeviceTime_Evision> time;
        {
            ClockDevice clock;
            clock.build();
            time = clock.time;
            clock.rig.device.complete();
            QTRY_VERIFY(clock.time->available());
            clock.time.reset();
            clock.rig.device.release();
            QVERIFY(time.expired());
        }
    }
};

QTEST_GUILESS_MAIN(tst_DeviceTime_Evision)
#include "tst_DeviceTime_Evision.moc"

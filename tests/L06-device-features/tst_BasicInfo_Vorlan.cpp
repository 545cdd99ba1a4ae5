// The maker's basic information against the emulated chip-vendor table device
// through the real transport, queue and table memory: when it reads, what it
// takes from table 0x83, and how it retries.

#include "L06-device-features/DeviceFeatures/BasicInfo/BasicInfo_Vorlan.h"
#include "L04-protocol/Evision/TableRig.h"
#include "features/FakeDevice.h"
#include "features/FakePairingDongle.h"
#include "features/FakePairingWireless.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

constexpr quint8 kTable = 0x83;
constexpr int kRetryMs = 30;

Emu::EvisionTableDevice::Options vorlanKeyboard()
{
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    options.requireChecksum = true;
    return options;
}

// 108 keys, 64 of macro memory, the rest of the block counting.
QByteArray basicInfoBlock()
{
    QByteArray block = counting(28, 0x10);
    block[5] = char(0x6C);
    block[6] = char(0x40);
    return block;
}

struct Keyboard
{
    TableRig rig{vorlanKeyboard()};
    FakeDevice device;
    std::shared_ptr<BasicInfo_Vorlan> info;

    Keyboard()
    {
        rig.device.defineTable(kTable, std::nullopt); // read only
        rig.device.setTable(kTable, basicInfoBlock());
    }

    // Pairing features, when wanted, are added before the feature, as the catalogue lists them.
    void build()
    {
        info = device.add<BasicInfo_Vorlan>(QJsonValue(), QList<std::any>{rig.memory});
        info->setRetryDelay(std::chrono::milliseconds(kRetryMs));
        device.complete();
    }

    int reads() const { return rig.device.trace().filter(QStringLiteral("R 83")).size(); }
};

} // namespace

class tst_BasicInfo_Vorlan : public QObject
{
    Q_OBJECT

private slots:
    void wiredKeyboardReadsAtOnce()
    {
        Log::LogCapture capture;
        Keyboard keyboard;
        keyboard.build();
        QCOMPARE(keyboard.info->names(), QStringList{"BasicInfo_Vorlan"});
        QTRY_VERIFY(keyboard.info->available());
        QCOMPARE(keyboard.info->keysNumber(), 108);
        QCOMPARE(keyboard.info->macroSize(), 64);
        QVERIFY(capture.contains(Log::Severity::Info, "Basic info loaded: keys number: 108, macro size: 64"));
        // One checksummed read of the whole block, whatever the device's own setting.
        QCOMPARE(keyboard.rig.device.trace().filter("R 83"), QStringList{"R 83 0+28"});
        QVERIFY(keyboard.rig.device.packets().constLast().checksumValid);
    }

    void failedReadsAreRetried()
    {
        Log::LogCapture capture;
        Keyboard keyboard;
        int requests = 0;
        keyboard.rig.device.setCommandHandler(kTable, [&](const Emu::EvisionTableDevice::Packet&) -> std::optional<QByteArray> {
            if (++requests <= 2)
                return std::nullopt; // no reply: a time-out
            return basicInfoBlock();
        });
        keyboard.build();
        QTRY_VERIFY_WITH_TIMEOUT(keyboard.info->available(), 5000);
        // The queue cannot tell two lost replies from two late ones: the next
        // read's replies go to the two reads still waiting for theirs, and the
        // read is sent again for each, then takes the third. Only the two
        // reads whose replies were lost failed.
        QCOMPARE(requests, 5);
        QCOMPARE(capture.count("Failed to read basic info!"), 2);
        QCOMPARE(capture.count("Going to retry..."), 2);
        QVERIFY(capture.contains(Log::Severity::Error, "BasicInfo_Vorlan::loadBasicInfo, ConfirmationTimeout"));
        QCOMPARE(keyboard.info->keysNumber(), 108);
    }

    // A block shorter than its 28 bytes is a failed read: nothing is taken from
    // it, and it is read again.
    void shortBlockIsAFailedRead()
    {
        Log::LogCapture capture;
        Keyboard keyboard;
        int requests = 0;
        keyboard.rig.device.setCommandHandler(kTable, [&](const Emu::EvisionTableDevice::Packet&) -> std::optional<QByteArray> {
            return ++requests == 1 ? basicInfoBlock().left(6) : basicInfoBlock();
        });
        keyboard.build();
        QTRY_VERIFY_WITH_TIMEOUT(keyboard.info->available(), 3000);
        QCOMPARE(requests, 2);
        QCOMPARE(capture.count("Failed to read basic info!"), 1);
        QCOMPARE(keyboard.info->keysNumber(), 108);
    }

    void packetLayout_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("macro");
        QTest::newRow("the block") << basicInfoBlock() << 108 << 64;
        QTest::newRow("bytes above 127") << QByteArray(5, 0) + "\xFF\x80" + QByteArray(21, 0) << 255 << 128;
        QTest::newRow("longer than the block") << basicInfoBlock() + "more" << 108 << 64;
        QTest::newRow("one byte short") << basicInfoBlock().left(27) << -1 << -1;
        QTest::newRow("empty") << QByteArray() << -1 << -1;
    }
    void packetLayout()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, keys);
        QFETCH(int, macro);
        const auto packet = BasicInfo_Vorlan::BasicInfoPacket::parse(reply);
        QCOMPARE(packet.has_value(), keys >= 0);
        if (packet) {
            QCOMPARE(packet->keysNumber, keys);
            QCOMPARE(packet->macroSize, macro);
        }
    }

    void dongleReadsWhileItsPartnerIsConnected()
    {
        Keyboard dongle;
        const auto pairing = dongle.device.add<FakePairingDongle>();
        pairing->setAvailable(true);
        dongle.build();
        QTest::qWait(100);
        QCOMPARE(dongle.reads(), 0);
        QVERIFY(!dongle.info->available());

        pairing->setIsConnected(true);
        QTRY_VERIFY(dongle.info->available());
        QCOMPARE(dongle.reads(), 1);

        // The partner leaves: unavailable; it comes back: read again.
        pairing->setIsConnected(false);
        QVERIFY(!dongle.info->available());
        pairing->setIsConnected(true);
        QTRY_VERIFY(dongle.info->available());
        QCOMPARE(dongle.reads(), 2);
    }

    void wirelessKeyboardWaitsUntilItsLinkIsDown()
    {
        Keyboard keyboard;
        const auto pairing = keyboard.device.add<FakePairingWireless>();
        pairing->setAvailable(true);
        pairing->setIsConnected(true); // cabled, while the link still reports connected
        keyboard.build();
        QTest::qWait(100);
        QCOMPARE(keyboard.reads(), 0);
        pairing->setIsConnected(false);
        QTRY_VERIFY(keyboard.info->available());
        QCOMPARE(keyboard.reads(), 1);
    }

    void noTableMemoryNoRead()
    {
        Log::LogCapture capture;
        FakeDevice device;
        const auto info = device.add<BasicInfo_Vorlan>(QJsonValue(), QList<std::any>{});
        device.complete();
        QCoreApplication::processEvents();
        QVERIFY(!info->available());
        QVERIFY(capture.contains(Log::Severity::Error, "No suitable transport found for Evision::IMemory"));
        QVERIFY(capture.contains(Log::Severity::Error, "Failed to read basic info!"));
    }
};

QTEST_GUILESS_MAIN(tst_BasicInfo_Vorlan)
#include "tst_BasicInfo_Vorlan.moc"

// The Nordic Secure DFU client against the emulated bootloader, a program of
// its own on a socat pseudo-terminal pair: the request sequence of a fresh
// device, the MTU's packet size, resuming, and the failures that must leave
// the device in its bootloader.

#include "FutureWait.h"
#include "firmware/SyntheticImage.h"
#include "L04-protocol/Nordic/Bootloader.h"
#include "Nordic/NordicDfuDevice.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kShortTimeoutMs = 300;
constexpr quint16 kVersion = 0x0111;

// Made at first use: the image maker's own constants are set up by then.
QByteArray testImage()
{
    static const QByteArray image = Emu::SyntheticImage::make(QStringLiteral("Z1"), 0x0111, 10000);
    return image;
}
QByteArray testInitPacket()
{
    return Emu::NordicDfuDevice::initPacket(testImage(), kVersion);
}

// One object of the firmware: Create, its Object Write packets, CRC Get, Execute.
QStringList object(int size, int chunk = 1024)
{
    QStringList requests{QStringLiteral("01 02 %1 %2 00 00")
                             .arg(size & 0xFF, 2, 16, QLatin1Char('0'))
                             .arg(size >> 8, 2, 16, QLatin1Char('0'))};
    for (int left = size; left > 0; left -= chunk)
        requests << QStringLiteral("08 +%1").arg(qMin(chunk, left));
    return requests << QStringLiteral("03") << QStringLiteral("04");
}

const QStringList kStart{"07", "09 01", "02 00 00", "06 01"};
const QStringList kInitObject{"01 01 96 00 00 00", "08 +150", "03", "04"};

struct Run
{
    explicit Run(Emu::NordicDfuDevice::Options options = {}) : device(std::move(options))
    {
        client = std::make_unique<Nordic::Bootloader>(ComId{device.hostPath(), 0x3151, 0x4026, 0}, kShortTimeoutMs);
        progress = std::make_unique<QSignalSpy>(client.get(), &Nordic::Bootloader::fwDataSent);
    }

    std::optional<bool> write(const QByteArray& init = testInitPacket(), const QByteArray& firmware = testImage())
    {
        return TestSupport::outcomeOf(client->writeFirmware(init, firmware), 20000);
    }
    QList<int> sent() const
    {
        QList<int> values;
        for (const QList<QVariant>& signal : *progress)
            values << signal.at(0).toInt();
        return values;
    }
    // The device has seen the whole run.
    QStringList requests(int atLeast)
    {
        TestSupport::waitUntil([&] { return device.requests().size() >= atLeast; }, 3000);
        return device.requests();
    }

    Emu::NordicDfuDevice device;
    std::unique_ptr<Nordic::Bootloader> client;
    std::unique_ptr<QSignalSpy> progress;
};

} // namespace

Q_DECLARE_METATYPE(Emu::NordicDfuDevice::Options)

class tst_NordicBootloader : public QObject
{
    Q_OBJECT

private slots:
    void freshDevice()
    {
        Run run;
        QVERIFY(run.device.isReady());
        Log::LogCapture capture;
        QCOMPARE(run.write(), std::optional<bool>(true));
        const QStringList expected = kStart + kInitObject + QStringList{"06 02"} + object(4096) + object(4096)
                                     + object(1808);
        QCOMPARE(run.requests(expected.size()), expected);
        QCOMPARE(run.sent(), (QList<int>{4096, 8192}));
        QVERIFY(TestSupport::waitUntil([&] { return run.device.activatedVersion().has_value(); }));
        QCOMPARE(*run.device.activatedVersion(), kVersion);
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Get MTU success: 1025")));
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Update successfull")));
        // The device restarts into its image: the line goes, and the client with it.
        QVERIFY(TestSupport::waitUntil([&] { return !run.client->isValid(); }));
    }

    // The MTU sets the Object Write size: capped at 1025, less one for the opcode.
    void packetSizeFollowsTheMtu_data()
    {
        QTest::addColumn<int>("mtu");
        QTest::addColumn<int>("chunk");
        QTest::newRow("2000 is capped") << 2000 << 1024;
        QTest::newRow("131") << 131 << 130;
    }
    void packetSizeFollowsTheMtu()
    {
        QFETCH(int, mtu);
        QFETCH(int, chunk);
        Emu::NordicDfuDevice::Options options;
        options.mtu = quint16(mtu);
        Run run(options);
        QCOMPARE(run.write(), std::optional<bool>(true));
        QCOMPARE(run.client->mtu(), quint16(qMin(mtu, 1025)));
        const QStringList expected = kStart + QStringList{"01 01 96 00 00 00", QStringLiteral("08 +%1").arg(qMin(150, chunk))};
        QCOMPARE(run.requests(expected.size()).mid(0, expected.size()), expected);
        QVERIFY(run.device.requests().contains(QStringLiteral("08 +%1").arg(chunk)));
        QVERIFY(TestSupport::waitUntil([&] { return run.device.activatedVersion().has_value(); }));
    }

    // A device that holds part of the image: the rest of a good object is
    // completed; a damaged one is written again from its start.
    void resuming_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QStringList>("firmwareRequests");
        QTest::newRow("good") << false << "Partly writed object 5000 from 4096"
                              << (QStringList{"08 +1024", "08 +1024", "08 +1024", "08 +120", "03", "04"} + object(1808));
        QTest::newRow("damaged") << true << "CRC does not match, restarting from: 4096" << (object(4096) + object(1808));
    }
    void resuming()
    {
        QFETCH(bool, damaged);
        QFETCH(QString, log);
        QFETCH(QStringList, firmwareRequests);
        Emu::NordicDfuDevice::Options options;
        options.heldInit = testInitPacket();
        options.heldData = testImage().left(5000);
        options.corruptHeld = damaged;
        Run run(options);
        Log::LogCapture capture;
        QCOMPARE(run.write(), std::optional<bool>(true));
        // The init packet is there already: only executed.
        const QStringList expected = kStart + QStringList{"04", "06 02"} + firmwareRequests;
        QCOMPARE(run.requests(expected.size()), expected);
        QVERIFY(capture.contains(Log::Severity::Debug, QStringLiteral("Object already written")));
        QVERIFY2(capture.contains(Log::Severity::Warning, log), qPrintable(log));
        QCOMPARE(run.sent(), QList<int>{8192});
        QVERIFY(TestSupport::waitUntil([&] { return run.device.activatedVersion().has_value(); }));
    }

    // A device that holds the whole image only gets the closing Object Execute.
    void wholeImageHeld()
    {
        Emu::NordicDfuDevice::Options options;
        options.heldInit = testInitPacket();
        options.heldData = testImage();
        Run run(options);
        QCOMPARE(run.write(), std::optional<bool>(true));
        QCOMPARE(run.requests(7), kStart + QStringList({"04", "06 02", "04"}));
        QVERIFY(TestSupport::waitUntil([&] { return run.device.activatedVersion().has_value(); }));
    }

    // Every failure ends the run with false and leaves the device in its
    // bootloader: the closing Object Execute never goes out.
    void failuresKeepTheBootloader_data()
    {
        QTest::addColumn<Emu::NordicDfuDevice::Options>("options");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QStringList>("expected"); // the whole run; empty: not compared

        Emu::NordicDfuDevice::Options wrongCrc;
        wrongCrc.badCrcAt = 4096;
        QTest::newRow("wrong CRC") << wrongCrc << QString("Wrong CRC: ")
                                   << kStart + kInitObject + QStringList{"06 02"} + object(4096) + object(4096)
                                          + object(1808).mid(0, 4);
        Emu::NordicDfuDevice::Options selectTimesOut;
        selectTimesOut.silent = {0x06};
        QTest::newRow("init select times out") << selectTimesOut << QString("Finished bin due to failed dat") << kStart;
        Emu::NordicDfuDevice::Options selectFails;
        selectFails.errors = {{0x06, 0x05}};
        QTest::newRow("init select fails") << selectFails << QString("Select object 1 failed: ") << kStart;
        Emu::NordicDfuDevice::Options tinyMtu;
        tinyMtu.mtu = 1;
        QTest::newRow("MTU below 2") << tinyMtu << QString("Nothing can be written with an MTU of 1") << kStart;
        Emu::NordicDfuDevice::Options noMtu;
        noMtu.silent = {0x07};
        QTest::newRow("no MTU") << noMtu << QString("Get MTU failed: ") << kStart;
        Emu::NordicDfuDevice::Options emptyObjects;
        emptyObjects.commandMaxSize = 0;
        QTest::newRow("objects of 0 bytes") << emptyObjects << QString("objects of at most 0 bytes") << kStart;
        Emu::NordicDfuDevice::Options createFails;
        createFails.errors = {{0x01, 0x04}};
        QTest::newRow("create refused") << createFails << QString("Operation failed") << QStringList();
    }
    void failuresKeepTheBootloader()
    {
        QFETCH(Emu::NordicDfuDevice::Options, options);
        QFETCH(QString, log);
        QFETCH(QStringList, expected);
        Run run(options);
        Log::LogCapture capture;
        QCOMPARE(run.write(), std::optional<bool>(false));
        QVERIFY2(capture.contains(log), qPrintable(log));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Image not activated")));
        QVERIFY(!capture.contains(QStringLiteral("Update successfull")));
        QTest::qWait(50);
        if (!expected.isEmpty())
            QCOMPARE(run.device.requests(), expected);
        QVERIFY(!run.device.hasEnded());
        QVERIFY(run.client->isValid());
    }

    // An empty file never reaches the device.
    void emptyFilesAreRefused()
    {
        Run run;
        Log::LogCapture capture;
        QCOMPARE(run.write(QByteArray(), testImage()), std::optional<bool>(false));
        QCOMPARE(run.write(testInitPacket(), QByteArray()), std::optional<bool>(false));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("the firmware image is empty")));
        QTest::qWait(50);
        QVERIFY(run.device.requests().isEmpty());
    }

    // The device vanishes mid-transfer: the client follows the line into
    // invalidation, and the run ends without success.
    void deviceVanishes()
    {
        Emu::NordicDfuDevice::Options options;
        options.dieAfter = 5000;
        Run run(options);
        QVERIFY(run.write() != std::optional<bool>(true));
        QVERIFY(run.device.hasEnded());
        QVERIFY(!run.device.activatedVersion());
        QVERIFY(TestSupport::waitUntil([&] { return !run.client->isValid(); }));
    }
};

QTEST_GUILESS_MAIN(tst_NordicBootloader)
#include "tst_NordicBootloader.moc"

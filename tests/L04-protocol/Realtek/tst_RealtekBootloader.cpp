// The Realtek update client over the emulated update interface: the packets of
// an image, the progress, the reply matching, and requests that fail.

#include "FutureWait.h"
#include "L04-protocol/Realtek/Bootloader.h"
#include "L04-protocol/Realtek/QueueSync.h"
#include "Realtek/RealtekUpdateDevice.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using Realtek::Bootloader;
using Log::Severity;
using namespace std::chrono_literals;

namespace {

constexpr int kReplyTimeoutMs = 300;

struct Rig
{
    explicit Rig(std::chrono::microseconds latency = 0us) : device(hid, options(latency))
    {
        bootloader = std::make_shared<Bootloader>(FakeHid::endpointOf(device.info()), kReplyTimeoutMs);
    }

    static Emu::RealtekUpdateDevice::Options options(std::chrono::microseconds latency)
    {
        Emu::RealtekUpdateDevice::Options o;
        o.endpoint.latency = latency;
        return o;
    }

    std::optional<bool> flash(const QByteArray& image)
    {
        return TestSupport::outcomeOf(bootloader->writeFirmware(image), 20000);
    }

    QList<int> flags() const
    {
        QList<int> flags;
        for (const QByteArray& packet : device.dataPackets())
            flags << quint8(packet.at(1));
        return flags;
    }

    FakeHid::FakeHidBackend hid;
    Emu::RealtekUpdateDevice device;
    std::shared_ptr<Bootloader> bootloader;
};

} // namespace

class tst_RealtekBootloader : public QObject
{
    Q_OBJECT

private slots:
    void startPacket()
    {
        QCOMPARE(Bootloader::startPacket(), QByteArray::fromHex("2d00800f00013000100000000004000000"));
    }

    void packetsOfAnImage_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<QList<int>>("indexes");
        QTest::newRow("200 bytes") << 200 << QList<int>{0x80, 0x00, 0x00, 0x40, 0x40} << QList<int>{0, 1, 2, 3, 3};
        QTest::newRow("112 bytes") << 112 << QList<int>{0x80, 0x40, 0x40} << QList<int>{0, 1, 1};
        QTest::newRow("56 bytes") << 56 << QList<int>{0x40, 0x40} << QList<int>{0, 0};
        QTest::newRow("57 bytes") << 57 << QList<int>{0x80, 0x40, 0x40} << QList<int>{0, 1, 1};
        QTest::newRow("55 bytes") << 55 << QList<int>{} << QList<int>{};
    }
    void packetsOfAnImage()
    {
        QFETCH(int, size);
        QFETCH(QList<int>, flags);
        QFETCH(QList<int>, indexes);
        QByteArray image(size, '\0');
        for (int n = 0; n < size; ++n)
            image[n] = char(n + 1);
        const QVector<QByteArray> packets = Bootloader::dataPackets(image);
        QCOMPARE(packets.size(), flags.size());
        QByteArray carried;
        for (int n = 0; n < packets.size(); ++n) {
            const QByteArray& packet = packets.at(n);
            QCOMPARE(packet.size(), 61);
            QCOMPARE(packet.at(0), char(0x2A));
            QCOMPARE(int(quint8(packet.at(1))), flags.at(n));
            QCOMPARE(packet.at(2), char(0));
            QCOMPARE(int(quint8(packet.at(3))) | (int(quint8(packet.at(4))) << 8), indexes.at(n));
            if (n < packets.size() - 1)
                carried += packet.mid(5);
        }
        if (size >= 56) {
            QCOMPARE(carried.left(size), image);
            QCOMPARE(carried.mid(size), QByteArray(carried.size() - size, '\0')); // the last packet's zeros
            QCOMPARE(packets.last(), packets.at(packets.size() - 2));
        }
    }

    // The packet index has 16 bits: the largest image ends at index 0xFFFF, and
    // one byte more (or an image shorter than a packet) is refused before the
    // start packet, so nothing reaches the device.
    void imagesThePacketIndexAddresses_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("55 bytes") << 55 << false;
        QTest::newRow("one packet") << 56 << true;
        QTest::newRow("65,536 packets") << 65536 * 56 << true;
        QTest::newRow("one byte past index 0xFFFF") << 65536 * 56 + 1 << false;
    }
    void imagesThePacketIndexAddresses()
    {
        QFETCH(int, size);
        QFETCH(bool, accepted);
        const QByteArray image(size, 'Z');
        QCOMPARE(Bootloader::imageProblem(image).isEmpty(), accepted);
        if (accepted) {
            const QByteArray last = Bootloader::dataPackets(image).last();
            QCOMPARE(int(quint8(last.at(3))) | (int(quint8(last.at(4))) << 8), size / 56 - 1);
            return;
        }
        Rig rig;
        Log::LogCapture capture;
        QCOMPARE(rig.flash(image), std::optional<bool>(false));
        QCOMPARE(TestSupport::outcomeOf(rig.bootloader->writeFw(image), 2000), std::optional<bool>(false));
        QVERIFY(capture.contains(Severity::Error, "Firmware image refused: the image has"));
        QVERIFY(rig.device.interface()->outputReports().isEmpty());
    }

    // A 200-byte image: 2 + 5 packets, progress after each reply, the device
    // takes the image with the repeated last packet and restarts (it boots
    // nothing but a valid image, so with its old release here).
    void the200ByteImage()
    {
        Rig rig(50ms); // slower than the 25 progress reports a second the futures pass on
        QSignalSpy sent(rig.bootloader.get(), &Bootloader::fwDataSent);
        QByteArray image(200, '\x5A');
        QCOMPARE(rig.flash(image), std::optional<bool>(true));
        QCOMPARE(rig.device.startPackets(), 2);
        QCOMPARE(rig.flags(), (QList<int>{0x80, 0x00, 0x00, 0x40, 0x40}));
        QList<int> reached;
        for (const auto& signal : sent)
            reached << signal.at(0).toInt();
        reached.removeAll(0);
        QCOMPARE(reached, (QList<int>{40, 80, 120, 160, 200}));
        QVERIFY(rig.device.committed());
        QCOMPARE(rig.device.flash().image(), image + QByteArray(24, '\0'));
        QTRY_VERIFY(rig.device.restarts() == 1 && rig.device.present());
        QCOMPARE(rig.device.release(), quint16(0x0100));
    }

    void aValidImageIsBooted()
    {
        Rig rig;
        QCOMPARE(rig.flash(Emu::SyntheticImage::make("P1", 0x0105, 2000)), std::optional<bool>(true));
        QTRY_VERIFY(rig.device.restarts() == 1 && rig.device.present());
        QCOMPARE(rig.device.info().releaseNumber, quint16(0x0105));
    }

    // Failed steps end the transfer with false; the repeated last packet, which
    // makes the device take the image, never follows one.
    void failedSteps_data()
    {
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("packet");
        QTest::addColumn<int>("starts");
        QTest::addColumn<int>("dataPackets");
        QTest::addColumn<QString>("log");
        QTest::newRow("previous index") << "previous" << 2 << 2 << 3 << "Index mismatch: request index 2 response index 1";
        QTest::newRow("silent from packet 1") << "silent" << 1 << 2 << 2 << "Read timed out";
        QTest::newRow("unanswered start") << "start" << 0 << 1 << 0 << "Realtek::Bootloader::startUpdate";
    }
    void failedSteps()
    {
        QFETCH(QString, knob);
        QFETCH(int, packet);
        QFETCH(int, starts);
        QFETCH(int, dataPackets);
        QFETCH(QString, log);
        Rig rig;
        if (knob == "previous")
            rig.device.setPreviousIndexAtPacket(packet);
        else if (knob == "silent")
            rig.device.setSilentFromPacket(packet);
        else
            rig.device.interface()->injectFault(FakeHid::Fault::DropReply, 1);
        Log::LogCapture capture;
        QCOMPARE(rig.flash(Emu::SyntheticImage::make("P1", 0x0105, 400)), std::optional<bool>(false));
        QCOMPARE(rig.device.startPackets(), starts);
        QCOMPARE(rig.device.dataPackets().size(), dataPackets);
        QVERIFY(!rig.device.committed());
        QVERIFY2(capture.contains(log), qPrintable(log));
        QTest::qWait(100);
        QCOMPARE(rig.device.restarts(), 0);
        QVERIFY(rig.bootloader->isValid());
    }

    void aReplyWithAnotherReportIdIsRefused()
    {
        Rig rig;
        rig.device.interface()->injectFault(FakeHid::Fault::WrongReply, 1,
                                            [](const QByteArray& report) { return report.at(0) == 0x2A; });
        Log::LogCapture capture;
        QCOMPARE(rig.flash(QByteArray(120, '\1')), std::optional<bool>(false));
        QCOMPARE(rig.device.dataPackets().size(), 1);
        QVERIFY(capture.contains(Severity::Warning, "Received end packet, with wrong Report Id 45"));
    }

    void vanishingDeviceCancels()
    {
        Rig rig;
        rig.device.setVanishAtPacket(1);
        const QFuture<bool> transfer = rig.bootloader->writeFirmware(QByteArray(400, '\1'));
        QVERIFY(TestSupport::waitForFinished(transfer, 10000));
        // Cancelled, or false when the failed read came back before the invalidation.
        QVERIFY(transfer.isCanceled() || !transfer.result());
        QTRY_VERIFY(!rig.bootloader->isValid());
        QVERIFY(rig.bootloader->startUpdate().isCanceled());
        QVERIFY(rig.bootloader->writeFw(QByteArray(56, '\1')).isCanceled());
        QVERIFY(rig.bootloader->writeFirmware(QByteArray(56, '\1')).isCanceled());
    }
};

QTEST_GUILESS_MAIN(tst_RealtekBootloader)
#include "tst_RealtekBootloader.moc"

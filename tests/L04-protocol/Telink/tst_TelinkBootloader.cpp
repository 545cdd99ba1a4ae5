// The Telink OTA client over the emulated OTA interface: the report forms of
// both queues, the records, the end command and its check bytes, the transfer
// as the device sees it, and a device that stops answering or loses step.

#include "FutureWait.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Telink/Bootloader.h"
#include "L04-protocol/Telink/Queue.h"
#include "Telink/TelinkOtaDevice.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using Telink::Bootloader;
using Log::Severity;

namespace {

constexpr int kReplyTimeoutMs = 400;

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// The image bytes 0, 1, 2, … of the given size.
QByteArray counting(int size)
{
    QByteArray image(size, '\0');
    for (int n = 0; n < size; ++n)
        image[n] = char(n);
    return image;
}

struct Rig
{
    explicit Rig(bool longReports, quint16 release = 0x0100)
        : device(hid, options(longReports, release)),
          bootloader(std::make_shared<Bootloader>(FakeHid::endpointOf(device.info()),
                                                  longReports ? Bootloader::LongReports : Bootloader::ShortReports,
                                                  kReplyTimeoutMs))
    {
    }

    static Emu::TelinkOtaDevice::Options options(bool longReports, quint16 release)
    {
        Emu::TelinkOtaDevice::Options o;
        o.longReports = longReports;
        o.release = release;
        return o;
    }

    std::optional<bool> flash(const QByteArray& image)
    {
        return TestSupport::outcomeOf(bootloader->writeFirmware(image), 20000);
    }

    FakeHid::FakeHidBackend hid;
    Emu::TelinkOtaDevice device;
    std::shared_ptr<Bootloader> bootloader;
};

} // namespace

class tst_TelinkBootloader : public QObject
{
    Q_OBJECT

private slots:
    void reportForms()
    {
        auto transport = std::make_shared<TransportUsbHid>(UsbEndpoint{}, false);
        Telink::QueueLong longQueue(transport);
        Telink::QueueShort shortQueue(transport);
        const QByteArray payload = QByteArray::fromHex("01ff");
        QCOMPARE(longQueue.wrapPayload(payload), QByteArray::fromHex("050202" "0001ff") + zeros(58));
        QCOMPARE(shortQueue.wrapPayload(payload), QByteArray::fromHex("050b0109050452280001ff") + zeros(22));

        const QByteArray twenty = counting(20);
        const QByteArray report = shortQueue.wrapPayload(twenty);
        QCOMPARE(report.size(), 33);
        QCOMPARE(quint8(report.at(1)), quint8(0x1D));
        QCOMPARE(quint8(report.at(3)), quint8(0x1B));
        QCOMPARE(quint8(report.at(4)), quint8(0x17));
        QCOMPARE(report.mid(9, 20), twenty);
        QCOMPARE(report.mid(29), zeros(4));

        // Longer than the report carries: refused, nothing sent.
        QVERIFY(shortQueue.wrapPayload(zeros(25)).isEmpty());
        QVERIFY(longQueue.wrapPayload(zeros(61)).isEmpty());
        QCOMPARE(longQueue.wrapPayload(zeros(60)).size(), 64);
    }

    void endCommand_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("shortEnd");
        QTest::addColumn<QByteArray>("longEnd");
        QTest::newRow("40 bytes") << 48 << QByteArray::fromHex("02ff0200fdff") << QByteArray::fromHex("02ff0200feff");
        QTest::newRow("4096 bytes") << 4096 << QByteArray::fromHex("02ffff0000ff") << QByteArray::fromHex("02ffff0001ff");
        QTest::newRow("4112 bytes, no carry") << 4112 << QByteArray::fromHex("02ff0001fffe")
                                              << QByteArray::fromHex("02ff000100fe");
        QTest::newRow("nothing sent") << 0 << QByteArray::fromHex("02ffffff0000") << QByteArray::fromHex("02ffffff0100");
    }
    void endCommand()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, shortEnd);
        QFETCH(QByteArray, longEnd);
        QCOMPARE(Bootloader::endPayload(offset, Bootloader::ShortReports), shortEnd);
        QCOMPARE(Bootloader::endPayload(offset, Bootloader::LongReports), longEnd);
    }

    // A 40-byte image: three records on short reports, one payload of three on
    // long ones; the last record padded with 0xFF; the device boots nothing
    // that is not a valid image, so it keeps running its old firmware.
    void recordsOfA40ByteImage_data()
    {
        QTest::addColumn<bool>("longReports");
        QTest::addColumn<QList<int>>("progress");
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("short") << false << QList<int>{16, 32, 48} << QByteArray::fromHex("02ff0200fdff");
        QTest::newRow("long") << true << QList<int>{48} << QByteArray::fromHex("02ff0200feff");
    }
    void recordsOfA40ByteImage()
    {
        QFETCH(bool, longReports);
        QFETCH(QList<int>, progress);
        QFETCH(QByteArray, end);
        Rig rig(longReports);
        QSignalSpy sent(rig.bootloader.get(), &Bootloader::fwDataSent);
        const QByteArray image = counting(40);
        QCOMPARE(rig.flash(image), std::optional<bool>(true));

        QList<int> reached;
        for (const auto& signal : sent)
            reached << signal.at(0).toInt();
        QCOMPARE(reached, progress);
        const QList<QByteArray> payloads = rig.device.payloads();
        QCOMPARE(payloads.first(), QByteArray::fromHex("01ff"));
        QCOMPARE(payloads.last(), end);
        QByteArray records;
        for (const QByteArray& payload : payloads.mid(1, payloads.size() - 2))
            records += payload;
        QCOMPARE(records.size(), 60);
        QCOMPARE(payloads.size(), longReports ? 3 : 5);
        // Record 2: index 2, bytes 32-39, eight pad bytes, its CRC.
        const QByteArray third = records.mid(40);
        QCOMPARE(third.left(2), QByteArray::fromHex("0200"));
        QCOMPARE(third.mid(2, 16), image.mid(32) + QByteArray(8, char(0xFF)));
        const quint16 crc = Bootloader::crc16Modbus(third.left(18));
        QCOMPARE(third.mid(18), QByteArray(1, char(crc & 0xFF)) + char(crc >> 8));
        QCOMPARE(rig.device.records(), 3);
        QVERIFY(rig.device.end()->accepted);
        QCOMPARE(rig.device.flash().image(), image + QByteArray(8, char(0xFF)));
        QTRY_COMPARE(rig.device.restarts(), 1);
        QTRY_VERIFY(rig.device.present());
        QCOMPARE(rig.device.info().releaseNumber, quint16(0x0100)); // not a bootable image
    }

    void crcIsModbus()
    {
        QCOMPARE(Bootloader::crc16Modbus("123456789"), quint16(0x4B37));
        QCOMPARE(Bootloader::crc16Modbus({}), quint16(0xFFFF));
    }

    // The whole transfer of a valid image restarts the device with it. A
    // transfer always starts from record 0, after a failed one too.
    void aValidImageAfterAFailedTransfer_data()
    {
        QTest::addColumn<bool>("longReports");
        QTest::newRow("short") << false;
        QTest::newRow("long") << true;
    }
    void aValidImageAfterAFailedTransfer()
    {
        QFETCH(bool, longReports);
        Rig rig(longReports);
        const QByteArray image = Emu::SyntheticImage::make("T2", 0x0102, 4096);
        // The third OTA request (the second data payload) loses its reply.
        rig.device.interface()->injectFault(FakeHid::Fault::DropReply, 1,
                                            [n = 0](const QByteArray&) mutable { return ++n == 3; });
        QCOMPARE(rig.flash(image), std::optional<bool>(false));
        QVERIFY(!rig.device.end());

        QCOMPARE(rig.flash(image), std::optional<bool>(true));
        QCOMPARE(rig.device.records(), 256);
        QCOMPARE(rig.device.end()->lastRecord, 255);
        QVERIFY(rig.device.end()->accepted);
        QCOMPARE(rig.bootloader->offset(), 4096);
        QTRY_VERIFY(rig.device.restarts() == 1 && rig.device.present());
        QCOMPARE(rig.device.info().releaseNumber, quint16(0x0102));
    }

    // Failures: the transfer ends with false at the failing step and End, which
    // would make the device take the image, never goes out.
    void failedSteps_data()
    {
        QTest::addColumn<bool>("longReports");
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("payloadsSent");
        QTest::newRow("silent start") << false << "silent" << 0 << 1;
        QTest::newRow("silent from payload 3, short") << false << "silent" << 3 << 4;
        QTest::newRow("silent from payload 1, long") << true << "silent" << 1 << 2;
        QTest::newRow("wrong next index, short") << false << "index" << 2 << 3;
    }
    void failedSteps()
    {
        QFETCH(bool, longReports);
        QFETCH(QString, knob);
        QFETCH(int, request);
        QFETCH(int, payloadsSent);
        Rig rig(longReports);
        if (knob == "silent")
            rig.device.setSilentFromRequest(request);
        else
            rig.device.setWrongIndexAtRequest(request);
        Log::LogCapture capture;
        QCOMPARE(rig.flash(Emu::SyntheticImage::make("T2", 0x0102, 400)), std::optional<bool>(false));
        QCOMPARE(rig.device.payloads().size(), payloadsSent);
        QVERIFY(!rig.device.end());
        QTest::qWait(100);
        QCOMPARE(rig.device.restarts(), 0);
        if (knob == "silent")
            QVERIFY(capture.contains(Severity::Error, "ConfirmationTimeout"));
    }

    // Replies of the wrong form are passed over; the request keeps waiting.
    void invalidRepliesArePassedOver_data()
    {
        QTest::addColumn<bool>("longReports");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("warning");
        QTest::newRow("short report, 32 bytes") << false << (QByteArray(1, 0x05) + zeros(31))
                                                << "Received packet smaller than Packet size!";
        QTest::newRow("long report, id 0x06") << true << (QByteArray(1, 0x06) + zeros(63))
                                              << "Received packet with unexpected report id!";
    }
    void invalidRepliesArePassedOver()
    {
        QFETCH(bool, longReports);
        QFETCH(QByteArray, input);
        QFETCH(QString, warning);
        Rig rig(longReports);
        rig.device.setSilentFromRequest(0);
        Log::LogCapture capture;
        const QFuture<IQueue::Result> reply = rig.bootloader->queue()->getData(QByteArray::fromHex("01ff"));
        QTRY_COMPARE(rig.device.payloads().size(), 1);
        rig.device.interface()->sendInput(input);
        QTRY_VERIFY(capture.contains(Severity::Warning, warning));
        QVERIFY(!reply.isFinished());
        const QByteArray valid = QByteArray(1, 0x05) + zeros(longReports ? 63 : 32);
        rig.device.interface()->sendInput(valid);
        QCOMPARE(TestSupport::outcomeOf(reply), std::optional<IQueue::Result>(valid));
    }

    // The device leaving mid-transfer cancels it; later operations are cancelled.
    void vanishingDeviceCancels()
    {
        Rig rig(false);
        rig.device.setVanishAtRequest(5);
        const QFuture<bool> transfer = rig.bootloader->writeFirmware(Emu::SyntheticImage::make("T2", 0x0102, 400));
        QVERIFY(TestSupport::waitForFinished(transfer, 10000));
        QVERIFY(transfer.isCanceled());
        QVERIFY(!rig.bootloader->isValid());
        QVERIFY(!rig.device.end());
        QVERIFY(rig.bootloader->startUpdate().isCanceled());
        QVERIFY(rig.bootloader->writeFirmware(counting(16)).isCanceled());
    }

    // Record indexes have 16 bits: an image they cannot address, or an empty
    // one, is refused before the start command.
    void imagesTheRecordIndexCannotAddressAreRefused_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte past index 0xFFFF") << Telink::Bootloader::kMaxImageSize + 1;
    }
    void imagesTheRecordIndexCannotAddressAreRefused()
    {
        QFETCH(int, size);
        Rig rig(true);
        Log::LogCapture capture;
        const QFuture<bool> transfer = rig.bootloader->writeFirmware(QByteArray(size, '\x11'));
        QVERIFY(TestSupport::waitForFinished(transfer));
        QCOMPARE(transfer.result(), false);
        QVERIFY(capture.contains(Log::Severity::Error, "Firmware image refused: the image has"));
        QVERIFY(rig.device.payloads().isEmpty());
        QVERIFY(Telink::Bootloader::imageProblem(QByteArray(Telink::Bootloader::kMaxImageSize, '\x11')).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_TelinkBootloader)
#include "tst_TelinkBootloader.moc"

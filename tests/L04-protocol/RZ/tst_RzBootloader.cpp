// The RZ bootloader client against the emulated bootloader (RzBootloaderDevice):
// the body's feature reports on the wire and their 5 ms pacing, progress, the
// closing block on the command connection, a failed piece, and the end of the
// client with its device.

#include "FutureWait.h"
#include "L04-protocol/RZ/Bootloader.h"
#include "L04-protocol/RZ/Commands.h"
#include "RZ/RzBootloaderDevice.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

QByteArray bytes(int count, int from = 0)
{
    QByteArray data;
    for (int i = 0; i < count; ++i)
        data.append(char(from + i));
    return data;
}

QByteArray feature(const QByteArray& payload)
{
    return QByteArray(1, '\0') + payload + QByteArray(64 - payload.size(), '\0');
}

QList<int> values(const QSignalSpy& spy)
{
    QList<int> list;
    for (const auto& args : spy)
        list << args.at(0).toInt();
    return list;
}

struct Rig
{
    Rig()
        : flash(QStringLiteral("R8"), 0x0104),
          device(hid, FakeHid::interfaceInfo("/dev/hidraw-rz", 0x3151, 0x4071, -1, 0xFF01, 0x0001), "rz", flash,
                 [this](bool boots) { restarts << boots; }),
          bootloader(std::make_shared<RZ::Bootloader>(FakeHid::endpointOf(device.node()->info())))
    {
    }

    FakeHid::FakeHidBackend hid;
    Emu::EmulatedFlash flash;
    QList<bool> restarts;
    Emu::RzBootloaderDevice device;
    std::shared_ptr<RZ::Bootloader> bootloader;
};

} // namespace

class tst_RzBootloader : public QObject
{
    Q_OBJECT

private slots:
    // 130 bytes: 64, 64 and 2 bytes padded with zeros; 128 bytes: two reports, none padded.
    void bodyInPieces_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("progress");
        QTest::newRow("130") << 130 << QList<int>{64, 128, 130};
        QTest::newRow("128") << 128 << QList<int>{64, 128};
    }

    void bodyInPieces()
    {
        QFETCH(int, size);
        QFETCH(QList<int>, progress);
        Rig rig;
        QSignalSpy sent(rig.bootloader.get(), &RZ::Bootloader::fwDataSent);
        const QByteArray body = bytes(size, 3);
        QCOMPARE(TestSupport::outcomeOf(rig.bootloader->writeFirmware(body)), std::optional<bool>(true));
        QList<QByteArray> expected;
        for (int offset = 0; offset < size; offset += 64)
            expected << feature(body.mid(offset, 64));
        QCOMPARE(rig.device.outputReports(), expected);
        QCOMPARE(values(sent), progress);
        // The data connection never reads: no piece is taken for a closing block.
        QVERIFY(!rig.device.closingBlock());
    }

    // One report per 5 ms: the queue's time-out after each piece is the only pacing.
    void piecesArePacedAtFiveMilliseconds()
    {
        Rig rig;
        QCOMPARE(TestSupport::outcomeOf(rig.bootloader->writeFirmware(bytes(64 * 20)), 10000), std::optional<bool>(true));
        const auto gaps = rig.device.gaps();
        QCOMPARE(gaps.size(), 19);
        for (const auto gap : gaps)
            QVERIFY2(gap >= 5ms, qPrintable(QString::number(gap.count())));
    }

    // The closing block goes on the command connection, whose read-back makes the
    // device check and start the image; an answer or none makes no difference.
    void closingBlockStartsTheImage()
    {
        Rig rig;
        const QByteArray image = Emu::SyntheticImage::make(QStringLiteral("R8"), 0x0105, 4096);
        QCOMPARE(TestSupport::outcomeOf(rig.bootloader->writeFirmware(image.left(4032)), 10000), std::optional<bool>(true));
        QCOMPARE(TestSupport::outcomeOf(rig.bootloader->finish(image.right(64))), std::optional<bool>(true));
        QVERIFY(TestSupport::waitUntil([&] { return !rig.restarts.isEmpty(); }));
        QCOMPARE(rig.device.closingBlock(), std::optional<QByteArray>(image.right(64)));
        QCOMPARE(rig.restarts, QList<bool>{true});
        QCOMPARE(rig.flash.release(), quint16(0x0105));
    }

    // From the failed piece on, every piece fails: the result is false, and the
    // log names the failed items.
    void failedPiece()
    {
        Rig rig;
        rig.device.stallAtPiece(3, 3);
        QSignalSpy sent(rig.bootloader.get(), &RZ::Bootloader::fwDataSent);
        Log::LogCapture capture;
        QCOMPARE(TestSupport::outcomeOf(rig.bootloader->writeFirmware(bytes(64 * 5))), std::optional<bool>(false));
        QCOMPARE(values(sent), (QList<int>{64, 128}));
        QCOMPARE(rig.device.pieces().size(), 2);
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Error returned: [RZ_Queue::setData")));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("[Bootloader::writeFw, TransportInvalidated]")));
        QVERIFY(capture.contains(Log::Severity::Error,
                                 QStringLiteral("[RZ::Bootloader::writeFirmware, (Item #2: Result is negative)")));
    }

    // Gone with its device: a feature connection learns it from failed writes,
    // and after the third in a row the client ends; from then on every call
    // ends cancelled, with no progress.
    void endsWithItsDevice()
    {
        Rig rig;
        QSignalSpy sent(rig.bootloader.get(), &RZ::Bootloader::fwDataSent);
        rig.device.vanish();
        for (int attempt = 0; attempt < 3 && rig.bootloader->isValid(); ++attempt) {
            const QFuture<bool> body = rig.bootloader->writeFirmware(bytes(64 * 3));
            QVERIFY(TestSupport::waitForFinished(body));
            QVERIFY(body.isCanceled() || !body.result());
        }
        QVERIFY(!rig.bootloader->isValid());
        QVERIFY(rig.bootloader->writeFirmware(bytes(64)).isCanceled());
        QVERIFY(rig.bootloader->finish(bytes(64)).isCanceled());
        QVERIFY(sent.isEmpty());
    }

    void entryPacket()
    {
        QByteArray expected = QByteArray::fromHex("7f");
        for (quint8 b : RZ::kEntryGuard)
            expected.append(char(b));
        expected += QByteArray(2, '\0') + char(RZ::kEntryCheckByte);
        QCOMPARE(RZ::bootloaderEntryPacket().toHex(), expected.toHex());
        QVERIFY(RZ::Bootloader::imageProblem(QByteArray(64, 'x')).contains(QStringLiteral("64 bytes")));
        QVERIFY(RZ::Bootloader::imageProblem(QByteArray(65, 'x')).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_RzBootloader)
#include "tst_RzBootloader.moc"

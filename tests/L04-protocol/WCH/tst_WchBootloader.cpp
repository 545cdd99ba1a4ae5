// The WCH bootloader: its reports byte for byte, the queue's rule that any
// input acknowledges, and the update procedure against the emulated bootloader
// (WchBootloaderDevice): the blocks on the wire, progress, the flash it leaves,
// and which failures keep the commit and the reset from going out.

#include "FutureWait.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/WCH/Bootloader.h"
#include "L04-protocol/WCH/Commands.h"
#include "L04-protocol/WCH/Queue.h"
#include "WCH/WchBootloaderDevice.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using Emu::WchBootloaderDevice;
using FakeHid::Fault;

namespace {

constexpr int kShortTimeoutMs = 200;

QByteArray report(const QByteArray& hex)
{
    const QByteArray head = QByteArray::fromHex(hex);
    return head + QByteArray(WCH::kReportSize - head.size(), '\0');
}

QByteArray bytes(int count, int from = 0)
{
    QByteArray data;
    for (int i = 0; i < count; ++i)
        data.append(char(from + i));
    return data;
}

// The bootloader on its own, with the flash it writes and the restarts it asks for.
struct Rig
{
    Rig()
        : flash(QStringLiteral("M3"), 0x0102),
          device(hid, FakeHid::interfaceInfo("/dev/hidraw-wch", 0x1A86, 0xE0E4, -1, 0xFF00, 0x0001), "wch", flash,
                 [this](bool boots) { restarts << boots; }),
          bootloader(std::make_shared<WCH::Bootloader>(FakeHid::endpointOf(device.node()->info()), kShortTimeoutMs))
    {
    }

    std::optional<bool> write(const QByteArray& image)
    {
        return TestSupport::outcomeOf(bootloader->writeFirmware(image), 20000);
    }

    // The codes the device was sent, with the address of each block.
    QStringList wire() const
    {
        QStringList sent;
        for (const QByteArray& r : device.outputReports()) {
            QString line = QString::number(quint8(r.at(1)), 16);
            if (r.at(1) == char(WCH::kCmdWriteBlock) || r.at(1) == char(WCH::kCmdVerifyBlock))
                line += QStringLiteral("@%1+%2").arg(quint8(r.at(3)) | quint8(r.at(4)) << 8).arg(quint8(r.at(2)));
            sent << line;
        }
        return sent;
    }

    FakeHid::FakeHidBackend hid;
    Emu::EmulatedFlash flash;
    QList<bool> restarts;
    WchBootloaderDevice device;
    std::shared_ptr<WCH::Bootloader> bootloader;
};

} // namespace

class tst_WchBootloader : public QObject
{
    Q_OBJECT

private slots:
    void builders_data()
    {
        QTest::addColumn<QByteArray>("built");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray five = QByteArray::fromHex("b0b1b2b3b4");
        QTest::newRow("write block") << WCH::writeBlockCmd(0x1234, five) << report("0080053412b0b1b2b3b4");
        QTest::newRow("verify block carries 32 of 40")
            << WCH::verifyBlockCmd(0x0020, bytes(40)) << QByteArray(report("0082202000") .replace(5, 32, bytes(32)));
        QTest::newRow("address cut to 16 bits") << WCH::writeBlockCmd(0x1FFE0, QByteArray(1, 'x')) << report("008001e0ff78");
        QTest::newRow("erase") << WCH::eraseCmd() << report("0081020000");
        QTest::newRow("commit") << WCH::commitCmd() << report("0083020000");
        QTest::newRow("reset") << WCH::resetCmd() << report("0084010100");
        QTest::newRow("simple") << WCH::simpleCmd(0x42, 1, 2, 3) << report("0042010203");
        QTest::newRow("entry") << WCH::bootloaderEntryCmd()
                               << report(QByteArray("0406" + QByteArray(reinterpret_cast<const char*>(WCH::kEntryGuard.data()), 2).toHex()));
    }

    void builders()
    {
        QFETCH(QByteArray, built);
        QFETCH(QByteArray, expected);
        QCOMPARE(built.size(), WCH::kReportSize);
        QCOMPARE(built.toHex(), expected.toHex());
    }

    // Any input report acknowledges the command in flight, whatever it holds; a
    // request of the wrong size is logged and still written.
    void queueTakesAnyInputAsAcknowledgement()
    {
        FakeHid::FakeHidBackend hid;
        const auto node = hid.addInterface(FakeHid::interfaceInfo("/dev/hidraw-q", 0x1A86, 0xE0E4, -1, 0xFF00, 1), "q");
        QList<QByteArray> answers{QByteArray(1, '\x01'), QByteArray::fromHex("80ff")};
        node->setOutputHandler([&node, &answers](const QByteArray&) {
            if (!answers.isEmpty())
                node->pushInput(answers.takeFirst());
        });
        WCH::Queue queue(std::make_shared<TransportUsbHid>(FakeHid::endpointOf(node->info()), false), kShortTimeoutMs);
        Log::LogCapture capture;
        const auto single = TestSupport::outcomeOf(queue.write(WCH::eraseCmd(), IQueue::Strict));
        const auto error = TestSupport::outcomeOf(queue.write(QByteArray(63, '\0'), IQueue::Strict));
        QVERIFY(single && std::holds_alternative<std::monostate>(*single));
        QVERIFY(error && std::holds_alternative<std::monostate>(*error));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Invalid output packet size: 63 (expected 64)")));
        QCOMPARE(node->writtenReports().size(), 2);

        const auto unanswered = TestSupport::outcomeOf(queue.write(WCH::commitCmd(), IQueue::Strict));
        QVERIFY(unanswered && std::get<ProtocolUtilities::WriteError>(*unanswered)
                                  == ProtocolUtilities::WriteError::ConfirmationTimeout);
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Error returned: [WCH_Queue::write")));
    }

    // 65 bytes: blocks of 32, 32 and 1 at 0, 32 and 64, written then verified,
    // committed and reset; the flash holds the image and the device may boot it.
    void writesVerifiesCommitsAndResets()
    {
        Rig rig;
        QSignalSpy sent(rig.bootloader.get(), &WCH::Bootloader::fwDataSent);
        Log::LogCapture capture;
        const QByteArray image = bytes(65, 7);
        QCOMPARE(rig.write(image), std::optional<bool>(true));
        QCOMPARE(rig.wire(), (QStringList{"81", "80@0+32", "80@32+32", "80@64+1", "82@0+32", "82@32+32", "82@64+1",
                                          "83", "84"}));
        QCOMPARE(sent.size(), 3);
        QCOMPARE((QList<int>{sent.at(0).at(0).toInt(), sent.at(1).at(0).toInt(), sent.at(2).at(0).toInt()}),
                 (QList<int>{32, 64, 65}));
        QCOMPARE(rig.flash.image(), image);
        QCOMPARE(rig.device.verifyMismatches(), 0);
        QCOMPARE(rig.restarts, QList<bool>{false}); // not a valid M3 image: it stays in its bootloader
        for (const char* line : {"Starting WCH firmware update, size: 65 bytes", "Erase done, writing blocks...",
                                 "Write done, verifying...", "Verify done, committing...", "WCH firmware update complete"})
            QVERIFY2(capture.contains(Log::Severity::Info, QLatin1String(line)), line);
    }

    void validImageBoots()
    {
        Rig rig;
        QCOMPARE(rig.write(Emu::SyntheticImage::make(QStringLiteral("M3"), 0x0103, 4096)), std::optional<bool>(true));
        QCOMPARE(rig.restarts, QList<bool>{true});
        QCOMPARE(rig.flash.release(), quint16(0x0103));
    }

    // Each failing step ends the procedure with false, logged, and nothing after
    // it is sent: above all, neither the commit nor the reset into the image.
    void failedStepStopsBeforeTheRestart_data()
    {
        QTest::addColumn<quint8>("code");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("wire");
        QTest::newRow("erase") << WCH::kCmdErase << -1 << "Erase failed" << QStringList{"81"};
        // Blocks four and five still go out after the third timed out.
        QTest::newRow("third block") << WCH::kCmdWriteBlock << 64 << "Write failed"
                                     << QStringList{"81", "80@0+32", "80@32+32", "80@64+32", "80@96+32", "80@128+8"};
        QTest::newRow("verify block") << WCH::kCmdVerifyBlock << 0 << "Verify failed"
                                      << QStringList{"81",      "80@0+32",  "80@32+32", "80@64+32", "80@96+32",
                                                     "80@128+8", "82@0+32", "82@32+32", "82@64+32", "82@96+32",
                                                     "82@128+8"};
        QTest::newRow("commit") << WCH::kCmdCommit << -1 << "Commit failed"
                                << QStringList{"81",      "80@0+32",  "80@32+32", "80@64+32", "80@96+32",
                                               "80@128+8", "82@0+32", "82@32+32", "82@64+32", "82@96+32",
                                               "82@128+8", "83"};
    }

    void failedStepStopsBeforeTheRestart()
    {
        QFETCH(quint8, code);
        QFETCH(int, address);
        QFETCH(QString, failure);
        QFETCH(QStringList, wire);
        Rig rig;
        rig.device.injectFault(Fault::DropReply, 1,
                               WchBootloaderDevice::isCommand(code, address < 0 ? std::nullopt : std::optional<int>(address)));
        Log::LogCapture capture;
        QCOMPARE(rig.write(bytes(136)), std::optional<bool>(false));
        QCOMPARE(rig.wire(), wire);
        QVERIFY(capture.contains(Log::Severity::Error, failure));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("ConfirmationTimeout")));
        QVERIFY(!capture.contains(QStringLiteral("WCH firmware update complete")));
        QVERIFY(rig.restarts.isEmpty());
    }

    // An image the 16-bit addresses cannot take, or none at all, is refused
    // before the erase: the device keeps what it has.
    void imageRefusedBeforeTheErase_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("past 64 KiB") << WCH::kMaxImageSize + 1;
    }

    void imageRefusedBeforeTheErase()
    {
        QFETCH(int, size);
        Rig rig;
        Log::LogCapture capture;
        QCOMPARE(rig.write(QByteArray(size, 'x')), std::optional<bool>(false));
        QVERIFY(rig.device.outputReports().isEmpty());
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Firmware image refused: ")));
        QVERIFY(WCH::Bootloader::imageProblem(QByteArray(WCH::kMaxImageSize, 'x')).isEmpty());
    }

    // The device leaving mid-image: the client goes with it and reports nothing.
    void vanishingEndsTheClient()
    {
        Rig rig;
        rig.device.injectFault(Fault::Vanish, 1, WchBootloaderDevice::isCommand(WCH::kCmdWriteBlock, 64));
        QSignalSpy sent(rig.bootloader.get(), &WCH::Bootloader::fwDataSent);
        const QFuture<bool> result = rig.bootloader->writeFirmware(bytes(200));
        QVERIFY(TestSupport::waitUntil([&] { return !rig.bootloader->isValid(); }, 10000));
        QVERIFY(TestSupport::waitForFinished(result, 5000));
        QVERIFY(result.isCanceled());
        QVERIFY(sent.size() <= 2); // the second acknowledgement may be lost with the device
        QVERIFY(rig.bootloader->writeFirmware(bytes(10)).isCanceled());
    }
};

QTEST_GUILESS_MAIN(tst_WchBootloader)
#include "tst_WchBootloader.moc"

// The chip vendor's bootloader client and its queue against the emulated boot
// interface and against a bare feature-report node: the packets on the wire,
// which inputs acknowledge a command, the special commands, the image's packets
// and progress, and the end of the client with its device.

#include "Evision/EvisionBootloaderDevice.h"
#include "FutureWait.h"
#include "L04-protocol/Evision/Bootloader.h"
#include "L04-protocol/Evision/QueueBootloader.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Evision::Bootloader;
using ProtocolUtilities::WriteError;

namespace {

constexpr int kShortTimeoutMs = 300;

Bootloader::Timing shortTiming()
{
    Bootloader::Timing timing;
    timing.replyTimeoutMs = kShortTimeoutMs;
    return timing;
}

QByteArray wire(const char* hex)
{
    QByteArray report = QByteArray::fromHex(hex);
    return report + QByteArray(Emu::EvisionBootloaderDevice::kReportSize - report.size(), '\0');
}

std::optional<Bootloader::Result> outcome(const QFuture<Bootloader::Result>& future)
{
    return TestSupport::outcomeOf(future, 5000);
}

bool succeeded(const QFuture<Bootloader::Result>& future)
{
    const auto result = outcome(future);
    return result && std::holds_alternative<std::monostate>(*result);
}

std::optional<WriteError> errorOf(const QFuture<Bootloader::Result>& future)
{
    const auto result = outcome(future);
    if (!result || !std::holds_alternative<WriteError>(*result))
        return std::nullopt;
    return std::get<WriteError>(*result);
}

// The chip's own bootloader, ready to take commands and an image.
struct DeviceRig
{
    explicit DeviceRig(int kind = 0, Bootloader::Timing timing = shortTiming())
        : device(hid, options(kind)), client(FakeHid::endpointOf(device.info()), kind, timing)
    {
    }

    static Emu::EvisionBootloaderDevice::Options options(int kind)
    {
        Emu::EvisionBootloaderDevice::Options o;
        o.kind = kind;
        o.startsInBootloader = true;
        return o;
    }

    QList<QByteArray> wireReports() const { return device.interface()->outputReports(); }

    FakeHid::FakeHidBackend hid;
    Emu::EvisionBootloaderDevice device;
    Bootloader client;
};

// A boot interface whose feature report the test sets: the queue's rules alone.
struct NodeRig
{
    NodeRig()
    {
        node = hid.addInterface(info, QStringLiteral("boot"));
        node->setFeatureGetter([this](quint8, int) { return input.isNull() ? QByteArray() : QByteArray(1, '\0') + input; });
    }

    const Hid::DeviceInfo info = FakeHid::interfaceInfo("/dev/hidraw-node", 0x0C45, 0x7040, 0, 0x0001, 0x0006);
    FakeHid::FakeHidBackend hid;
    std::shared_ptr<FakeHid::Node> node;
    QByteArray input;
};

} // namespace

class tst_EvisionBootloader : public QObject
{
    Q_OBJECT

private slots:
    void commandsOnTheWire()
    {
        DeviceRig rig;
        QVERIFY(succeeded(rig.client.writeCommand(0x55AA01, 0, 0)));
        QVERIFY(succeeded(rig.client.writeCommand(0x5AA555AA, 0x013300FF, 0)));
        QCOMPARE(rig.wireReports(), (QList<QByteArray>{wire("0001aa5500"), wire("00aa55a55aff003301")}));
        QCOMPARE(Bootloader::commandPacket(0x55AA05, 0, 1024), QByteArray::fromHex("05aa55000000000000040000"));
    }

    // Lenient with the acknowledgement required: only the echo with FA FA FA FA ends the request.
    void acknowledgement_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("acknowledged");
        QTest::newRow("echo and ack") << QByteArray::fromHex("01aa5500fafafafa") + QByteArray(56, '\0') << true;
        QTest::newRow("echo without ack") << QByteArray::fromHex("01aa550000000000") + QByteArray(56, '\0') << false;
        QTest::newRow("seven bytes") << QByteArray::fromHex("01aa5500fafafa") << false;
        QTest::newRow("another command's echo") << QByteArray::fromHex("02aa5500fafafafa") + QByteArray(56, '\0') << false;
    }
    void acknowledgement()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, acknowledged);
        NodeRig rig;
        rig.input = input;
        Bootloader client(FakeHid::endpointOf(rig.info), 0, shortTiming());
        Log::LogCapture capture;
        const auto future = client.writeCommand(0x55AA01, 0, 0);
        if (acknowledged) {
            QVERIFY(succeeded(future));
            QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Feature received: ") +
                                                               QString::fromLatin1(input.toHex())));
        } else {
            QCOMPARE(errorOf(future), std::optional<WriteError>(WriteError::ConfirmationTimeout));
            QVERIFY(capture.contains(Log::Severity::Warning, QStringLiteral("Request finished with error: ")));
        }
    }

    // The three special commands take any first input (kind 0); two of them cannot fail.
    void specialCommands()
    {
        NodeRig rig;
        Bootloader client(FakeHid::endpointOf(rig.info), 0, shortTiming());
        rig.input = QByteArray(1, '\0');
        QVERIFY(succeeded(client.writeCommand(0x5AA555AA, 0x013300FF, 0)));

        rig.input = QByteArray(); // the device answers nothing
        QCOMPARE(errorOf(client.writeCommand(0x5AA555AA, 0xCC3300FF, 0)), std::optional<WriteError>(WriteError::ConfirmationTimeout));
        QVERIFY(succeeded(client.writeCommand(0x55AA05, 0, 3)));
        QVERIFY(succeeded(client.writeCommand(0x55AA07, 0, 0)));
        rig.node->failNextWrites(3 * (Bootloader::kCommandSize + 1)); // every attempt of the next writes
        QVERIFY(succeeded(client.writeCommand(0x55AA07, 0, 0)));
    }

    void imagePacketsAndProgress_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("offsets");
        QTest::newRow("130 bytes") << 130 << QList<int>{0, 64, 128};
        QTest::newRow("empty") << 0 << QList<int>{0};
        QTest::newRow("one packet") << 64 << QList<int>{0};
    }
    void imagePacketsAndProgress()
    {
        QFETCH(int, size);
        QFETCH(QList<int>, offsets);
        DeviceRig rig;
        QVERIFY(succeeded(rig.client.writeCommand(0x55AA05, 0, quint32(size / 64))));
        QSignalSpy sent(&rig.client, &Bootloader::fwDataSent);
        QByteArray image(size, '\0');
        for (int i = 0; i < size; ++i)
            image[i] = char(0x10 + i);
        QVERIFY(succeeded(rig.client.writeFirmware(image)));

        QList<int> reported;
        for (const QList<QVariant>& signal : sent)
            reported << signal.at(0).toInt();
        QCOMPARE(reported, offsets);
        const QList<QByteArray> packets = rig.wireReports().mid(1);
        QCOMPARE(packets.size(), offsets.size());
        for (int i = 0; i < packets.size(); ++i) {
            QCOMPARE(packets[i].size(), 65);
            QCOMPARE(packets[i].mid(1, image.mid(offsets[i], 64).size()), image.mid(offsets[i], 64));
        }
        QCOMPARE(rig.device.flash().image().left(size), image);
    }

    // A packet without an answer fails the image, names its position, and stops nothing.
    void silentDeviceFailsTheImage()
    {
        DeviceRig rig;
        QVERIFY(succeeded(rig.client.writeCommand(0x55AA05, 0, 4)));
        rig.device.setNoInputAfterPacket(2);
        QSignalSpy sent(&rig.client, &Bootloader::fwDataSent);
        Log::LogCapture capture;
        QCOMPARE(errorOf(rig.client.writeFirmware(QByteArray(256, 'x'))),
                 std::optional<WriteError>(WriteError::ConfirmationTimeout));
        QCOMPARE(rig.device.imagePackets(), 4);
        QCOMPARE(sent.size(), 2);
        QVERIFY(capture.contains(Log::Severity::Warning,
                                       QStringLiteral("Request finished with error: [Bootloader::writeFirmware, (Item #2: ")));
    }

    // Kind 1 paces the image at 10 ms a packet whatever the device says, and
    // waits for the late acknowledgement by polling; its special commands last their time-out.
    void wirelessKind()
    {
        DeviceRig rig(1); // short command time-outs, the packets at their real pace
        QElapsedTimer timer;
        timer.start();
        QVERIFY(succeeded(rig.client.writeCommand(0x55AA01, 0, 0)));
        QVERIFY(timer.elapsed() >= Emu::EvisionBootloaderDevice::kWirelessAckDelay.count());

        QVERIFY(succeeded(rig.client.writeCommand(0x55AA03, 0x10000, 16))); // the wireless bootloader's prepare
        timer.restart();
        QVERIFY(succeeded(rig.client.writeFirmware(QByteArray(16 * 64, 'w'))));
        QVERIFY(timer.elapsed() >= 16 * Bootloader::Timing::kDefaultPacketPaceMs);
        QCOMPARE(rig.device.imagePackets(), 16);
    }

    void wirelessSpecialCommandLastsItsTimeout()
    {
        DeviceRig rig(1, shortTiming());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(succeeded(rig.client.writeCommand(0x5AA555AA, 0x013300FF, 0)));
        QVERIFY(timer.elapsed() >= kShortTimeoutMs * 9 / 10); // a coarse timer may fire 5 % early
    }

    void endsWithItsDevice()
    {
        DeviceRig rig;
        QVERIFY(succeeded(rig.client.writeCommand(0x55AA05, 0, 4)));
        rig.device.setVanishAtPacket(2);
        QVERIFY(!succeeded(rig.client.writeFirmware(QByteArray(256, 'x'))));
        QCOMPARE(rig.device.imagePackets(), 2);
        // Writes to the vanished interface fail until the transport gives up, and the client with it.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!succeeded(rig.client.writeCommand(0x55AA02, 0, 0)));
        QVERIFY(!rig.client.isValid());
        const auto later = rig.client.writeCommand(0x55AA01, 0, 0);
        QVERIFY(later.isFinished() && later.isCanceled());
        QVERIFY(rig.client.writeFirmware("x").isCanceled());
    }

    // The emulator's flash boots only a valid image of its own model.
    void flashBootsOnlyValidImages()
    {
        const QByteArray valid = Emu::SyntheticImage::make(QStringLiteral("K75"), 0x0173, 1000);
        QByteArray corrupted = valid;
        corrupted[500] = char(corrupted[500] ^ 1);
        struct Case { QByteArray image; bool boots; quint16 release; };
        const QList<Case> cases{{valid, true, 0x0173},
                                {corrupted, false, 0x0104},
                                {Emu::SyntheticImage::make(QStringLiteral("M5"), 0x0173, 1000), false, 0x0104},
                                {valid.left(999), false, 0x0104}};
        for (const Case& c : cases) {
            Emu::EmulatedFlash flash(QStringLiteral("K75"), 0x0104);
            flash.erase();
            flash.program(c.image + QByteArray(24, '\0'));
            QCOMPARE(flash.boot(), c.boots);
            QCOMPARE(flash.release(), c.release);
        }
    }
};

QTEST_MAIN(tst_EvisionBootloader)
#include "tst_EvisionBootloader.moc"

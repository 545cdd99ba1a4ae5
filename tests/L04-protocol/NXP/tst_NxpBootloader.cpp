// The NXP bootloader client against the emulated V65 in its bootloader: the
// whole update with the reports the device sees, and every way it can fail, in
// which case the device is never reset and stays in its bootloader.

#include "FutureWait.h"
#include "L04-protocol/NXP/Bootloader.h"
#include "NXP/NxpKeyboard.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using Emu::NxpBootloaderDevice;

namespace {

constexpr quint8 kGetProperty = NxpBootloaderDevice::kTagGetProperty;
constexpr quint8 kErase = NxpBootloaderDevice::kTagErase;
constexpr quint8 kWrite = NxpBootloaderDevice::kTagWriteMemory;
constexpr quint8 kReset = NxpBootloaderDevice::kTagReset;

struct Rig
{
    explicit Rig(NXP::Bootloader::Timing timing = shortTiming())
        : keyboard(hid, options()), device(keyboard.bootloader())
    {
        bootloader = std::make_unique<NXP::Bootloader>(FakeHid::endpointOf(boot().info(), 36), timing);
    }

    static NXP::Bootloader::Timing shortTiming()
    {
        NXP::Bootloader::Timing timing;
        timing.replyTimeoutMs = 150;
        return timing;
    }
    static Emu::NxpKeyboard::Options options()
    {
        Emu::NxpKeyboard::Options o;
        o.startsInBootloader = true;
        o.restartGap = std::chrono::milliseconds(10);
        return o;
    }

    std::optional<bool> write(const QByteArray& image)
    {
        return TestSupport::outcomeOf(bootloader->writeFirmware(image), 20000);
    }
    // Reset's response may be read after the device has left, which cancels the result.
    bool writeAndReset(const QByteArray& image)
    {
        const std::optional<bool> result = write(image);
        return result != std::optional<bool>(false) && boot().tags().last() == kReset &&
               TestSupport::waitUntil([&] { return keyboard.running() != nullptr; });
    }

    // The bootloader the test started with; kept by the keyboard after it left.
    NxpBootloaderDevice& boot() { return *device; }

    FakeHid::FakeHidBackend hid;
    Emu::NxpKeyboard keyboard;
    NxpBootloaderDevice* device;
    std::unique_ptr<NXP::Bootloader> bootloader;
};

QByteArray image(int size)
{
    return Emu::SyntheticImage::makeCortexM(QStringLiteral("V65"), 0x0201, size);
}

using Knob = std::function<void(NxpBootloaderDevice&)>;

} // namespace

Q_DECLARE_METATYPE(Knob)

class tst_NxpBootloader : public QObject
{
    Q_OBJECT

private slots:
    // 100 bytes at a packet size of 32: the reports of the whole update, the
    // progress, and the device coming back running the image.
    void writesAndResets()
    {
        Rig rig;
        NxpBootloaderDevice& boot = rig.boot();
        QSignalSpy sent(rig.bootloader.get(), &NXP::Bootloader::fwDataSent);
        Log::LogCapture capture;
        QVERIFY(rig.writeAndReset(image(100)));

        QCOMPARE(boot.tags(), (QList<quint8>{kGetProperty, kErase, kWrite, kReset}));
        const QList<QByteArray> reports = boot.outputReports();
        QCOMPARE(reports.size(), 8);
        for (const QByteArray& report : reports)
            QCOMPARE(report.size(), 36);
        QCOMPARE(reports.at(1).left(20), QByteArray::fromHex("0100100002000003000000000000060000000000"));
        QCOMPARE(reports.at(2).left(20), QByteArray::fromHex("0100100004010003000000006400000000000000"));
        QCOMPARE(reports.at(6), QByteArray::fromHex("02000400") + image(100).right(4) + QByteArray(28, '\0'));
        QCOMPARE(reports.at(7).left(8), QByteArray::fromHex("010004000b000000"));
        QCOMPARE(boot.dataLengths(), (QList<int>{32, 32, 32, 4}));
        QList<int> progress;
        for (const auto& signal : sent)
            progress << signal.at(0).toInt();
        QCOMPARE(progress, (QList<int>{32, 64, 96, 100}));
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Request max packet size success: 32")));
        QCOMPARE(boot.flash().image(), image(100));
        QCOMPARE(rig.keyboard.release(), quint16(0x0201));
    }

    // Many data reports, at another packet size and the real time-outs.
    void manyReportsAtRealTiming()
    {
        Rig rig(NXP::Bootloader::Timing{});
        rig.boot().setPacketSize(16);
        const QByteArray full = image(0x60000 / 64);
        QElapsedTimer clock;
        clock.start();
        NxpBootloaderDevice& boot = rig.boot();
        QVERIFY(rig.writeAndReset(full));
        QCOMPARE(boot.dataLengths().size(), full.size() / 16);
        QVERIFY(clock.elapsed() >= full.size() / 16); // one pace per data report
    }

    // Every failure gives false, sends no Reset, and leaves the device in its bootloader.
    void failures_data()
    {
        QTest::addColumn<Knob>("knob");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QList<quint8>>("commands");
        QTest::addColumn<QString>("log");

        const QByteArray small = image(100);
        const QList<quint8> askOnly{kGetProperty};
        const QList<quint8> noReset{kGetProperty, kErase, kWrite};
        QTest::newRow("GetProperty unanswered") << Knob([](auto& d) { d.setNoResponse(kGetProperty); }) << small
                                                << askOnly << "Request max packet size failed: ";
        QTest::newRow("GetProperty status 10") << Knob([](auto& d) { d.setStatus(kGetProperty, 10); }) << small
                                               << askOnly << "Error status code in response: 10";
        QTest::newRow("packet size 0") << Knob([](auto& d) { d.setPacketSize(0); }) << small << askOnly
                                       << "maximum packet size of 0";
        QTest::newRow("packet size past the report") << Knob([](auto& d) { d.setPacketSize(64); }) << small
                                                     << askOnly << "maximum packet size of 64";
        QTest::newRow("erase fails") << Knob([](auto& d) { d.setStatus(kErase, 105); }) << small << noReset
                                     << "Error status code in response: 105";
        QTest::newRow("erase unanswered") << Knob([](auto& d) { d.setNoResponse(kErase); }) << small << noReset
                                          << "NXP::Bootloader::eraseFlash";
        QTest::newRow("WriteMemory refused") << Knob([](auto& d) { d.setStatus(kWrite, 10200); }) << small
                                             << noReset << "NXP::Bootloader::writeMemory";
        QTest::newRow("data phase fails") << Knob([](auto& d) { d.setDataPhaseStatus(10202); }) << small << noReset
                                          << "The data phase did not close: ";
        QTest::newRow("closing response too late")
            << Knob([](auto& d) { d.setClosingDelay(std::chrono::milliseconds(400)); }) << small << noReset
            << "The data phase did not close: ";
        QTest::newRow("empty image") << Knob() << QByteArray() << QList<quint8>() << "Firmware image refused: the image is empty";
        QTest::newRow("image past the erased region") << Knob() << QByteArray(0x60001, 'x') << QList<quint8>()
                                                      << "Firmware image refused: the image of 393217 bytes is larger than";
        // What the chip starts at flash address 0 is the reset handler the vector table names: Thumb code in the image.
        QTest::newRow("no vector table") << Knob() << image(100).left(7) << QList<quint8>()
                                         << "Firmware image refused: the image of 7 bytes holds no vector table";
        QByteArray armCode = image(100);
        armCode[4] = char(armCode.at(4) & ~1);
        QTest::newRow("reset handler not Thumb code")
            << Knob() << armCode << QList<quint8>()
            << "Firmware image refused: the image's reset vector 0x00000028 is no Thumb code within its 100 bytes";
        QTest::newRow("reset handler past the image")
            << Knob() << image(100).replace(4, 4, QByteArray::fromHex("65000000")) << QList<quint8>()
            << "Firmware image refused: the image's reset vector 0x00000065 is no Thumb code within its 100 bytes";
    }
    void failures()
    {
        QFETCH(Knob, knob);
        QFETCH(QByteArray, image);
        QFETCH(QList<quint8>, commands);
        QFETCH(QString, log);

        Rig rig;
        NxpBootloaderDevice& boot = rig.boot();
        if (knob)
            knob(boot);
        Log::LogCapture capture;
        QCOMPARE(rig.write(image), std::optional<bool>(false));
        QCOMPARE(boot.tags(), commands);
        QVERIFY2(capture.contains(Log::Severity::Error, log), qPrintable(log));
        if (commands.size() <= 1)
            QVERIFY(boot.dataLengths().isEmpty());
        TestSupport::spinFor(100);
        QCOMPARE(rig.keyboard.bootloader(), &boot);
        QCOMPARE(rig.keyboard.restarts(), 0);
    }

    // A closing response that comes late, but within the time-out, completes the update.
    void lateClosingResponseInTime()
    {
        Rig rig;
        rig.boot().setClosingDelay(std::chrono::milliseconds(50));
        QVERIFY(rig.writeAndReset(image(100)));
    }

    // Writing again without an erase is refused by the flash: the data phase fails.
    void unerasedFlashRefusesTheWrite()
    {
        Rig rig;
        NxpBootloaderDevice& boot = rig.boot();
        boot.setNoResponse(kReset);
        QCOMPARE(rig.write(image(100)), std::optional<bool>(false)); // Reset unanswered
        boot.setStatus(kErase, 0); // answered, not carried out
        Log::LogCapture capture;
        QCOMPARE(rig.write(image(100)), std::optional<bool>(false));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Error status code in response: 105")));
    }

    // The device leaving in the middle of the data phase ends the update
    // without success: cancelled when the transport's reader notices first, a
    // failure when the next write does (hidraw gives no order between the two).
    void deviceVanishes()
    {
        Rig rig;
        rig.boot().injectFault(FakeHid::Fault::Vanish, 1, [](const QByteArray& report) { return report.at(0) == 2; });
        const QFuture<bool> result = rig.bootloader->writeFirmware(image(100));
        QVERIFY(TestSupport::waitForFinished(result));
        QVERIFY(result.isCanceled() || !result.result());
        QTRY_VERIFY(!rig.bootloader->isValid());
    }
};

QTEST_GUILESS_MAIN(tst_NxpBootloader)
#include "tst_NxpBootloader.moc"

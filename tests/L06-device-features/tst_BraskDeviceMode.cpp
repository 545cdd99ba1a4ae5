// The connection mode of the gaming-brand mouse: the status record as a mode, and
// the polling chain against the emulated mouse.

#include "BraskFeatureRig.h"

#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "kits/log/LogPipeline.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Mode = BraskDeviceMode::DeviceMode;
using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;

Q_DECLARE_METATYPE(ProtocolUtilities::ReadResult)

namespace {

// A status record of `size` bytes whose byte 25 (when there is one) is mode.
QByteArray statusRecord(int size, quint8 mode)
{
    QByteArray record(size, '\0');
    record[0] = char(0xA1);
    record[1] = char(0x02);
    if (size > BraskDeviceMode::kModeByte)
        record[BraskDeviceMode::kModeByte] = char(mode);
    return record;
}

constexpr auto kPoll = 20ms;

} // namespace

class tst_BraskDeviceMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BraskDeviceMode::registerMetaTypes(); }

    void answerToMode_data()
    {
        QTest::addColumn<ReadResult>("answer");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("logLine");

        QTest::newRow("usb") << ReadResult(statusRecord(64, 0)) << int(Mode::USB) << "Current device mode: USB";
        QTest::newRow("wifi") << ReadResult(statusRecord(64, 1)) << int(Mode::Wifi) << "Current device mode: Wifi";
        QTest::newRow("bluetooth") << ReadResult(statusRecord(64, 2)) << int(Mode::Bluetooth)
                                   << "Current device mode: Bluetooth";
        QTest::newRow("unknown") << ReadResult(statusRecord(64, 255)) << int(Mode::Unknown)
                                 << "Current device mode: Unknown";
        // Kept as the device sent it: neither USB nor Wifi.
        QTest::newRow("outside the list") << ReadResult(statusRecord(64, 3)) << 3 << "Current device mode: 3";
        QTest::newRow("26 bytes") << ReadResult(statusRecord(26, 1)) << int(Mode::Wifi) << "Current device mode: Wifi";
        QTest::newRow("25 bytes") << ReadResult(statusRecord(25, 1)) << int(Mode::Unknown) << "Too small buffer";
        QTest::newRow("time-out") << ReadResult(WriteError::ConfirmationTimeout) << int(Mode::Unknown)
                                  << "Timeout while getting device mode. Maybe device is disconnected?";
        QTest::newRow("write error") << ReadResult(WriteError::ErrorOnWrite) << int(Mode::Unknown)
                                     << "Error: [BraskDeviceMode::implGetDeviceMode, ErrorOnWrite]";
    }

    void answerToMode()
    {
        QFETCH(ReadResult, answer);
        QFETCH(int, mode);
        QFETCH(QString, logLine);
        Log::LogCapture capture;
        QCOMPARE(int(BraskDeviceMode::implGetDeviceMode(answer)), mode);
        QVERIFY2(capture.contains(logLine), qPrintable(capture.messages().join('\n')));
        const bool isError = logLine.startsWith("Error") || logLine.startsWith("Too small");
        QCOMPARE(capture.contains(Log::Severity::Error, logLine), isError);
    }

    void transportMustBeTheQueue()
    {
        QVERIFY_EXCEPTION_THROWN(BraskDeviceMode({}, QJsonValue(), {}), std::bad_any_cast);
        QVERIFY_EXCEPTION_THROWN(BraskDeviceMode({}, QJsonValue(), {QString("queue")}), std::bad_any_cast);
    }

    // Polling starts with the complete controller; each answer is followed by the next poll.
    void followsTheMouse()
    {
        BraskFeatureRig rig;
        rig.mouse.setMode(Emu::BraskMouseFirmware::kUsb);
        auto mode = rig.device.add<BraskDeviceMode>(QJsonValue(), rig.transports());
        mode->setPollInterval(kPoll);
        QSignalSpy changes(mode.get(), &BraskDeviceMode::currentModeChanged);
        QCOMPARE(mode->currentMode(), Mode::Unknown);
        QVERIFY(!mode->available());
        TestSupport::spinFor(50);
        QVERIFY2(rig.requests(0x02).isEmpty(), "no poll before the controller is complete");

        rig.device.complete();
        QTRY_VERIFY(mode->available());
        QCOMPARE(mode->currentMode(), Mode::USB);
        QCOMPARE(rig.requests(0x02).first().left(2), QByteArray::fromHex("A002"));

        // The same mode on further polls announces nothing.
        const int polled = rig.requests(0x02).size();
        QTRY_VERIFY(rig.requests(0x02).size() >= polled + 2);
        QCOMPARE(changes.size(), 1);

        rig.mouse.setMode(Emu::BraskMouseFirmware::kWifi);
        QTRY_COMPARE(mode->currentMode(), Mode::Wifi);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.last().first().value<Mode>(), Mode::Wifi);
        // The property reads as the enumeration, so watches compare it with typed values.
        QCOMPARE(mode->property("currentMode"), QVariant::fromValue(Mode::Wifi));
    }

    // A mouse out of reach reads Unknown and the feature stays available; its next answer brings the mode back.
    void timeoutReadsUnknownAndRecovers()
    {
        BraskFeatureRig rig;
        rig.mouse.setMode(Emu::BraskMouseFirmware::kWifi);
        auto mode = rig.device.add<BraskDeviceMode>(QJsonValue(), rig.transports());
        mode->setPollInterval(kPoll);
        rig.device.complete();
        QTRY_COMPARE(mode->currentMode(), Mode::Wifi);

        QSignalSpy changes(mode.get(), &BraskDeviceMode::currentModeChanged);
        QSignalSpy availability(mode.get(), &IDeviceFeature::availableChanged);
        rig.rig.device.injectFault(FakeHid::Fault::DropReply);
        QTRY_COMPARE(changes.size(), 2);
        QCOMPARE(changes.at(0).first().value<Mode>(), Mode::Unknown);
        QCOMPARE(changes.at(1).first().value<Mode>(), Mode::Wifi);
        QVERIFY(mode->available());
        QCOMPARE(availability.size(), 0);
    }

    // At real time: the next poll comes the default pause after the previous answer.
    void defaultPauseBetweenPolls()
    {
        BraskFeatureRig rig;
        auto mode = rig.device.add<BraskDeviceMode>(QJsonValue(), rig.transports());
        QCOMPARE(mode->pollInterval(), 1500ms);
        QElapsedTimer clock;
        rig.device.complete();
        QTRY_VERIFY(mode->available());
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(rig.requests(0x02).size() == 2, 3000);
        QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
    }

    // The queue's end ends the feature and its polling; the released device frees it.
    void endsWithItsQueue()
    {
        BraskFeatureRig rig;
        auto mode = rig.device.add<BraskDeviceMode>(QJsonValue(), rig.transports());
        mode->setPollInterval(kPoll);
        rig.device.complete();
        QTRY_VERIFY(mode->available());

        rig.rig.queue->invalidate();
        QVERIFY(!mode->isValid());
        QVERIFY(!mode->available());
        const int polled = rig.requests(0x02).size();
        TestSupport::spinFor(100);
        QCOMPARE(rig.requests(0x02).size(), polled);

        std::weak_ptr<BraskDeviceMode> watched = mode;
        mode.reset();
        rig.device.release();
        QVERIFY(watched.expired());
    }
};

QTEST_GUILESS_MAIN(tst_BraskDeviceMode)
#include "tst_BraskDeviceMode.moc"

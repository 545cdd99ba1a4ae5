#include "L03-transport/TransportUsbHidSync.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "ThrownError.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <optional>

Q_DECLARE_METATYPE(std::optional<qint32>)

using Log::Severity;
using namespace std::chrono_literals;

namespace {

const QByteArray kPath = "fake/hidraw2";
constexpr int kShortReplyTimeoutMs = 40;


// Accepts a reply that echoes the request's first byte.
bool echoesCommand(const QByteArray& request, const QByteArray& reply)
{
    return !reply.isEmpty() && reply.at(0) == request.at(0);
}

} // namespace

class tst_TransportUsbHidSync : public QObject
{
    Q_OBJECT

private:
    FakeHid::FakeHidBackend* m_fake = nullptr;
    std::shared_ptr<FakeHid::Node> m_node;

    std::unique_ptr<TransportUsbHidSync> makeTransport(bool ignoreWriteErrors = false)
    {
        return std::make_unique<TransportUsbHidSync>(FakeHid::endpointOf(m_node->info()), ignoreWriteErrors,
                                                     kShortReplyTimeoutMs);
    }

    // The device answers every request with its command byte and a status byte 0xAA.
    void answerEveryRequest()
    {
        m_node->setOutputHandler(
            [node = m_node.get()](const QByteArray& report) { node->pushInput(report.left(1) + "\xaa"); });
    }

private slots:
    void init()
    {
        m_fake = new FakeHid::FakeHidBackend;
        m_node = m_fake->addInterface(FakeHid::interfaceInfo(kPath, 0x3151, 0x4020, 3, 0xFF00, 0x01), "c1");
    }

    void cleanup()
    {
        m_node.reset();
        delete m_fake;
        m_fake = nullptr;
    }

    void writesTheWholeOutputReportAndReturnsTheReply()
    {
        auto transport = makeTransport();
        answerEveryRequest();
        QCOMPARE(transport->maxPacketSize(), 64);
        QCOMPARE(transport->writeReadSync("\x05\x01\x02", echoesCommand), QByteArray("\x05\xaa"));
        QCOMPARE(transport->writeReadSync("\x07", {}), QByteArray("\x07\xaa")); // no matcher: any reply
    }

    // hidraw sends exactly the bytes given, so the transport pads every request
    // to the report size, as the system's HID write does elsewhere.
    void padsRequestsToTheOutputReportSize_data()
    {
        QTest::addColumn<std::optional<qint32>>("maxBufferSize");
        QTest::addColumn<int>("reportSize");
        QTest::newRow("default report") << std::optional<qint32>() << 64;
        QTest::newRow("32-byte report") << std::optional<qint32>(32) << 32;
    }

    void padsRequestsToTheOutputReportSize()
    {
        QFETCH(std::optional<qint32>, maxBufferSize);
        QFETCH(int, reportSize);
        TransportUsbHidSync transport(FakeHid::endpointOf(m_node->info(), maxBufferSize), false, kShortReplyTimeoutMs);
        answerEveryRequest();
        const QByteArray request = QByteArray::fromHex("0400001501000055"); // 8 bytes
        transport.writeReadSync(request, {});
        QCOMPARE(m_node->writtenReports(), QList<QByteArray>{request + QByteArray(reportSize - 8, '\0')});

        // Longer than the report: refused before anything is sent, and not held against the device.
        Log::LogCapture capture;
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.writeReadSync(QByteArray(reportSize + 1, '\x04'), {}); }),
                 QStringLiteral("Write failed"));
        QVERIFY(capture.contains(Severity::Error, "does not fit the report"));
        QCOMPARE(m_node->writtenReports().size(), 1);
        QVERIFY(transport.isValid());
    }

    void discardsInputThatWaitedBeforeTheRequest()
    {
        auto transport = makeTransport();
        m_node->pushInput("\x05stale");
        m_node->pushInput("\x05older");
        answerEveryRequest();
        QCOMPARE(transport->writeReadSync("\x05", echoesCommand), QByteArray("\x05\xaa"));
    }

    void aReplyThatFailsTheMatcherEndsTheCall()
    {
        Log::LogCapture capture;
        auto transport = makeTransport();
        m_node->setOutputHandler([node = m_node.get()](const QByteArray& report) {
            node->pushInput("\x09wrong");
            node->pushInput(report); // the right one, too late
        });
        QCOMPARE(transport->writeReadSync("\x05", echoesCommand), QByteArray());
        QVERIFY(capture.contains(Severity::Error, "Failed to get valid response"));
        QVERIFY(transport->isValid());
    }

    void noReplyWithinTheTimeoutGivesEmptyBytes()
    {
        Log::LogCapture capture;
        auto transport = makeTransport();
        QCOMPARE(transport->writeReadSync("\x05", echoesCommand), QByteArray());
        QVERIFY(capture.contains(Severity::Error, "Read timed out"));
    }

    void skipsInputReportsOfSiblingCollections()
    {
        // Vendor collection with input report 6, consumer control with report 3.
        m_node->setReportDescriptor(QByteArray::fromHex("0600ff0901a10185060901750895088102c0"
                                                        "050c0901a10185037510950109018100c0"));
        auto transport = makeTransport();
        m_node->setOutputHandler([node = m_node.get()](const QByteArray& report) {
            node->pushInput("\x03\xe9\x00");
            node->pushInput(report.left(2));
        });
        QCOMPARE(transport->writeReadSync("\x06\x01", echoesCommand), QByteArray("\x06\x01"));
    }

    void threeFailedAttemptsInvalidateAtOnce()
    {
        Log::LogCapture capture;
        auto transport = makeTransport();
        QSignalSpy invalidated(transport.get(), &IInvalidatable::invalidated);
        m_node->failNextWrites(3);
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport->writeReadSync("\x05", echoesCommand); }),
                 QStringLiteral("Write failed"));
        QVERIFY(capture.contains(Severity::Error, "Write error occured"));
        QCOMPARE(invalidated.size(), 1);
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport->writeReadSync("\x05", echoesCommand); }),
                 QStringLiteral("Device is invalid (writeReadSync)"));
        QVERIFY(m_node->writtenReports().isEmpty());
    }

    void readErrors_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::addColumn<bool>("ignoreWriteErrors");
        QTest::addColumn<bool>("staysValid");
        QTest::newRow("passing error") << false << false << true;
        QTest::newRow("device gone") << true << false << false;
        QTest::newRow("device gone, ignoring errors") << true << true << true;
    }

    void readErrors()
    {
        QFETCH(bool, gone);
        QFETCH(bool, ignoreWriteErrors);
        QFETCH(bool, staysValid);
        Log::LogCapture capture;
        auto transport = makeTransport(ignoreWriteErrors);
        const QString text = gone ? FakeHid::kGoneErrorText : QStringLiteral("hid_read_timeout: error reading");
        m_node->setOutputHandler([node = m_node.get(), text](const QByteArray&) { node->failNextRead(text); });
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport->writeReadSync("\x05", echoesCommand); }),
                 "Read failed: " + text);
        QVERIFY(capture.contains(Severity::Error, "Read error: \"" + text + "\""));
        QCOMPARE(transport->isValid(), staysValid);
    }

    void invalidationOnAWorkerThreadReachesTheFacadeThroughItsEventLoop()
    {
        auto transport = makeTransport();
        QSignalSpy invalidated(transport.get(), &IInvalidatable::invalidated);
        m_node->failNextWrites(3);
        QThread* worker =
            QThread::create([&] { TestSupport::runtimeErrorOf([&] { transport->writeReadSync("\x05", {}); }); });
        worker->start();
        worker->wait();
        delete worker;
        QVERIFY(transport->isValid()); // not yet: the facade lives here
        QTRY_COMPARE(invalidated.size(), 1);
        QVERIFY(!transport->isValid());
    }

    // Between requests the transport reads the device on its own: a device that
    // leaves while nothing is asked invalidates it as the interrupt transport
    // does (at the real 500 ms here), and input that waits is dropped there.
    void aDeviceGoneWhileIdleInvalidatesTheTransport()
    {
        Log::LogCapture capture;
        auto transport = std::make_unique<TransportUsbHidSync>(FakeHid::endpointOf(m_node->info()), false);
        QSignalSpy invalidated(transport.get(), &IInvalidatable::invalidated);
        m_node->pushInput("\x07 stale");
        QTest::qWait(TransportUsbHidSync::kDefaultIdleCheckMs + 200);
        QCOMPARE(invalidated.size(), 0);
        m_fake->unplug(kPath);
        QTRY_COMPARE_WITH_TIMEOUT(invalidated.size(), 1, 3 * TransportUsbHidSync::kDefaultIdleCheckMs);
        QVERIFY(!transport->isValid());
        QVERIFY(capture.contains(Severity::Warning, "Read error occurred while idle: \"" + FakeHid::kGoneErrorText + "\""));
    }

    // The idle check never touches the handle while a request waits for its reply.
    void theIdleCheckLeavesARunningRequestAlone()
    {
        auto transport = std::make_unique<TransportUsbHidSync>(FakeHid::endpointOf(m_node->info()), false, 400, 5);
        answerEveryRequest();
        m_node->setLatency(60ms); // each reply becomes readable that long after its request
        for (int request = 0; request < 3; ++request)
            QCOMPARE(transport->writeReadSync("\x05", echoesCommand), QByteArray("\x05\xaa"));
        QVERIFY(transport->isValid());
    }

    void aPathThatDoesNotOpenLeavesTheTransportInvalid()
    {
        Log::LogCapture capture;
        m_node->setOpenFails(true);
        auto transport = makeTransport();
        QVERIFY(capture.contains(Severity::Error, "deviceHandle == nullptr!"));
        QVERIFY(!transport->isValid());
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport->writeReadSync("\x05", {}); }),
                 QStringLiteral("Device is invalid (writeReadSync)"));
    }
};

QTEST_GUILESS_MAIN(tst_TransportUsbHidSync)
#include "tst_TransportUsbHidSync.moc"

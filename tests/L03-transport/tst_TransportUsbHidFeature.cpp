#include "L03-transport/TransportUsbHidFeature.h"
#include "L03-transport/internal/UsbHidImplFeature.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "ThrownError.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>

using Log::Severity;

namespace {

const QByteArray kPath = "fake/hidraw1";


} // namespace

class tst_TransportUsbHidFeature : public QObject
{
    Q_OBJECT

private:
    FakeHid::FakeHidBackend* m_fake = nullptr;
    std::shared_ptr<FakeHid::Node> m_node;
    std::shared_ptr<std::atomic<int>> m_featureReads;

    UsbEndpoint endpoint(std::optional<qint32> maxBufferSize = std::nullopt) const
    {
        return FakeHid::endpointOf(m_node->info(), maxBufferSize);
    }

private slots:
    void init()
    {
        m_fake = new FakeHid::FakeHidBackend;
        m_node = m_fake->addInterface(FakeHid::interfaceInfo(kPath, 0x3151, 0x4010, 2, 0xFF00, 0x02), "c1");
        m_featureReads = std::make_shared<std::atomic<int>>(0);
        // The device answers with report id 0 and its current status bytes.
        m_node->setFeatureGetter([reads = m_featureReads](quint8 reportId, int length) {
            ++*reads;
            return QByteArray(1, char(reportId)) + QByteArray::fromHex("a1b2");
        });
    }

    void cleanup()
    {
        m_node.reset();
        delete m_fake;
        m_fake = nullptr;
    }

    void writesReportIdZeroAndPadsToTheReportSize_data()
    {
        QTest::addColumn<int>("maxBufferSize"); // 0: the endpoint gives none
        QTest::addColumn<int>("reportSize");
        QTest::newRow("default") << 0 << 65;
        QTest::newRow("maxBufferSize 32") << 32 << 33;
    }

    void writesReportIdZeroAndPadsToTheReportSize()
    {
        QFETCH(int, maxBufferSize);
        QFETCH(int, reportSize);
        Log::LogCapture capture;
        TransportUsbHidFeature transport(
            endpoint(maxBufferSize ? std::optional<qint32>(maxBufferSize) : std::nullopt), false, false, false);
        QCOMPARE(transport.maxPacketSize(), reportSize - 1);

        const QByteArray data = QByteArray::fromHex("01020304050607080910");
        transport.write(data);
        QCOMPARE(m_node->writtenFeatureReports().size(), 1);
        const QByteArray written = m_node->writtenFeatureReports().constFirst();
        QCOMPARE(written.size(), reportSize);
        QCOMPARE(written, '\0' + data + QByteArray(reportSize - 1 - data.size(), '\0'));
        // The whole report went out: a success by this endpoint's own report size.
        QVERIFY(!capture.contains(Severity::Error, "Wrong amount written"));

        transport.write(QByteArray(reportSize - 1, '\x11'));
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write(QByteArray(reportSize, '\x11')); }),
                 QStringLiteral("Packet too long"));
        QCOMPARE(m_node->writtenFeatureReports().size(), 2);
        QVERIFY(transport.isValid());
    }

    void readsOnceOnTheNextTurnAfterEachWrite_data()
    {
        QTest::addColumn<bool>("skipReadAfterWrite");
        QTest::addColumn<int>("reads");
        QTest::newRow("read after write") << false << 1;
        QTest::newRow("skipReadAfterWrite") << true << 0;
    }

    void readsOnceOnTheNextTurnAfterEachWrite()
    {
        QFETCH(bool, skipReadAfterWrite);
        QFETCH(int, reads);
        TransportUsbHidFeature transport(endpoint(), false, false, skipReadAfterWrite);
        QSignalSpy spy(&transport, &ITransport::newData);
        transport.write("\x01");
        QCOMPARE(m_featureReads->load(), 0); // not inside write
        QTest::qWait(30);
        QCOMPARE(m_featureReads->load(), reads);
        QCOMPARE(spy.size(), reads);
        if (reads)
            QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray::fromHex("a1b2")); // without the report id
    }

    void pollsFromTheFirstWriteOn()
    {
        TransportUsbHidFeature transport(endpoint(), true, false, true, 5);
        QSignalSpy spy(&transport, &ITransport::newData);
        QTest::qWait(30);
        QCOMPARE(m_featureReads->load(), 0);
        transport.write("\x01");
        QTRY_VERIFY(spy.size() >= 3); // the same data again and again, each emitted
        for (const QList<QVariant>& args : spy)
            QCOMPARE(args.at(0).toByteArray(), QByteArray::fromHex("a1b2"));
    }

    void aFailedFeatureReadIsOnlyLogged()
    {
        Log::LogCapture capture;
        m_node->setFeatureGetter([reads = m_featureReads](quint8, int) {
            ++*reads;
            return QByteArray(); // the fake then fails the read
        });
        TransportUsbHidFeature transport(endpoint(), true, false, true, 5);
        transport.write("\x01");
        QTRY_VERIFY(m_featureReads->load() >= 3); // polling goes on
        QVERIFY(capture.contains(Severity::Warning, "Read feature error occured = -1"));
        QVERIFY(transport.isValid());
    }

    void reopeningDoesNotConnectThePollTwice()
    {
        // The first write finds the path closed; the second opens it again.
        UsbHidImplFeature impl(endpoint(), true, false, true, 60000);
        m_node->setOpenFails(true);
        QCOMPARE(TestSupport::runtimeErrorOf([&] { impl.write(QByteArray(1, '\0')); }), QStringLiteral("Write failed"));
        m_node->setOpenFails(false);
        impl.write(QByteArray(1, '\0'));
        impl.write(QByteArray(1, '\0'));

        QTimer* poll = impl.findChild<QTimer*>();
        QVERIFY(poll && poll->isActive());
        QMetaObject::invokeMethod(poll, "timeout"); // one tick
        QCOMPARE(m_featureReads->load(), 1);
    }

    void failedWritesByResult_data()
    {
        QTest::addColumn<bool>("shortWrites");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("error");
        QTest::newRow("library error") << false << "Write error occured (-1). Failed writes in a row: "
                                       << "Write failed";
        QTest::newRow("short write") << true << "Wrong amount written: 64 (65 expected). Failed writes in a row: "
                                     << "Write failed (wrong amount written)";
    }

    void failedWritesByResult()
    {
        QFETCH(bool, shortWrites);
        QFETCH(QString, logged);
        QFETCH(QString, error);
        Log::LogCapture capture;
        TransportUsbHidFeature transport(endpoint(), false, false, false);
        if (shortWrites)
            m_node->setShortWrites(true);
        else
            m_node->failNextWrites(1000);

        for (int call = 1; call <= 3; ++call) {
            QVERIFY(transport.isValid());
            QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x01"); }), error);
            QVERIFY(capture.contains(Severity::Error, logged + QString::number(call)));
        }
        QVERIFY(capture.contains(Severity::Error, "Invalidate device"));
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x01"); }), QStringLiteral("Device is invalid"));
        QVERIFY(transport.isValid()); // invalidated from the event loop, not under the failed write's caller
        QTRY_VERIFY(!transport.isValid());
        QTest::qWait(20);
        QCOMPARE(m_featureReads->load(), 0); // no read follows a failed write
    }

    void ignoringWriteErrorsTakesEveryWriteAsSent()
    {
        TransportUsbHidFeature transport(endpoint(), false, true, true);
        m_node->failNextWrites(5);
        for (int i = 0; i < 5; ++i)
            transport.write("\x01");
        QVERIFY(transport.isValid());
    }

    void aPathThatDoesNotOpenIsLoggedAtConstruction()
    {
        Log::LogCapture capture;
        m_node->setOpenFails(true);
        TransportUsbHidFeature transport(endpoint(), false, false, false);
        QVERIFY(capture.contains(Severity::Error, "Failed to open hid device with path \"fake/hidraw1\""));
        QCOMPARE(m_node->openHandles(), 0);
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x01"); }), QStringLiteral("Write failed"));
        QVERIFY(capture.contains(Severity::Error, "deviceHandle == nullptr!"));
        QVERIFY(m_node->writtenFeatureReports().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_TransportUsbHidFeature)
#include "tst_TransportUsbHidFeature.moc"

#include "L03-transport/TransportUsbHid.h"
#include "L03-transport/TransportUsbHidNordic.h"
#include "L03-transport/TransportUsbHidSync.h"
#include "L03-transport/internal/UsbHidImpl.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "ThrownError.h"
#include "kits/log/LogPipeline.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>


using Log::Severity;

namespace {

const QByteArray kPath = "fake/hidraw0";

// Vendor collection 0xFF00/0x01 with input report 6, and a consumer-control
// collection with input report 3, on one interface, as hidraw shows them.
const QByteArray kTwoCollections = QByteArray::fromHex(
    "0600ff0901a101"   // usage page 0xFF00, usage 1, application collection
    "8506090115002600ff7508953f8102" // report 6: 63 bytes in
    "09019102c0"       // out, end
    "050c0901a101"     // consumer control
    "85037510950115002aff02190026ff028100c0"); // report 3: 16-bit usage in

// Each row: how the reading handle waits for input.
void addReaderKinds()
{
    QTest::addColumn<bool>("inputDescriptor");
    QTest::newRow("polled descriptor") << true;
    QTest::newRow("timed reads") << false;
}

} // namespace

class tst_TransportUsbHid : public QObject
{
    Q_OBJECT

private:
    FakeHid::FakeHidBackend* m_fake = nullptr;
    std::shared_ptr<FakeHid::Node> m_node;

private slots:
    void init()
    {
        m_fake = new FakeHid::FakeHidBackend;
        m_node = m_fake->addInterface(FakeHid::interfaceInfo(kPath, 0x3151, 0x4002, 1, 0xFF00, 0x01), "c1");
    }

    void cleanup()
    {
        m_node.reset();
        delete m_fake;
        m_fake = nullptr;
    }

    void padsEveryReportToTheReportSize_data()
    {
        QTest::addColumn<int>("maxBufferSize"); // 0: the endpoint gives none
        QTest::addColumn<int>("reportSize");
        QTest::newRow("default") << 0 << 64;
        QTest::newRow("maxBufferSize 63") << 63 << 63;
        QTest::newRow("maxBufferSize 32") << 32 << 32;
    }

    void padsEveryReportToTheReportSize()
    {
        QFETCH(int, maxBufferSize);
        QFETCH(int, reportSize);
        TransportUsbHid transport(
            FakeHid::endpointOf(m_node->info(), maxBufferSize ? std::optional<qint32>(maxBufferSize) : std::nullopt),
            false);
        QCOMPARE(transport.maxPacketSize(), reportSize);

        const QByteArray packet = QByteArray::fromHex("06010203040506070809");
        transport.write(packet);
        QCOMPARE(m_node->writtenReports().size(), 1);
        const QByteArray written = m_node->writtenReports().constFirst();
        QCOMPARE(written.size(), reportSize);
        QCOMPARE(written.left(packet.size()), packet);
        QCOMPARE(written.mid(packet.size()), QByteArray(reportSize - packet.size(), '\0'));

        // Exactly one report's worth still fits; one byte more never reaches the device.
        transport.write(QByteArray(reportSize, '\x06'));
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write(QByteArray(reportSize + 1, '\x06')); }),
                 QStringLiteral("Packet too long"));
        QCOMPARE(m_node->writtenReports().size(), 2);
        QVERIFY(transport.isValid());
    }

    void deliversInputOnTheOwnersThread_data() { addReaderKinds(); }

    // At rest a polled reader makes no read at all; a reader with timed reads
    // reads again after each time-out, emitting nothing.
    void deliversInputOnTheOwnersThread()
    {
        QFETCH(bool, inputDescriptor);
        m_node->setInputDescriptors(inputDescriptor);
        TransportUsbHidNordic transport(FakeHid::endpointOf(m_node->info()), false);
        QSignalSpy spy(&transport, &ITransport::newData);
        QThread* receiverThread = nullptr;
        connect(&transport, &ITransport::newData, this, [&] { receiverThread = QThread::currentThread(); });

        if (inputDescriptor) {
            QTest::qWait(150);
            QCOMPARE(m_node->readCalls(), 0);
        } else {
            QTRY_VERIFY(m_node->readCalls() >= 2);
        }
        QCOMPARE(spy.size(), 0);
        m_node->pushInput(QByteArray::fromHex("0601"));
        m_node->pushInput(QByteArray::fromHex("0602"));
        QTRY_COMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray::fromHex("0601"));
        QCOMPARE(spy.at(1).at(0).toByteArray(), QByteArray::fromHex("0602"));
        QCOMPARE(receiverThread, QThread::currentThread());

        // A report that falls due later wakes the reader then, not before.
        m_node->setLatency(std::chrono::milliseconds(30));
        m_node->pushInput(QByteArray::fromHex("0603"));
        QTRY_COMPARE(spy.size(), 3);
    }

    // A polled reader has no read time-out to wait out: closing returns at once.
    void closingDoesNotWaitForARead()
    {
        auto impl = std::make_unique<UsbHidImpl>(FakeHid::endpointOf(m_node->info()), false, 60000);
        QElapsedTimer clock;
        clock.start();
        impl->invalidate();
        impl.reset();
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_node->openHandles(), 0);
    }

    // Reports reach the owner in order whether they come in a burst, one by one
    // from a device that answers every write at once, or while a receiver of an
    // earlier one runs an event loop of its own.
    void deliversEveryReportOnceAndInOrder()
    {
        TransportUsbHid transport(FakeHid::endpointOf(m_node->info()), false);
        QList<QByteArray> received;
        int nestedLoopsRun = 0;
        int receivedWhenNestedLoopEnded = 0;
        connect(&transport, &ITransport::newData, this, [&](const QByteArray& report) {
            received << report;
            if (report == QByteArray::fromHex("0710")) {
                // Waits, inside delivery, for reports the device sends meanwhile.
                QEventLoop loop;
                QTimer::singleShot(5000, &loop, &QEventLoop::quit);
                connect(&transport, &ITransport::newData, &loop, [&] {
                    if (received.size() >= 223)
                        loop.quit();
                });
                m_node->pushInput(QByteArray::fromHex("0711"));
                m_node->pushInput(QByteArray::fromHex("0712"));
                loop.exec();
                receivedWhenNestedLoopEnded = received.size();
                ++nestedLoopsRun;
            }
        });

        for (int i = 0; i < 20; ++i)
            m_node->pushInput(QByteArray::fromHex("06") + char(i));
        QTRY_COMPARE(received.size(), 20);

        // A device that echoes each write at once: the next write goes out from
        // the receiver, while the owner may still be delivering.
        m_node->setOutputHandler([n = m_node.get()](const QByteArray& report) { n->pushInput(report.left(2)); });
        int echoes = 0;
        const auto writeNext = [&] {
            if (echoes < 200)
                transport.write(QByteArray::fromHex("05") + char(echoes++ % 256));
        };
        auto chain = connect(&transport, &ITransport::newData, this, [&](const QByteArray& report) {
            if (report.at(0) == 0x05)
                writeNext();
        });
        writeNext();
        QTRY_COMPARE(received.size(), 220);
        disconnect(chain);
        for (int i = 0; i < 200; ++i)
            QCOMPARE(received.at(20 + i), QByteArray::fromHex("05") + char(i % 256));

        m_node->setOutputHandler({});
        m_node->pushInput(QByteArray::fromHex("0710"));
        QTRY_COMPARE(nestedLoopsRun, 1);
        QCOMPARE(receivedWhenNestedLoopEnded, 223); // not ended by its time-out
        m_node->pushInput(QByteArray::fromHex("0713"));
        QTRY_COMPARE(received.size(), 224);
        QCOMPARE(received.mid(220), (QList<QByteArray>{QByteArray::fromHex("0710"), QByteArray::fromHex("0711"),
                                                       QByteArray::fromHex("0712"), QByteArray::fromHex("0713")}));
        for (int i = 0; i < 20; ++i)
            QCOMPARE(received.at(i), QByteArray::fromHex("06") + char(i));
    }

    void dropsInputReportsOfSiblingCollections()
    {
        m_node->setReportDescriptor(kTwoCollections);
        TransportUsbHid transport(FakeHid::endpointOf(m_node->info()), false);
        QSignalSpy spy(&transport, &ITransport::newData);
        m_node->pushInput(QByteArray::fromHex("03e900"));   // a volume key of the consumer collection
        m_node->pushInput(QByteArray::fromHex("06aabb"));   // ours
        m_node->pushInput(QByteArray::fromHex("03ea00"));
        m_node->pushInput(QByteArray::fromHex("06ccdd"));
        QTRY_COMPARE(spy.size(), 2);
        QTest::qWait(20);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray::fromHex("06aabb"));
        QCOMPARE(spy.at(1).at(0).toByteArray(), QByteArray::fromHex("06ccdd"));
    }

    // Two collections of one usage on one hidraw node (table memory with report
    // 4 first, raw events with report 5 second): each transport takes the reports
    // of the collection at its own index, and every transport on a collection
    // gets every one of its reports.
    void routesInputByTheEndpointsOwnCollection()
    {
        m_node->setReportIds(0, {0x04});
        m_fake->addCollection(FakeHid::interfaceInfo(kPath, 0x3151, 0x4002, 1, 0xFF00, 0x01), {0x05});
        UsbEndpoint tableEndpoint = FakeHid::endpointOf(m_node->info());
        tableEndpoint.endpointIndex = 0;
        UsbEndpoint eventsEndpoint = tableEndpoint;
        eventsEndpoint.endpointIndex = 1;

        TransportUsbHid table(tableEndpoint, false);
        TransportUsbHid events(eventsEndpoint, false);
        TransportUsbHid moreEvents(eventsEndpoint, false);
        QSignalSpy tableSpy(&table, &ITransport::newData);
        QSignalSpy eventsSpy(&events, &ITransport::newData);
        QSignalSpy moreEventsSpy(&moreEvents, &ITransport::newData);
        for (const char* hex : {"04aa", "0501", "04bb", "0502"})
            m_node->pushInput(QByteArray::fromHex(hex));
        QTRY_COMPARE(tableSpy.size(), 2);
        QTRY_COMPARE(eventsSpy.size(), 2);
        QTRY_COMPARE(moreEventsSpy.size(), 2);
        QTest::qWait(20);
        QCOMPARE(tableSpy.size(), 2);
        QCOMPARE(tableSpy.at(1).at(0).toByteArray(), QByteArray::fromHex("04bb"));
        QCOMPARE(eventsSpy.at(0).at(0).toByteArray(), QByteArray::fromHex("0501"));
        QCOMPARE(moreEventsSpy.at(1).at(0).toByteArray(), QByteArray::fromHex("0502"));

        // The blocking transport on the table collection skips an event that comes before its reply.
        TransportUsbHidSync sync(tableEndpoint, false, 100);
        m_node->setOutputHandler([node = m_node.get()](const QByteArray& report) {
            node->pushInput(QByteArray::fromHex("0503"));
            node->pushInput(report.left(2));
        });
        QCOMPARE(sync.writeReadSync(QByteArray::fromHex("04cc"), {}), QByteArray::fromHex("04cc"));
        QTRY_COMPARE(eventsSpy.size(), 3);
    }

    void countsFailedWriteCallsAndInvalidatesOnTheThird()
    {
        Log::LogCapture capture;
        TransportUsbHid transport(FakeHid::endpointOf(m_node->info()), false);
        QSignalSpy invalidated(&transport, &IInvalidatable::invalidated);

        m_node->failNextWrites(3 * 2);
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x06"); }), QStringLiteral("Write failed"));
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x06"); }), QStringLiteral("Write failed"));
        QVERIFY(capture.contains(Severity::Error, "Write error occured. Failed writes in a row: 2"));
        transport.write("\x06"); // a success in between starts the count again
        QVERIFY(transport.isValid());

        m_node->failNextWrites(3 * 3);
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x06"); }), QStringLiteral("Write failed"));
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x06"); }), QStringLiteral("Write failed"));
        QVERIFY(transport.isValid());
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x06"); }), QStringLiteral("Write failed"));
        QVERIFY(capture.contains(Severity::Error, "Write error occured. Failed writes in a row: 3"));
        QVERIFY(capture.contains(Severity::Error, "Invalidate device"));
        // Refused at once, but invalidated from the event loop: never under the
        // caller of the failed write, which may hold what the invalidation deletes.
        const int written = m_node->writtenReports().size();
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x06"); }), QStringLiteral("Device is invalid"));
        QCOMPARE(m_node->writtenReports().size(), written);
        QVERIFY(transport.isValid());
        QTRY_VERIFY(!transport.isValid());
        QCOMPARE(invalidated.size(), 1);
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x06"); }), QStringLiteral("Device is invalid"));
    }

    void ignoringWriteErrorsNeverInvalidates()
    {
        TransportUsbHid transport(FakeHid::endpointOf(m_node->info()), true);
        m_node->failNextWrites(10);
        for (int i = 0; i < 10; ++i)
            transport.write("\x06"); // one attempt each, taken as success
        QVERIFY(transport.isValid());
        transport.write("\x06");
        QCOMPARE(m_node->writtenReports().size(), 1);
    }

    void aPassingReadErrorStopsOnlyInput()
    {
        Log::LogCapture capture;
        TransportUsbHid transport(FakeHid::endpointOf(m_node->info()), false);
        QSignalSpy spy(&transport, &ITransport::newData);
        m_node->failNextRead(QStringLiteral("hid_read_timeout: error reading (Input/output error)"));
        QTRY_VERIFY(capture.contains(Severity::Warning, "Read error occured: \"hid_read_timeout: error reading"));

        m_node->pushInput(QByteArray::fromHex("0601"));
        QTest::qWait(50);
        QCOMPARE(spy.size(), 0);
        QVERIFY(transport.isValid());
        transport.write("\x06");
        QCOMPARE(m_node->writtenReports().size(), 1);
    }

    void aVanishedDeviceInvalidatesThroughTheOwnersThread_data() { addReaderKinds(); }

    // Only the transport of the device that went: another one goes on reading.
    void aVanishedDeviceInvalidatesThroughTheOwnersThread()
    {
        QFETCH(bool, inputDescriptor);
        m_node->setInputDescriptors(inputDescriptor);
        auto other = m_fake->addInterface(FakeHid::interfaceInfo("fake/hidraw1", 0x3151, 0x4002, 1, 0xFF00, 0x01), "c2");
        other->setInputDescriptors(inputDescriptor);
        Log::LogCapture capture;
        TransportUsbHid transport(FakeHid::endpointOf(m_node->info()), false);
        TransportUsbHid otherTransport(FakeHid::endpointOf(other->info()), false);
        QSignalSpy invalidated(&transport, &IInvalidatable::invalidated);
        QSignalSpy otherInput(&otherTransport, &ITransport::newData);
        m_fake->unplug(kPath);
        QTRY_COMPARE(invalidated.size(), 1);
        QVERIFY(capture.contains(Severity::Warning, "Read error occured: \"" + FakeHid::kGoneErrorText + "\""));
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x06"); }), QStringLiteral("Device is invalid"));

        other->pushInput(QByteArray::fromHex("0601"));
        QTRY_COMPARE(otherInput.size(), 1);
        QVERIFY(otherTransport.isValid());
    }

    void inputThatArrivesAfterInvalidationIsDropped()
    {
        UsbHidImpl impl(FakeHid::endpointOf(m_node->info()), false);
        QSignalSpy spy(&impl, &ITransportImpl::newData);
        m_node->pushInput(QByteArray::fromHex("0601"));
        // Waits without running the event loop, so the delivery stays queued.
        for (int i = 0; i < 1000 && m_node->inputsTaken() == 0; ++i)
            QThread::msleep(1);
        QCOMPARE(m_node->inputsTaken(), 1);
        // The reader took the report; invalidation joins the reader, so its
        // queued delivery is certainly waiting now, and must find the impl invalid.
        impl.invalidate();
        QCoreApplication::processEvents();
        QTest::qWait(10);
        QCOMPARE(spy.size(), 0);
    }

    void theFacadeFollowsItsImplementationButNotTheOtherWay()
    {
        auto transport = std::make_unique<TransportUsbHid>(FakeHid::endpointOf(m_node->info()), false);
        QSignalSpy spy(transport.get(), &ITransport::newData);
        QCOMPARE(m_node->openHandles(), 2);

        // Invalidated from outside: the reader keeps running until destruction.
        transport->invalidate();
        m_node->pushInput(QByteArray::fromHex("0601"));
        QTRY_COMPARE(spy.size(), 1);

        transport.reset();
        QCOMPARE(m_node->openHandles(), 0);
        const int reads = m_node->readCalls();
        QTest::qWait(20);
        QCOMPARE(m_node->readCalls(), reads);
    }

    void aPathThatDoesNotOpenLeavesTheTransportInvalid()
    {
        Log::LogCapture capture;
        m_node->setOpenFails(true);
        TransportUsbHid transport(FakeHid::endpointOf(m_node->info()), false);
        QVERIFY(capture.contains(Severity::Error, "deviceHandle == nullptr!"));
        QVERIFY(capture.contains(Severity::Error, "deviceHandleReader == nullptr!"));
        QVERIFY(!transport.isValid());
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x06"); }), QStringLiteral("Device is invalid"));
        QCOMPARE(m_node->readCalls(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_TransportUsbHid)
#include "tst_TransportUsbHid.moc"

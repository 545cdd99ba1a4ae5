// The bootloader clients as the devices factory builds them: which transports
// they open on their endpoint, which queue carries their requests, and that
// they end with their device.

#include "L04-protocol/Evision/Bootloader.h"
#include "L04-protocol/Evision/QueueBootloader.h"
#include "L04-protocol/NXP/Bootloader.h"
#include "L04-protocol/NXP/Queue.h"
#include "L04-protocol/Nordic/Bootloader.h"
#include "L04-protocol/Nordic/ComQueue.h"
#include "L04-protocol/RZ/Bootloader.h"
#include "L04-protocol/RZ/Queue.h"
#include "L04-protocol/Realtek/Bootloader.h"
#include "L04-protocol/Realtek/QueueSync.h"
#include "L04-protocol/Telink/Bootloader.h"
#include "L04-protocol/Telink/Queue.h"
#include "L04-protocol/WCH/Bootloader.h"
#include "L04-protocol/WCH/Queue.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"
#include "platform/serial/SerialPortOpener.h"
#include "serial/PtyPair.h"

#include <QTest>

#include <atomic>
#include <functional>

namespace {

const QByteArray kPath("/dev/hidraw7");

Hid::DeviceInfo bootInterface()
{
    return FakeHid::interfaceInfo(kPath, 0x3151, 0x4071, -1, 0xFF01, 0x0001, 0x0100);
}

// The queue that carries a client's requests (for RZ, the data connection).
using QueueOf = std::function<IQueue*(IInvalidatable&)>;
using Maker = std::function<std::shared_ptr<IInvalidatable>(const UsbEndpoint&)>;

template <class Client>
QueueOf queueOf()
{
    return [](IInvalidatable& client) -> IQueue* { return static_cast<Client&>(client).queue().get(); };
}

bool waitInvalid(const IInvalidatable& object)
{
    return QTest::qWaitFor([&] { return !object.isValid(); }, 3000);
}

} // namespace

Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(QueueOf)

class tst_BootloaderClients : public QObject
{
    Q_OBJECT

private slots:
    void usbClients_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QueueOf>("queueOf");
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("featureReports");

        QTest::newRow("Evision Sonix") << Maker([](const UsbEndpoint& e) { return std::make_shared<Evision::Bootloader>(e, 0); })
                                       << queueOf<Evision::Bootloader>() << "Evision_Bootloader" << true;
        QTest::newRow("Evision wireless") << Maker([](const UsbEndpoint& e) { return std::make_shared<Evision::Bootloader>(e, 1); })
                                          << queueOf<Evision::Bootloader>() << "Evision_Bootloader" << true;
        QTest::newRow("Telink short") << Maker([](const UsbEndpoint& e) { return std::make_shared<Telink::Bootloader>(e, 0); })
                                      << queueOf<Telink::Bootloader>() << "Telink_Bootloader" << false;
        QTest::newRow("Telink long") << Maker([](const UsbEndpoint& e) { return std::make_shared<Telink::Bootloader>(e, 1); })
                                     << queueOf<Telink::Bootloader>() << "Telink_Bootloader" << false;
        QTest::newRow("Realtek") << Maker([](const UsbEndpoint& e) { return std::make_shared<Realtek::Bootloader>(e); })
                                 << queueOf<Realtek::Bootloader>() << "Realtek_Bootloader" << false;
        QTest::newRow("NXP") << Maker([](const UsbEndpoint& e) { return std::make_shared<NXP::Bootloader>(e); })
                             << queueOf<NXP::Bootloader>() << "NXP_Bootloader" << false;
        QTest::newRow("WCH") << Maker([](const UsbEndpoint& e) { return std::make_shared<WCH::Bootloader>(e); })
                             << queueOf<WCH::Bootloader>() << "WCH_Bootloader" << false;
        QTest::newRow("RZ") << Maker([](const UsbEndpoint& e) { return std::make_shared<RZ::Bootloader>(e); })
                            << QueueOf([](IInvalidatable& c) -> IQueue* { return static_cast<RZ::Bootloader&>(c).dataQueue().get(); })
                            << "RZ_Bootloader" << true;
    }
    void usbClients()
    {
        QFETCH(Maker, make);
        QFETCH(QueueOf, queueOf);
        QFETCH(QString, module);
        QFETCH(bool, featureReports);

        FakeHid::FakeHidBackend hid;
        const auto node = hid.addInterface(bootInterface(), QStringLiteral("boot"));
        Log::LogCapture capture;
        {
            const std::shared_ptr<IInvalidatable> client = make(FakeHid::endpointOf(bootInterface()));
            QVERIFY(client->isValid());
            QVERIFY(node->openCount() > 0);
            const auto records = capture.entries();
            QVERIFY(std::any_of(records.begin(), records.end(), [&](const Log::Entry& e) {
                return e.module == module && e.message == QLatin1String("Bootloader") && e.severity == Log::Severity::Debug;
            }));

            const QByteArray request = QByteArray::fromHex("01020304");
            const auto future = queueOf(*client)->writeImpl(request, IQueue::FireAndForget, std::nullopt, nullptr);
            QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 3000));
            const QList<QByteArray> written = featureReports ? node->writtenFeatureReports() : node->writtenReports();
            QCOMPARE(written.size(), 1);
            QVERIFY2(written.first().contains(request), written.first().toHex().constData());
        }
        QVERIFY(capture.contains(Log::Severity::Debug, QStringLiteral("~Bootloader")));
        QCOMPARE(node->openHandles(), 0);
    }

    // The wireless bootloader's input is polled from the first write on; the Sonix one is read once per write.
    void evisionModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("polls");
        QTest::newRow("Sonix") << 0 << false;
        QTest::newRow("wireless") << 1 << true;
    }
    void evisionModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, polls);

        FakeHid::FakeHidBackend hid;
        const auto node = hid.addInterface(bootInterface(), QStringLiteral("boot"));
        std::atomic<int> reads{0};
        node->setFeatureGetter([&](quint8, int length) {
            ++reads;
            return QByteArray(length, '\0');
        });
        Evision::Bootloader client(FakeHid::endpointOf(bootInterface()), mode);
        QTest::qWait(50);
        QCOMPARE(reads.load(), 0);
        client.queue()->writeImpl("request", IQueue::FireAndForget, std::nullopt, nullptr);
        QVERIFY(QTest::qWaitFor([&] { return reads.load() >= 1; }, 3000));
        QTest::qWait(100); // ten polling periods
        QCOMPARE(reads.load() > 3, polls);
    }

    void telinkReportKinds()
    {
        FakeHid::FakeHidBackend hid;
        hid.addInterface(bootInterface(), QStringLiteral("boot"));
        const UsbEndpoint endpoint = FakeHid::endpointOf(bootInterface());
        QVERIFY(dynamic_cast<Telink::QueueShort*>(Telink::Bootloader(endpoint, 0).queue().get()));
        QVERIFY(dynamic_cast<Telink::QueueLong*>(Telink::Bootloader(endpoint, 1).queue().get()));
        QVERIFY(dynamic_cast<Telink::QueueLong*>(Telink::Bootloader(endpoint, 7).queue().get()));
    }

    // The RZ client's two connections: the command one reads a report back after each write, the data one does not.
    void rzConnections()
    {
        FakeHid::FakeHidBackend hid;
        const auto node = hid.addInterface(bootInterface(), QStringLiteral("boot"));
        int reads = 0;
        node->setFeatureGetter([&](quint8, int length) {
            ++reads;
            return QByteArray(length, '\0');
        });
        RZ::Bootloader client(FakeHid::endpointOf(bootInterface()));

        auto data = client.dataQueue()->writeImpl("data", IQueue::FireAndForget, std::nullopt, nullptr);
        QVERIFY(QTest::qWaitFor([&] { return data.isFinished(); }, 3000));
        QTest::qWait(50);
        QCOMPARE(reads, 0);
        auto command = client.commandQueue()->writeImpl("command", IQueue::FireAndForget, std::nullopt, nullptr);
        QVERIFY(QTest::qWaitFor([&] { return reads == 1; }, 3000));

        // Only the data connection ends the client.
        client.commandQueue()->invalidate();
        QVERIFY(client.isValid());
        client.dataQueue()->invalidate();
        QVERIFY(!client.isValid());
    }

    void endsWithItsDevice()
    {
        FakeHid::FakeHidBackend hid;
        const auto node = hid.addInterface(bootInterface(), QStringLiteral("boot"));
        Telink::Bootloader client(FakeHid::endpointOf(bootInterface()), 0);
        Log::LogCapture capture;
        hid.unplug(kPath);
        QVERIFY(waitInvalid(client));
        QVERIFY(!client.queue()->isValid());
        QVERIFY(capture.contains(Log::Severity::Debug, QStringLiteral("onInvalidation")));
    }

    void unopenableEndpointLeavesTheClientInvalid()
    {
        FakeHid::FakeHidBackend hid;
        const auto node = hid.addInterface(bootInterface(), QStringLiteral("boot"));
        node->setOpenFails(true);
        NXP::Bootloader client(FakeHid::endpointOf(bootInterface()));
        QVERIFY(!client.isValid());
    }

    void nordicOverTheSerialPort()
    {
        TestSupport::PtyPair pty;
        QVERIFY(pty.isOpen());
        Serial::setLocationResolver([&](const QString&) { return pty.slavePath(); });
        {
            Log::LogCapture capture;
            Nordic::Bootloader client(ComId{QStringLiteral("ttyACM3"), 0x3151, 0x4026, 0});
            QVERIFY(client.isValid());
            QVERIFY(capture.contains(Log::Severity::Debug, QStringLiteral("Bootloader")));

            client.queue()->writeImpl(QByteArray::fromHex("0102"), IQueue::FireAndForget, std::nullopt, nullptr);
            // One SLIP frame: the packet and END.
            QCOMPARE(pty.receive(3), QByteArray::fromHex("0102c0"));
            pty.closePeer();
            QVERIFY(waitInvalid(client));
        }
        Serial::setLocationResolver({});
    }
};

QTEST_MAIN(tst_BootloaderClients)
#include "tst_BootloaderClients.moc"

#include "L01-base-types/PhysicalDeviceId.h"
#include "kits/log/LogPipeline.h"

#include <QHash>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <unordered_set>

using PhysicalDeviceId::Any;

LOG_MODULE("Test");

namespace {

UsbEndpoint endpoint(qint32 interfaceNum, const QString& path)
{
    UsbEndpoint e;
    e.interfaceNum = interfaceNum;
    e.usagePage = 0xFF00;
    e.usage = 1;
    e.path = path;
    e.endpointIndex = 0;
    return e;
}

UsbId usb(quint32 uid, quint16 vid = 0x3151, quint16 pid = 0x4002, Version version = 0x0104,
          QList<UsbEndpoint> endpoints = {})
{
    return UsbId{uid, vid, pid, version, std::move(endpoints)};
}

// Emits identities from its own thread, the way the detector does from a pool thread.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void connected(PhysicalDeviceId::Any id);
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<Any> received;
    QThread* thread = nullptr;
public slots:
    void onConnected(PhysicalDeviceId::Any id)
    {
        received << id;
        thread = QThread::currentThread();
    }
};

} // namespace

class tst_PhysicalDeviceId : public QObject
{
    Q_OBJECT

private slots:
    void equality_data()
    {
        QTest::addColumn<Any>("a");
        QTest::addColumn<Any>("b");
        QTest::addColumn<bool>("equal");

        const auto ep = QList<UsbEndpoint>{endpoint(0, "a"), endpoint(1, "b")};
        QTest::newRow("usb: endpoints take no part") << Any(usb(7, 0x3151, 0x4002, 0x104, ep)) << Any(usb(7)) << true;
        QTest::newRow("usb: uid differs") << Any(usb(7)) << Any(usb(8)) << false;
        QTest::newRow("usb: vid differs") << Any(usb(7, 0x3151)) << Any(usb(7, 0x3152)) << false;
        QTest::newRow("usb: pid differs") << Any(usb(7, 0x3151, 1)) << Any(usb(7, 0x3151, 2)) << false;
        QTest::newRow("usb: version differs") << Any(usb(7, 1, 1, 1)) << Any(usb(7, 1, 1, 2)) << false;
        QTest::newRow("usb vs com, same numbers") << Any(usb(0, 0x3151, 0x4002, 0)) << Any(ComId{"", 0x3151, 0x4002, 0})
                                                  << false;
        QTest::newRow("com: equal") << Any(ComId{"ttyACM0", 1, 2, 0}) << Any(ComId{"ttyACM0", 1, 2, 0}) << true;
        QTest::newRow("com: location differs") << Any(ComId{"ttyACM0", 1, 2, 0}) << Any(ComId{"ttyACM1", 1, 2, 0})
                                               << false;
        QTest::newRow("com: version differs") << Any(ComId{"ttyACM0", 1, 2, 0}) << Any(ComId{"ttyACM0", 1, 2, 1})
                                              << false;
        QTest::newRow("virtual: equal") << Any(VirtualId{"demo", "one", 0}) << Any(VirtualId{"demo", "one", 0}) << true;
        QTest::newRow("virtual: uid differs") << Any(VirtualId{"demo", "one", 0}) << Any(VirtualId{"demo", "two", 0})
                                              << false;
        QTest::newRow("virtual: version differs") << Any(VirtualId{"demo", "one", 0})
                                                  << Any(VirtualId{"demo", "one", 1}) << false;
        QTest::newRow("virtual vs com, same texts") << Any(VirtualId{"x", "", 0}) << Any(ComId{"x", 0, 0, 0})
                                                    << false;
    }
    void equality()
    {
        QFETCH(Any, a);
        QFETCH(Any, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
        if (equal) {
            QCOMPARE(qHash(a), qHash(b));
            QCOMPARE(qHash(a, 42), qHash(b, 42));
            QCOMPARE(std::hash<Any>{}(a), std::hash<Any>{}(b));
        }
    }

    void hashedContainersFollowEquality()
    {
        const Any first = usb(7, 0x3151, 0x4002, 0x104, {endpoint(0, "a")});
        const Any sameDevice = usb(7, 0x3151, 0x4002, 0x104, {endpoint(0, "a"), endpoint(1, "b")});
        const Any com = ComId{"ttyACM0", 0x3151, 0x4002, 0};
        const Any virt = VirtualId{"demo", "one", 0};

        QSet<Any> set{first, sameDevice, com, virt, ComId{"ttyACM0", 0x3151, 0x4002, 0}};
        QCOMPARE(set.size(), 3);
        QVERIFY(set.contains(usb(7, 0x3151, 0x4002, 0x104)));

        QHash<Any, int> hash;
        hash.insert(first, 1);
        hash.insert(sameDevice, 2);
        QCOMPARE(hash.size(), 1);
        QCOMPARE(hash.value(usb(7, 0x3151, 0x4002, 0x104)), 2);

        QSet<UsbId> usbSet{std::get<UsbId>(first), std::get<UsbId>(sameDevice)};
        QCOMPARE(usbSet.size(), 1);
        std::unordered_set<Any> stdSet{first, sameDevice, com, virt};
        QCOMPARE(stdSet.size(), std::size_t(3));
    }

    void textForms_data()
    {
        QTest::addColumn<Any>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("usb: unsigned uid, lower-case hex")
            << Any(usb(3000000000u, 0x1A86, 0xE0AB, 0x0104, {endpoint(0, "a"), endpoint(1, "b")}))
            << "UsbId(UID = 3000000000, VID = 0x1a86, PID = 0xe0ab, Ver = 0x0104, 2 endpoints)";
        QTest::newRow("usb: zero-filled, no endpoints") << Any(usb(0, 0x1, 0x2, 0x3))
                                                       << "UsbId(UID = 0, VID = 0x0001, PID = 0x0002, Ver = 0x0003, 0 endpoints)";
        QTest::newRow("com: version not shown") << Any(ComId{"/dev/ttyACM0", 0x3151, 0xAB, 0x0204})
                                                << "ComId(Location = /dev/ttyACM0, VID = 0x3151, PID = 0x00ab)";
        QTest::newRow("virtual") << Any(VirtualId{"demo-keyboard", "instance-1", 0x1F})
                                 << "VirtualId(SubModel = demo-keyboard, UID = instance-1, Version = 0x001f)";
    }
    void textForms()
    {
        QFETCH(Any, id);
        QFETCH(QString, text);
        QCOMPARE(PhysicalDeviceId::toString(id), text);
        Log::LogCapture capture;
        LOG_INFO << "Found: " << id;
        QCOMPARE(capture.messages().value(0), "Found: " + text);
    }

    void comIdsThatDifferInVersionPrintAlike()
    {
        const ComId a{"ttyACM0", 1, 2, 0};
        const ComId b{"ttyACM0", 1, 2, 5};
        QCOMPARE(a.toString(), b.toString());
        QVERIFY(a != b);
    }

    void identitiesStreamWithoutQuotesInLatin1()
    {
        Log::LogCapture capture;
        LOG_INFO << ComId{QStringLiteral("port\u0142"), 1, 2, 0} << " " << VirtualId{"m", "u", 1} << " " << usb(1);
        QCOMPARE(capture.messages().value(0),
                 QStringLiteral("ComId(Location = port?, VID = 0x0001, PID = 0x0002) "
                                "VirtualId(SubModel = m, UID = u, Version = 0x0001) "
                                "UsbId(UID = 1, VID = 0x3151, PID = 0x4002, Ver = 0x0104, 0 endpoints)"));
    }

    void toCommonId()
    {
        QCOMPARE(usb(1, 0x3151, 0x4002).toCommonId(), (CommonDeviceId{0x3151, 0x4002, CommonDeviceId::usb}));
        QCOMPARE((ComId{"x", 0x3151, 0x4002, 0}.toCommonId()), (CommonDeviceId{0x3151, 0x4002, CommonDeviceId::com}));
        QCOMPARE((VirtualId{"demo", "one", 3}.toCommonId()), QStringLiteral("demo"));
        QVERIFY((CommonDeviceId{1, 2, CommonDeviceId::usb}) != (CommonDeviceId{1, 2, CommonDeviceId::com}));

        const QMetaEnum type = QMetaEnum::fromType<CommonDeviceId::Type>();
        QCOMPARE(type.keyToValue("usb"), 0);
        QCOMPARE(type.keyToValue("com"), 1);
    }

    void metaTypesTravelThroughQueuedSignals()
    {
        PhysicalDeviceId::registerMetaTypes();
        PhysicalDeviceId::registerMetaTypes();
        QCOMPARE(QMetaType::type("Version"), int(QMetaType::UShort));
        QVERIFY(QMetaType::type("PhysicalDeviceId::Any") != QMetaType::UnknownType);

        QThread thread;
        Emitter emitter;
        emitter.moveToThread(&thread);
        Receiver receiver;
        connect(&emitter, &Emitter::connected, &receiver, &Receiver::onConnected, Qt::QueuedConnection);
        // The string-based form is what fails when the name is not registered.
        QVERIFY(connect(&emitter, SIGNAL(connected(PhysicalDeviceId::Any)), &receiver,
                        SLOT(onConnected(PhysicalDeviceId::Any)), Qt::QueuedConnection));
        thread.start();

        const Any id = usb(9, 0x3151, 0x4002, 0x104, {endpoint(2, "p")});
        QMetaObject::invokeMethod(&emitter, [&] { emit emitter.connected(id); });
        QTRY_COMPARE(receiver.received.size(), 2);
        QCOMPARE(receiver.received[0], id);
        QCOMPARE(std::get<UsbId>(receiver.received[1]).endpoints.value(0).path, QStringLiteral("p"));
        QCOMPARE(receiver.thread, QThread::currentThread());

        thread.quit();
        thread.wait();
    }
};

QTEST_GUILESS_MAIN(tst_PhysicalDeviceId)
#include "tst_PhysicalDeviceId.moc"

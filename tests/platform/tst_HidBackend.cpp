#include "hid/FakeHidBackend.h"
#include "platform/hid/HidReportDescriptor.h"
#include "platform/hid/HidapiBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace std::chrono_literals;

class tst_HidBackend : public QObject
{
    Q_OBJECT

private:
    static void makeFile(const QString& path, const QByteArray& content = {})
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void usbDeviceFolderIsTheAncestorWithBusAndDeviceNumbers()
    {
        QTemporaryDir root;
        const QString usbDevice = root.filePath(QStringLiteral("devices/pci0000:00/usb1/1-2"));
        const QString hidDevice = usbDevice + QStringLiteral("/1-2:1.1/0003:1A86:E001.0004");
        makeFile(usbDevice + QStringLiteral("/busnum"), "1\n");
        makeFile(usbDevice + QStringLiteral("/devnum"), "9\n");
        makeFile(hidDevice + QStringLiteral("/uevent"));
        QDir().mkpath(root.filePath(QStringLiteral("class/hidraw/hidraw3")));
        QVERIFY(QFile::link(hidDevice, root.filePath(QStringLiteral("class/hidraw/hidraw3/device"))));

        const auto folder = Hid::HidapiBackend::usbDeviceFolderOf("/dev/hidraw3", root.path());
        QVERIFY(folder);
        QCOMPARE(*folder, QFileInfo(usbDevice).canonicalFilePath());
        QVERIFY(!Hid::HidapiBackend::usbDeviceFolderOf("/dev/hidraw4", root.path()));
        QVERIFY(!Hid::HidapiBackend::usbDeviceFolderOf("/dev/sda", root.path()));
    }

    void realLibraryEnumeratesWithoutDevices()
    {
        Hid::HidapiBackend hidapi;
        QVERIFY(hidapi.init());
        // This machine has no devices of ours; enumeration must simply come back.
        const auto found = hidapi.enumerate(0x0C45, 0);
        for (const auto& info : found)
            QVERIFY(!info.path.isEmpty());
        Hid::OpenError error;
        QVERIFY(!hidapi.open("/dev/hidraw-does-not-exist", &error));
        QVERIFY(!error.text.isEmpty());
        QVERIFY(!error.accessDenied);
        QVERIFY(hidapi.isDeviceGoneError("/dev/hidraw-does-not-exist", QString()));
    }

    // A node that is there but not the user's (no udev rules) is told apart from
    // one that is missing. Root opens any file, so there only the fake's refusal
    // (fakeRefusesOpenAsHidrawDoes) stands for it.
    void realLibraryTellsAccessDeniedFromMissing()
    {
        if (::geteuid() == 0)
            QSKIP("root may open every node; a node this user cannot open cannot be made");
        QTemporaryDir folder;
        const QString node = folder.filePath(QStringLiteral("hidraw0"));
        makeFile(node);
        QVERIFY(QFile::setPermissions(node, QFileDevice::Permissions()));
        Hid::HidapiBackend hidapi;
        QVERIFY(hidapi.init());
        Hid::OpenError error;
        QVERIFY(!hidapi.open(QFile::encodeName(node), &error));
        QVERIFY2(error.accessDenied, qPrintable(error.text));
    }

    void fakeRefusesOpenAsHidrawDoes()
    {
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/1", 0x1A86, 0xE001, 1, 0xFF00, 1), "c1");
        node->setOpenDenied(true);
        Hid::OpenError error;
        QVERIFY(!fake.open("fake/1", &error));
        QVERIFY(error.accessDenied);
        QVERIFY2(error.text.endsWith(QString::fromLocal8Bit(std::strerror(EACCES))), qPrintable(error.text));
        QCOMPARE(node->openCount(), 0);

        node->setOpenDenied(false);
        node->setOpenFails(true);
        QVERIFY(!fake.open("fake/1", &error));
        QVERIFY(!error.accessDenied);
        QVERIFY(!fake.open("fake/none", &error));
        QVERIFY(!error.accessDenied);
    }

    void fakeServesInterfacesBehindTheSeam()
    {
        FakeHid::FakeHidBackend fake;
        QCOMPARE(&Hid::backend(), static_cast<Hid::Backend*>(&fake));
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/1", 0x1A86, 0xE001, 1, 0xFF00, 1), "c1");
        fake.addInterface(FakeHid::interfaceInfo("fake/2", 0x0C45, 0x1234, 0, 0xFF00, 1), "c2");
        QCOMPARE(Hid::backend().enumerate(0x1A86).size(), 1);
        QCOMPARE(Hid::backend().enumerate(0).size(), 2);

        node->setOutputHandler([n = node.get()](const QByteArray& report) { n->pushInput(report.mid(1)); });
        auto device = Hid::backend().open("fake/1");
        QVERIFY(device);
        const unsigned char report[] = {0x00, 0xAA, 0xBB};
        QCOMPARE(device->write(report, sizeof report), 3);
        unsigned char buffer[8] = {};
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 100), 2);
        QCOMPARE(buffer[0], 0xAA);
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 5), 0);

        node->failNextWrites(1);
        QCOMPARE(device->write(report, sizeof report), -1);
        QCOMPARE(device->write(report, sizeof report), 3);

        node->failNextRead(QStringLiteral("passing trouble"));
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 5), -1);
        QVERIFY(!fake.isDeviceGoneError("fake/1", device->lastError()));

        fake.unplug("fake/1");
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 5), -1);
        QVERIFY(fake.isDeviceGoneError("fake/1", device->lastError()));
        device.reset();
        QCOMPARE(node->openHandles(), 0);
        QVERIFY(!fake.open("fake/1"));
    }

    // As hidraw: each open handle reads its own copy of every input report that
    // arrives while it is open, up to 64 unread ones.
    void everyHandleReceivesEveryReport()
    {
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/1", 0x1A86, 0xE001, 1, 0xFF00, 1), "c1");
        node->pushInput("lost"); // nobody listens yet
        auto first = fake.open("fake/1");
        auto second = fake.open("fake/1");
        node->pushInput("a");
        node->pushInput("b");
        const auto readAll = [](Hid::Device& device) {
            QByteArray read;
            unsigned char buffer[8];
            for (int n; (n = device.readTimeout(buffer, sizeof buffer, 0)) > 0;)
                read.append(reinterpret_cast<const char*>(buffer), n);
            return read;
        };
        QCOMPARE(readAll(*first), QByteArray("ab"));
        QCOMPARE(readAll(*second), QByteArray("ab"));

        for (int i = 0; i < FakeHid::Node::kHandleBufferReports + 6; ++i)
            node->pushInput(QByteArray(1, char('0' + i % 10)));
        QCOMPARE(readAll(*first).size(), FakeHid::Node::kHandleBufferReports); // the newest were dropped
        second.reset();
        node->pushInput("c");
        QCOMPARE(readAll(*first), QByteArray("c"));
    }

    // As a hidraw node: an input handle's descriptor polls readable exactly
    // while a read has something to give, a report that is due or a failure.
    void inputDescriptorIsReadableWhileAReadHasSomethingToGive()
    {
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/1", 0x1A86, 0xE001, 1, 0xFF00, 1), "c1");
        QCOMPARE(fake.open("fake/1")->inputDescriptor(), -1); // the writing handle has none
        auto device = fake.openInput("fake/1");
        QVERIFY(device && device->inputDescriptor() >= 0);
        const auto readable = [&device](int timeoutMs) {
            pollfd descriptor{device->inputDescriptor(), POLLIN, 0};
            return ::poll(&descriptor, 1, timeoutMs) == 1 && (descriptor.revents & POLLIN);
        };
        unsigned char buffer[8];
        QVERIFY(!readable(20));

        node->pushInput("a");
        node->pushInput("b");
        QVERIFY(readable(0));
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 0), 1);
        QVERIFY(readable(0)); // "b" still waits
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 0), 1);
        QCOMPARE(buffer[0], 'b');
        QVERIFY(!readable(0));

        // Long enough that a busy machine cannot let it pass between the push and the check.
        node->setLatency(1500ms);
        node->pushInput("c");
        QVERIFY(!readable(0)); // not due yet
        QVERIFY(readable(10000));
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 0), 1);

        node->failNextRead(QStringLiteral("passing trouble"));
        QVERIFY(readable(0));
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 0), -1);
        QVERIFY(!readable(0));
        fake.unplug("fake/1");
        QVERIFY(readable(0));
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 0), -1);
        QVERIFY(fake.isDeviceGoneError("fake/1", device->lastError()));

        auto timed = fake.addInterface(FakeHid::interfaceInfo("fake/2", 0x1A86, 0xE001, 1, 0xFF00, 1), "c2");
        timed->setInputDescriptors(false);
        QCOMPARE(fake.openInput("fake/2")->inputDescriptor(), -1);
    }

    // The input handle the production backend opens on a hidraw node, here on
    // a pipe that behaves alike: whole reports as written, nothing to read is 0,
    // the other end gone is the disconnection hidapi reports.
    void nodeInputHandleReadsLikeHidapi()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("hidraw")));
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        Hid::OpenError error;
        auto device = Hid::HidapiBackend::openInputNode(path, &error);
        QVERIFY2(device, qPrintable(error.text));
        const int writer = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
        QVERIFY(writer >= 0);
        QVERIFY(device->inputDescriptor() >= 0);

        unsigned char buffer[8];
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 0), 0);
        QCOMPARE(::write(writer, "\x06\x01\x02", 3), ssize_t(3));
        pollfd descriptor{device->inputDescriptor(), POLLIN, 0};
        QCOMPARE(::poll(&descriptor, 1, 5000), 1);
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 0), 3);
        QCOMPARE(buffer[2], 0x02);
        const unsigned char report[] = {0x06};
        QCOMPARE(device->write(report, sizeof report), -1); // input only

        ::close(writer);
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 1000), -1);
        QVERIFY2(Hid::HidapiBackend().isDeviceGoneError(path, device->lastError()),
                 qPrintable(device->lastError()));
        QVERIFY(!Hid::HidapiBackend::openInputNode(path + "-missing", &error));
        QVERIFY(error.text.contains(QLatin1String("No such file")));
        QVERIFY(!error.accessDenied);
    }

    // A device plugged in again comes back as hidraw brings it back: a new node
    // under a new path, described as the old one was, and announced; handles of
    // the old node stay hung up.
    void replugMakesANewNodeAndLeavesOldHandlesHungUp()
    {
        FakeHid::FakeHidBackend fake;
        fake.setAnnouncesChanges(true);
        const std::unique_ptr<Platform::DeviceChangeMonitor> monitor = fake.createChangeMonitor();
        int announced = 0;
        connect(monitor.get(), &Platform::DeviceChangeMonitor::changed, this, [&announced] { ++announced; });
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/hidraw1", 0x1A86, 0xE001, 2, 0xFF13, 1), "c1");
        node->setReportIds(0, {0x04}, 32);
        const std::optional<QByteArray> descriptor = fake.reportDescriptor("fake/hidraw1");
        QVERIFY(descriptor);
        auto old = fake.openInput("fake/hidraw1");
        fake.unplug("fake/hidraw1");
        announced = 0;

        const auto fresh = fake.replug(node);
        QCOMPARE(announced, 1);
        QCOMPARE(fresh->info().path, QByteArray("fake/hidraw2"));
        QCOMPARE(fake.enumerate(0x1A86).size(), 1);
        QCOMPARE(fake.enumerate(0x1A86).at(0).path, QByteArray("fake/hidraw2"));
        QVERIFY(!fake.open("fake/hidraw1"));
        QCOMPARE(fresh->containerId(), QStringLiteral("c1"));
        QCOMPARE(fresh->collections().at(0).reportIds, QVector<quint8>{0x04});
        QCOMPARE(fake.reportDescriptor("fake/hidraw2"), descriptor);

        auto now = fake.openInput("fake/hidraw2");
        QVERIFY(now);
        fresh->pushInput("a");
        unsigned char buffer[8];
        QCOMPARE(now->readTimeout(buffer, sizeof buffer, 1000), 1);
        QCOMPARE(old->readTimeout(buffer, sizeof buffer, 0), -1);
        QVERIFY(fake.isDeviceGoneError("fake/hidraw1", old->lastError()));

        // Plugged in again while still plugged: unplugged first, and no number comes back.
        announced = 0;
        const auto third = fake.replug(fresh);
        QCOMPARE(announced, 2);
        QCOMPARE(third->info().path, QByteArray("fake/hidraw3"));
        QCOMPARE(now->readTimeout(buffer, sizeof buffer, 0), -1);
        QCOMPARE(fake.enumerate(0x1A86).size(), 1);
    }

    // A node publishes the report descriptor of its collections, in the order
    // enumeration lists them, with their report ids.
    void nodesPublishTheirReportDescriptor()
    {
        FakeHid::FakeHidBackend fake;
        const auto info = [](quint16 page, quint16 usage) {
            return FakeHid::interfaceInfo("fake/1", 0x1A86, 0xE001, 2, page, usage);
        };
        auto node = fake.addInterface(info(0xFF13, 1), "c1");
        QVERIFY(fake.reportDescriptor("fake/1")); // no ids: one collection that numbers nothing
        node->setReportIds(0, {0x04}, 32);
        node->insertCollection(0, info(0x000C, 1), {0x03});
        fake.addCollection(info(0xFF13, 1), {0x05});
        QCOMPARE(fake.enumerate(0x1A86).size(), 3);
        QCOMPARE(fake.enumerate(0x1A86).at(0).usagePage, quint16(0x000C));
        QCOMPARE(node->indexOf(0xFF13, 1), 1);

        const auto parsed = Hid::HidReportDescriptor::parse(*fake.reportDescriptor("fake/1"));
        QVERIFY(parsed && parsed->usesReportIds());
        QCOMPARE(parsed->records().size(), 3);
        QCOMPARE(parsed->findAt(1, 0xFF13, 1)->inputReportIds, QVector<quint8>{0x04});
        QCOMPARE(parsed->findAt(2, 0xFF13, 1)->inputReportIds, QVector<quint8>{0x05});

        node->setReportDescriptor({}); // a node whose descriptor cannot be read
        QVERIFY(!fake.reportDescriptor("fake/1"));
    }

    void latencyDelaysInputAndWakesABlockedReader()
    {
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/1", 0x1A86, 0xE001, 1, 0xFF00, 1), "c1");
        node->setLatency(1500ms);
        auto device = fake.open("fake/1", nullptr);
        node->pushInput("x");
        unsigned char buffer[4];
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 5), 0); // not yet due
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, 10000), 1);

        // Each report is handed over once it is due, never before, however
        // the reader's sleep and spin divide the wait.
        for (const std::chrono::microseconds latency : {200us, 1000us, 3000us}) {
            node->setLatency(latency);
            for (int i = 0; i < 5; ++i) {
                const auto pushed = std::chrono::steady_clock::now();
                node->pushInput("y");
                QCOMPARE(device->readTimeout(buffer, sizeof buffer, 500), 1);
                QVERIFY(std::chrono::steady_clock::now() - pushed >= latency);
            }
        }
        node->setLatency(30ms);

        QThread* unplugger = QThread::create([&] {
            QThread::msleep(20);
            node->setGone(true);
        });
        unplugger->start();
        QCOMPARE(device->readTimeout(buffer, sizeof buffer, -1), -1); // blocked reader wakes up
        unplugger->wait();
        delete unplugger;
    }
};

QTEST_GUILESS_MAIN(tst_HidBackend)
#include "tst_HidBackend.moc"

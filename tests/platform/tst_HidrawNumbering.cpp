#include "platform/hid/HidrawNumbering.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_HidrawNumbering : public QObject
{
    Q_OBJECT

private:
    static Hid::DeviceInfo record(const char* path)
    {
        Hid::DeviceInfo info;
        info.path = path;
        return info;
    }

    static void makeFile(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void collectionIndexIsThePositionWithinItsNode()
    {
        // Records of one node need not be adjacent: each node counts its own.
        const QVector<Hid::DeviceInfo> records{record("/dev/hidraw1"), record("/dev/hidraw1"), record("/dev/hidraw2"),
                                               record("/dev/hidraw1"), record("/dev/hidraw2")};
        QCOMPARE(Hid::collectionIndexes(records), (QVector<int>{0, 1, 0, 2, 1}));
        QCOMPARE(Hid::collectionIndexes({}), QVector<int>());
    }

    void interfaceNumberAsWindowsReportsIt_data()
    {
        QTest::addColumn<QByteArray>("bNumInterfaces"); // empty: no such file
        QTest::addColumn<QByteArray>("hidrawPath");
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("expected");
        QTest::newRow("single interface") << QByteArray(" 1\n") << QByteArray("/dev/hidraw3") << 0 << -1;
        QTest::newRow("composite device") << QByteArray(" 3\n") << QByteArray("/dev/hidraw3") << 2 << 2;
        QTest::newRow("composite, interface 0") << QByteArray(" 2\n") << QByteArray("/dev/hidraw3") << 0 << 0;
        QTest::newRow("unreadable count") << QByteArray() << QByteArray("/dev/hidraw3") << 1 << 1;
        QTest::newRow("garbled count") << QByteArray("x\n") << QByteArray("/dev/hidraw3") << 1 << 1;
        QTest::newRow("no USB parent") << QByteArray(" 1\n") << QByteArray("/dev/hidraw9") << -1 << -1;
    }

    void interfaceNumberAsWindowsReportsIt()
    {
        QFETCH(QByteArray, bNumInterfaces);
        QFETCH(QByteArray, hidrawPath);
        QFETCH(int, reported);
        QFETCH(int, expected);

        QTemporaryDir root;
        const QString usbDevice = root.filePath(QStringLiteral("devices/pci0000:00/usb1/1-2"));
        const QString hidDevice = usbDevice + QStringLiteral("/1-2:1.0/0003:3151:4002.0004");
        makeFile(usbDevice + QStringLiteral("/busnum"), "1\n");
        makeFile(usbDevice + QStringLiteral("/devnum"), "9\n");
        if (!bNumInterfaces.isEmpty())
            makeFile(usbDevice + QStringLiteral("/bNumInterfaces"), bNumInterfaces);
        makeFile(hidDevice + QStringLiteral("/uevent"), {});
        QDir().mkpath(root.filePath(QStringLiteral("class/hidraw/hidraw3")));
        QVERIFY(QFile::link(hidDevice, root.filePath(QStringLiteral("class/hidraw/hidraw3/device"))));

        QCOMPARE(Hid::windowsInterfaceNumber(reported, hidrawPath, root.path()), expected);
    }
};

QTEST_GUILESS_MAIN(tst_HidrawNumbering)
#include "tst_HidrawNumbering.moc"

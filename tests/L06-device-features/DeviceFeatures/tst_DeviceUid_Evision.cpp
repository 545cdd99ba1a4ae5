#include "L06-device-features/DeviceFeatures/DeviceUid/DeviceUid_Evision.h"

#include "EvisionFeatureRig.h"
#include "features/FakeDeviceInfo.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using Log::Severity;

namespace {

constexpr int kUidOffset = DeviceUid_Evision::kUidOffset;

// A device whose macro table holds the given identity bytes at 2044.
struct IdentityDevice
{
    explicit IdentityDevice(const QByteArray& stored = QByteArray(4, '\0'))
    {
        QByteArray macros(kUidOffset + 4, '\0');
        macros.replace(kUidOffset, 4, stored);
        rig.table.device.setTable(0x14, macros);
        auto info = rig.device.add<FakeDeviceInfo>();
        // The identity is drawn from the model's code name; a dynamic property where the fake lacks one.
        info->setProperty("codeName", QStringLiteral("Fake"));
        uid = rig.add<DeviceUid_Evision>();
    }

    Emu::EvisionTableDevice& device() { return rig.table.device; }
    QByteArray storedBytes() { return device().table(0x14).mid(kUidOffset, 4); }

    EvisionFeatureRig rig;
    std::shared_ptr<DeviceUid_Evision> uid;
};

} // namespace

class tst_DeviceUid_Evision : public QObject
{
    Q_OBJECT

private slots:
    void storedIdentityIsTaken_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<UniqueDeviceId>("expected");
        QTest::newRow("low byte") << QByteArray::fromHex("2a000000") << UniqueDeviceId(42);
        QTest::newRow("high byte") << QByteArray::fromHex("00000001") << UniqueDeviceId(16777216);
    }
    void storedIdentityIsTaken()
    {
        QFETCH(QByteArray, stored);
        QFETCH(UniqueDeviceId, expected);

        IdentityDevice device(stored);
        QSignalSpy announced(device.uid.get(), &IDeviceUid::uidSet);
        QVERIFY(device.device().trace().isEmpty());
        device.rig.device.complete();

        QTRY_VERIFY(device.uid->available());
        QCOMPARE(device.uid->uid(), expected);
        QCOMPARE(device.device().trace(), QStringList{"R 14 2044+4"});
        QTRY_COMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).value<UniqueDeviceId>(), expected);
    }

    void emptyIdentityIsDrawnAndWritten()
    {
        IdentityDevice device;
        QSignalSpy announced(device.uid.get(), &IDeviceUid::uidSet);
        Log::LogCapture capture;
        device.rig.device.complete();

        QTRY_VERIFY(device.uid->available());
        QCOMPARE(device.device().trace(), (QStringList{"R 14 2044+4", "W 15 2044+4"}));
        QVERIFY(device.uid->uid() != 0);
        QCOMPARE(device.storedBytes(), DeviceUid_Evision::toBytes(device.uid->uid()));
        QTRY_COMPARE(announced.count(), 1);
        QVERIFY(capture.contains(Severity::Debug, "has been generated for \"Fake\""));
        QVERIFY(capture.contains(Severity::Debug, "The UID has been written to the device"));
    }

    void failuresAreRetried()
    {
        IdentityDevice device;
        Log::LogCapture capture;
        // The first read and both attempts at the first write are lost.
        device.device().injectFault(FakeHid::Fault::LoseRequest, 1,
                                    [](const QByteArray& report) { return quint8(report.at(3)) == 0x14; });
        device.device().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts,
                                    [](const QByteArray& report) { return quint8(report.at(3)) == 0x15; });
        device.rig.device.complete();

        QTRY_VERIFY_WITH_TIMEOUT(device.uid->available(), 5000);
        QVERIFY(capture.contains(Severity::Error, "Failed to load device UID. Going to retry..."));
        QVERIFY(capture.contains(Severity::Error, "Failed to write UID on the device: "));
        // A failed write starts over with a read; the device still holds 0, so a
        // new identity is drawn. (A read after the lost one may take a time-out
        // more: the device answers in order, and the lost one's answer is awaited
        // first. The write is sent once more for each lost send whose answer may
        // still come.)
        const QStringList trace = device.device().trace();
        const QStringList reads = trace.filter(QStringLiteral("R 14 2044+4"));
        QVERIFY2(reads.size() >= 2, qPrintable(trace.join(", ")));
        QCOMPARE(trace.mid(0, reads.size()), reads);
        QCOMPARE(trace.mid(reads.size()), QStringList(QVector<QString>(3, QStringLiteral("W 15 2044+4")).toList()));
        QCOMPARE(device.storedBytes(), DeviceUid_Evision::toBytes(device.uid->uid()));
    }

    void shortReplyIsAFailedRead()
    {
        QCOMPARE(DeviceUid_Evision::fromBytes(QByteArray::fromHex("2a0000")), std::nullopt);
        QCOMPARE(DeviceUid_Evision::fromBytes(QByteArray::fromHex("78563412ff")), std::optional<UniqueDeviceId>(0x12345678));
    }

    void devicesOfOneModelGetTheirOwnIdentities()
    {
        IdentityDevice first;
        IdentityDevice second;
        first.rig.device.complete();
        second.rig.device.complete();
        QTRY_VERIFY(first.uid->available() && second.uid->available());
        QVERIFY(first.uid->uid() != second.uid->uid());
    }

    void removedDeviceFreesTheFeature()
    {
        std::weak_ptr<DeviceUid_Evision> uid;
        {
            IdentityDevice device;
            uid = device.uid;
            device.rig.device.complete();
            QTRY_VERIFY(device.uid->available());
            device.uid.reset();
            device.rig.device.release();
            QVERIFY(uid.expired());
        }
    }
};

QTEST_GUILESS_MAIN(tst_DeviceUid_Evision)
#include "tst_DeviceUid_Evision.moc"

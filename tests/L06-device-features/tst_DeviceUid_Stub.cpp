// The catalogue identity: its value from the config or derived from the code
// name, when it is set and announced, and what sharing one identity means for
// stored settings.

#include "L06-device-features/DeviceFeatures/DeviceInfo/DeviceInfo.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DerivedDeviceUid.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DeviceUid_Stub.h"
#include "Settings/SettingsTestStore.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

#include <exception>

namespace {

// CRC-32C bit by bit, written apart from the program's table-driven one: the
// register starts at the seed, takes the UTF-16LE bytes, and is not inverted.
quint32 referenceIdentity(const QString& codeName)
{
    quint32 crc = 0x4B95F515;
    for (const QChar c : codeName) {
        for (const quint8 byte : {quint8(c.unicode() & 0xFF), quint8(c.unicode() >> 8)}) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;
        }
    }
    return crc;
}

struct Device
{
    FakeDevice device;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<DeviceUid_Stub> uid;

    Device(const QString& codeName, const QJsonValue& config)
    {
        info = device.add<FakeDeviceInfo>();
        info->m_codeName = codeName;
        uid = device.add<DeviceUid_Stub>(config);
        device.complete();
    }
};

} // namespace

class tst_DeviceUid_Stub : public QObject
{
    Q_OBJECT

    SettingsTestStore m_settings;

private slots:
    void init() { m_settings.start(); }
    void cleanup() { m_settings.stop(); }

    void derivedIdentities_data()
    {
        QTest::addColumn<QString>("codeName");
        QTest::addColumn<quint32>("known"); // 0: only the reference
        QTest::newRow("abc") << "abc" << 2466416657u;
        QTest::newRow("empty: the seed") << "" << 1268118805u;
        QTest::newRow("K75") << "K75" << 0u;
        QTest::newRow("V65") << "V65" << 0u;
        QTest::newRow("K87W") << "K87W" << 0u;
        QTest::newRow("beyond Latin-1") << QString::fromUtf8("Tastatur Ä €") << 0u;
    }
    void derivedIdentities()
    {
        QFETCH(QString, codeName);
        QFETCH(quint32, known);
        QCOMPARE(DerivedDeviceUid::of(codeName), referenceIdentity(codeName));
        if (known)
            QCOMPARE(DerivedDeviceUid::of(codeName), known);
    }

    void identityIsSetOnceTheDeviceIsComplete_data()
    {
        QTest::addColumn<QJsonValue>("config");
        QTest::addColumn<quint32>("expected");
        QTest::addColumn<QString>("record");
        const quint32 derived = referenceIdentity("K75");
        QTest::newRow("no config") << QJsonValue() << derived
                                   << QString("The UID (%1), based on the device's codeName, is set").arg(derived);
        QTest::newRow("predefined as text") << QJsonValue(QJsonObject{{"predefinedUid", "0x8000000A"}}) << 0x8000000Au
                                            << "The device UID (2147483658) loaded from config";
        QTest::newRow("predefined as number") << QJsonValue(QJsonObject{{"predefinedUid", 17}}) << 17u
                                              << "The device UID (17) loaded from config";
        QTest::newRow("predefined 0: derived") << QJsonValue(QJsonObject{{"predefinedUid", "0x00000000"}}) << derived
                                               << QString("The UID (%1), based on the device's codeName, is set").arg(derived);
    }
    void identityIsSetOnceTheDeviceIsComplete()
    {
        QFETCH(QJsonValue, config);
        QFETCH(quint32, expected);
        QFETCH(QString, record);
        Log::LogCapture capture;
        FakeDevice device;
        const auto info = device.add<FakeDeviceInfo>();
        info->m_codeName = "K75";
        const auto uid = device.add<DeviceUid_Stub>(config);
        QCOMPARE(uid->names(), (QStringList{"IDeviceUid", "DeviceUid_Stub"}));
        QSignalSpy announced(uid.get(), &IDeviceUid::uidSet);
        QVERIFY(!uid->available());
        QCOMPARE(uid->uid(), 0u);

        device.complete();
        QTRY_VERIFY(uid->available());
        QCOMPARE(uid->uid(), expected);
        QCOMPARE(uid->property("uid").value<UniqueDeviceId>(), expected);
        QVERIFY(capture.contains(Log::Severity::Info, record));
        // Announced once, after availability.
        QTRY_COMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).value<UniqueDeviceId>(), expected);
        QTest::qWait(20);
        QCOMPARE(announced.count(), 1);
    }

    void malformedPredefinedIdentityStopsTheConstruction_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("text") << QJsonValue("twelve");
        QTest::newRow("negative") << QJsonValue(-1);
        QTest::newRow("beyond 32 bits") << QJsonValue("0x100000000");
        QTest::newRow("boolean") << QJsonValue(true);
    }
    void malformedPredefinedIdentityStopsTheConstruction()
    {
        QFETCH(QJsonValue, value);
        FakeDevice device;
        QVERIFY_EXCEPTION_THROWN(device.add<DeviceUid_Stub>(QJsonObject{{"predefinedUid", value}}), std::exception);
    }

    void setUidAnnouncesLater()
    {
        FakeDevice device;
        const auto uid = device.add<DeviceUid_Stub>();
        QSignalSpy announced(uid.get(), &IDeviceUid::uidSet);
        uid->setUid(5);
        QCOMPARE(announced.count(), 0); // not from inside the call
        uid->setUid(6);
        QTRY_COMPARE(announced.count(), 2);
        // Each carries the value stored when it is delivered.
        QCOMPARE(announced.at(0).at(0).value<UniqueDeviceId>(), 6u);
        uid->setUid(6);
        QTest::qWait(20);
        QCOMPARE(announced.count(), 2);
    }

    // One product seen under two identities of the catalogue: both entries file
    // their settings under the one identity, and a choice made on one is found
    // on the other.
    void sharedPredefinedIdentitySharesSettings()
    {
        const QJsonObject predefined{{"predefinedUid", "0x00C0FFEE"}};
        auto build = [&](const QString& codeName) {
            auto device = std::make_unique<FakeDevice>();
            const auto info = device->add<DeviceInfo>(QJsonObject{{"codeName", codeName},
                                                                  {"deviceType", "Keyboard"},
                                                                  {"layouts", QJsonArray{"ANSI-US", "ISO-DE"}}});
            const auto uid = device->add<DeviceUid_Stub>(predefined);
            device->complete();
            return std::make_tuple(std::move(device), info, uid);
        };
        auto [wired, wiredInfo, wiredUid] = build("TestBoard");
        QTRY_COMPARE(wiredInfo->settingsKey(), 0x00C0FFEEu);
        wiredInfo->setSelectedLayout(1);
        QCOMPARE(m_settings.store->loadPerDevice(0x00C0FFEE, Settings::Category::DeviceInfo).isObject(), true);

        auto [wireless, wirelessInfo, wirelessUid] = build("TestBoardWireless");
        QCOMPARE(wirelessInfo->selectedLayout(), 0); // under its derived key at first
        QSignalSpy changed(wirelessInfo.get(), &IDeviceInfo::selectedLayoutChanged);
        QVERIFY(changed.wait(2000));
        QCOMPARE(wirelessInfo->settingsKey(), 0x00C0FFEEu);
        QCOMPARE(wirelessInfo->selectedLayout(), 1);
        QCOMPARE(wirelessUid->uid(), wiredUid->uid());
    }
};

QTEST_GUILESS_MAIN(tst_DeviceUid_Stub)
#include "tst_DeviceUid_Stub.moc"

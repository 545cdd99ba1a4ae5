// The pairing state every pairing feature carries: the partner and visibility
// read from the catalogue, the change signals, and the link dropping when the
// feature goes.

#include "features/FakeDevice.h"
#include "features/FakePairingDongle.h"
#include "features/FakePairingWireless.h"
#include "kits/log/LogPipeline.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {
QJsonObject config(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

class tst_IPairing : public QObject
{
    Q_OBJECT

private slots:
    void catalogueConfiguration_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("visible");
        QTest::newRow("prefixed") << QByteArray(R"({"pairingDevicePid": "0x01D3"})") << 0x01D3 << true;
        QTest::newRow("two characters always skipped") << QByteArray(R"({"pairingDevicePid": "01D3"})") << 0xD3 << true;
        QTest::newRow("low 16 bits") << QByteArray(R"({"pairingDevicePid": "0x14014"})") << 0x4014 << true;
        QTest::newRow("not hexadecimal") << QByteArray(R"({"pairingDevicePid": "0xZZ"})") << 0 << true;
        QTest::newRow("a number") << QByteArray(R"({"pairingDevicePid": 16404})") << 0 << true;
        QTest::newRow("missing") << QByteArray("{}") << 0 << true;
        QTest::newRow("hidden") << QByteArray(R"({"isPairingVisible": false})") << 0 << false;
        QTest::newRow("visible") << QByteArray(R"({"isPairingVisible": true})") << 0 << true;
        QTest::newRow("not a boolean") << QByteArray(R"({"isPairingVisible": "true"})") << 0 << false;
    }
    void catalogueConfiguration()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, pid);
        QFETCH(bool, visible);
        FakePairingDongle dongle({}, config(json));
        QCOMPARE(int(dongle.pairingDevicePid()), pid);
        QCOMPARE(dongle.isPairingVisible(), visible);
        QVERIFY(!dongle.isConnected() && !dongle.isReadyToPair() && !dongle.available());
    }

    void changesAreSignalledOnce()
    {
        Log::LogCapture capture;
        FakePairingWireless wireless;
        QSignalSpy link(&wireless, &IPairing::isConnectedChanged);
        QSignalSpy ready(&wireless, &IPairing::isReadyToPairChanged);
        wireless.setIsReadyToPair(false);
        QVERIFY(ready.isEmpty());
        wireless.setIsConnected(true);
        wireless.setIsConnected(true);
        wireless.setIsReadyToPair(true);
        QCOMPARE(link.count(), 1);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(capture.count("setIsConnected(true)"), 2);
    }

    void destructionDropsTheLink_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("connected") << true;
        QTest::newRow("not connected") << false;
    }
    void destructionDropsTheLink()
    {
        QFETCH(bool, connected);
        auto dongle = std::make_unique<FakePairingDongle>();
        dongle->setIsConnected(connected);
        QList<bool> seen;
        connect(dongle.get(), &IPairing::isConnectedChanged, this, [&seen](bool value) { seen << value; });
        dongle.reset();
        QCOMPARE(seen, connected ? QList<bool>{false} : QList<bool>{});
    }

    void namePathsTellTheSidesApart()
    {
        FakeDevice device;
        device.add<FakePairingDongle>();
        QVERIFY(device.controller()->getFeature(QStringLiteral("IPairing")));
        QVERIFY(device.controller()->getFeature(QStringLiteral("IPairing_Dongle")));
        QVERIFY(!device.controller()->getFeature(QStringLiteral("IPairing_Wireless")));
    }
};

QTEST_GUILESS_MAIN(tst_IPairing)
#include "tst_IPairing.moc"

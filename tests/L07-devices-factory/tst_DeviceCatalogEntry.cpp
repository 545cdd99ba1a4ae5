#include "L07-devices-factory/DeviceCatalogEntry.h"
#include "L07-devices-factory/ProtocolContextFromJson.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

DeviceCatalogEntry parse(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", qPrintable(error.errorString()));
    return DeviceCatalogEntry::fromJsonImpl(document.object());
}

QByteArray withId(const QByteArray& idJson, const QByteArray& rest = {})
{
    return "{\"id\": " + idJson + (rest.isEmpty() ? QByteArray() : ", " + rest) + "}";
}

QByteArray usbId(const QByteArray& vid, const QByteArray& pid)
{
    return "{\"type\": \"usb\", \"data\": {\"vid\": " + vid + ", \"pid\": " + pid + "}}";
}

QStringList kinds(const DeviceCatalogEntry& entry)
{
    QStringList names;
    for (const EndpointSpec& spec : entry.transports)
        names.append(QString::fromLatin1(endpointKindInfo(endpointKind(spec)).name));
    return names;
}

const UsbEndpointCommon& common(const DeviceCatalogEntry& entry, int index)
{
    return *usbEndpointCommon(entry.transports.at(index));
}

const QString kUnsupportedId = QStringLiteral("Unsupported device ID!");

} // namespace

class tst_DeviceCatalogEntry : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        Log::LogCapture capture;
        const DeviceCatalogEntry entry = DeviceCatalogEntry::fromJsonImpl(QJsonValue(7)); // not an object
        QVERIFY((entry.id == DeviceCatalogEntry::Id(CommonDeviceId{0, 0, CommonDeviceId::usb})));
        QVERIFY(!entry.hwVersions);
        QVERIFY(entry.transports.isEmpty());
        QVERIFY(entry.features.isEmpty());
        QVERIFY(!entry.isInoperable);
        QCOMPARE(entry.protocol.type, Protocol::Type::Evision);
        QCOMPARE(entry.protocol.commandSet, Protocol::commandsByType(Protocol::Type::Evision));
        QVERIFY(!entry.protocol.useChecksum && !entry.protocol.useExtendedAddressing);
        QVERIFY(capture.contains(Log::Severity::Critical, kUnsupportedId));
    }

    // The hexadecimal rule of vid and pid: optional "0x", base 16, low 16 bits, else 0.
    void identity_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("unsupported");

        QTest::newRow("lower-case hex with prefix") << usbId("\"0x1a2b\"", "\"0x0001\"") << 0x1A2B << 1 << 0 << false;
        QTest::newRow("no prefix") << usbId("\"1A2B\"", "\"4002\"") << 0x1A2B << 0x4002 << 0 << false;
        QTest::newRow("not hex reads 0") << usbId("\"xyz\"", "\"0x12\"") << 0 << 0x12 << 0 << false;
        QTest::newRow("number reads 0") << usbId("6699", "\"0x12\"") << 0 << 0x12 << 0 << false;
        QTest::newRow("cut to 16 bits") << usbId("\"0x1\"", "\"0x12345\"") << 1 << 0x2345 << 0 << false;
        QTest::newRow("Qt's conversion takes 0X") << usbId("\"0X10\"", "\"0x1\"") << 0x10 << 1 << 0 << false;
        QTest::newRow("missing data") << QByteArray("{\"type\": \"usb\"}") << 0 << 0 << 0 << false;
        QTest::newRow("com") << QByteArray("{\"type\": \"com\", \"data\": {\"vid\": \"0x3151\", \"pid\": \"0x4026\"}}")
                             << 0x3151 << 0x4026 << 1 << false;
        QTest::newRow("USB in capitals") << QByteArray("{\"type\": \"USB\", \"data\": {\"vid\": \"0x3151\"}}") << 0
                                         << 0 << 0 << true;
        QTest::newRow("scoped key") << QByteArray("{\"type\": \"CommonDeviceId::usb\"}") << 0 << 0 << 0 << true;
        QTest::newRow("no type") << QByteArray("{}") << 0 << 0 << 0 << true;
    }
    void identity()
    {
        QFETCH(QByteArray, id);
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(int, type);
        QFETCH(bool, unsupported);

        Log::LogCapture capture;
        const DeviceCatalogEntry entry =
            parse(withId(id, "\"features\": [\"DeviceInfo\"], \"transport\": {\"type\": \"com-bootloader-nordic\"}"));
        const CommonDeviceId expected{quint16(vid), quint16(pid), CommonDeviceId::Type(type)};
        QVERIFY(std::holds_alternative<CommonDeviceId>(entry.id));
        QVERIFY(std::get<CommonDeviceId>(entry.id) == expected);
        QCOMPARE(capture.contains(Log::Severity::Critical, kUnsupportedId), unsupported);
        // An unsupported identity still keeps the rest of the entry.
        QCOMPARE(entry.features.size(), 1);
        QCOMPARE(entry.transports.size(), 1);
    }

    void virtualIdentity()
    {
        const DeviceCatalogEntry entry = parse(withId("{\"type\": \"virtual\", \"data\": \"Demo\"}"));
        QVERIFY((entry.id == DeviceCatalogEntry::Id(QStringLiteral("Demo"))));
    }

    void flagsAndRanges_data()
    {
        QTest::addColumn<QByteArray>("rest");
        QTest::addColumn<bool>("inoperable");
        QTest::addColumn<QString>("range"); // empty: no range

        QTest::newRow("nothing") << QByteArray() << false << "";
        QTest::newRow("inoperable") << QByteArray("\"isInoperable\": true") << true << "";
        QTest::newRow("inoperable as 1") << QByteArray("\"isInoperable\": 1") << false << "";
        QTest::newRow("low only") << QByteArray("\"hwVersions\": {\"low\": \"0x0102\"}") << false
                                  << "low - 258, high - Unspecified";
        QTest::newRow("both") << QByteArray("\"hwVersions\": {\"low\": \"0x0100\", \"high\": \"0200\"}") << false
                              << "low - 256, high - 512";
        QTest::newRow("empty object") << QByteArray("\"hwVersions\": {}") << false << "";
        QTest::newRow("not hex bound reads 0") << QByteArray("\"hwVersions\": {\"high\": 5}") << false
                                               << "low - Unspecified, high - 0";
    }
    void flagsAndRanges()
    {
        QFETCH(QByteArray, rest);
        QFETCH(bool, inoperable);
        QFETCH(QString, range);

        const DeviceCatalogEntry entry = parse(withId(usbId("\"0x3151\"", "\"0x1\""), rest));
        QCOMPARE(entry.isInoperable, inoperable);
        QCOMPARE(entry.hwVersions.has_value(), !range.isEmpty());
        if (entry.hwVersions)
            QCOMPARE(entry.hwVersions->toString(), range);
    }

    void transportsWinOverTransport_data()
    {
        QTest::addColumn<QByteArray>("rest");
        QTest::addColumn<QStringList>("kinds");

        const QByteArray raw("{\"type\": \"usb-endpoint-raw\"}");
        const QByteArray nordic("{\"type\": \"com-bootloader-nordic\"}");
        QTest::newRow("transports only") << "\"transports\": [" + raw + ", " + nordic + "]"
                                         << QStringList{"UsbEndpointRaw", "ComNordicEndpoint"};
        QTest::newRow("transport only") << "\"transport\": " + nordic << QStringList{"ComNordicEndpoint"};
        QTest::newRow("both: transport ignored") << "\"transport\": " + nordic + ", \"transports\": [" + raw + "]"
                                                 << QStringList{"UsbEndpointRaw"};
        QTest::newRow("transports not an array") << "\"transport\": " + nordic + ", \"transports\": " + raw
                                                 << QStringList{};
        QTest::newRow("neither") << QByteArray() << QStringList{};
        QTest::newRow("types, in order")
            << QByteArray("\"transports\": [{\"types\": [\"usb-endpoint-vorlan\", \"usb-endpoint-pair\"]}]")
            << QStringList{"UsbEndpointVorlan", "UsbEndpointPair"};
        QTest::newRow("type beats types")
            << QByteArray("\"transports\": [{\"type\": \"usb-endpoint-raw\", \"types\": [\"usb-endpoint-pair\"]}]")
            << QStringList{"UsbEndpointRaw"};
    }
    void transportsWinOverTransport()
    {
        QFETCH(QByteArray, rest);
        QFETCH(QStringList, kinds);
        Log::LogCapture capture;
        QCOMPARE(::kinds(parse(withId(usbId("\"0x3151\"", "\"0x1\""), rest))), kinds);
        QVERIFY(!capture.contains(Log::Severity::Critical, QStringLiteral("Unsupported")));
    }

    void everyKindText()
    {
        QJsonArray types;
        for (const EndpointKindInfo& info : kEndpointKinds)
            types.append(QString::fromLatin1(info.typeText));
        QJsonObject transport{{"types", types}};
        QJsonObject object{{"id", QJsonObject{{"type", "usb"}}}, {"transports", QJsonArray{transport}}};
        const DeviceCatalogEntry entry = DeviceCatalogEntry::fromJsonImpl(object);
        QCOMPARE(entry.transports.size(), int(kEndpointKinds.size()));
        for (int i = 0; i < entry.transports.size(); ++i)
            QCOMPARE(int(entry.transports.at(i).index()), i);
    }

    void unknownKindsAreDroppedAlone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        QTest::newRow("usb") << "usb-endpoint-vorlan-async" << "Unsupported usb-endpoint-* transport specified in json!";
        QTest::newRow("usb, upper case elsewhere") << "usb-endpoint-RAW"
                                                    << "Unsupported usb-endpoint-* transport specified in json!";
        QTest::newRow("com") << "com-bootloader-other" << "Unsupported com-bootloader-* transport specified in json!";
        QTest::newRow("other") << "bluetooth" << "Unsupported transport specified in json!";
        QTest::newRow("USB in capitals") << "USB-endpoint-raw" << "Unsupported transport specified in json!";
        QTest::newRow("empty") << "" << "Unsupported transport specified in json!";
    }
    void unknownKindsAreDroppedAlone()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);

        QJsonObject transport{{"types", QJsonArray{"usb-endpoint-raw", text, "usb-endpoint-pair"}}};
        QJsonObject object{{"id", QJsonObject{{"type", "usb"}}},
                           {"transports", QJsonArray{transport, QJsonObject{{"type", "com-bootloader-nordic"}}}},
                           {"features", QJsonArray{"DeviceInfo"}}};
        Log::LogCapture capture;
        const DeviceCatalogEntry entry = DeviceCatalogEntry::fromJsonImpl(object);
        QCOMPARE(kinds(entry), (QStringList{"UsbEndpointRaw", "UsbEndpointPair", "ComNordicEndpoint"}));
        QCOMPARE(entry.features.size(), 1);
        QCOMPARE(capture.count(message), 1);
        QVERIFY(capture.contains(Log::Severity::Critical, message));
    }

    void usbEndpointData()
    {
        const DeviceCatalogEntry entry = parse(withId(usbId("\"0x3151\"", "\"0x1\""), R"("transports": [
            {"types": ["usb-endpoint-vorlan", "usb-endpoint-pair"],
             "data": {"interfaceNum": 2, "usagePage": "0xFF13", "usage": "0x0001", "endpointIndex": 4, "maxBufferSize": 32},
             "isOptional": true, "hwVersions": {"high": "0x0104"}},
            {"type": "usb-endpoint-raw", "data": {"interfaceNum": -1, "usagePage": "ff60", "usage": "0x61",
             "endpointIndex": 4.5, "maxBufferSize": "64"}, "isOptional": "yes"},
            {"type": "usb-endpoint-raw", "data": {"usagePage": "0xFF60", "isOptional": true}},
            {"type": "com-bootloader-nordic", "data": {"interfaceNum": 3}, "isOptional": true}
        ])"));
        QCOMPARE(entry.transports.size(), 5);

        // One "types" object gives specs with identical data.
        const UsbEndpointCommon& vorlan = common(entry, 0);
        QCOMPARE(vorlan.interfaceNum, 2);
        QCOMPARE(vorlan.usagePage, quint16(0xFF13));
        QCOMPARE(vorlan.usage, quint16(1));
        QCOMPARE(vorlan.endpointIndex, std::optional<qint32>(4));
        QCOMPARE(vorlan.maxBufferSize, std::optional<qint32>(32));
        QCOMPARE(vorlan.isOptional, std::optional<bool>(true));
        QVERIFY(vorlan.hwVersions && !vorlan.hwVersions->low && vorlan.hwVersions->high == Version(0x0104));
        QCOMPARE(common(entry, 1), vorlan);
        QCOMPARE(common(entry, 1).maxBufferSize, vorlan.maxBufferSize);

        // Present keys with wrong values still set their options.
        const UsbEndpointCommon& raw = common(entry, 2);
        QCOMPARE(raw.interfaceNum, -1);
        QCOMPARE(raw.usagePage, quint16(0xFF60));
        QCOMPARE(raw.usage, quint16(0x61));
        QCOMPARE(raw.endpointIndex, std::optional<qint32>(0));
        QCOMPARE(raw.maxBufferSize, std::optional<qint32>(0));
        QCOMPARE(raw.isOptional, std::optional<bool>(false));
        QVERIFY(!raw.hwVersions);

        // Absent keys leave everything absent; "isOptional" counts only beside "type".
        const UsbEndpointCommon& bare = common(entry, 3);
        QCOMPARE(bare.interfaceNum, 0);
        QCOMPARE(bare.usage, quint16(0));
        QVERIFY(!bare.endpointIndex && !bare.maxBufferSize && !bare.isOptional && !bare.hwVersions);

        QVERIFY(std::holds_alternative<ComNordicEndpoint>(entry.transports.at(4)));
    }

    void features()
    {
        const DeviceCatalogEntry entry = parse(withId(usbId("\"0x3151\"", "\"0x1\""), R"("features": [
            "DeviceInfo", {"name": "HideDevice"}, 7, {"name": "DeviceUid_Stub", "config": {"predefinedUid": "0x00000001"}},
            {"name": 5, "config": null}
        ])"));
        QCOMPARE(entry.features.size(), 5);
        QCOMPARE(entry.features[0].name, QStringLiteral("DeviceInfo"));
        QVERIFY(entry.features[0].config.isNull());
        QCOMPARE(entry.features[1].name, QStringLiteral("HideDevice"));
        QVERIFY(entry.features[1].config.isUndefined());
        QCOMPARE(entry.features[2].name, QString());
        QVERIFY(entry.features[2].config.isUndefined());
        QCOMPARE(entry.features[3].config.toObject().value("predefinedUid").toString(), QStringLiteral("0x00000001"));
        QCOMPARE(entry.features[4].name, QString());
        QVERIFY(entry.features[4].config.isNull());

        QVERIFY(parse(withId(usbId("\"0x3151\"", "\"0x1\""), "\"features\": {\"name\": \"DeviceInfo\"}"))
                    .features.isEmpty());
    }

    void protocol_data()
    {
        QTest::addColumn<QByteArray>("protocol");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("checksum");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<QString>("message"); // expected log text, if any
        QTest::addColumn<int>("severity");

        QTest::newRow("Vorlan with checksum")
            << QByteArray(R"({"commandsSet": "Vorlan", "useChecksum": true})") << 1 << true << false << "" << 0;
        QTest::newRow("Evision, extended")
            << QByteArray(R"({"commandsSet": "Evision", "useExtendedAddressing": true})") << 0 << false << true << ""
            << 0;
        QTest::newRow("no commands set")
            << QByteArray(R"({"useChecksum": true})") << 0 << true << false
            << "No protocol type specified, using default Evision commands set." << int(Log::Severity::Debug);
        QTest::newRow("unknown commands set") << QByteArray(R"({"commandsSet": "vorlan"})") << 0 << false << false
                                              << "Unsupported protocol type! Value:\"vorlan\""
                                              << int(Log::Severity::Error);
        QTest::newRow("flags not boolean") << QByteArray(R"({"commandsSet": "Vorlan", "useChecksum": 1})") << 1
                                           << false << false << "" << 0;
        QTest::newRow("not an object") << QByteArray("\"Vorlan\"") << 0 << false << false
                                       << "No protocol type specified" << int(Log::Severity::Debug);
    }
    void protocol()
    {
        QFETCH(QByteArray, protocol);
        QFETCH(int, type);
        QFETCH(bool, checksum);
        QFETCH(bool, extended);
        QFETCH(QString, message);
        QFETCH(int, severity);

        Log::LogCapture capture;
        const DeviceCatalogEntry entry = parse(withId(usbId("\"0x3151\"", "\"0x1\""), "\"protocol\": " + protocol));
        QCOMPARE(int(entry.protocol.type), type);
        QCOMPARE(entry.protocol.commandSet, Protocol::commandsByType(Protocol::Type(type)));
        QCOMPARE(entry.protocol.commandSet->type(), Protocol::Type(type));
        QCOMPARE(entry.protocol.useChecksum, checksum);
        QCOMPARE(entry.protocol.useExtendedAddressing, extended);
        if (!message.isEmpty())
            QVERIFY2(capture.contains(Log::Severity(severity), message), qPrintable(capture.messages().join('\n')));

        // Without a "protocol" key nothing is logged at all.
        capture.clear();
        parse(withId(usbId("\"0x3151\"", "\"0x1\"")));
        QVERIFY(!capture.contains(QStringLiteral("protocol")));
    }
};

QTEST_GUILESS_MAIN(tst_DeviceCatalogEntry)
#include "tst_DeviceCatalogEntry.moc"

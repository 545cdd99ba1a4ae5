#include "CatalogueFolder.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "kits/log/LogPipeline.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray usbEntry(const QByteArray& pid, const QByteArray& rest = {}, const QByteArray& features = "[]")
{
    return R"({"id": {"type": "usb", "data": {"vid": "0x3151", "pid": ")" + pid + "\"}}, " +
           (rest.isEmpty() ? QByteArray() : rest + ", ") + "\"features\": " + features + "}";
}

// Tells entries apart by the name of their only feature.
QString tag(const std::optional<DeviceCatalogEntry>& entry)
{
    if (!entry)
        return QStringLiteral("none");
    return entry->features.value(0).name;
}

const CommonDeviceId kDevice{0x3151, 0x4002, CommonDeviceId::usb};
const QString kVersionNotSupported = QStringLiteral("Found matching device, but it's version is not supported!");

} // namespace

class tst_DevicesInfoCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/device-assets.rcc")); }

    void loadsEveryFolderAndLogs()
    {
        CatalogueFolder folder;
        folder.addModel("A", "[" + usbEntry("0x0001", {}, R"(["a1"])") + ", " + usbEntry("0x0002", {}, R"(["a2"])") +
                                 "]");
        folder.addModel("B", "[" + usbEntry("0x0003", {}, R"(["b"])") + "]");
        folder.addModel("broken", "[{\"id\": ");
        folder.addModel("object", usbEntry("0x0004"));
        folder.addEmptyFolder("no-file");

        Log::LogCapture capture;
        DevicesInfoCollection catalogue(folder.root());
        QCOMPARE(catalogue.entries().size(), 3);
        QStringList names;
        for (const DeviceCatalogEntry& entry : catalogue.entries())
            names.append(entry.features.value(0).name);
        names.sort(); // folders come in the directory's order
        QCOMPARE(names, (QStringList{"a1", "a2", "b"}));

        const QStringList messages = capture.messages();
        QCOMPARE(messages.first(), QStringLiteral("DevicesInfoCollection"));
        QVERIFY(messages.contains("Resource initialized"));
        QVERIFY(messages.contains("Loading devices info: \"" + folder.root() + "/A/devices.json\" ..."));
        QCOMPARE(capture.count("Going to parse devices-info.json ..."), 5);
        QCOMPARE(capture.count("devices info parsed"), 5);
        QVERIFY(!capture.contains(Log::Severity::Warning, QString()));
    }

    // A ranged entry that contains the version wins; otherwise the first unranged one.
    void lookUp_data()
    {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warns"); // catalogued, but no entry fits the version

        const QByteArray highLow = usbEntry("0x4002", R"("hwVersions": {"low": "0x0102"})", R"(["A"])") + "," +
                                   usbEntry("0x4002", R"("hwVersions": {"high": "0x0101"})", R"(["B"])");
        QTest::newRow("high bound, inclusive") << highLow << 0x0101 << "B" << false;
        QTest::newRow("low bound, inclusive") << highLow << 0x0102 << "A" << false;
        QTest::newRow("top version") << highLow << 0xFFFF << "A" << false;

        const QByteArray unrangedFirst = usbEntry("0x4002", {}, R"(["U"])") + "," +
                                         usbEntry("0x4002", R"("hwVersions": {"low": "0x0100", "high": "0x0200"})",
                                                  R"(["R"])");
        QTest::newRow("ranged beats an earlier unranged") << unrangedFirst << 0x0150 << "R" << false;
        QTest::newRow("unranged when no range contains") << unrangedFirst << 0x0300 << "U" << false;

        const QByteArray twoUnranged = usbEntry("0x4002", {}, R"(["first"])") + "," +
                                       usbEntry("0x4002", {}, R"(["second"])");
        QTest::newRow("first unranged wins") << twoUnranged << 0 << "first" << false;

        const QByteArray gap = usbEntry("0x4002", R"("hwVersions": {"low": "0x0100", "high": "0x0104"})", R"(["R"])") +
                               "," + usbEntry("0x4002", R"("hwVersions": {"high": "0x0099"})", R"(["old"])");
        QTest::newRow("version in no range") << gap << 0x0105 << "none" << true;
        QTest::newRow("version in the old range") << gap << 0x0099 << "old" << false;

        const QByteArray others = usbEntry("0x4003", {}, R"(["other pid"])") + "," +
                                  R"({"id": {"type": "com", "data": {"vid": "0x3151", "pid": "0x4002"}}, "features": ["com"]})";
        QTest::newRow("other product and serial twin") << others << 0 << "none" << false;
    }
    void lookUp()
    {
        QFETCH(QByteArray, entries);
        QFETCH(int, version);
        QFETCH(QString, expected);
        QFETCH(bool, warns);

        CatalogueFolder folder;
        folder.addModel("M", "[" + entries + "]");
        DevicesInfoCollection catalogue(folder.root());
        Log::LogCapture capture;
        QCOMPARE(tag(catalogue.getDeviceInfo(kDevice, Version(version))), expected);
        QCOMPARE(capture.messages().first(), QStringLiteral("getDeviceInfoImpl"));
        // A catalogued identity without a fitting version warns; an unknown one is silent.
        QCOMPARE(capture.contains(Log::Severity::Warning, kVersionNotSupported), warns);
        if (expected == "none" && !warns)
            QCOMPARE(capture.messages().size(), 1);
    }

    void lookUpBySubModel()
    {
        CatalogueFolder folder;
        folder.addModel("Demo", R"([{"id": {"type": "virtual", "data": "Demo"}, "features": ["virtual"]},
                                   {"id": {"type": "usb", "data": {"vid": "0x0", "pid": "0x0"}}, "features": ["usb"]}])");
        DevicesInfoCollection catalogue(folder.root());
        QCOMPARE(tag(catalogue.getDeviceInfo(QStringLiteral("Demo"), 0)), QStringLiteral("virtual"));
        QCOMPARE(tag(catalogue.getDeviceInfo(QStringLiteral("demo"), 0)), QStringLiteral("none"));
        QCOMPARE(tag(catalogue.getDeviceInfo(CommonDeviceId{0, 0, CommonDeviceId::usb}, 0)), QStringLiteral("usb"));
    }

    // Transports whose range excludes the version are left out of the copy, with a warning each.
    void excludedTransportsArePruned()
    {
        CatalogueFolder folder;
        folder.addModel("M", "[" + usbEntry("0x4002", R"("transports": [
            {"type": "usb-endpoint-bootloader-sonix", "data": {"interfaceNum": 0, "usagePage": "0x0001", "usage": "0x0006"}, "isOptional": true},
            {"type": "usb-endpoint-bootloader-sonix", "data": {"interfaceNum": 0, "usagePage": "0x0001", "usage": "0x0002"}, "isOptional": true, "hwVersions": {"high": "0x01FF"}},
            {"type": "com-bootloader-nordic", "hwVersions": {"high": "0x0001"}},
            {"type": "usb-endpoint-raw", "data": {"usagePage": "0xFF00"}, "hwVersions": {"low": "0x0300"}}
        ])") + "]");
        DevicesInfoCollection catalogue(folder.root());

        Log::LogCapture capture;
        const auto old = catalogue.getDeviceInfo(kDevice, 0x0100);
        QVERIFY(old);
        QCOMPARE(old->transports.size(), 3); // the raw transport needs 0x0300 and up
        QCOMPARE(capture.count("with unsupported version found"), 1);
        QVERIFY(capture.contains(Log::Severity::Warning,
                                 "Transport UsbEndpointRaw(Common; IN = 0; UP = 0xff00; U = 0x0000; OPT = Unspecified; "
                                 "EI = Unspecified, HwVersions = low - 768, high - Unspecified) with unsupported "
                                 "version found, it won't be used."));

        capture.clear();
        const auto recent = catalogue.getDeviceInfo(kDevice, 0x0300);
        QVERIFY(recent);
        QCOMPARE(recent->transports.size(), 3); // the second boot interface is gone; Nordic never is
        QCOMPARE(int(recent->transports.at(0).index()), int(EndpointKind::UsbEndpointBootloaderSonix));
        QVERIFY(std::holds_alternative<ComNordicEndpoint>(recent->transports.at(1)));
        QCOMPARE(int(recent->transports.at(2).index()), int(EndpointKind::UsbEndpointRaw));
        QCOMPARE(capture.count("with unsupported version found"), 1);

        // The catalogue itself keeps every transport.
        QCOMPARE(catalogue.entries().at(0).transports.size(), 4);
    }

    void entryWithOnlyExcludedTransportsIsStillReturned()
    {
        CatalogueFolder folder;
        folder.addModel("M", "[" + usbEntry("0x4002", R"("transports": [
            {"type": "usb-endpoint-raw", "data": {"usagePage": "0xFF00"}, "hwVersions": {"high": "0x0100"}}])") + "]");
        DevicesInfoCollection catalogue(folder.root());
        Log::LogCapture capture;
        const auto entry = catalogue.getDeviceInfo(kDevice, 0x0101);
        QVERIFY(entry);
        QVERIFY(entry->transports.isEmpty());
        QCOMPARE(capture.count("with unsupported version found"), 1);
    }

    void destructorLogs()
    {
        CatalogueFolder folder;
        Log::LogCapture capture;
        { DevicesInfoCollection catalogue(folder.root()); }
        QCOMPARE(capture.messages().last(), QStringLiteral("~DevicesInfoCollection"));
    }
};

QTEST_GUILESS_MAIN(tst_DevicesInfoCollection)
#include "tst_DevicesInfoCollection.moc"

// Builds every feature the project's catalogue lists, with the protocol objects
// the devices factory makes for the entry's transports, and checks that each
// entry gives its features what they wait for: an event monitor for a feature
// that follows device events, the basic information for the SOCD pairs. A
// feature class that is not built yet is checked by name only. No two features
// of one entry may own a byte of the chip-vendor mode table.

#include "L04-protocol/Nordic/Bootloader.h"
#include "L07-devices-factory/CatalogueFolder.h"

#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L05-device-features-base/FeatureBase.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

#include <functional>

namespace {

QString describe(const DeviceCatalogEntry& entry)
{
    if (const auto* common = std::get_if<CommonDeviceId>(&entry.id))
        return QStringLiteral("%1:%2").arg(common->vid, 4, 16, QChar('0')).arg(common->pid, 4, 16, QChar('0'));
    return std::get<QString>(entry.id);
}

// The protocol objects of an entry: over fake interfaces that match its specs
// for a USB entry, the client of a serial port for a serial one.
QList<std::any> transportsOf(const DeviceCatalogEntry& entry, FakeHid::FakeHidBackend& hid, int number)
{
    const auto* common = std::get_if<CommonDeviceId>(&entry.id);
    if (common && common->type == CommonDeviceId::com) // the serial bootloader's client, on a port that is not there
        return {std::make_shared<Nordic::Bootloader>(
            ComId{QStringLiteral("/nonexistent/ttyACM%1").arg(number), common->vid, common->pid, 0})};
    if (!common || common->type != CommonDeviceId::usb)
        return {};
    UsbId id;
    id.uid = quint32(number);
    id.vid = common->vid;
    id.pid = common->pid;
    id.version = entry.hwVersions ? entry.hwVersions->low.value_or(0) : 0;
    const QString container = QStringLiteral("entry-%1").arg(number);
    for (const EndpointSpec& spec : entry.transports) {
        const UsbEndpointCommon* endpoint = usbEndpointCommon(spec);
        UsbEndpoint found;
        found.interfaceNum = endpoint->interfaceNum;
        found.usagePage = endpoint->usagePage;
        found.usage = endpoint->usage;
        found.releaseNumber = id.version;
        found.endpointIndex = endpoint->endpointIndex;
        found.path = QStringLiteral("/dev/hidraw-%1-%2").arg(container).arg(id.endpoints.size());
        hid.addInterface(FakeHid::interfaceInfo(found.path.toLatin1(), id.vid, id.pid, found.interfaceNum,
                                                found.usagePage, found.usage, id.version),
                         container);
        id.endpoints << found;
    }
    QList<std::any> objects;
    for (const EndpointSpec& spec : entry.transports)
        objects << DevicesFactory::createTransport(id, spec);
    return objects;
}

struct BuiltEntry
{
    DeviceControllerPtr controller;
    QStringList notBuilt; // listed names without a feature class yet
    QStringList failures;
};

BuiltEntry build(const DeviceCatalogEntry& entry, const DeviceFeaturesFactory& registry, FakeHid::FakeHidBackend& hid,
                 int number)
{
    BuiltEntry built;
    built.controller = std::make_shared<DeviceController>(Version(0x0100), entry.isInoperable);
    const QList<std::any> transports = transportsOf(entry, hid, number);
    for (const FeatureDescriptor& descriptor : entry.features) {
        try {
            built.controller->addFeature(registry.createFeature(descriptor.name, built.controller, descriptor.config,
                                                                transports));
        } catch (const std::bad_function_call&) {
            built.notBuilt << descriptor.name;
        } catch (const std::exception& error) {
            built.failures << descriptor.name + QStringLiteral(": ") + QString::fromUtf8(error.what());
        }
    }
    return built;
}

// What an entry's features wait for and the entry does not give them.
QStringList dependencyProblems(const DeviceCatalogEntry& entry, const BuiltEntry& built)
{
    QStringList problems = built.failures;
    QStringList listed;
    for (const FeatureDescriptor& descriptor : entry.features)
        listed << descriptor.name;
    const bool hasMonitor = built.controller->hasFeature(QStringLiteral("IEventsMonitor"));
    for (const IDeviceFeaturePtr& feature : built.controller->features()) {
        const auto* configurable = dynamic_cast<const FeatureBase*>(feature.get());
        if (configurable && configurable->dependencyFlags().usesEventsMonitor && !hasMonitor)
            problems << feature->featureName() + QStringLiteral(" follows device events, but no event monitor is listed");
    }
    if (listed.contains(QStringLiteral("SOCD_Vorlan")) && !listed.contains(QStringLiteral("BasicInfo_Vorlan")))
        problems << QStringLiteral("SOCD_Vorlan needs BasicInfo_Vorlan");
    problems << ModeTableOwner::conflicts(built.controller->features());
    return problems;
}

QStringList catalogueProblems(const DevicesInfoCollection& catalogue)
{
    DeviceFeaturesFactory registry;
    registerDeviceFeatures(registry);
    FakeHid::FakeHidBackend hid;
    QStringList problems;
    int number = 0;
    for (const DeviceCatalogEntry& entry : catalogue.entries()) {
        const BuiltEntry built = build(entry, registry, hid, ++number);
        for (const QString& problem : dependencyProblems(entry, built))
            problems << describe(entry) + QStringLiteral(": ") + problem;
    }
    return problems;
}

} // namespace

class tst_CatalogueFeatures : public QObject
{
    Q_OBJECT

private slots:
    void projectCatalogueGivesEveryFeatureItsDependencies()
    {
        DevicesInfoCollection catalogue;
        const QStringList problems = catalogueProblems(catalogue);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Two features of one entry on one mode-table byte are found; the same two
    // on different entries are not.
    void sharedModeTableBytesAreFound()
    {
        CatalogueFolder folder;
        const QString mouse = QStringLiteral(R"(
            {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "%1"}},
             "transports": [{"type": "usb-endpoint-vorlan", "data": {"interfaceNum": 1, "usagePage": "0xFF13", "usage": "0x0001"}}],
             "features": [{"name": "DeviceInfo", "config": {"codeName": "M3", "deviceType": "Mouse", "layouts": ["default"]}},
                          "DeviceUid_Stub", "EventsMonitor_Evision", %2]})");
        const QString vorlanMouse = QStringLiteral(R"({"name": "MousePerformance_Vorlan", "config": {"dpiFormula": "Vorlan",
            "dpiSlotCount": 4, "dpiMin": 200, "dpiMax": 6000, "dpiStep": 100, "dpiIndication": "No"}})");
        const QString locks = QStringLiteral(R"({"name": "KeyboardPerformance_Evision", "config": {
            "pollingRatesWired": [125, 1000], "pollingRatesDongle": [125, 1000], "availableLocks": ["Win"]}})");
        const QString entries = "[" + mouse.arg("0x4903", vorlanMouse + ", " + locks) + ","
                                + mouse.arg("0x4904", vorlanMouse) + "," + mouse.arg("0x4905", locks) + "]";
        folder.addModel(QStringLiteral("shared"), entries.toUtf8());
        Log::LogCapture capture;
        DevicesInfoCollection catalogue(folder.root());
        QCOMPARE(catalogueProblems(catalogue),
                 QStringList{"3151:4903: MousePerformance_Vorlan and KeyboardPerformance_Evision both own byte 22"});
    }

    void missingDependenciesAreFound()
    {
        CatalogueFolder folder;
        folder.addModel(QStringLiteral("bad"), R"([
            {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4901"}},
             "transports": [{"type": "usb-endpoint-vorlan", "data": {"interfaceNum": 1, "usagePage": "0xFF13", "usage": "0x0001"}}],
             "features": [{"name": "DeviceInfo", "config": {"codeName": "M3", "deviceType": "Mouse", "layouts": ["default"]}},
                          "DeviceUid_Stub",
                          {"name": "MousePerformance_Vorlan", "config": {"dpiFormula": "Vorlan", "dpiSlotCount": 4, "dpiMin": 200,
                                   "dpiMax": 6000, "dpiStep": 100, "dpiIndication": "No"}}]},
            {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4902"}},
             "transports": [{"type": "usb-endpoint-vorlan", "data": {"interfaceNum": 1, "usagePage": "0xFF13", "usage": "0x0001"}}],
             "features": ["DeviceUid_Stub", "SOCD_Vorlan"]}
        ])");
        Log::LogCapture capture;
        DevicesInfoCollection catalogue(folder.root());
        QCOMPARE(catalogueProblems(catalogue),
                 (QStringList{"3151:4901: MousePerformance_Vorlan follows device events, but no event monitor is listed",
                              "3151:4902: SOCD_Vorlan follows device events, but no event monitor is listed",
                              "3151:4902: SOCD_Vorlan needs BasicInfo_Vorlan"}));
    }
};

QTEST_GUILESS_MAIN(tst_CatalogueFeatures)
#include "tst_CatalogueFeatures.moc"

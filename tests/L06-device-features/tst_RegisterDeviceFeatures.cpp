#include "L03-transport/TransportUsbHid.h"
#include "L03-transport/TransportUsbHidFeature.h"
#include "L03-transport/TransportUsbHidNordic.h"
#include "L04-protocol/Brask/ActionsCtrl.h"
#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Evision/Bootloader.h"
#include "L04-protocol/Realtek/Bootloader.h"
#include "L04-protocol/Telink/Bootloader.h"
#include "L04-protocol/Evision/PairingCtrl.h"
#include "L04-protocol/Evision/QueuePairing.h"
#include "L04-protocol/Evision/TableRig.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L05-device-features-base/IDeviceFeature.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision_Base.h"
#include "L06-device-features/Registration/FeatureRegistrations.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "transport/FakeTransport.h"

#include <QJsonObject>
#include <QSet>

#include <QTest>

namespace {

// Stands in for the class of any row: answers with the row's name path.
class RowFeature : public IDeviceFeature
{
public:
    RowFeature(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config, QStringList names)
        : IDeviceFeature(controller, config)
        , m_names(std::move(names))
    {
    }
    QStringList names() const override { return m_names; }

private:
    QStringList m_names;
};

// The whole table as if every class were built, in table order.
void registerEveryRow(DeviceFeaturesFactory& registry)
{
    for (const FeatureRegistration& row : featureRegistrations()) {
        const QStringList names = row.names;
        registry.registerFeature(
            names,
            [names](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                    const QList<std::any>&) { return std::make_shared<RowFeature>(controller, config, names); },
            row.schemaFactory);
    }
}

} // namespace

class tst_RegisterDeviceFeatures : public QObject
{
    Q_OBJECT
private slots:
    void classNamesCreateTheirRow()
    {
        DeviceFeaturesFactory registry;
        registerEveryRow(registry);
        for (const FeatureRegistration& row : featureRegistrations()) {
            const auto feature = registry.createFeature(row.className(), {}, QJsonValue(), {});
            QCOMPARE(feature->names(), row.names);
        }
    }

    void interfaceNamesCreateTheRowTheOrderDecides_data()
    {
        QTest::addColumn<QString>("className");
        QTest::newRow("IActionConfiguration") << "ActionConfiguration_Brask";
        QTest::newRow("ILightings") << "Lightings_Brask";
        QTest::newRow("IEventsMonitor") << "EventsMonitor_Brask";
        QTest::newRow("IDeviceInfo") << "DeviceInfo";
        QTest::newRow("IDeviceUid") << "DeviceUid_Stub";
        QTest::newRow("IFwUpdate") << "FwUpdate_External_N47_Wired";
        QTest::newRow("IDeviceBattery") << "DeviceBattery_Brask";
        QTest::newRow("IPairing") << "Pairing_Wireless_Brask";
        QTest::newRow("IPairing_Wireless") << "Pairing_Wireless_Brask";
        QTest::newRow("IPairing_Dongle") << "Pairing_Dongle_Brask";
        QTest::newRow("IMousePerformance") << "MousePerformance_Vorlan";
        QTest::newRow("IKeyboardPerformance") << "KeyboardPerformance_Evision";
        QTest::newRow("IDeviceSleepMode") << "DeviceSleepMode_Brask";
        QTest::newRow("IHwProfiles") << "HwProfiles_Brask";
        QTest::newRow("IDeviceDisplay") << "DeviceDisplay_Stub";
        QTest::newRow("IHaptics") << "Haptics_Evision";
        QTest::newRow("IMusicReactive") << "MusicReactive_Stub";
    }

    void interfaceNamesCreateTheRowTheOrderDecides()
    {
        QFETCH(QString, className);
        DeviceFeaturesFactory registry;
        registerEveryRow(registry);
        const QString interfaceName = QTest::currentDataTag();
        QCOMPARE(registry.createFeature(interfaceName, {}, QJsonValue(), {})->names().constLast(), className);
        // The schema kept under the interface name is that row's too.
        QCOMPARE(bool(registry.schemaFactory(interfaceName)), bool(registry.schemaFactory(className)));
    }

    void everySharedInterfaceNameIsListedAbove()
    {
        QSet<QString> interfaceNames;
        for (const FeatureRegistration& row : featureRegistrations())
            interfaceNames += QSet<QString>(row.names.cbegin(), row.names.cend() - 1);
        QCOMPARE(interfaceNames.size(), 17);
    }

    void registersTheBuiltRowsOnly()
    {
        DeviceFeaturesFactory registry;
        registerDeviceFeatures(registry);
        // What the built classes need at construction: a profile count, the mouse
        // model's DPI range, the haptics limits (no presets, so no defaults), and
        // their protocol object among the transports (the gaming-brand queue, or the
        // chip-vendor memory with the pairing controller and the bootloader client
        // after it).
        QJsonObject config{{QStringLiteral("profilesCount"), 3},
                           {QStringLiteral("sleepDelayMin"), 30},
                           {QStringLiteral("sleepDelayMax"), 300},
                           {QStringLiteral("hibernateDelayMin"), 15},
                           {QStringLiteral("hibernateDelayMax"), 300},
                           {QStringLiteral("defaultSleepDelay"), 30},
                           {QStringLiteral("defaultHibernateDelay"), 15},
                           {QStringLiteral("lowLevelMin"), 25},
                           {QStringLiteral("lowLevelMax"), 25},
                           {QStringLiteral("criticalLevelMin"), 5},
                           {QStringLiteral("criticalLevelMax"), 5},
                           {QStringLiteral("dpiFormula"), QStringLiteral("Evision_V2")},
                           {QStringLiteral("dpiSlotCount"), 4},
                           {QStringLiteral("dpiMin"), 200},
                           {QStringLiteral("dpiMax"), 8000},
                           {QStringLiteral("dpiStep"), 100},
                           {QStringLiteral("dpiIndication"), QStringLiteral("No")}};
        for (const char* limit : {"presetsCount", "tickForceMin", "tickForceMax", "tickLengthMin", "tickLengthMax",
                                  "tickDistanceMin", "tickDistanceMax", "speedCompensationMin", "speedCompensationMax",
                                  "freeWheelingThresholdMin", "freeWheelingThresholdMax"})
            config.insert(QLatin1String(limit), 0);
        TableRig rig;
        const auto bootInterface = FakeHid::interfaceInfo("/dev/hidraw-boot", 0x0C45, 0x7040, 0, 0x0001, 0x0006);
        rig.fake.addInterface(bootInterface, QStringLiteral("boot"));
        const QList<std::any> evisionTransports{
            std::any(rig.memory),
            std::any(std::make_shared<Evision::PairingCtrl>(
                std::make_shared<Evision::QueuePairing>(std::make_shared<FakeTransports::FakeTransport>()))),
            std::any(std::make_shared<Evision::Bootloader>(FakeHid::endpointOf(bootInterface), 0)),
            // The running firmware's raw endpoints of the two-stage updates (WCH, RZ).
            std::any(std::make_shared<TransportUsbHid>(FakeHid::endpointOf(bootInterface), false)),
            std::any(std::make_shared<TransportUsbHidFeature>(FakeHid::endpointOf(bootInterface), false, false, false)),
            std::any(std::make_shared<Telink::Bootloader>(FakeHid::endpointOf(bootInterface), 0)),
            std::any(std::make_shared<Realtek::Bootloader>(FakeHid::endpointOf(bootInterface))),
            // The raw endpoint of the Nordic updates' running firmware.
            std::any(std::make_shared<TransportUsbHidNordic>(FakeHid::endpointOf(bootInterface), false))};
        const auto braskQueue = std::make_shared<Brask::Queue>(std::make_shared<FakeTransports::FakeTransport>());
        const QList<std::any> braskTransports{braskQueue, std::make_shared<Brask::ActionsCtrl>(braskQueue),
                                              evisionTransports.constLast()};
        QSet<QString> expected;
        for (const FeatureRegistration& row : featureRegistrations()) {
            if (!row.isActive())
                continue;
            expected += QSet<QString>(row.names.cbegin(), row.names.cend());
            const bool brask = row.className().contains(QLatin1String("Brask"));
            const auto feature =
                registry.createFeature(row.className(), {}, config, brask ? braskTransports : evisionTransports);
            QCOMPARE(feature->names(), row.names);
        }
        const QStringList registered = registry.names();
        QCOMPARE(QSet<QString>(registered.cbegin(), registered.cend()), expected);
    }

    // The keyboard lightings of the built-in catalogue, each built from its own
    // configuration; they sit only on keyboards that report their own changes.
    void catalogueLightingsAreBuilt()
    {
        DeviceFeaturesFactory registry;
        registerDeviceFeatures(registry);
        TableRig rig;
        DevicesInfoCollection catalogue;
        QSet<QString> built;
        for (const DeviceCatalogEntry& entry : catalogue.entries()) {
            QStringList names;
            for (const FeatureDescriptor& feature : entry.features)
                names << feature.name;
            for (const FeatureDescriptor& feature : entry.features) {
                if (!feature.name.contains(QLatin1String("Lightings_Evision")))
                    continue;
                QVERIFY(names.contains(QLatin1String("EventsMonitor_Evision")));
                const auto lighting = std::dynamic_pointer_cast<Lightings_Evision_Base>(
                    registry.createFeature(feature.name, {}, feature.config, {std::any(rig.memory)}));
                QVERIFY2(lighting, qPrintable(feature.name));
                QCOMPARE(lighting->names().constLast(), feature.name);
                QVERIFY(!lighting->availableModes().isEmpty());
                QCOMPARE(QMetaEnum::fromType<LightingParameters::MappingTable>().valueToKey(lighting->mappingTable()),
                         feature.config[QLatin1String("mappingTable")].toString().toLatin1());
                built << feature.name;
            }
        }
        QCOMPARE(built, (QSet<QString>{"Lightings_Evision", "SideLightings_Evision"}));
    }
};

QTEST_GUILESS_MAIN(tst_RegisterDeviceFeatures)
#include "tst_RegisterDeviceFeatures.moc"

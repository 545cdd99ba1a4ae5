// Keeps the catalogue honest towards the features: every feature an entry lists
// is a feature class this build creates, and its config passes the schema that
// the class states. Nothing applies the schemas while the program runs; this is
// where a config that a feature would misread is caught.

#include "CatalogueFolder.h"

#include "L06-device-features/Registration/FeatureRegistrations.h"
#include "L07-devices-factory/DevicesInfoCollection.h"

#include <QHash>
#include <QTest>

namespace {

QString describe(const DeviceCatalogEntry& entry)
{
    if (const auto* common = std::get_if<CommonDeviceId>(&entry.id)) {
        return QStringLiteral("%1 %2:%3")
            .arg(common->type == CommonDeviceId::usb ? "usb" : "com")
            .arg(common->vid, 4, 16, QChar('0'))
            .arg(common->pid, 4, 16, QChar('0'));
    }
    return QStringLiteral("virtual ") + std::get<QString>(entry.id);
}

// One line per fault; the count of configs checked against a schema goes to checked.
QStringList faultsOf(const DevicesInfoCollection& catalogue, int* checked = nullptr)
{
    QHash<QString, const FeatureRegistration*> rows;
    for (const FeatureRegistration& row : featureRegistrations())
        rows.insert(row.className(), &row);

    QStringList faults;
    for (const DeviceCatalogEntry& entry : catalogue.entries()) {
        for (const FeatureDescriptor& feature : entry.features) {
            const QString where = describe(entry) + QStringLiteral(", feature \"") + feature.name + QStringLiteral("\"");
            const FeatureRegistration* row = rows.value(feature.name);
            if (!row) {
                faults.append(where + QStringLiteral(": no feature class of that name"));
                continue;
            }
            if (!row->isActive())
                faults.append(where + QStringLiteral(": the class is not built, the device would be rejected"));
            if (!row->schemaFactory)
                continue;
            if (checked)
                ++*checked;
            if (const auto error = row->schemaFactory()->validate(feature.config))
                faults.append(where + QStringLiteral(": ") + error->text());
        }
    }
    return faults;
}

} // namespace

class tst_CatalogueSchemas : public QObject
{
    Q_OBJECT
private slots:
    void builtInCatalogue()
    {
        DevicesInfoCollection catalogue;
        QVERIFY(!catalogue.entries().isEmpty());
        int checked = 0;
        const QStringList faults = faultsOf(catalogue, &checked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        qInfo("%d feature configs checked against their schemas", checked);
    }

    // The check itself finds what it is there for.
    void faultsAreFound()
    {
        CatalogueFolder folder;
        folder.addModel("M", R"([{"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4002"}},
            "transports": [],
            "features": [
                {"name": "DeviceBattery_Evision",
                 "config": {"criticalLevelMax": 5, "criticalLevelMin": 0, "lowLevelMax": 20, "lowLevelMin": "10"}},
                "HideDevice",
                {"name": "DeviceInfoText", "config": {"panelText": "FirmwareUpdateAvailable"}},
                {"name": "NoSuchFeature", "config": {}}
            ]}])");
        const DevicesInfoCollection catalogue(folder.root());
        int checked = 0;
        const QString faults = faultsOf(catalogue, &checked).join('\n');
        QCOMPARE(checked, 3);
        QVERIFY2(faults.contains(R"(usb 3151:4002, feature "DeviceBattery_Evision": $.lowLevelMin: expected a number)"),
                 qPrintable(faults));
        // A bare name hands the feature a null config, which no schema accepts.
        QVERIFY(faults.contains(R"(feature "HideDevice": $: expected an object, got null)"));
        QVERIFY(!faults.contains(R"(feature "DeviceInfoText": $)"));
        QVERIFY(faults.contains(R"(feature "NoSuchFeature": no feature class of that name)"));
    }
};

QTEST_GUILESS_MAIN(tst_CatalogueSchemas)
#include "tst_CatalogueSchemas.moc"

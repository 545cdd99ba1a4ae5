// A model's "devices.json" of the device catalogue: every entry parses without
// raising, and every feature configuration it lists goes through the schema
// of its feature class.

#include "FuzzSupport.h"

#include "L06-device-features/Registration/FeatureRegistrations.h"
#include "L07-devices-factory/DeviceCatalogEntry.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    static const QHash<QString, const FeatureRegistration*> registrations = [] {
        QHash<QString, const FeatureRegistration*> rows;
        for (const FeatureRegistration& row : featureRegistrations())
            rows.insert(row.className(), &row);
        return rows;
    }();

    const QJsonDocument document = QJsonDocument::fromJson(Fuzz::bytes(data, size));
    const QJsonArray entries = document.isArray() ? document.array() : QJsonArray{document.object()};
    for (const QJsonValue& element : entries) {
        const DeviceCatalogEntry entry = DeviceCatalogEntry::fromJsonImpl(element);
        for (const FeatureDescriptor& feature : entry.features) {
            const FeatureRegistration* row = registrations.value(feature.name);
            if (row && row->schemaFactory)
                row->schemaFactory()->validate(feature.config);
        }
    }
    return 0;
}

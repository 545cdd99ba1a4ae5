#include "L07-devices-factory/DeviceCatalogEntry.h"

#include "L07-devices-factory/CatalogJson.h"
#include "L07-devices-factory/ProtocolContextFromJson.h"
#include "kits/log/Log.h"

#include <QJsonArray>
#include <QJsonObject>

LOG_MODULE("DevicesInfoCollection");

namespace {

const QLatin1String kComNordicType("com-bootloader-nordic");

void readIdentity(const QJsonObject& entry, DeviceCatalogEntry& result)
{
    const QJsonObject id = entry.value(QLatin1String("id")).toObject();
    const QString type = id.value(QLatin1String("type")).toString();
    const QJsonValue data = id.value(QLatin1String("data"));

    if (const auto commonType = CatalogJson::enumFromKey<CommonDeviceId::Type>(type)) {
        const QJsonObject ids = data.toObject();
        result.id = CommonDeviceId{CatalogJson::readHex16(ids.value(QLatin1String("vid"))),
                                   CatalogJson::readHex16(ids.value(QLatin1String("pid"))), *commonType};
    } else if (type == QLatin1String("virtual")) {
        result.id = data.toString();
    } else {
        LOG_CRITICAL << "Unsupported device ID!";
    }
}

UsbEndpointCommon readUsbEndpointCommon(const QJsonObject& transport)
{
    UsbEndpointCommon common;
    const QJsonObject data = transport.value(QLatin1String("data")).toObject();
    common.interfaceNum = CatalogJson::readWholeInt(data.value(QLatin1String("interfaceNum")));
    common.usagePage = CatalogJson::readHex16(data.value(QLatin1String("usagePage")));
    common.usage = CatalogJson::readHex16(data.value(QLatin1String("usage")));
    // A present key always sets the option, to 0 when its value is no whole number.
    if (data.contains(QLatin1String("endpointIndex")))
        common.endpointIndex = CatalogJson::readWholeInt(data.value(QLatin1String("endpointIndex")));
    if (data.contains(QLatin1String("maxBufferSize")))
        common.maxBufferSize = CatalogJson::readWholeInt(data.value(QLatin1String("maxBufferSize")));
    if (transport.contains(QLatin1String("isOptional")))
        common.isOptional = CatalogJson::readBool(transport.value(QLatin1String("isOptional")));
    common.hwVersions = CatalogJson::readRange(transport, QStringLiteral("hwVersions"));
    return common;
}

QStringList kindTexts(const QJsonObject& transport)
{
    const QJsonValue type = transport.value(QLatin1String("type"));
    if (!type.isUndefined())
        return {type.toString()};
    QStringList texts;
    for (const QJsonValue& text : transport.value(QLatin1String("types")).toArray())
        texts.append(text.toString());
    return texts;
}

void appendSpecs(const QJsonValue& transportJson, QList<EndpointSpec>& specs)
{
    const QJsonObject transport = transportJson.toObject();
    for (const QString& text : kindTexts(transport)) {
        if (text.startsWith(QLatin1String("usb"))) {
            const std::optional<EndpointKind> kind = endpointKindFromType(text);
            if (!kind || !isUsbEndpointKind(*kind)) {
                LOG_CRITICAL << "Unsupported usb-endpoint-* transport specified in json!";
                continue;
            }
            specs.append(makeEndpointSpec(*kind, readUsbEndpointCommon(transport)));
        } else if (text.startsWith(QLatin1String("com"))) {
            if (text != kComNordicType) {
                LOG_CRITICAL << "Unsupported com-bootloader-* transport specified in json!";
                continue;
            }
            specs.append(ComNordicEndpoint{});
        } else {
            LOG_CRITICAL << "Unsupported transport specified in json!";
        }
    }
}

QList<FeatureDescriptor> readFeatures(const QJsonValue& json)
{
    QList<FeatureDescriptor> features;
    for (const QJsonValue& element : json.toArray()) {
        if (element.isString()) {
            features.append({element.toString(), QJsonValue(QJsonValue::Null)});
            continue;
        }
        const QJsonObject object = element.toObject();
        // A missing "config" stays undefined, which tells it apart from a bare name.
        features.append({object.value(QLatin1String("name")).toString(), object.value(QLatin1String("config"))});
    }
    return features;
}

} // namespace

DeviceCatalogEntry DeviceCatalogEntry::fromJsonImpl(const QJsonValue& json)
{
    DeviceCatalogEntry entry;
    const QJsonObject object = json.toObject();

    readIdentity(object, entry);
    entry.isInoperable = CatalogJson::readBool(object.value(QLatin1String("isInoperable")));
    entry.hwVersions = CatalogJson::readRange(object, QStringLiteral("hwVersions"));
    if (object.contains(QLatin1String("protocol")))
        entry.protocol = protocolContextFromJson(object.value(QLatin1String("protocol")));

    // "transports" wins whatever its value; a lone "transport" is read only without it.
    QJsonArray transports;
    if (object.contains(QLatin1String("transports")))
        transports = object.value(QLatin1String("transports")).toArray();
    else
        transports.append(object.value(QLatin1String("transport")));
    for (const QJsonValue& transport : transports)
        appendSpecs(transport, entry.transports);

    entry.features = readFeatures(object.value(QLatin1String("features")));
    return entry;
}

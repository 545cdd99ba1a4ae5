#include "L07-devices-factory/ProtocolContextFromJson.h"

#include "L07-devices-factory/CatalogJson.h"
#include "kits/log/Log.h"

#include <QJsonObject>

LOG_MODULE("DevicesInfoCollection");

ProtocolContext protocolContextFromJson(const QJsonValue& json)
{
    ProtocolContext context;
    const QJsonObject object = json.toObject();

    const QLatin1String commandsSetKey("commandsSet");
    if (!object.contains(commandsSetKey)) {
        LOG_DEBUG << "No protocol type specified, using default Evision commands set.";
    } else {
        const QString text = object.value(commandsSetKey).toString();
        if (const auto type = CatalogJson::enumFromKey<Protocol::Type>(text)) {
            if (*type != context.type)
                context.commandSet = Protocol::commandsByType(*type);
            context.type = *type;
        } else {
            LOG_ERROR << "Unsupported protocol type! Value:" << text;
        }
    }

    context.useChecksum = CatalogJson::readBool(object.value(QLatin1String("useChecksum")));
    context.useExtendedAddressing = CatalogJson::readBool(object.value(QLatin1String("useExtendedAddressing")));
    return context;
}

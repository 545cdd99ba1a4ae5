#include "L06-device-features/DeviceFeatures/SOCD/SOCDPair.h"

namespace {

const QString kMode = QStringLiteral("mode");
const QString kFirstKey = QStringLiteral("firstKey");
const QString kSecondKey = QStringLiteral("secondKey");

} // namespace

void SOCDPair::registerMetaTypes()
{
    qRegisterMetaType<SOCDPair>("SOCDPair");
    qRegisterMetaType<SOCDPair::Mode>("SOCDPair::Mode");
}

namespace JsonSerialization {

QJsonValue Versioned<SOCDPair>::writeContent(const SOCDPair& pair)
{
    QJsonObject content;
    writeField(content, kMode, pair.mode);
    writeField(content, kFirstKey, pair.firstKey);
    writeField(content, kSecondKey, pair.secondKey);
    return content;
}

SOCDPair Versioned<SOCDPair>::readContent(const QJsonValue& content, quint8)
{
    if (!content.isObject())
        JsonUtils::throwIntegrityCheckFailed();
    const QJsonObject object = content.toObject();
    SOCDPair pair;
    pair.mode = readField<SOCDPair::Mode>(object, kMode);
    pair.firstKey = readField<DeviceKeys::Key>(object, kFirstKey);
    pair.secondKey = readField<DeviceKeys::Key>(object, kSecondKey);
    return pair;
}

} // namespace JsonSerialization

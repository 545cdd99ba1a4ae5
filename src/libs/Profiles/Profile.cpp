#include "Profiles/Profile.h"

#include "common/JsonSerializationVersioned.h"

using JsonSerialization::readField;
using JsonSerialization::writeField;

namespace {

const QString kUid = QStringLiteral("uid");
const QString kSettings = QStringLiteral("settings");
const QString kInfo = QStringLiteral("info");

} // namespace

QJsonObject Profile::writeJsonContent() const
{
    QJsonObject content;
    writeField(content, kUid, uid);
    writeField(content, kSettings, settings);
    writeField(content, kInfo, info);
    return content;
}

Profile Profile::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    Profile profile;
    profile.uid = readField<quint32>(object, kUid);
    profile.settings = readField<QJsonObject>(object, kSettings);
    profile.info = readField<ProfileInfo>(object, kInfo);
    return profile;
}

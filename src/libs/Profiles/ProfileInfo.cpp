#include "Profiles/ProfileInfo.h"

#include "common/JsonSerializationVersioned.h"

using JsonSerialization::readField;
using JsonSerialization::writeField;

namespace {

const QString kTitle = QStringLiteral("title");
const QString kPicture = QStringLiteral("picture");
const QString kAppList = QStringLiteral("appList");
const QString kAppEnabled = QStringLiteral("appEnabled");

} // namespace

QJsonObject ProfileInfo_v0_3_6::writeJsonContent() const
{
    QJsonObject content;
    writeField(content, kTitle, title);
    writeField(content, kPicture, picture);
    return content;
}

ProfileInfo_v0_3_6 ProfileInfo_v0_3_6::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    return {readField<QString>(object, kTitle), readField<QString>(object, kPicture)};
}

QJsonObject ProfileInfo_v0_3_7::writeJsonContent() const
{
    QJsonObject content;
    writeField(content, kTitle, title);
    writeField(content, kPicture, picture);
    writeField(content, kAppList, QList<QString>(appList));
    writeField(content, kAppEnabled, appEnabled);
    return content;
}

ProfileInfo_v0_3_7 ProfileInfo_v0_3_7::readJsonContent(const QJsonValue& content, quint8 version)
{
    ProfileInfo_v0_3_7 info;
    if (version == ProfileInfo_v0_3_6::kJsonVersion) {
        const ProfileInfo_v0_3_6 older = ProfileInfo_v0_3_6::readJsonContent(content, version);
        info.title = older.title;
        info.picture = older.picture;
        return info;
    }
    if (version != kJsonVersion)
        return info;

    const QJsonObject object = content.toObject();
    info.title = readField<QString>(object, kTitle);
    info.picture = readField<QString>(object, kPicture);
    info.appList = readField<QList<QString>>(object, kAppList);
    info.appEnabled = readField<bool>(object, kAppEnabled);
    return info;
}

bool ProfileInfo_v0_3_7::operator==(const ProfileInfo_v0_3_7& other) const
{
    return title == other.title && picture == other.picture && appList == other.appList
        && appEnabled == other.appEnabled;
}

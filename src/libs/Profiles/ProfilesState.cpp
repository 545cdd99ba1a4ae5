#include "Profiles/ProfilesState.h"

#include "common/JsonSerializationVersioned.h"

using JsonSerialization::readField;
using JsonSerialization::writeField;

namespace {

const QString kSelectedProfile = QStringLiteral("selectedProfile");
const QString kProfilesList = QStringLiteral("profilesList");

} // namespace

QJsonObject ProfilesState::writeJsonContent() const
{
    QJsonObject content;
    writeField(content, kSelectedProfile, selectedProfile);
    writeField(content, kProfilesList, profilesList);
    return content;
}

ProfilesState ProfilesState::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    ProfilesState state;
    state.selectedProfile = readField<int>(object, kSelectedProfile);
    state.profilesList = readField<QList<Profile>>(object, kProfilesList);
    return state;
}

QJsonValue ProfilesState::toStored() const
{
    return JsonSerialization::writeVersioned(*this, true);
}

ProfilesState ProfilesState::fromStored(const QJsonValue& stored)
{
    ProfilesState state;
    JsonSerialization::readVersioned(stored, state, true);
    return state;
}

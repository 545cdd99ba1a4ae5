#include "Profiles/ShortcutSettings.h"

#include "common/JsonSerializationVersioned.h"

using JsonSerialization::readField;
using JsonSerialization::writeField;

namespace {

const QString kForward = QStringLiteral("forwardShortcut");
const QString kBack = QStringLiteral("backShortcut");

} // namespace

QJsonObject ShortcutSettings::writeJsonContent() const
{
    QJsonObject content;
    writeField(content, kForward, QList<QString>(forwardNames));
    writeField(content, kBack, QList<QString>(backNames));
    return content;
}

ShortcutSettings ShortcutSettings::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    ShortcutSettings settings;
    settings.forwardNames = readField<QList<QString>>(object, kForward);
    settings.backNames = readField<QList<QString>>(object, kBack);
    return settings;
}

QJsonValue ShortcutSettings::toStored() const
{
    return JsonSerialization::writeVersioned(*this, true);
}

ShortcutSettings ShortcutSettings::fromStored(const QJsonValue& stored)
{
    ShortcutSettings settings;
    JsonSerialization::readVersioned(stored, settings, true);
    return settings;
}

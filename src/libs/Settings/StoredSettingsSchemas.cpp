#include "Settings/StoredSettingsSchemas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <map>

namespace {

using UtilsQt::JsonValidator::Check;
using UtilsQt::JsonValidator::NodePtr;
using UtilsQt::JsonValidator::ValidationError;

std::map<Settings::Category, QList<NodePtr>>& registry()
{
    static std::map<Settings::Category, QList<NodePtr>> schemas;
    return schemas;
}

// A short view of a value for a reason: compact JSON, cut.
QString brief(const QJsonValue& value)
{
    constexpr int kShown = 40;
    if (value.isUndefined())
        return QStringLiteral("nothing");
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    const QString text = QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
    return text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
}

// A whole number 0..255, as an envelope version; -1 for anything else.
int versionOf(const QJsonValue& envelope)
{
    const QJsonValue version = envelope.toObject().value(QLatin1String("version"));
    const double number = version.toDouble(-1);
    if (!version.isDouble() || number < 0 || number > 255 || std::floor(number) != number)
        return -1;
    return int(number);
}

// The record envelope stored older than the one written, holding a record's content.
bool olderRecord(const QJsonValue& stored, const QJsonValue& written)
{
    const int storedVersion = versionOf(stored);
    return storedVersion >= 0 && storedVersion < versionOf(written)
        && stored.toObject().value(QLatin1String("content")).isObject();
}

} // namespace

void StoredSettingsSchemas::add(Settings::Category category, NodePtr schema)
{
    registry()[category].append(std::move(schema));
}

NodePtr StoredSettingsSchemas::forCategory(Settings::Category category)
{
    const auto found = registry().find(category);
    if (found == registry().end() || found->second.isEmpty())
        return nullptr;
    const QList<NodePtr> schemas = found->second;
    return std::make_shared<Check>([schemas](const QJsonValue& value, const QString& path) -> std::optional<ValidationError> {
        std::optional<ValidationError> closest;
        for (const NodePtr& schema : schemas) {
            std::optional<ValidationError> error = schema->validate(value, path);
            if (!error)
                return std::nullopt;
            closest = closest ? deeper(*closest, *error) : *error;
        }
        return closest;
    });
}

void StoredSettingsSchemas::clear()
{
    registry().clear();
}

bool StoredSettingsSchemas::isOlderLayout(const QJsonValue& stored, const QJsonValue& written)
{
    const QJsonValue storedEnvelope = stored.toObject().value(QLatin1String("content"));
    const QJsonValue writtenEnvelope = written.toObject().value(QLatin1String("content"));
    if (olderRecord(storedEnvelope, writtenEnvelope))
        return true;
    // One record per hardware profile: each as old as its layout, some older.
    const QJsonValue storedList = storedEnvelope.toObject().value(QLatin1String("content"));
    const QJsonValue writtenList = writtenEnvelope.toObject().value(QLatin1String("content"));
    if (!storedList.isArray() || !writtenList.isArray() || storedList.toArray().size() != writtenList.toArray().size())
        return false;
    bool older = false;
    const QJsonArray storedRecords = storedList.toArray();
    const QJsonArray writtenRecords = writtenList.toArray();
    for (int i = 0; i < storedRecords.size(); ++i) {
        if (storedRecords.at(i) == writtenRecords.at(i))
            continue;
        if (!olderRecord(storedRecords.at(i), writtenRecords.at(i)))
            return false;
        older = true;
    }
    return older;
}

ValidationError StoredSettingsSchemas::firstDifference(const QJsonValue& stored, const QJsonValue& written,
                                                       const QString& path)
{
    if (stored.isObject() && written.isObject()) {
        const QJsonObject storedObject = stored.toObject();
        const QJsonObject writtenObject = written.toObject();
        for (auto it = storedObject.begin(); it != storedObject.end(); ++it) {
            if (!writtenObject.contains(it.key()))
                return {path + QLatin1Char('.') + it.key(), QStringLiteral("is not kept by the feature")};
        }
        // An envelope of another version holds another layout: that is the fault.
        const QLatin1String version("version");
        if (storedObject.contains(version) && writtenObject.contains(version)
            && storedObject.value(version) != writtenObject.value(version))
            return firstDifference(storedObject.value(version), writtenObject.value(version), path + QStringLiteral(".version"));
        for (auto it = writtenObject.begin(); it != writtenObject.end(); ++it) {
            const QString memberPath = path + QLatin1Char('.') + it.key();
            if (!storedObject.contains(it.key()))
                return {memberPath, QStringLiteral("is missing")};
            if (storedObject.value(it.key()) != it.value())
                return firstDifference(storedObject.value(it.key()), it.value(), memberPath);
        }
    } else if (stored.isArray() && written.isArray()) {
        const QJsonArray storedArray = stored.toArray();
        const QJsonArray writtenArray = written.toArray();
        if (storedArray.size() != writtenArray.size()) {
            return {path, QStringLiteral("holds %1 entries where the feature keeps %2")
                              .arg(storedArray.size())
                              .arg(writtenArray.size())};
        }
        for (int i = 0; i < storedArray.size(); ++i) {
            if (storedArray.at(i) != writtenArray.at(i))
                return firstDifference(storedArray.at(i), writtenArray.at(i), path + QStringLiteral("[%1]").arg(i));
        }
    }
    return {path, QStringLiteral("holds %1 where the feature keeps %2").arg(brief(stored), brief(written))};
}

ValidationError StoredSettingsSchemas::deeper(const ValidationError& a, const ValidationError& b)
{
    return b.path.size() > a.path.size() ? b : a;
}

#include "Profiles/ProfilesImportCheck.h"

#include "Settings/Settings.h"
#include "Settings/StoredSettingsSchemas.h"
#include "common/JsonSerialization.h"
#include "common/JsonUtils.h"
#include "kits/jsonschema/JsonValidator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QRegularExpression>

#include <exception>

namespace ProfilesImportCheck {

namespace {

using namespace UtilsQt::JsonValidator;

const QString kKeptAsideSuffix = QStringLiteral(".broken");

std::optional<ValidationError> tooMany(int count, const QString& what)
{
    if (count <= kMaxListLength)
        return std::nullopt;
    return ValidationError{QStringLiteral("$"), QStringLiteral("holds %1 %2, more than the %3 a profile keeps")
                                                    .arg(count)
                                                    .arg(what)
                                                    .arg(kMaxListLength)};
}

// The path is built on the way back from a fault only.
std::optional<ValidationError> prefixed(std::optional<ValidationError> error, const QString& step)
{
    if (error)
        error->path = QStringLiteral("$") + step + error->path.mid(1);
    return error;
}

// Any value, as it is: a value set aside beside its key.
NodePtr anything()
{
    return std::make_shared<Check>([](const QJsonValue&, const QString&) { return std::optional<ValidationError>(); });
}

// A rule of the program's own readers: passes when the reader takes the value.
NodePtr readBy(void (*reader)(const QJsonValue&), const char* what)
{
    return std::make_shared<Check>([reader, what](const QJsonValue& value, const QString& path) {
        try {
            reader(value);
        } catch (const std::exception&) {
            return std::optional<ValidationError>(
                ValidationError{path, QStringLiteral("expected %1, got %2").arg(QLatin1String(what),
                                                                               value.isString() ? QStringLiteral("a text")
                                                                                                : QStringLiteral("another value"))});
        }
        return std::optional<ValidationError>();
    });
}

NodePtr envelope(int version, NodePtr content)
{
    return std::make_shared<Object>(
        // The version first: content of another layout is told as that.
        QList<Field>{Field::required(QStringLiteral("version"), {std::make_shared<Include>(QJsonArray{version})}),
                     Field::required(QStringLiteral("content"), {std::move(content)})},
        Object::OtherKeys::Refused);
}

NodePtr closedObject(QList<Field> fields)
{
    return std::make_shared<Object>(std::move(fields), Object::OtherKeys::Refused);
}

Field required(const char* key, NodePtr node)
{
    return Field::required(QString::fromLatin1(key), {std::move(node)});
}

NodePtr textEnvelope()
{
    return envelope(0, std::make_shared<String>());
}

NodePtr profileInfo()
{
    const NodePtr older = envelope(0, closedObject({required("title", textEnvelope()),
                                                    required("picture", textEnvelope())}));
    const NodePtr current = envelope(
        1, closedObject({required("title", textEnvelope()), required("picture", textEnvelope()),
                         required("appList", envelope(0, std::make_shared<Array>(textEnvelope()))),
                         required("appEnabled", readBy([](const QJsonValue& value) {
                                      bool flag = false;
                                      JsonUtils::readBool(value, flag);
                                  }, "true or false"))}));
    // The layout follows the version: a fault is told in the layout the file names.
    return std::make_shared<Check>([older, current](const QJsonValue& value, const QString& path) {
        const QJsonValue version = value.toObject().value(QLatin1String("version"));
        if (version == QJsonValue(0))
            return older->validate(value, path);
        return current->validate(value, path);
    });
}

// "devices" of a profile's settings: device identifiers in decimal, each with
// the values its features keep under their category keys.
NodePtr deviceSettings()
{
    const NodePtr categories = std::make_shared<Members>([](const QString& key) -> NodePtr {
        const bool keptAside = key.endsWith(kKeptAsideSuffix);
        const QString categoryKey = keptAside ? key.chopped(kKeptAsideSuffix.size()) : key;
        bool known = false;
        const int category =
            QMetaEnum::fromType<Settings::Category>().keyToValue(categoryKey.toLatin1().constData(), &known);
        if (!known)
            return nullptr;
        const NodePtr schema = StoredSettingsSchemas::forCategory(static_cast<Settings::Category>(category));
        if (!schema)
            return nullptr;
        return keptAside ? anything() : schema;
    });
    return std::make_shared<Members>([categories](const QString& key) -> NodePtr {
        bool ok = false;
        const uint id = key.toUInt(&ok, 10);
        return ok && QString::number(id) == key ? categories : nullptr;
    });
}

NodePtr profile()
{
    return envelope(0, closedObject({
                           required("uid", readBy([](const QJsonValue& value) { JsonSerialization::readUInt32(value); },
                                                  "a profile identifier")),
                           required("settings", envelope(0, closedObject({Field::optional(QStringLiteral("devices"),
                                                                                          {deviceSettings()})}))),
                           required("info", profileInfo()),
                       }));
}

NodePtr profilesState()
{
    const NodePtr wholeNumber = std::make_shared<Number>(Number::Options{true, std::nullopt, std::nullopt});
    return closedObject({
        required("hash", readBy([](const QJsonValue& value) { JsonSerialization::readUInt32(value); }, "a hash")),
        required("content", envelope(0, closedObject({required("selectedProfile", wholeNumber),
                                                      required("profilesList",
                                                               envelope(0, std::make_shared<Array>(profile())))}))),
    });
}

std::optional<ValidationError> withinLimits(const QJsonValue& stored);

} // namespace

std::optional<ValidationError> exceedsLimits(const QJsonValue& stored)
{
    // The pictures are left out of a copy; every other place is walked.
    const QStringList list{"content", "content", "profilesList", "content"};
    QJsonValue listValue = stored;
    for (const QString& step : list)
        listValue = listValue.toObject().value(step);
    if (!listValue.isArray() || listValue.toArray().size() > kMaxListLength)
        return withinLimits(stored);
    QJsonArray profiles = listValue.toArray();
    for (int i = 0; i < profiles.size(); ++i) {
        QJsonObject profile = profiles.at(i).toObject();
        QJsonObject content = profile.value(QLatin1String("content")).toObject();
        QJsonObject info = content.value(QLatin1String("info")).toObject();
        QJsonObject infoContent = info.value(QLatin1String("content")).toObject();
        QJsonObject picture = infoContent.value(QLatin1String("picture")).toObject();
        if (!picture.value(QLatin1String("content")).isString())
            continue;
        picture.insert(QStringLiteral("content"), QString());
        infoContent.insert(QStringLiteral("picture"), picture);
        info.insert(QStringLiteral("content"), infoContent);
        content.insert(QStringLiteral("info"), info);
        profile.insert(QStringLiteral("content"), content);
        profiles[i] = profile;
    }
    QJsonObject state = stored.toObject();
    QJsonObject outer = state.value(QLatin1String("content")).toObject();
    QJsonObject inner = outer.value(QLatin1String("content")).toObject();
    QJsonObject profilesList = inner.value(QLatin1String("profilesList")).toObject();
    profilesList.insert(QStringLiteral("content"), profiles);
    inner.insert(QStringLiteral("profilesList"), profilesList);
    outer.insert(QStringLiteral("content"), inner);
    state.insert(QStringLiteral("content"), outer);
    return withinLimits(state);
}

namespace {

std::optional<ValidationError> withinLimits(const QJsonValue& stored)
{
    if (stored.isString()) {
        const int length = stored.toString().size();
        if (length > kMaxTextLength) {
            return ValidationError{QStringLiteral("$"), QStringLiteral("a text of %1 characters, more than the %2 a "
                                                                       "profile keeps")
                                                            .arg(length)
                                                            .arg(kMaxTextLength)};
        }
    } else if (stored.isArray()) {
        const QJsonArray array = stored.toArray();
        if (auto error = tooMany(array.size(), QStringLiteral("entries")))
            return error;
        for (int i = 0; i < array.size(); ++i) {
            if (auto error = withinLimits(array.at(i)))
                return prefixed(error, QStringLiteral("[%1]").arg(i));
        }
    } else if (stored.isObject()) {
        const QJsonObject object = stored.toObject();
        if (auto error = tooMany(object.size(), QStringLiteral("members")))
            return error;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (auto error = withinLimits(it.value()))
                return prefixed(error, QLatin1Char('.') + it.key());
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ValidationError> layoutFault(const QJsonValue& stored)
{
    return profilesState()->validate(stored, QStringLiteral("$"));
}

QString readablePath(const QString& path)
{
    QString readable = path;
    readable.remove(QRegularExpression(QStringLiteral("\\.content(?=\\.|\\[|$)")));
    static const QRegularExpression profileIndex(QStringLiteral("^\\$\\.profilesList\\[(\\d+)\\]\\.?"));
    const QRegularExpressionMatch match = profileIndex.match(readable);
    if (match.hasMatch()) {
        const QString rest = readable.mid(match.capturedLength());
        return QStringLiteral("profile %1").arg(match.captured(1).toInt() + 1)
            + (rest.isEmpty() ? QString() : QStringLiteral(", ") + rest);
    }
    readable.remove(QRegularExpression(QStringLiteral("^\\$\\.?")));
    return readable.isEmpty() ? QStringLiteral("the profiles") : readable;
}

} // namespace ProfilesImportCheck

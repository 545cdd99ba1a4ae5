#include "Profiles/ProfilesImportCheck.h"

#include "Settings/Settings.h"
#include "Settings/StoredSettingsSchemas.h"
#include "common/JsonSerialization.h"
#include "common/JsonUtils.h"
#include "kits/jsonschema/JsonValidator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QMetaEnum>
#include <QRegularExpression>

#include <cmath>
#include <exception>

namespace ProfilesImportCheck {

namespace {

using namespace UtilsQt::JsonValidator;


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

// The schema a device's value under the key passes in a file from outside:
// its feature's, or any value set aside beside its key (the limits still hold
// it); nothing for a category this build keeps no schema for.
NodePtr valueSchema(const QString& key)
{
    const QString keptOf = Settings::keptAsideOf(key);
    const bool keptAside = !keptOf.isEmpty();
    const QString categoryKey = keptAside ? keptOf : key;
    bool known = false;
    const int category = QMetaEnum::fromType<Settings::Category>().keyToValue(categoryKey.toLatin1().constData(), &known);
    const NodePtr schema = known ? StoredSettingsSchemas::forCategory(static_cast<Settings::Category>(category)) : nullptr;
    if (!schema)
        return nullptr;
    return keptAside ? anything() : schema;
}

// "devices" of a profile's settings: device identifiers in decimal, each with
// the values its features keep under their category keys, checked by their
// schemas, or taken as they are where each is checked alone (the store's).
NodePtr deviceSettings(bool valuesAsTheyAre)
{
    const NodePtr categories = valuesAsTheyAre ? std::make_shared<Members>([](const QString&) { return anything(); })
                                               : std::make_shared<Members>(&valueSchema);
    return std::make_shared<Members>([categories](const QString& key) -> NodePtr {
        bool ok = false;
        const uint id = key.toUInt(&ok, 10);
        return ok && QString::number(id) == key ? categories : nullptr;
    });
}

NodePtr profile(bool valuesAsTheyAre)
{
    return envelope(0, closedObject({
                           required("uid", readBy([](const QJsonValue& value) { JsonSerialization::readUInt32(value); },
                                                  "a profile identifier")),
                           required("settings", envelope(0, closedObject({Field::optional(QStringLiteral("devices"),
                                                                                          {deviceSettings(valuesAsTheyAre)})}))),
                           required("info", profileInfo()),
                       }));
}

NodePtr profilesState(NodePtr profileNode)
{
    const NodePtr wholeNumber = std::make_shared<Number>(Number::Options{true, std::nullopt, std::nullopt});
    return closedObject({
        required("hash", readBy([](const QJsonValue& value) { JsonSerialization::readUInt32(value); }, "a hash")),
        required("content", envelope(0, closedObject({required("selectedProfile", wholeNumber),
                                                      required("profilesList",
                                                               envelope(0, std::make_shared<Array>(std::move(profileNode))))}))),
    });
}

std::optional<ValidationError> withinLimits(const QJsonValue& stored, int depth = 0);

} // namespace

namespace {

// Where a profile lies in the stored state, and a device's value in a profile:
// the levels of arrays and objects above them.
constexpr int kProfileDepth = 5;
constexpr int kValueDepth = kProfileDepth + 6;

// The profile's envelope with its picture left out (the decoding process and
// the file's size bound it), and, where asked, its devices' values too.
QJsonValue withoutPicture(const QJsonValue& profile, bool withoutValues)
{
    QJsonObject envelope = profile.toObject();
    QJsonObject content = envelope.value(QLatin1String("content")).toObject();
    QJsonObject info = content.value(QLatin1String("info")).toObject();
    QJsonObject infoContent = info.value(QLatin1String("content")).toObject();
    QJsonObject picture = infoContent.value(QLatin1String("picture")).toObject();
    if (picture.value(QLatin1String("content")).isString()) {
        picture.insert(QStringLiteral("content"), QString());
        infoContent.insert(QStringLiteral("picture"), picture);
        info.insert(QStringLiteral("content"), infoContent);
        content.insert(QStringLiteral("info"), info);
    }
    if (withoutValues) {
        QJsonObject settings = content.value(QLatin1String("settings")).toObject();
        QJsonObject settingsContent = settings.value(QLatin1String("content")).toObject();
        const QJsonValue devicesValue = settingsContent.value(QLatin1String("devices"));
        if (devicesValue.isObject()) {
            QJsonObject devices = devicesValue.toObject();
            for (auto device = devices.begin(); device != devices.end(); ++device) {
                if (!device.value().isObject())
                    continue;
                QJsonObject values = device.value().toObject();
                for (auto value = values.begin(); value != values.end(); ++value)
                    value.value() = QJsonValue();
                device.value() = values;
            }
            settingsContent.insert(QStringLiteral("devices"), devices);
            settings.insert(QStringLiteral("content"), settingsContent);
            content.insert(QStringLiteral("settings"), settings);
        }
    }
    envelope.insert(QStringLiteral("content"), content);
    return envelope;
}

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
    for (int i = 0; i < profiles.size(); ++i)
        profiles[i] = withoutPicture(profiles.at(i), false);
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

std::optional<ValidationError> withinLimits(const QJsonValue& stored, int depth)
{
    if ((stored.isArray() || stored.isObject()) && depth >= kMaxDepth) {
        return ValidationError{QStringLiteral("$"), QStringLiteral("nests deeper than the %1 levels a profile keeps")
                                                        .arg(kMaxDepth)};
    }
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
            if (auto error = withinLimits(array.at(i), depth + 1))
                return prefixed(error, QStringLiteral("[%1]").arg(i));
        }
    } else if (stored.isObject()) {
        const QJsonObject object = stored.toObject();
        if (auto error = tooMany(object.size(), QStringLiteral("members")))
            return error;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (auto error = withinLimits(it.value(), depth + 1))
                return prefixed(error, QLatin1Char('.') + it.key());
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ValidationError> layoutFault(const QJsonValue& stored)
{
    return profilesState(profile(false))->validate(stored, QStringLiteral("$"));
}

std::optional<ValidationError> stateFault(const QJsonValue& stored)
{
    return profilesState(anything())->validate(stored, QStringLiteral("$"));
}

std::optional<ValidationError> storedProfileFault(const QJsonValue& stored)
{
    if (auto fault = withinLimits(withoutPicture(stored, true), kProfileDepth))
        return fault;
    return profile(true)->validate(stored, QStringLiteral("$"));
}

std::optional<ValidationError> storedValueFault(const QString& key, const QJsonValue& value)
{
    if (!Settings::keptAsideOf(key).isEmpty())
        return std::nullopt;
    if (auto fault = withinLimits(value, kValueDepth))
        return fault;
    const NodePtr schema = valueSchema(key);
    return schema ? schema->validate(value, QStringLiteral("$")) : std::nullopt;
}

namespace {

// The bytes of a text in UTF-8, without making them.
qint64 utf8Bytes(const QString& text)
{
    qint64 bytes = 0;
    for (const QChar c : text) {
        const ushort unit = c.unicode();
        // A surrogate pair's two units make four bytes.
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

qint64 numberBytes(double number)
{
    if (std::isfinite(number) && std::floor(number) == number && std::abs(number) < 9007199254740992.0)
        return QByteArray::number(qint64(number)).size();
    return QByteArray::number(number, 'g', QLocale::FloatingPointShortest).size();
}

// What QJsonDocument::Indented writes for the value at this level: four
// blanks a level, a line a member.
qint64 indentedBytes(const QJsonValue& value, int level)
{
    const qint64 indent = 4 * qint64(level);
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        qint64 bytes = 2 + indent + 1; // "{\n", the closing line
        for (auto it = object.begin(); it != object.end(); ++it)
            bytes += indent + 4 + utf8Bytes(it.key()) + 4 + indentedBytes(it.value(), level + 1) + 2;
        return bytes;
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        qint64 bytes = 2 + indent + 1;
        for (const QJsonValue& element : array)
            bytes += indent + 4 + indentedBytes(element, level + 1) + 2;
        return bytes;
    }
    case QJsonValue::String:
        return utf8Bytes(value.toString()) + 2;
    case QJsonValue::Double:
        return numberBytes(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? 4 : 5;
    default:
        return 4;
    }
}

} // namespace

qint64 storedBytes(const QJsonValue& stored)
{
    // {"common-settings": {"Profiles": stored}}: two levels of one member each.
    constexpr qint64 kAbove = 2 + 4 + 17 + 4 + 2 + 1 + (2 + 8 + 10 + 4) + 2 + 4 + 1;
    return kAbove + indentedBytes(stored, 2);
}

QString readablePath(const QString& path)
{
    QString readable = path;
    readable.remove(QRegularExpression(QStringLiteral("\\.content(?=\\.|\\[|$)")));
    // A place deep in arrays is told by its first index.
    readable.replace(QRegularExpression(QStringLiteral("(\\[\\d+\\])(\\[\\d+\\]){2,}")), QStringLiteral("\\1[…]"));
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

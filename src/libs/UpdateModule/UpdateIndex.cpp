#include "UpdateModule/UpdateIndex.h"

#include "kits/jsonschema/JsonValidator.h"
#include "kits/log/Log.h"

#include <QJsonArray>
#include <QJsonDocument>

LOG_MODULE("UpdateModule");

using namespace UtilsQt::JsonValidator;

namespace {

NodePtr text() { return std::make_shared<String>(); }
NodePtr number() { return std::make_shared<Number>(); }

NodePtr swReleaseNode()
{
    return std::make_shared<Object>(QList<Field>{
        Field::required("version", {text()}),
        Field::required("architecture", {text()}),
        Field::required("os", {text()}),
        Field::required("fileSize", {number()}),
        Field::required("checksum", {text()}),
        Field::required("timestamp", {text()}),
        Field::required("shortDescription", {text()}),
    });
}

NodePtr fwReleaseNode()
{
    const auto file = std::make_shared<Object>(QList<Field>{
        Field::required("name", {text()}),
        Field::required("fileSize", {number()}),
        Field::required("checksum", {text()}),
    });
    return std::make_shared<Object>(QList<Field>{
        Field::required("version", {text()}),
        Field::required("device", {text()}),
        Field::required("bootloaderType", {text()}),
        Field::required("timestamp", {text()}),
        Field::required("shortDescription", {text()}),
        Field::required("files", {std::make_shared<Array>(file)}),
    });
}

std::shared_ptr<Root> buildSchema()
{
    // The entry's type does not pick its member: an entry must carry exactly one
    // of the two lists in valid form, whichever type it names.
    const auto updateType = Field::required("updateType", {text(), std::make_shared<Include>(QJsonArray{"sw", "fw"})});
    const auto softwareEntry = std::make_shared<Object>(
        QList<Field>{updateType, Field::required("releases", {std::make_shared<Array>(swReleaseNode())})});
    const auto firmwareEntry = std::make_shared<Object>(
        QList<Field>{updateType, Field::required("devices", {std::make_shared<Array>(fwReleaseNode())})});
    return std::make_shared<Root>(
        std::make_shared<Array>(std::make_shared<OneOf>(QList<NodePtr>{softwareEntry, firmwareEntry})));
}

} // namespace

const Root& UpdateIndex::schema()
{
    static const std::shared_ptr<Root> root = buildSchema();
    return *root;
}

std::optional<UpdateIndex> UpdateIndex::read(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        LOG_WARNING << "Update index is not JSON: " << parseError.errorString() << " at offset " << parseError.offset;
        return std::nullopt;
    }
    if (!document.isArray()) {
        LOG_WARNING << "Update index is not a list of entries";
        return std::nullopt;
    }

    const QJsonArray array = document.array();
    LOG_DEBUG << "Going to build validator...";
    const Root& validator = schema();
    LOG_DEBUG << "Validator is ready. Going to validate updates...";
    const auto error = validator.validate(array);
    LOG_DEBUG << "Validation finished.";
    if (error) {
        LOG_WARNING << "Update index: " << Log::raw(error->text());
        return std::nullopt;
    }

    UpdateIndex index;
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        Entry entry;
        if (object.value(QLatin1String("updateType")).toString() == QLatin1String("sw")) {
            entry.type = Entry::Type::Software;
            for (const QJsonValue& release : object.value(QLatin1String("releases")).toArray())
                entry.releases.append(SwRelease::fromJson(release.toObject()));
        } else {
            entry.type = Entry::Type::Firmware;
            for (const QJsonValue& release : object.value(QLatin1String("devices")).toArray())
                entry.devices.append(FwRelease::fromJson(release.toObject()));
        }
        index.entries.append(std::move(entry));
    }
    return index;
}

#include "UpdateModule/UpdateIndex.h"

#include "UpdateModule/AddressText.h"
#include "kits/jsonschema/JsonValidator.h"
#include "kits/log/Log.h"

#include <QJsonArray>
#include <QJsonDocument>

LOG_MODULE("UpdateModule");

using namespace UtilsQt::JsonValidator;

namespace {

// A text that goes into a request's address (AddressText).
class AddressTextNode : public Node
{
public:
    std::optional<ValidationError> validate(const QJsonValue& value, const QString& path) const override
    {
        if (!value.isString())
            return wrongType(value, path, "a string");
        if (!AddressText::isSafe(value.toString()))
            return ValidationError{path, describe(value) + QStringLiteral(" is no plain name (") + AddressText::rule()
                                             + QLatin1Char(')')};
        return std::nullopt;
    }
};

NodePtr text() { return std::make_shared<String>(); }
NodePtr addressText() { return std::make_shared<AddressTextNode>(); }
// A file's size in bytes, at most the given cap.
NodePtr fileSize(qint64 cap)
{
    Number::Options options;
    options.maximum = cap;
    return std::make_shared<Number>(options);
}

NodePtr swReleaseNode()
{
    return std::make_shared<Object>(QList<Field>{
        Field::required("version", {addressText()}),
        Field::required("architecture", {addressText()}),
        Field::required("os", {addressText()}),
        Field::required("fileSize", {fileSize(UpdateIndex::kMaxInstallerSize)}),
        Field::required("checksum", {text()}),
        Field::required("timestamp", {text()}),
        Field::required("shortDescription", {text()}),
    });
}

NodePtr fwReleaseNode()
{
    const auto file = std::make_shared<Object>(QList<Field>{
        Field::required("name", {addressText()}),
        Field::required("fileSize", {fileSize(UpdateIndex::kMaxFirmwareFileSize)}),
        Field::required("checksum", {text()}),
    });
    return std::make_shared<Object>(QList<Field>{
        Field::required("version", {addressText()}),
        Field::required("device", {addressText()}),
        Field::required("bootloaderType", {addressText()}),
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

std::optional<UpdateIndex> UpdateIndex::read(const QByteArray& body, QString* error)
{
    const auto refuse = [error](const QString& why) -> std::optional<UpdateIndex> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (body.size() > kMaxSize)
        return refuse(QStringLiteral("larger than %1 bytes").arg(kMaxSize));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!document.isArray())
        return refuse(QStringLiteral("not a list of entries"));

    const QJsonArray array = document.array();
    LOG_DEBUG << "Going to build validator...";
    const Root& validator = schema();
    LOG_DEBUG << "Validator is ready. Going to validate updates...";
    const auto invalid = validator.validate(array);
    LOG_DEBUG << "Validation finished.";
    if (invalid)
        return refuse(invalid->text());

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

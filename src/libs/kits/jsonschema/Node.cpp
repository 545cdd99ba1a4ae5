#include "kits/jsonschema/Node.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace UtilsQt::JsonValidator {

Node::~Node() = default;

QString Node::typeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("boolean");
    case QJsonValue::Double:
        return QStringLiteral("number");
    case QJsonValue::String:
        return QStringLiteral("string");
    case QJsonValue::Array:
        return QStringLiteral("array");
    case QJsonValue::Object:
        return QStringLiteral("object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("undefined");
}

QString Node::describe(const QJsonValue& value)
{
    // QJsonDocument writes only arrays and objects; wrap the value and strip the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

ValidationError Node::wrongType(const QJsonValue& value, const QString& path, const char* expected)
{
    return {path, QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), typeName(value))};
}

} // namespace UtilsQt::JsonValidator

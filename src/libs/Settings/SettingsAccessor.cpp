#include "Settings/SettingsAccessor.h"

#include "kits/log/Log.h"

#include <QJSValue>
#include <QJsonValue>
#include <QMetaEnum>

LOG_MODULE("SettingsAccessor");

namespace {

// The categories shown as properties.
bool shown(Settings::Category category)
{
    return category != Settings::Category::None && category != Settings::Category::Profiles;
}

QVariant storedValue(Settings::Category category)
{
    const Settings* settings = Settings::instance();
    return QVariant::fromValue(settings ? settings->loadAppWide(category) : QJsonValue(QJsonValue::Undefined));
}

// QML hands over objects and arrays as QJSValue, which QJsonValue cannot take directly.
QJsonValue toJson(const QVariant& input)
{
    if (input.userType() == qMetaTypeId<QJSValue>())
        return QJsonValue::fromVariant(input.value<QJSValue>().toVariant());
    if (input.userType() == qMetaTypeId<QJsonValue>())
        return input.value<QJsonValue>();
    return QJsonValue::fromVariant(input);
}

} // namespace

SettingsAccessor::SettingsAccessor(QObject* parent) : QQmlPropertyMap(this, parent)
{
    LOG_DEBUG;
    const QMetaEnum categories = QMetaEnum::fromType<Settings::Category>();
    for (int i = 0; i < categories.keyCount(); ++i) {
        const auto category = static_cast<Settings::Category>(categories.value(i));
        if (shown(category))
            insert(propertyName(category), storedValue(category));
    }
    if (Settings* settings = Settings::instance())
        connect(settings, &Settings::settingsChanged, this, &SettingsAccessor::settingsChanged);
    else
        LOG_ERROR << "No settings store: the settings are not reachable from the interface";
}

QString SettingsAccessor::propertyName(Settings::Category category)
{
    QString name = Settings::categoryKey(category);
    if (name.isEmpty()) {
        LOG_CRITICAL << "Assertion failed: !catName.isEmpty()";
        return name;
    }
    name[0] = name[0].toLower();
    return name;
}

std::optional<Settings::Category> SettingsAccessor::categoryOf(const QString& propertyName)
{
    if (propertyName.isEmpty())
        return std::nullopt;
    QString key = propertyName;
    key[0] = key[0].toUpper();
    bool known = false;
    const int value = QMetaEnum::fromType<Settings::Category>().keyToValue(key.toLatin1().constData(), &known);
    if (!known)
        return std::nullopt;
    return static_cast<Settings::Category>(value);
}

void SettingsAccessor::settingsChanged(Settings::Category category)
{
    LOG_DEBUG;
    if (!shown(category))
        return;
    (*this)[propertyName(category)] = storedValue(category);
}

QVariant SettingsAccessor::updateValue(const QString& key, const QVariant& input)
{
    LOG_DEBUG;
    const std::optional<Settings::Category> category = categoryOf(key);
    // QML can add properties of its own to the map; a typo must not throw into
    // the engine, and there is no category to store it under.
    if (!category || !shown(*category)) {
        LOG_CRITICAL << "Assertion failed: cat.has_value(); " << key << " is no settings category";
        return input;
    }
    Settings* settings = Settings::instance();
    if (!settings) {
        LOG_ERROR << "No settings store: " << key << " is not saved";
        return input;
    }
    settings->saveAppWide(*category, toJson(input));
    return input;
}

#pragma once

// Every app-wide settings category as a QML property, read and written from the
// interface (the theme choice is SettingsAccessor.currentTheme).
//
// The property of a category is its key with the first letter in lower case
// ("CurrentTheme" gives currentTheme); every category but None and Profiles has
// one, per-device categories included. Its value is the category's app-wide JSON
// value, undefined while nothing is stored. A write from QML is stored at once.
//
// The profiles state (every profile with every device's settings) reaches the
// interface through the profiles model alone: as a property here, each change
// of any profile would make the stored form of all of them on the interface
// thread. A QML write to "profiles" stores nothing.
//
// A save of the category by other code refreshes the value in place without a
// change signal: a binding shows it the next time it is evaluated.

#include "Settings/Settings.h"

#include <QQmlPropertyMap>
#include <QString>
#include <QVariant>

#include <optional>

class SettingsAccessor : public QQmlPropertyMap
{
    Q_OBJECT

public:
    explicit SettingsAccessor(QObject* parent = nullptr);

    static QString propertyName(Settings::Category category);
    // Nothing for a name that is no category's property.
    static std::optional<Settings::Category> categoryOf(const QString& propertyName);

public slots:
    void settingsChanged(Settings::Category category);

protected:
    QVariant updateValue(const QString& key, const QVariant& input) override;
};

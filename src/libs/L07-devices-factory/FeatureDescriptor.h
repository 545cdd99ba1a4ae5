#pragma once

// One element of a catalogue entry's "features": the name under which the
// feature class is registered and the configuration handed to its creator.

#include <QJsonValue>
#include <QString>

struct FeatureDescriptor
{
    QString name;
    // null for a bare name, undefined for an object without "config"; never checked here.
    QJsonValue config;
};

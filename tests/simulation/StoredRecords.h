#pragma once

// What the selected software profile keeps for one feature of a device, read
// with the program's own readers: a stored record the program could not read
// back is a finding too.

#include "Profiles/ProfilesController.h"
#include "common/JsonSerializationVersioned.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

namespace Sim {

// Nothing stored, the record, or why it could not be read.
template <class T>
using Stored = std::variant<std::monostate, T, QString>;

// One record of T: the one of hardware profile index where the feature keeps
// one per hardware profile (array), else the only one. The store is the
// selected software profile (ProfilesController) or, for a feature that keeps
// its values in the common settings file, the Settings.
template <class T, class Store>
Stored<T> storedRecord(const Store& store, UniqueDeviceId uid, Settings::Category category, int index, bool array)
{
    const QJsonValue stored = store.loadPerDevice(uid, category);
    if (stored.isUndefined() || stored.isNull())
        return std::monostate();
    try {
        if (!array) {
            T value;
            JsonSerialization::readVersioned(stored, value, true);
            return value;
        }
        QVector<T> values;
        JsonSerialization::readVersioned(stored, values, true);
        if (index < 0 || index >= values.size())
            return QStringLiteral("no record for hardware profile %1 among %2").arg(index).arg(values.size());
        return values.at(index);
    } catch (const std::exception& error) {
        return QStringLiteral("unreadable: %1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return QStringLiteral("unreadable");
    }
}

// The content object of one stored record, for types the program keeps to itself.
inline std::optional<QJsonObject> storedContent(const ProfilesController& profiles, UniqueDeviceId uid,
                                                Settings::Category category, int index, bool array)
{
    const QJsonValue stored = profiles.loadPerDevice(uid, category);
    if (!stored.isObject())
        return std::nullopt;
    const QJsonValue content = stored[QLatin1String("content")][QLatin1String("content")];
    const QJsonValue record = array ? content.toArray().at(index)[QLatin1String("content")] : content;
    if (!record.isObject())
        return std::nullopt;
    return record.toObject();
}

} // namespace Sim

#pragma once

// What the features keep in a software profile, per category, to check
// profiles that come from outside (an import file) before they are taken.
//
// Each feature that keeps its settings in the profiles (FeatureSettings<T,
// ProfilesController>) adds the schema of its stored form under its category,
// once at start: add(category, of<T>()). A stored value passes its category
// when one of the schemas added under it takes it.
//
// The schema of T is T's own reader and writer, so it never lags behind what
// the feature keeps: the value must read as FeatureSettings stores T (one value,
// or one per hardware profile, with its hash), and writing what was read must
// give the value back unchanged. A key T does not keep, a value of another type,
// a number where T keeps an enumerator's name, a version T does not write: each
// reads as something else, and the difference is the fault. A value stored in
// a layout T still reads but no longer writes (an older version) passes when
// it reads, as it does when the program loads it.
//
// Main thread only: filled at start, read by imports.

#include "Settings/Settings.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/jsonschema/Check.h"

#include <QJsonValue>
#include <QVector>

#include <exception>
#include <memory>
#include <optional>

class StoredSettingsSchemas
{
public:
    using NodePtr = UtilsQt::JsonValidator::NodePtr;
    using ValidationError = UtilsQt::JsonValidator::ValidationError;

    static void add(Settings::Category category, NodePtr schema);
    // What the profiles may keep under the category: passes when one schema
    // added under it does; null when none was added.
    static NodePtr forCategory(Settings::Category category);
    // Forgets every schema (tests that add their own).
    static void clear();

    template <typename T>
    static NodePtr of()
    {
        return std::make_shared<UtilsQt::JsonValidator::Check>(
            [](const QJsonValue& value, const QString& path) -> std::optional<ValidationError> {
                std::optional<ValidationError> single = roundTrip<T>(value, path);
                if (!single)
                    return std::nullopt;
                std::optional<ValidationError> perProfile = roundTrip<QVector<T>>(value, path);
                if (!perProfile)
                    return std::nullopt;
                return deeper(*single, *perProfile);
            });
    }

private:
    template <typename V>
    static std::optional<ValidationError> roundTrip(const QJsonValue& value, const QString& path)
    {
        V read;
        try {
            JsonSerialization::readVersioned(value, read, true);
        } catch (const std::exception& error) {
            return ValidationError{path, QStringLiteral("does not read (%1)").arg(QString::fromUtf8(error.what()))};
        }
        const QJsonValue written = JsonSerialization::writeVersioned(read, true);
        if (written == value || isOlderLayout(value, written))
            return std::nullopt;
        return firstDifference(value, written, path);
    }

    // The value is stored in a layout older than the one written back: its
    // record envelopes (the one value, or each per hardware profile) carry
    // versions below those written, and the same kind of content.
    static bool isOlderLayout(const QJsonValue& stored, const QJsonValue& written);
    // Where stored and written first part: what is there that is not kept.
    static ValidationError firstDifference(const QJsonValue& stored, const QJsonValue& written, const QString& path);
    // The error that got further into the value: the likelier shape.
    static ValidationError deeper(const ValidationError& a, const ValidationError& b);
};

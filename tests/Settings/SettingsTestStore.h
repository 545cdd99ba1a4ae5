#pragma once

// A settings store of each test's own, in its own configuration folder, and the
// stored form of values written by hand.

#include "Settings/Settings.h"
#include "SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"

#include <QJsonObject>
#include <QJsonValue>

#include <chrono>
#include <memory>

// A top-level stored value: the envelope with its valid hash.
inline QJsonValue hashedValue(const QJsonObject& envelope)
{
    namespace JS = JsonSerialization;
    return QJsonObject{{QStringLiteral("hash"), JS::writeUInt32(JS::envelopeHash(envelope))},
                       {QStringLiteral("content"), envelope}};
}

class SettingsTestStore
{
public:
    // The debounce never fires during a test: tests write with saveSettings().
    static constexpr std::chrono::seconds kSaveDelay{10};

    void start()
    {
        folder = std::make_unique<SettingsTestFolder>();
        store = std::make_unique<Settings>(kSaveDelay);
    }

    void stop()
    {
        store.reset();
        folder.reset();
    }

    std::unique_ptr<SettingsTestFolder> folder;
    std::unique_ptr<Settings> store;
};

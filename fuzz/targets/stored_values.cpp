// The readers of stored values: the versioned envelopes, with and without their
// hash, of the program's records and of the shared kinds, and the JSON leaf
// readers. Whatever they accept is written again in a form that reads back to
// the same written form (a load-save-load cycle keeps the values).

#include "FuzzSupport.h"

#include "Profiles/Profile.h"
#include "Profiles/ProfileInfo.h"
#include "Profiles/ProfilesState.h"
#include "Profiles/ShortcutSettings.h"
#include "Settings/ImagesData.h"
#include "Settings/Settings.h"
#include "common/JsonSerializationVersioned.h"
#include "common/JsonUtils.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <exception>

namespace {

namespace JS = JsonSerialization;

// Composites and records go through their envelope (with or without the hash),
// leaves as they are.
template <typename T>
QJsonValue store(const T& value, bool withHash)
{
    if constexpr (JS::detail::isLeaf<T>)
        return JS::write(value);
    else
        return JS::writeVersioned(value, withHash);
}

template <typename T>
T load(const QJsonValue& json, bool withHash)
{
    if constexpr (JS::detail::isLeaf<T>) {
        return JS::read<T>(json);
    } else {
        T value{};
        JS::readVersioned(json, value, withHash);
        return value;
    }
}

template <typename T>
void cycle(const QJsonValue& json, bool withHash)
{
    T value{};
    try {
        value = load<T>(json, withHash);
    } catch (const std::exception&) {
        return;
    }
    const QJsonValue written = store(value, withHash);
    T again{};
    try {
        again = load<T>(written, withHash);
    } catch (const std::exception&) {
        FUZZ_CHECK(!"a value the program wrote reads back");
    }
    FUZZ_CHECK(store(again, withHash) == written);
}

void leaves(const QJsonValue& json)
{
    QColor color;
    try {
        JsonUtils::readColor(json, color);
        QColor again;
        JsonUtils::readColor(JsonUtils::writeColor(color), again);
        FUZZ_CHECK(JsonUtils::writeColor(again) == JsonUtils::writeColor(color));
    } catch (const std::exception&) {
    }
    JsonUtils::readColorString(json, color);
    QVector<QPointF> points;
    JsonUtils::readPointList(json, points);
    bool flag = false;
    try {
        JsonUtils::readBool(json, flag);
    } catch (const std::exception&) {
    }
    try {
        const auto category = JS::readEnum<Settings::Category>(json);
        FUZZ_CHECK(!Settings::categoryKey(category).isEmpty());
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Any JSON value, not only the objects and arrays a document may hold.
    const QJsonDocument document = QJsonDocument::fromJson("[" + Fuzz::bytes(data, size) + "]");
    if (!document.isArray())
        return 0;
    for (const QJsonValue& json : document.array()) {
        leaves(json);
        for (const bool withHash : {true, false}) {
            cycle<ProfilesState>(json, withHash);
            cycle<Profile>(json, withHash);
            cycle<ProfileInfo>(json, withHash);
            cycle<ShortcutSettings>(json, withHash);
            cycle<ImagesData>(json, withHash);
            cycle<LegacyDeviceImages>(json, withHash);
            cycle<QColor>(json, withHash);
            cycle<QList<QColor>>(json, withHash);
            cycle<QMap<int, QString>>(json, withHash);
            cycle<QString>(json, withHash);
            cycle<QJsonObject>(json, withHash);
            cycle<qint64>(json, withHash);
            cycle<quint16>(json, withHash);
            cycle<bool>(json, withHash);
            cycle<Settings::Category>(json, withHash);
        }
    }
    return 0;
}

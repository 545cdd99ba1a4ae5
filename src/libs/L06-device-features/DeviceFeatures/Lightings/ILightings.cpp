#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/futures/Futures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSet>

#include <cmath>
#include <optional>

LOG_MODULE(FeatureModuleNames::kILightings);

namespace {

const QLatin1Char kExcluded('!');

template <typename E>
std::optional<E> enumeratorNamed(const QString& name)
{
    bool known = false;
    const int value = QMetaEnum::fromType<E>().keyToValue(name.toLatin1().constData(), &known);
    if (!known) {
        LOG_WARNING << "Unknown " << QMetaEnum::fromType<E>().name() << " in the lighting configuration: " << name;
        return std::nullopt;
    }
    return static_cast<E>(value);
}

// The universe less the named values, in no particular order.
template <typename E>
QVector<E> substracted(const QVector<E>& universe, const QVector<E>& named, int entryCount)
{
    if (universe.size() < entryCount) {
        LOG_ERROR << "Substracted list should be smaller!";
    }
    QSet<E> rest(universe.cbegin(), universe.cend());
    for (const E value : named)
        rest.remove(value);
    return QVector<E>(rest.cbegin(), rest.cend());
}

// A list of the configuration: plain, in catalogue order, or, when any entry
// starts with "!", the universe less the named values.
template <typename E>
QVector<E> readList(const QJsonValue& json, const QVector<E>& universe)
{
    const QJsonArray entries = json.toArray();
    bool exclusion = false;
    for (const QJsonValue& entry : entries)
        exclusion = exclusion || entry.toString().startsWith(kExcluded);

    QVector<E> named;
    for (const QJsonValue& entry : entries) {
        const QString name = exclusion ? entry.toString().mid(1) : entry.toString();
        if (const auto value = enumeratorNamed<E>(name))
            named << *value;
    }
    return exclusion ? substracted(universe, named, entries.size()) : named;
}

int readIntegral(const QJsonValue& json)
{
    if (!json.isDouble())
        return -1;
    const double value = json.toDouble();
    if (value != std::floor(value) || value < INT_MIN || value > INT_MAX)
        return -1;
    return int(value);
}

bool readFlag(const QJsonValue& json, bool fallback)
{
    return json.isBool() ? json.toBool() : fallback;
}

} // namespace

ILightings::ILightings(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG << "ILightings";
    loadConfig(config);
}

ILightings::~ILightings()
{
    LOG_DEBUG << "~ILightings";
}

QStringList ILightings::names() const
{
    return {QStringLiteral("ILightings")};
}

Settings::Category ILightings::settingsCategory() const
{
    return Settings::Category::Lightings;
}

void ILightings::loadConfig(const QJsonValue& config)
{
    LOG_DEBUG << "loadConfig";
    m_capabilities = Capabilities{};
    const QJsonObject object = config.toObject();

    for (const QJsonValue& entry : object.value(QLatin1String("modes")).toArray()) {
        if (const auto mode = enumeratorNamed<LightingParameters::Mode>(entry.toString()))
            m_capabilities.modes << *mode;
    }
    m_capabilities.modesWithDelay = readList(object.value(QLatin1String("modesWithDelay")), m_capabilities.modes);

    const QJsonObject directions = object.value(QLatin1String("modesWithDirections")).toObject();
    for (auto it = directions.constBegin(); it != directions.constEnd(); ++it) {
        const auto mode = enumeratorNamed<LightingParameters::Mode>(it.key());
        if (!mode)
            continue;
        for (const LightingParameters::Direction direction : readList(it.value(), LightingParameters::allDirections()))
            m_capabilities.modesWithDirections.insert(*mode, direction);
    }

    m_capabilities.modesWithColors = readList(object.value(QLatin1String("modesWithColors")), m_capabilities.modes);
    m_capabilities.modesWithRandomColor =
        readList(object.value(QLatin1String("modesWithRandomColor")), m_capabilities.modes);

    m_capabilities.minBrightness = readIntegral(object.value(QLatin1String("minBrightness")));
    m_capabilities.maxBrightness = readIntegral(object.value(QLatin1String("maxBrightness")));
    m_capabilities.minDelay = readIntegral(object.value(QLatin1String("minDelay")));
    m_capabilities.maxDelay = readIntegral(object.value(QLatin1String("maxDelay")));

    m_capabilities.isSmoothChanging = readFlag(object.value(QLatin1String("isSmoothChanging")), true);
    m_capabilities.supportsIndexTable = readFlag(object.value(QLatin1String("supportsIndexTable")), false);
    m_capabilities.hasLightingsEnabled = readFlag(object.value(QLatin1String("hasLightingsEnabled")), true);
}

bool ILightings::supportsIndexTable() const
{
    LOG_DEBUG << "supportsIndexTable";
    return m_capabilities.supportsIndexTable;
}

QString ILightings::title() const
{
    return tr("Lighting");
}

bool ILightings::isSmoothChanging() const
{
    LOG_DEBUG << "isSmoothChanging";
    return m_capabilities.isSmoothChanging;
}

LightingModes ILightings::availableModes() const
{
    LOG_DEBUG << "availableModes";
    return m_capabilities.modes;
}

int ILightings::getMinBrightness() const
{
    LOG_DEBUG << "getMinBrightness";
    return m_capabilities.minBrightness;
}

int ILightings::getMaxBrightness() const
{
    LOG_DEBUG << "getMaxBrightness";
    return m_capabilities.maxBrightness;
}

ILightings::DirectionsMap ILightings::directionsAvailability() const
{
    LOG_DEBUG << "directionsAvailability";
    return m_capabilities.modesWithDirections;
}

int ILightings::getMinDelay() const
{
    LOG_DEBUG << "getMinDelay";
    return m_capabilities.minDelay;
}

int ILightings::getMaxDelay() const
{
    LOG_DEBUG << "getMaxDelay";
    return m_capabilities.maxDelay;
}

LightingModes ILightings::delayAvailability() const
{
    LOG_DEBUG << "delayAvailability";
    return m_capabilities.modesWithDelay;
}

LightingModes ILightings::colorsAvailability() const
{
    LOG_DEBUG << "colorsAvailability";
    return m_capabilities.modesWithColors;
}

LightingModes ILightings::randomColorsAvailability() const
{
    LOG_DEBUG << "randomColorsAvailability";
    return m_capabilities.modesWithRandomColor;
}

bool ILightings::hasLightingsEnabled() const
{
    return m_capabilities.hasLightingsEnabled;
}

bool ILightings::getLightingsEnabled() const
{
    return true;
}

QFuture<bool> ILightings::setLightingsEnabled(bool)
{
    return UtilsQt::createReadyFuture(true);
}

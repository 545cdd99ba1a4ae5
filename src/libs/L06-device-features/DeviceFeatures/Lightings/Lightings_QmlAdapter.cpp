#include "L06-device-features/DeviceFeatures/Lightings/Lightings_QmlAdapter.h"

#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"

#include <algorithm>

LOG_MODULE(FeatureModuleNames::kLightings_QmlAdapter);

using Mode = LightingParameters::Mode;
using Direction = LightingParameters::Direction;

namespace {

// Hands the lighting a value that differs from its own and drops the write's
// future; true when it did.
template <class Value, class Arg>
bool writeChanged(ILightings* lighting, Value (ILightings::*get)() const, QFuture<bool> (ILightings::*set)(Arg),
                  const Value& value)
{
    if (!lighting || (lighting->*get)() == value)
        return false;
    (lighting->*set)(value);
    return true;
}

} // namespace

Lightings_QmlAdapter::Lightings_QmlAdapter(const std::weak_ptr<DeviceController>& controller,
                                           const QJsonValue& config, const QList<std::any>&)
    : IDeviceFeature(controller, config)
{
    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const DeviceControllerPtr& device) { collectLightings(device); });
}

Lightings_QmlAdapter::~Lightings_QmlAdapter() = default;

QStringList Lightings_QmlAdapter::names() const
{
    return {QStringLiteral("Lightings_QmlAdapter")};
}

void Lightings_QmlAdapter::releaseReferences()
{
    m_lightings.clear();
}

void Lightings_QmlAdapter::collectLightings(const std::shared_ptr<DeviceController>& device)
{
    for (const IDeviceFeaturePtr& feature : device->getFeatures(QStringLiteral("ILightings"))) {
        auto lighting = std::dynamic_pointer_cast<ILightings>(feature);
        if (!lighting)
            continue;
        m_lightings.append({lighting->names().constLast(), lighting});
        lighting->propagateInvalidationTo(this);
        if (!lifetimeContext())
            return; // the lighting was invalid already, and so is the adapter now
        connect(lighting.get(), &IDeviceFeature::availableChanged, lifetimeContext(), [this] { checkAvailability(); });
        forwardSignals(lighting.get());
    }
    checkAvailability();
}

// Once per lighting, for the adapter's life: initialising again must not add
// a second connection, or every change would reach the interface twice.
void Lightings_QmlAdapter::forwardSignals(ILightings* lighting)
{
    QObject* context = lifetimeContext();
    connect(lighting, &ILightings::brightnessChanged, context, [this](int value) { emit brightnessChanged(value); });
    connect(lighting, &ILightings::delayChanged, context, [this](int value) { emit delayChanged(value); });
    connect(lighting, &ILightings::modeChanged, context, [this](Mode value) { announceMode(value); });
    connect(lighting, &ILightings::directionChanged, context,
            [this](Direction value) { emit directionChanged(value); });
    connect(lighting, &ILightings::colorChanged, context, [this](const QColor& value) { emit colorChanged(value); });
    connect(lighting, &ILightings::customColorsChanged, context,
            [this](const QVector<QColor>& colors) { emit customColorsChanged(colors); });
    connect(lighting, &ILightings::writeInProgressChanged, context, [this](bool inProgress) {
        if (inProgress == m_writeInProgress)
            return;
        m_writeInProgress = inProgress;
        emit writeInProgressChanged(inProgress);
    });
    connect(lighting, &ILightings::lightingsEnabledChanged, context,
            [this](bool enabled) { emit lightingsEnabledChanged(enabled); });
    connect(lighting, &ILightings::isRandomChanged, context, [this] { emit isRandomChanged(isRandom()); });
}

void Lightings_QmlAdapter::checkAvailability()
{
    const bool allAvailable =
        !m_lightings.isEmpty()
        && std::all_of(m_lightings.cbegin(), m_lightings.cend(), [](const Entry& entry) { return entry.lighting->available(); });
    if (!allAvailable)
        setAvailable(false);
    else if (!available())
        initialize();
}

void Lightings_QmlAdapter::initialize()
{
    LOG_DEBUG << "initialize";
    if (m_lightings.isEmpty())
        return;
    // Quietly: the adapter is unavailable now, and the interface reads the name
    // afresh once it is available.
    m_currentLightingName = m_lightings.constFirst().name;

    setAvailable(true);
}

// Every mode change, forwarded or the adapter's own, is followed by what
// depends on the mode; a change of lighting by all of the new one's values.
// Only while available: the values are defined only then. Observers see the
// change itself first, whenever they connected.
void Lightings_QmlAdapter::announceMode(Mode value)
{
    emit modeChanged(value);
    if (available())
        emitModeFollowUp();
}

void Lightings_QmlAdapter::emitModeFollowUp()
{
    emit hasDelayChanged(hasDelay());
    emit availableDirectionsChanged(availableDirections());
    emit hasColorsChanged(hasColors());
    emit hasRandomChanged(hasRandom());
    emit colorChanged(color());
    emit isRandomChanged(isRandom());
}

void Lightings_QmlAdapter::emitLightingSwitch()
{
    emit availableModesChanged(availableModes());
    announceMode(mode());
    emit delayChanged(delay());
    emit brightnessChanged(brightness());
    emit isRandomChanged(isRandom());
    emit directionChanged(direction());
    emit colorChanged(color());
    emit customColorsChanged(customColors());
    emit lightingsEnabledChanged(lightingsEnabled());
}

ILightings* Lightings_QmlAdapter::find(const QString& name, const char* caller) const
{
    for (const Entry& entry : m_lightings) {
        if (entry.name == name)
            return entry.lighting.get();
    }
    LOG_WARNING << caller << ": no lighting named " << name;
    return nullptr;
}

ILightings* Lightings_QmlAdapter::current(const char* caller) const
{
    return find(m_currentLightingName, caller);
}

// ---- reading

QStringList Lightings_QmlAdapter::lightingNames() const
{
    LOG_DEBUG << "";
    QStringList names;
    for (const Entry& entry : m_lightings)
        names.append(entry.name);
    return names;
}

QString Lightings_QmlAdapter::currentLightingName() const
{
    LOG_DEBUG << "";
    return m_currentLightingName;
}

QString Lightings_QmlAdapter::lightingTitle(const QString& lightingName) const
{
    LOG_DEBUG << lightingName;
    const ILightings* lighting = find(lightingName, __func__);
    return lighting ? lighting->title() : QString();
}

int Lightings_QmlAdapter::minBrightness() const
{
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->getMinBrightness() : 0;
}

int Lightings_QmlAdapter::maxBrightness() const
{
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->getMaxBrightness() : 0;
}

int Lightings_QmlAdapter::minDelay() const
{
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->getMinDelay() : 0;
}

int Lightings_QmlAdapter::maxDelay() const
{
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->getMaxDelay() : 0;
}

int Lightings_QmlAdapter::delay() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->getDelay() : 0;
}

Mode Lightings_QmlAdapter::mode() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->getMode() : Mode{};
}

LightingModes Lightings_QmlAdapter::availableModes() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->availableModes() : LightingModes{};
}

// The catalogue order reversed: the direction listed last comes first.
LightingDirections Lightings_QmlAdapter::availableDirections() const
{
    const ILightings* lighting = current(__func__);
    if (!lighting)
        return {};
    return lighting->directionsAvailability().values(lighting->getMode()).toVector();
}

Direction Lightings_QmlAdapter::direction() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->getDirection() : Direction{};
}

int Lightings_QmlAdapter::brightness() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->getBrightness() : 0;
}

QColor Lightings_QmlAdapter::color() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->getColor() : QColor();
}

bool Lightings_QmlAdapter::isRandom() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting && hasRandom() && lighting->getRandom() == LightingParameters::On;
}

QVector<QColor> Lightings_QmlAdapter::customColors() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting ? lighting->getCustomColors() : QVector<QColor>{};
}

bool Lightings_QmlAdapter::hasDelay() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting && lighting->delayAvailability().contains(lighting->getMode());
}

bool Lightings_QmlAdapter::hasColors() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting && lighting->colorsAvailability().contains(lighting->getMode());
}

bool Lightings_QmlAdapter::hasRandom() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting && lighting->randomColorsAvailability().contains(lighting->getMode());
}

bool Lightings_QmlAdapter::isSmoothChanging() const
{
    const ILightings* lighting = current(__func__);
    return lighting && lighting->isSmoothChanging();
}

bool Lightings_QmlAdapter::hasLightingsEnabled() const
{
    const ILightings* lighting = current(__func__);
    return lighting && lighting->hasLightingsEnabled();
}

bool Lightings_QmlAdapter::lightingsEnabled() const
{
    LOG_DEBUG << "";
    const ILightings* lighting = current(__func__);
    return lighting && lighting->getLightingsEnabled();
}

QVariantList Lightings_QmlAdapter::availableModesForQml() const
{
    return LightingParameters::toVariantList(availableModes());
}

QVariantList Lightings_QmlAdapter::availableDirectionsForQml() const
{
    return LightingParameters::toVariantList(availableDirections());
}

QVariantList Lightings_QmlAdapter::customColorsForQml() const
{
    return LightingParameters::toVariantList(customColors());
}

void Lightings_QmlAdapter::setCustomColorsFromQml(const QVariantList& colors)
{
    setCustomColors(LightingParameters::colorsFromVariantList(colors));
}

// ---- writing: the lighting stores and writes, the adapter tells at once and
// drops the write's future (the lightings log their own failures).

void Lightings_QmlAdapter::setCurrentLightingName(const QString& name)
{
    LOG_DEBUG << name;
    if (name == m_currentLightingName)
        return;
    m_currentLightingName = name;
    emit currentLightingNameChanged(name);
    if (available())
        emitLightingSwitch();
}

void Lightings_QmlAdapter::setMode(Mode value)
{
    LOG_DEBUG << value;
    ILightings* lighting = current(__func__);
    if (!writeChanged(lighting, &ILightings::getMode, &ILightings::setMode, value))
        return;
    announceMode(value);

    // A direction the new mode does not offer gives way to its first one.
    const LightingDirections directions = availableDirections();
    if (!directions.isEmpty() && !directions.contains(lighting->getDirection()))
        setDirection(directions.constFirst());
}

void Lightings_QmlAdapter::setDelay(int value)
{
    LOG_DEBUG << value;
    if (writeChanged(current(__func__), &ILightings::getDelay, &ILightings::setDelay, value))
        emit delayChanged(value);
}

void Lightings_QmlAdapter::setDirection(Direction value)
{
    LOG_DEBUG << value;
    if (writeChanged(current(__func__), &ILightings::getDirection, &ILightings::setDirection, value))
        emit directionChanged(value);
}

void Lightings_QmlAdapter::setBrightness(int value)
{
    LOG_DEBUG << value;
    if (writeChanged(current(__func__), &ILightings::getBrightness, &ILightings::setBrightness, value))
        emit brightnessChanged(value);
}

void Lightings_QmlAdapter::setColor(const QColor& value)
{
    LOG_DEBUG << value.name(QColor::HexArgb);
    if (hasColors() && writeChanged(current(__func__), &ILightings::getColor, &ILightings::setColor, value))
        emit colorChanged(value);
}

void Lightings_QmlAdapter::setIsRandom(bool value)
{
    LOG_DEBUG << value;
    ILightings* lighting = current(__func__);
    if (!lighting || !hasRandom() || isRandom() == value)
        return;
    lighting->setRandom(value ? LightingParameters::On : LightingParameters::Off);
    emit isRandomChanged(value);
}

void Lightings_QmlAdapter::setCustomColors(const QVector<QColor>& colors)
{
    LOG_DEBUG << colors.size() << " colours";
    if (writeChanged(current(__func__), &ILightings::getCustomColors, &ILightings::setCustomColors, colors))
        emit customColorsChanged(colors);
}

void Lightings_QmlAdapter::setLightingsEnabled(bool enabled)
{
    LOG_DEBUG << enabled;
    if (writeChanged(current(__func__), &ILightings::getLightingsEnabled, &ILightings::setLightingsEnabled, enabled))
        emit lightingsEnabledChanged(enabled);
}

#include "L06-device-features/DeviceFeatures/MousePerformance/IMousePerformance.h"

#include "L05-device-features-base/IEventsMonitor.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonSerialization.h"
#include "common/JsonSerializationVersioned.h"
#include "common/JsonUtils.h"
#include "kits/futures/Futures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>

#include <cmath>
#include <exception>
#include <stdexcept>

LOG_MODULE(FeatureModuleNames::kIMousePerformance);

namespace {

// A name is looked up exactly; a number is taken as the value, unchecked; any
// other type, or no value, leaves the field as it is.
template <typename E>
void readEnumerator(const QJsonObject& object, const char* key, E& field)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString()) {
        const QMetaEnum meta = QMetaEnum::fromType<E>();
        bool ok = false;
        const int number = meta.keyToValue(value.toString().toUtf8().constData(), &ok);
        if (!ok)
            throw std::invalid_argument(QStringLiteral("Unknown %1: \"%2\"")
                                            .arg(QLatin1String(key), value.toString())
                                            .toStdString());
        field = E(number);
    } else if (value.isDouble()) {
        const double number = value.toDouble();
        field = E(std::trunc(number) == number && std::fabs(number) < 2147483648.0 ? int(number) : 0);
    }
}

} // namespace

IMousePerformance::IMousePerformance(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : FeatureBase(controller, config)
{
}

IMousePerformance::~IMousePerformance()
{
    LOG_DEBUG << "~IMousePerformance";
}

QStringList IMousePerformance::names() const
{
    return {QStringLiteral("IMousePerformance")};
}

Settings::Category IMousePerformance::settingsCategory() const
{
    return Settings::Category::MousePerfomance;
}

int IMousePerformance::pollingRateIndex() const
{
    return -1;
}

QFuture<bool> IMousePerformance::setPollingRateIndex(int)
{
    LOG_ERROR << "Not implemented/supported";
    return UtilsQt::createReadyFuture(false);
}

int IMousePerformance::debounceTime() const
{
    return -1;
}

QFuture<bool> IMousePerformance::setDebounceTime(int)
{
    LOG_ERROR << "Not implemented/supported";
    return UtilsQt::createReadyFuture(false);
}

bool IMousePerformance::horizontalScrollEnabled() const
{
    return false;
}

QFuture<bool> IMousePerformance::setHorizontalScrollEnabled(bool)
{
    LOG_ERROR << "Not implemented/supported";
    return UtilsQt::createReadyFuture(false);
}

void IMousePerformance::loadConfig(const QJsonValue& config)
{
    LOG_DEBUG << "loadConfig";
    m_config.pollingRates.clear();
    const QJsonObject object = config.toObject();

    readEnumerator(object, "dpiFormula", m_config.dpiFormula);
    m_config.dpiSlotCount = JsonSerialization::readInt32(object.value(QLatin1String("dpiSlotCount")));
    m_config.dpiMin = JsonSerialization::readInt32(object.value(QLatin1String("dpiMin")));
    m_config.dpiMax = JsonSerialization::readInt32(object.value(QLatin1String("dpiMax")));
    m_config.dpiStep = JsonSerialization::readInt32(object.value(QLatin1String("dpiStep")));
    readEnumerator(object, "dpiIndication", m_config.dpiIndication);

    if (object.contains(QLatin1String("debounceTimeMax")))
        m_config.debounceTimeMax = JsonSerialization::readInt32(object.value(QLatin1String("debounceTimeMax")));
    if (object.contains(QLatin1String("canEnableHorizontalScroll")))
        JsonUtils::readBool(object.value(QLatin1String("canEnableHorizontalScroll")),
                            m_config.canEnableHorizontalScroll);

    const QJsonValue rates = object.value(QLatin1String("pollingRates"));
    if (rates.isArray()) {
        for (const QJsonValue& rate : rates.toArray()) {
            const double hz = rate.toDouble();
            m_config.pollingRates << (std::trunc(hz) == hz && std::fabs(hz) < 2147483648.0 ? int(hz) : 0);
        }
    }
}

void IMousePerformance::onDependenciesSetup(const std::shared_ptr<DeviceController>&)
{
    if (eventsMonitor() && lifetimeContext())
        connect(eventsMonitor().get(), &IEventsMonitor::settingsChanged, lifetimeContext(),
                [this] { onDeviceSettingsChanged(); });
}

void IMousePerformance::checkSlotCount() const
{
    if (m_config.dpiSlotCount <= dpiSlotLimit())
        return;
    const QString message = QStringLiteral("%1: \"dpiSlotCount\" %2 exceeds the %3 slots of the device header")
                                .arg(featureName())
                                .arg(m_config.dpiSlotCount)
                                .arg(dpiSlotLimit());
    LOG_ERROR << message;
    throw std::invalid_argument(message.toStdString());
}

std::optional<quint8> IMousePerformance::dpiToCode(int dpi) const
{
    return dpiToCode(m_config.dpiFormula, dpi);
}

std::optional<quint8> IMousePerformance::dpiToCode(DpiFormula formula, int dpi)
{
    constexpr int kThreshold = 5000;
    const bool high = dpi >= kThreshold;
    switch (formula) {
    case MousePerformanceParameters::Evision_V1:
        return quint8(high ? dpi / 100 + 49 : dpi / 50 - 1);
    case MousePerformanceParameters::Evision_V2:
        return quint8(high ? dpi / 200 + 23 : dpi / 100 - 2);
    case MousePerformanceParameters::Brask:
        return quint8(dpi / 100);
    case MousePerformanceParameters::Vorlan:
        return quint8((dpi - 1) / 100);
    }
    return std::nullopt;
}

QVector<int> IMousePerformance::completeDpis(QVector<int> stored, const QVector<int>& defaults) const
{
    for (int slot = stored.size(); slot < m_config.dpiSlotCount; ++slot)
        stored << defaults.value(slot, defaults.isEmpty() ? m_config.dpiMin : defaults.constLast());
    return stored;
}

QJsonValue IMousePerformance::writeDpiSlots(const QVector<int>& dpis)
{
    return JsonSerialization::write(dpis);
}

QVector<int> IMousePerformance::readDpiSlots(const QJsonValue& stored)
{
    if (!stored.isObject() || !stored[QLatin1String("content")].isArray())
        return {};
    try {
        return JsonSerialization::read<QVector<int>>(stored);
    } catch (const std::exception&) {
        LOG_ERROR << "Unreadable \"dpiSlots\"; the slots take their defaults";
        return {};
    }
}

void IMousePerformance::assertAvailable() const
{
    if (!available()) {
        LOG_CRITICAL << "Assertion failed: " << "available()";
    }
}

#include "L06-device-features/DeviceFeatures/KeyboardPerformance/IKeyboardPerformance.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>

#include <cmath>
#include <stdexcept>

LOG_MODULE(FeatureModuleNames::kIKeyboardPerformance);

namespace {

// A whole number in int's range; 0 for anything else.
int intOf(const QJsonValue& value)
{
    const double number = value.toDouble();
    return std::trunc(number) == number && std::fabs(number) < 2147483648.0 ? int(number) : 0;
}

QVector<int> ratesOf(const QJsonValue& rates)
{
    QVector<int> list;
    for (const QJsonValue& rate : rates.toArray())
        list << intOf(rate);
    return list;
}

} // namespace

IKeyboardPerformance::IKeyboardPerformance(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : FeatureBase(controller, config)
{
}

IKeyboardPerformance::~IKeyboardPerformance()
{
    LOG_DEBUG << "~IKeyboardPerformance";
}

QStringList IKeyboardPerformance::names() const
{
    return {QStringLiteral("IKeyboardPerformance")};
}

Settings::Category IKeyboardPerformance::settingsCategory() const
{
    return Settings::Category::KeyboardPerformance;
}

bool IKeyboardPerformance::isLockEnabled(KeyboardPerformanceParameters::Lock lock) const
{
    return lock != KeyboardPerformanceParameters::Win;
}

int IKeyboardPerformance::availableLocksMask() const
{
    int mask = 0;
    for (const Lock lock : m_availableLocks)
        mask |= lock;
    return mask;
}

void IKeyboardPerformance::loadConfig(const QJsonValue& config)
{
    LOG_DEBUG << "loadConfig";
    m_pollingRatesWired.clear();
    m_pollingRatesDongle.clear();
    m_availableLocks.clear();
    const QJsonObject object = config.toObject();
    m_pollingRatesWired = ratesOf(object.value(QLatin1String("pollingRatesWired")));
    m_pollingRatesDongle = ratesOf(object.value(QLatin1String("pollingRatesDongle")));
    if (!object.contains(QLatin1String("availableLocks")))
        return;
    const QMetaEnum meta = QMetaEnum::fromType<Lock>();
    for (const QJsonValue& element : object.value(QLatin1String("availableLocks")).toArray()) {
        if (element.isString()) {
            bool known = false;
            const int value = meta.keyToValue(element.toString().toLatin1().constData(), &known);
            if (!known)
                throw std::invalid_argument(
                    QStringLiteral("Unknown lock \"%1\" in \"availableLocks\"").arg(element.toString()).toStdString());
            m_availableLocks << Lock(value);
        } else {
            m_availableLocks << Lock(element.isDouble() ? intOf(element) : 0);
        }
    }
}

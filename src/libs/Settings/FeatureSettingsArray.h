#pragma once

#include "Settings/FeatureSettingsBase.h"
#include "common/JsonSerializationVersioned.h"

#include <QVector>

#include <algorithm>

namespace FSInternal {

// One value per hardware profile, stored as the hashed envelope of the list of
// T's envelopes. The number of values is always the hardware-profile count the
// shape was built with, and the current index always names one of them.
template <typename T, typename C>
class FeatureSettingsArray final : public FeatureSettingsBase<T, C>
{
public:
    using Defaults = typename FeatureSettingsBase<T, C>::Defaults;

    FeatureSettingsArray(Defaults defaults, int count) : FeatureSettingsBase<T, C>(std::move(defaults))
    {
        m_values.reserve(count);
        for (int i = 0; i < count; ++i)
            m_values.append(this->defaultFor(i));
    }

    // The index comes from the device; one outside the values is refused.
    void setCurrentIndex(int index) override
    {
        if (index < 0 || index >= m_values.size()) {
            LOG_WARNING_TO(kFeatureSettingsLogger) << "Hardware profile index " << index << " refused for "
                                                   << this->name() << ": it has " << m_values.size() << " values";
            return;
        }
        m_currentIndex = index;
    }
    int currentIndex() const override { return m_currentIndex; }
    int count() const override { return m_values.size(); }
    const T& current() const override { return m_values.at(m_currentIndex); }
    T& current() override { return m_values[m_currentIndex]; }

    void save() const override { this->store(JsonSerialization::writeVersioned(m_values, true)); }

    // A stored list of another length (the device's profile count changed, or the
    // value was stored by the single shape) is cut, or filled up with defaults.
    void fromJson(const QJsonValue& stored) override
    {
        QVector<T> values;
        JsonSerialization::readVersioned(stored, values, true);
        if (values.size() != m_values.size()) {
            LOG_WARNING_TO(kFeatureSettingsLogger) << "Stored settings of " << this->name() << " hold "
                                                   << values.size() << " values for " << m_values.size()
                                                   << " hardware profiles";
            values.resize(std::min(values.size(), m_values.size()));
            for (int i = values.size(); i < m_values.size(); ++i)
                values.append(this->defaultFor(i));
        }
        m_values = std::move(values);
    }

    void resetToDefaults() override
    {
        for (int i = 0; i < m_values.size(); ++i)
            m_values[i] = this->defaultFor(i);
    }

private:
    int m_currentIndex = 0;
    QVector<T> m_values;
};

} // namespace FSInternal

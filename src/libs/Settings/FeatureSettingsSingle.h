#pragma once

#include "Settings/FeatureSettingsBase.h"
#include "common/JsonSerializationVersioned.h"

namespace FSInternal {

// One value for the whole device, stored as T's hashed envelope.
template <typename T, typename C>
class FeatureSettingsSingle final : public FeatureSettingsBase<T, C>
{
public:
    using Defaults = typename FeatureSettingsBase<T, C>::Defaults;

    explicit FeatureSettingsSingle(Defaults defaults)
        : FeatureSettingsBase<T, C>(std::move(defaults)), m_value(this->defaultFor(0))
    {
    }

    void setCurrentIndex(int) override {}
    int currentIndex() const override { return 0; }
    int count() const override { return 1; }
    const T& current() const override { return m_value; }
    T& current() override { return m_value; }

    void save() const override { this->store(JsonSerialization::writeVersioned(m_value, true)); }

    void fromJson(const QJsonValue& stored) override { JsonSerialization::readVersioned(stored, m_value, true); }

    void resetToDefaults() override { m_value = this->defaultFor(0); }

private:
    T m_value;
};

} // namespace FSInternal

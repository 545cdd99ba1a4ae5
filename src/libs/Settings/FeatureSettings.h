#pragma once

// A configurable feature's user-visible settings: one value of T for the whole
// device, or one per hardware profile, kept under the device's identity and the
// feature's category in the store C (see FeatureSettingsBase.h for what C offers).
//
// The feature's use of it:
//   1. construct with the defaults function;
//   2. the feature framework calls setProfilesCount once with the device's
//      hardware-profile count (through IFeatureSettings);
//   3. on every initialisation: setup(class name, device uid, category), then
//      reload() (which returns the previous value, for change signals), then
//      setCurrentIndex(hardware-profile index) when isArray();
//   4. on every user change: edit current(), then save().
// A profile switch is step 3 again: reload reads the newly selected profile.
// loadedFrom() names the profile the values came from; a reply to a read of the
// device issued for them asks it, and holdsSelected(), before it changes them
// (WriteGeneration.h).
// A save before the first setup has no key to store under: it stores nothing and
// the first such save logs a Warning naming the settings type.
//
// Stored form (hash at the top only):
//   single: {"hash", "content": {"content": T's content, "version": T's version}}
//   array:  {"hash", "content": {"content": [T's envelope, ...], "version": 0}}

#include "Settings/FeatureSettingsArray.h"
#include "Settings/FeatureSettingsSingle.h"
#include "Settings/IFeatureSettings.h"

#include <variant>

template <typename T, typename C>
class FeatureSettings final : public IFeatureSettings
{
public:
    using Defaults = typename FSInternal::FeatureSettingsBase<T, C>::Defaults;

    explicit FeatureSettings(Defaults defaults = {})
        : m_shape(std::in_place_type<Single>, std::move(defaults))
    {
    }

    void setProfilesCount(int count) override
    {
        Defaults defaults = active().defaults();
        if (count < 2)
            m_shape.template emplace<Single>(std::move(defaults));
        else
            m_shape.template emplace<Array>(std::move(defaults), count);
    }

    bool isArray() const override { return std::holds_alternative<Array>(m_shape); }

    void setup(const QString& name, UniqueDeviceId uid, Settings::Category category)
    {
        active().setup(name, uid, category);
    }
    T reload() { return active().reload(); }
    void save() const { active().save(); }
    quint32 loadedFrom() const { return active().loadedFrom(); }
    bool holdsSelected() const { return active().holdsSelected(); }

    const T& current() const { return active().current(); }
    T& current() { return active().current(); }
    int currentIndex() const { return active().currentIndex(); }
    void setCurrentIndex(int index) { active().setCurrentIndex(index); }
    int count() const { return active().count(); }

    // Another hardware profile's value than the current one (a read-back issued
    // for it before the device moved on), read or stored; the current index stays.
    T valueAt(int index)
    {
        const int now = currentIndex();
        setCurrentIndex(index);
        T value = current();
        setCurrentIndex(now);
        return value;
    }
    void saveAt(int index, const T& value)
    {
        const int now = currentIndex();
        setCurrentIndex(index);
        current() = value;
        save();
        setCurrentIndex(now);
    }

private:
    using Base = FSInternal::FeatureSettingsBase<T, C>;
    using Single = FSInternal::FeatureSettingsSingle<T, C>;
    using Array = FSInternal::FeatureSettingsArray<T, C>;

    Base& active()
    {
        return std::visit([](auto& shape) -> Base& { return shape; }, m_shape);
    }
    const Base& active() const
    {
        return std::visit([](const auto& shape) -> const Base& { return shape; }, m_shape);
    }

    std::variant<Single, Array> m_shape;
};

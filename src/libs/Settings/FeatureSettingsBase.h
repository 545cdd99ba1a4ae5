#pragma once

// What both storage shapes of FeatureSettings share: the key under which the
// value is stored, the feature's defaults, and loading.

#include "Settings/Settings.h"
#include "Settings/UniqueDeviceId.h"
#include "kits/log/Log.h"

#include <QJsonValue>
#include <QString>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace FSInternal {

inline constexpr Log::ModuleLogger kFeatureSettingsLogger{"FeatureSettingsBase"};

// The readable name of a settings type, for records written before the settings have a name of their own.
template <typename T>
QString settingsTypeName()
{
    const char* mangled = typeid(T).name();
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                          std::free);
    return QString::fromLatin1(demangled ? demangled.get() : mangled);
}

// C, the store that keeps the values, is Settings (the common settings file) or
// the profiles controller (the selected software profile). It must offer:
//   static C* instance();                                    // null while it is not alive
//   QJsonValue loadPerDevice(UniqueDeviceId, Settings::Category);  // Undefined when absent
//   void savePerDevice(UniqueDeviceId, Settings::Category, const QJsonValue&);
//   void keepAsidePerDevice(UniqueDeviceId, Settings::Category);   // before an unreadable value is overwritten
template <typename C, typename = void>
struct IsFeatureSettingsStore : std::false_type
{
};
template <typename C>
struct IsFeatureSettingsStore<
    C, std::void_t<decltype(static_cast<C*>(C::instance())),
                   decltype(static_cast<QJsonValue>(
                       std::declval<C&>().loadPerDevice(UniqueDeviceId{}, Settings::Category{}))),
                   decltype(std::declval<C&>().savePerDevice(UniqueDeviceId{}, Settings::Category{}, QJsonValue{})),
                   decltype(std::declval<C&>().keepAsidePerDevice(UniqueDeviceId{}, Settings::Category{}))>>
    : std::true_type
{
};

// Which of its sets of values the store serves now: a store of software
// profiles names its selected profile (selectedProfileUid), one without
// profiles always gives 0.
template <typename C, typename = void>
struct StoreSource
{
    static quint32 of(const C&) { return 0; }
};
template <typename C>
struct StoreSource<C, std::void_t<decltype(quint32(std::declval<const C&>().selectedProfileUid()))>>
{
    static quint32 of(const C& store) { return store.selectedProfileUid(); }
};

template <typename T, typename C>
class FeatureSettingsBase
{
public:
    // The default of the value of hardware profile i; may be empty, which gives T{}.
    using Defaults = std::function<T(int)>;

    explicit FeatureSettingsBase(Defaults defaults) : m_defaults(std::move(defaults)) {}
    virtual ~FeatureSettingsBase() = default;

    virtual void setCurrentIndex(int index) = 0;
    virtual int currentIndex() const = 0;
    virtual int count() const = 0;
    virtual const T& current() const = 0;
    virtual T& current() = 0;
    virtual void save() const = 0;
    // Replaces the values only when the whole stored value was read; raises otherwise.
    virtual void fromJson(const QJsonValue& stored) = 0;
    virtual void resetToDefaults() = 0;

    const Defaults& defaults() const { return m_defaults; }

    // The software profile the values were last loaded from: 0 before the
    // first reload and for a store without profiles.
    quint32 loadedFrom() const { return m_source; }
    // True while the store still serves the profile the values came from, so
    // that a save lands where they were loaded from. Without a store nothing is
    // loaded or saved, and nothing can land elsewhere.
    bool holdsSelected() const
    {
        const C* store = C::instance();
        return !store || StoreSource<C>::of(*store) == m_source;
    }

    // Records the key under which the value is stored. Once set up, later calls
    // change nothing until the shape is rebuilt.
    void setup(const QString& name, UniqueDeviceId uid, Settings::Category category)
    {
        if (m_uid != 0 && !m_name.isEmpty() && m_category != Settings::Category::None) {
            LOG_DEBUG_TO(kFeatureSettingsLogger) << "FeatureSettings for " << m_name << " already set up!";
            return;
        }
        m_name = name;
        m_uid = uid;
        m_category = category;
        m_setUp = true;
        LOG_DEBUG_TO(kFeatureSettingsLogger) << "FeatureSettings for " << m_name << " successfully set up.";
    }

    // Loads the stored value, or the defaults when nothing is stored. An unreadable
    // value leaves the values as they were. Returns the value current before the call.
    T reload()
    {
        T previous = current();
        C* store = liveStore();
        if (!store)
            return previous;
        m_source = StoreSource<C>::of(*store);
        const QJsonValue stored = store->loadPerDevice(m_uid, m_category);
        if (stored.isUndefined()) {
            LOG_DEBUG_TO(kFeatureSettingsLogger) << "Settings for " << m_name << " not found! Resetting to defaults.";
            resetToDefaults();
            return previous;
        }
        try {
            fromJson(stored);
        } catch (const std::exception&) {
            LOG_ERROR_TO(kFeatureSettingsLogger) << "Failed to load " << m_name << " settings!";
            store->keepAsidePerDevice(m_uid, m_category);
            return previous;
        }
        LOG_DEBUG_TO(kFeatureSettingsLogger) << "Settings for " << m_name << " successfully loaded.";
        return previous;
    }

protected:
    T defaultFor(int index) const { return m_defaults ? m_defaults(index) : T{}; }

    // Before setup the value has no key yet: nothing is stored, and the first
    // such attempt says so.
    void store(const QJsonValue& envelope) const
    {
        if (!m_setUp) {
            if (!m_refusedSaveReported) {
                m_refusedSaveReported = true;
                LOG_WARNING_TO(kFeatureSettingsLogger)
                    << "Settings " << settingsTypeName<T>() << " saved before setup: nothing is stored";
            }
            return;
        }
        if (C* store = liveStore())
            store->savePerDevice(m_uid, m_category, envelope);
    }

    const QString& name() const { return m_name; }

private:
    C* liveStore() const
    {
        static_assert(IsFeatureSettingsStore<C>::value,
                      "the store of FeatureSettings needs instance, loadPerDevice, savePerDevice and keepAsidePerDevice");
        C* store = C::instance();
        if (!store) {
            LOG_ERROR_TO(kFeatureSettingsLogger) << "No settings store for " << m_name;
        }
        return store;
    }

    QString m_name;
    UniqueDeviceId m_uid = 0;
    Settings::Category m_category = Settings::Category::None;
    Defaults m_defaults;
    quint32 m_source = 0;
    bool m_setUp = false;
    mutable bool m_refusedSaveReported = false;
};

} // namespace FSInternal

// Gives the keyboard panel tests real chip-vendor keyboard features over the
// emulated table device, as the context object "KeyboardRig":
//
//   const feature = KeyboardRig.createPerformance({ pollingRatesWired: [...], ... })  // available, or null
//   const modTap = KeyboardRig.createModTap({ conflictKeys: ["Key_Fn"] })
//   KeyboardRig.modeByte("performance", 22)                                          // that keyboard's byte

#include "QmlTestSetup.h"

#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/ModTap/ModTap_Vorlan.h"
#include "L06-device-features/DeviceFeatures/MouseRig.h"
#include "L06-device-features/DeviceFeatures/OsSwitcher/OsSwitcher_Vorlan.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {

class KeyboardPanelRig : public QObject
{
    Q_OBJECT

public:
    // Each a keyboard of its own; all of them live until reset().
    Q_INVOKABLE QObject* createPerformance(const QVariantMap& config) { return start(m_performance, config); }
    Q_INVOKABLE QObject* createModTap(const QVariantMap& config) { return start(m_modTap, config); }
    Q_INVOKABLE QObject* createOsSwitcher() { return start(m_osSwitcher, {}); }

    // The byte of the mode table of the keyboard behind "performance", "modTap" or "osSwitcher".
    Q_INVOKABLE int modeByte(const QString& keyboard, int offset) const
    {
        const Emu::EvisionTableDevice* device = table(keyboard);
        return device ? quint8(device->table(0x05).mid(offset, 1).at(0)) : -1;
    }

    // A change made on that keyboard itself, then its settings-changed report.
    Q_INVOKABLE void changeOnKeyboard(const QString& keyboard, int offset, int value)
    {
        if (keyboard == QLatin1String("performance"))
            change(*m_performance, offset, value);
        else if (keyboard == QLatin1String("modTap"))
            change(*m_modTap, offset, value);
        else
            change(*m_osSwitcher, offset, value);
    }

    Q_INVOKABLE void reset()
    {
        m_performance.reset();
        m_modTap.reset();
        m_osSwitcher.reset();
        m_profiles.reset();
    }

private:
    template <class Feature>
    using Rig = MouseTest::MouseRig<Feature>;

    template <class Feature>
    QObject* start(std::unique_ptr<Rig<Feature>>& rig, const QVariantMap& config)
    {
        if (!m_profiles)
            m_profiles = std::make_unique<MouseTest::Profiles>();
        Emu::EvisionTableDevice::Options options;
        options.family = Emu::EvisionTableDevice::Family::Vorlan;
        options.requireChecksum = true;
        rig = std::make_unique<Rig<Feature>>(QJsonObject::fromVariantMap(config), options);
        if (!rig->start())
            return nullptr;
        QQmlEngine::setObjectOwnership(rig->feature.get(), QQmlEngine::CppOwnership);
        return rig->feature.get();
    }

    template <class Feature>
    static void change(Rig<Feature>& rig, int offset, int value)
    {
        rig.mouse().changeOnKeyboard(offset, QByteArray(1, char(value)));
        emit rig.monitor->settingsChanged();
    }

    const Emu::EvisionTableDevice* table(const QString& keyboard) const
    {
        if (keyboard == QLatin1String("performance") && m_performance)
            return &m_performance->mouse();
        if (keyboard == QLatin1String("modTap") && m_modTap)
            return &m_modTap->mouse();
        if (keyboard == QLatin1String("osSwitcher") && m_osSwitcher)
            return &m_osSwitcher->mouse();
        return nullptr;
    }

    std::unique_ptr<MouseTest::Profiles> m_profiles;
    std::unique_ptr<Rig<KeyboardPerformance_Evision>> m_performance;
    std::unique_ptr<Rig<ModTap_Vorlan>> m_modTap;
    std::unique_ptr<Rig<OsSwitcher_Vorlan>> m_osSwitcher;
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    auto* rig = new KeyboardPanelRig;
    QObject::connect(engine, &QObject::destroyed, rig, [rig] { delete rig; });
    engine->rootContext()->setContextProperty(QStringLiteral("KeyboardRig"), rig);
});

} // namespace

#include "KeyboardPanelRig.moc"

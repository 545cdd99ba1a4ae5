// Gives the panel tests a real maker-firmware mouse feature over the emulated
// table device, as the context object "MouseRig":
//
//   const feature = MouseRig.create({ dpiFormula: "Vorlan", ... })   // available, or null
//   MouseRig.dpiTable()                                               // the DPI header, in hex

#include "QmlTestSetup.h"

#include "L06-device-features/DeviceFeatures/MouseRig.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Vorlan.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {

class MousePanelRig : public QObject
{
    Q_OBJECT

public:
    using Rig = MouseTest::MouseRig<MousePerformance_Vorlan>;

    // A new mouse with this configuration, in a settings folder of its own.
    Q_INVOKABLE QObject* create(const QVariantMap& config)
    {
        reset();
        m_profiles = std::make_unique<MouseTest::Profiles>();
        m_mouse = std::make_unique<Rig>(QJsonObject::fromVariantMap(config), Emu::EvisionTableDevice::Family::Vorlan);
        if (!m_mouse->start())
            return nullptr;
        QQmlEngine::setObjectOwnership(m_mouse->feature.get(), QQmlEngine::CppOwnership);
        return m_mouse->feature.get();
    }

    Q_INVOKABLE QString dpiTable() const
    {
        return m_mouse ? QString::fromLatin1(m_mouse->mouse().table(0x7F).toHex()) : QString();
    }

    Q_INVOKABLE void reset()
    {
        m_mouse.reset();
        m_profiles.reset();
    }

private:
    std::unique_ptr<MouseTest::Profiles> m_profiles;
    std::unique_ptr<Rig> m_mouse;
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    auto* rig = new MousePanelRig;
    QObject::connect(engine, &QObject::destroyed, rig, [rig] { delete rig; });
    engine->rootContext()->setContextProperty(QStringLiteral("MouseRig"), rig);
});

} // namespace

#include "MousePanelRig.moc"

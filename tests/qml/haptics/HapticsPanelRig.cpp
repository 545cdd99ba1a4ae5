// Gives the haptics tests the real chip-vendor feature over the emulated mouse,
// and the real presets model, as the context objects "HapticsRig" and
// "HapticsModel":
//
//   const feature = HapticsRig.create()     // available and shown by HapticsModel, or null
//   HapticsRig.record(1)                    // preset 1's record on the mouse, in hex

#include "QmlTestSetup.h"

#include "L06-device-features/DeviceFeatures/Haptics/Haptics_Evision.h"
#include "L06-device-features/DeviceFeatures/MouseRig.h"
#include "L09-haptics-model/HapticsModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {

class HapticsPanelRig : public QObject
{
    Q_OBJECT

public:
    using Rig = MouseTest::MouseRig<Haptics_Evision>;

    explicit HapticsPanelRig(HapticsModel* model) : m_model(model) {}

    // The M5 with its catalogue entry, in a settings folder of its own.
    Q_INVOKABLE QObject* create()
    {
        reset();
        m_profiles = std::make_unique<MouseTest::Profiles>();
        m_mouse = std::make_unique<Rig>(m5Config(), Emu::EvisionTableDevice::Family::Evision);
        if (!m_mouse->start())
            return nullptr;
        m_model->setCurrentDevice(m_mouse->device.controller());
        QQmlEngine::setObjectOwnership(m_mouse->feature.get(), QQmlEngine::CppOwnership);
        return m_mouse->feature.get();
    }

    Q_INVOKABLE QString record(int index) const
    {
        return m_mouse ? QString::fromLatin1(m_mouse->mouse().table(0x7D).mid(index * 7, 7).toHex()) : QString();
    }

    // The name the feature keeps for a preset.
    Q_INVOKABLE QString presetName(int index) const
    {
        return m_mouse ? m_mouse->feature->at(index).name : QString();
    }

    Q_INVOKABLE int recordWrites() const
    {
        return m_mouse ? m_mouse->mouse().trace().filter(QStringLiteral("W 7d")).size() : 0;
    }

    Q_INVOKABLE void reset()
    {
        m_model->setCurrentDevice(std::weak_ptr<DeviceController>());
        m_mouse.reset();
        m_profiles.reset();
    }

private:
    static QJsonObject m5Config()
    {
        QFile catalogue(QStringLiteral(ZEL_M5_CATALOGUE));
        catalogue.open(QIODevice::ReadOnly);
        const QJsonArray entries = QJsonDocument::fromJson(catalogue.readAll()).array();
        for (const QJsonValue& feature : entries.at(0)[QLatin1String("features")].toArray()) {
            if (feature[QLatin1String("name")].toString() == QLatin1String("Haptics_Evision"))
                return feature[QLatin1String("config")].toObject();
        }
        return {};
    }

    HapticsModel* m_model;
    std::unique_ptr<MouseTest::Profiles> m_profiles;
    std::unique_ptr<Rig> m_mouse;
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    auto* model = new HapticsModel;
    auto* rig = new HapticsPanelRig(model);
    QObject::connect(engine, &QObject::destroyed, rig, [rig, model] {
        delete rig;
        delete model;
    });
    engine->rootContext()->setContextProperty(QStringLiteral("HapticsRig"), rig);
    engine->rootContext()->setContextProperty(QStringLiteral("HapticsModel"), model);
});

} // namespace

#include "HapticsPanelRig.moc"

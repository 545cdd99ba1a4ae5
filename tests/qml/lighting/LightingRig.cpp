// Gives the lighting screen's tests real devices: the built-in catalogue, the
// registered feature classes and the real devices list, with the virtual
// device or an emulated K75 on the fake HID backend. Published as the context
// objects "LightingRig" and "DevicesListModel":
//
//   LightingRig.addVirtual()          // the virtual device, selected
//   LightingRig.plugK75()             // an emulated K75, selected
//   LightingRig.feature("Lightings_QmlAdapter")   // available, or null
//   LightingRig.removeAll()           // every device leaves
//   LightingRig.standalone(config)    // an adapter over a Lightings_Stub of this config, outside the list
//   LightingRig.modeTable(offset, length), LightingRig.customColors(profile)   // the K75's memory, in hex
//   LightingRig.scriptCapture(fails)  // the selected device's Audio Sync hears a scripted capture

#include "QmlTestSetup.h"

#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "DeviceFeatures/MusicReactive/FakeBandSource.h"
#include "L05-device-features-base/DeviceController.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_QmlAdapter.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Stub.h"
#include "L09-devices-list-model/DevicesListModel.h"

#include <QJsonObject>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {

constexpr int kCustomColorsStride = 0x200;

class LightingRig : public QObject
{
    Q_OBJECT

public:
    LightingRig()
    {
        m_model = std::make_unique<DevicesListModel>(m_rig.list.get(), true);
    }

    ~LightingRig() override
    {
        dropStandalone();
        m_model.reset();
    }

    DevicesListModel* model() const { return m_model.get(); }

    Q_INVOKABLE void addVirtual() { m_model->injectVirtualDevice(QStringLiteral("Demo"), QStringLiteral("Demo")); }

    Q_INVOKABLE void plugK75() { m_keyboard = m_rig.plug(kK75); }

    // Selects the device of this row of the devices list.
    Q_INVOKABLE void select(int row) { m_model->setData(m_model->index(row), true, DevicesListModel::IsSelectedRole); }
    Q_INVOKABLE int deviceCount() const { return m_model->rowCount(); }

    Q_INVOKABLE void removeAll()
    {
        m_model->removeVirtualDevice(QStringLiteral("Demo"), QStringLiteral("Demo"));
        if (m_keyboard) {
            m_keyboard->vanish();
            m_rig.hid.unplugContainer(QStringLiteral("kb"));
        }
    }

    Q_INVOKABLE QObject* standalone(const QVariantMap& config)
    {
        dropStandalone();
        m_standalone = std::make_shared<DeviceController>(Version{0}, false);
        m_standalone->addFeature(std::make_shared<Lightings_Stub>(m_standalone, QJsonObject::fromVariantMap(config),
                                                                  QList<std::any>{}));
        auto adapter = std::make_shared<Lightings_QmlAdapter>(m_standalone, QJsonValue(), QList<std::any>{});
        m_standalone->addFeature(adapter);
        m_standalone->markComplete();
        QQmlEngine::setObjectOwnership(adapter.get(), QQmlEngine::CppOwnership);
        return adapter.get();
    }

    // The selected device's feature while it is available, else null.
    Q_INVOKABLE QObject* feature(const QString& name) const
    {
        const DeviceControllerPtr device = m_model->selectedDevice().lock();
        const IDeviceFeaturePtr found = device ? device->getFeature(name) : nullptr;
        if (!found || !found->available())
            return nullptr;
        QQmlEngine::setObjectOwnership(found.get(), QQmlEngine::CppOwnership);
        return found.get();
    }

    // The selected device's Audio Sync listens to a scripted capture instead of
    // the system's: a silent one, or one that fails at once as without a sound server.
    Q_INVOKABLE bool scriptCapture(bool fails)
    {
        auto* music = qobject_cast<IMusicReactive*>(feature(QStringLiteral("IMusicReactive")));
        if (!music)
            return false;
        m_bands.setCaptureFails(fails);
        music->setSpectrumSource(m_bands.source());
        return true;
    }

    Q_INVOKABLE bool keyboardIdle() const { return m_keyboard && !m_keyboard->inSession(); }

    Q_INVOKABLE QString modeTable(int offset, int length) const
    {
        return m_keyboard ? QString::fromLatin1(m_keyboard->table(0x05).mid(offset, length).toHex()) : QString();
    }

    Q_INVOKABLE QString customColors(int profile) const
    {
        return m_keyboard ? QString::fromLatin1(m_keyboard->customColors(profile, kCustomColorsStride).toHex())
                          : QString();
    }

private:
    void dropStandalone()
    {
        if (m_standalone)
            m_standalone->invalidate();
        m_standalone.reset();
    }

    FakeBandSource m_bands;
    CatalogueRig m_rig;
    std::shared_ptr<DeviceController> m_standalone;
    std::unique_ptr<DevicesListModel> m_model;
    std::unique_ptr<Emu::EvisionTableDevice> m_keyboard;
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    auto* rig = new LightingRig;
    QObject::connect(engine, &QObject::destroyed, rig, [rig] { delete rig; });
    engine->rootContext()->setContextProperty(QStringLiteral("LightingRig"), rig);
    engine->rootContext()->setContextProperty(QStringLiteral("DevicesListModel"), rig->model());
});

} // namespace

#include "LightingRig.moc"

// Gives the Vernil Step tests a real SOCD_Vorlan over the emulated keyboard and
// the real SOCDListModel, as the context objects "SocdRig" and "SOCDListModel",
// beside the profile services the main content needs. The keyboard becomes the
// selected device of the "DevicesListModel" stand-in, so the control panel
// hands it to the model as in the program:
//
//   const feature = SocdRig.create()      // available, the model on its device; or null
//   SocdRig.pairsEntry(8)                 // the pairs-table entry of key index 8, in hex

#include "ProfilesServices.h"
#include "QmlTestSetup.h"

#include "DeviceKeys/Tools.h"
#include "L06-device-features/DeviceFeatures/SOCD/SocdRig.h"
#include "L09-socd-list-model/SOCDListModel.h"
#include "Translations/ZelTranslator.h"
#include "kits/qmlutils/UtilsQtQml.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>

#include <memory>

namespace {

class SocdPanelRig : public QObject
{
    Q_OBJECT

public:
    SocdPanelRig(QQmlEngine* engine, SOCDListModel* model) : m_engine(engine), m_model(model) {}

    // A new keyboard with the default pairs, the selected device; its block of
    // profile 0 on the Windows layer is what the helpers read.
    Q_INVOKABLE QObject* create()
    {
        reset();
        // The defaults, whatever an earlier test stored.
        const QVector<SocdTest::Settings_t> defaults(3, SocdTest::Settings_t::defaults(0));
        ProfilesController::instance()->savePerDevice(SocdTest::kUid, Settings::Category::SOCD,
                                                      JsonSerialization::writeVersioned(defaults, true));
        m_keyboard = std::make_unique<SocdTest::SocdRig>();
        if (!m_keyboard->start())
            return nullptr;
        QQmlEngine::setObjectOwnership(m_keyboard->feature.get(), QQmlEngine::CppOwnership);
        select(m_keyboard->device.controller());
        return m_keyboard->feature.get();
    }

    Q_INVOKABLE int enablingByte(int keyIndex, int base = 0) const
    {
        return m_keyboard ? quint8(m_keyboard->block(SocdTest::kEnabling, base + keyIndex, 1).at(0)) : -1;
    }
    Q_INVOKABLE QString pairsEntry(int keyIndex, int base = 0) const
    {
        return m_keyboard ? QString::fromLatin1(m_keyboard->block(SocdTest::kPairs, base + 4 * keyIndex, 4).toHex())
                          : QString();
    }
    // True once no table write is pending on the keyboard.
    Q_INVOKABLE bool settled() const { return m_keyboard && !m_keyboard->keyboard().inSession(); }

    Q_INVOKABLE void reset()
    {
        select({});
        m_keyboard.reset();
    }

private:
public:
    // The engine is going: the keyboard goes without telling it.
    void detach()
    {
        m_engine = nullptr;
        reset();
    }

private:
    void select(const DeviceControllerWPtr& device)
    {
        if (!m_engine)
            return m_model->setCurrentDevice(device);
        if (auto* devices = qobject_cast<QQmlPropertyMap*>(
                m_engine->rootContext()->contextProperty(QStringLiteral("DevicesListModel")).value<QObject*>()))
            devices->insert(QStringLiteral("selectedDevice"), QVariant::fromValue(device));
        m_model->setCurrentDevice(device);
    }

    QQmlEngine* m_engine;
    SOCDListModel* m_model;
    std::unique_ptr<SocdTest::SocdRig> m_keyboard;
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    // The profile services keep the settings the feature stores.
    ProfilesServices::attachTo(engine);
    static const bool registered = [] {
        registerUtilsQtQmlModule();
        ZelTranslator::registerQmlType();
        return true;
    }();
    Q_UNUSED(registered);
    auto* model = new SOCDListModel;
    auto* rig = new SocdPanelRig(engine, model);
    QObject::connect(engine, &QObject::destroyed, rig, [rig, model] {
        rig->detach();
        delete rig;
        delete model;
    });
    engine->rootContext()->setContextProperty(QStringLiteral("SOCDListModel"), model);
    engine->rootContext()->setContextProperty(QStringLiteral("SocdRig"), rig);
});

} // namespace

#include "SocdPanelRig.moc"

// Gives the Sound screen's tests a real key-sound feature over the emulated
// maker-firmware keyboard, as the context object "SoundRig":
//
//   const feature = SoundRig.create()     // available, or null
//   SoundRig.keySound()                   // sound code and level of the mode table, in hex
//   SoundRig.wavFile(700)                 // URL of a test WAV of 700 samples

#include "QmlTestSetup.h"

#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSoundRig.h"
#include "Settings/SettingsQmlTypes.h"
#include "audio/WavWriter.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

class SoundPanelRig : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QObject* create()
    {
        reset();
        m_profiles = std::make_unique<KeySoundTest::Profiles>();
        m_keyboard = std::make_unique<KeySoundTest::KeyboardSoundRig>();
        if (!m_keyboard->start())
            return nullptr;
        QQmlEngine::setObjectOwnership(m_keyboard->feature.get(), QQmlEngine::CppOwnership);
        return m_keyboard->feature.get();
    }

    Q_INVOKABLE QString keySound() const
    {
        return m_keyboard ? QString::fromLatin1(m_keyboard->keySound(0).toHex()) : QString();
    }

    Q_INVOKABLE QString customSoundTable() const
    {
        return m_keyboard ? QString::fromLatin1(m_keyboard->keyboard().table(0xC0).toHex()) : QString();
    }

    Q_INVOKABLE QUrl wavFile(int samples)
    {
        const QString path = m_files.filePath(QStringLiteral("sound%1.wav").arg(samples));
        return TestAudio::writeWav(path, TestAudio::pattern(samples)) ? QUrl::fromLocalFile(path) : QUrl();
    }

    Q_INVOKABLE void reset()
    {
        m_keyboard.reset();
        m_profiles.reset();
    }

private:
    QTemporaryDir m_files;
    std::unique_ptr<KeySoundTest::Profiles> m_profiles;
    std::unique_ptr<KeySoundTest::KeyboardSoundRig> m_keyboard;
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    // The panel's file dialog remembers its folder in PathsSettings.
    static const bool settingsTypes = [] {
        registerSettingsQmlTypes();
        return true;
    }();
    Q_UNUSED(settingsTypes);
    auto* rig = new SoundPanelRig;
    QObject::connect(engine, &QObject::destroyed, rig, [rig] { delete rig; });
    engine->rootContext()->setContextProperty(QStringLiteral("SoundRig"), rig);
});

} // namespace

#include "SoundPanelRig.moc"

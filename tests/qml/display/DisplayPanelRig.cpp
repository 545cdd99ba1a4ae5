// Gives the Screen panel's tests the real picture lists and the virtual
// device's display feature, as the context object "DisplayRig":
//
//   const feature = DisplayRig.create()          // a new DeviceDisplay_Stub, 240 × 135
//   DisplayRig.picture("a.png", 480, 270)        // URL of a test picture
//   DisplayRig.textFile("notes.png")             // URL of a file that holds no picture
//   DisplayRig.folder("pictures")                // URL of a folder

#include "QmlTestSetup.h"

#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplay_Stub.h"
#include "Profiles/ProfilesController.h"
#include "Settings/ImagesSettings.h"
#include "Settings/Settings.h"
#include "Settings/SettingsQmlTypes.h"
#include "Settings/SettingsTestFolder.h"
#include "features/FakeDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>

#include <chrono>
#include <memory>

namespace {

class DisplayPanelRig : public QObject
{
    Q_OBJECT

public:
    DisplayPanelRig() { QQmlEngine::setObjectOwnership(&m_images, QQmlEngine::CppOwnership); }

    Q_INVOKABLE QObject* create()
    {
        m_device = std::make_unique<FakeDevice>();
        m_feature = m_device->add<DeviceDisplay_Stub>(
            QJsonObject{{"displayWidth", 240}, {"displayHeight", 135}, {"maxAnimationFrames", 124}});
        QQmlEngine::setObjectOwnership(m_feature.get(), QQmlEngine::CppOwnership);
        return m_feature.get();
    }

    // A picture with a frame and a diagonal, so that a crop shows in the screenshots.
    Q_INVOKABLE QUrl picture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        QPainter painter(&image);
        painter.setPen(QPen(QColor(240, 200, 40), 8));
        painter.drawRect(image.rect());
        painter.drawLine(0, 0, width, height);
        painter.end();
        const QString path = m_folder.home() + QLatin1Char('/') + name;
        image.save(path, "PNG");
        return QUrl::fromLocalFile(path);
    }

    // URL of a folder made for the test.
    Q_INVOKABLE QUrl folder(const QString& name)
    {
        const QString path = m_folder.home() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return QUrl::fromLocalFile(path);
    }

    Q_INVOKABLE QUrl textFile(const QString& name)
    {
        const QString path = m_folder.home() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("no picture in here\n");
        return QUrl::fromLocalFile(path);
    }

    // Empty picture lists and no feature. The services live as long as the
    // engine: QML holds the picture lists' service once it has asked for it.
    Q_INVOKABLE void reset()
    {
        m_feature.reset();
        m_device.reset();
        while (!m_images.backgroundImages().isEmpty())
            m_images.removeBackgroundImage(0);
        while (!m_images.bootImages().isEmpty())
            m_images.removeBootImage(0);
    }

private:
    SettingsTestFolder m_folder;
    Settings m_settings{std::chrono::hours(1)};
    ProfilesController m_profiles;
    ImagesSettings m_images;
    std::unique_ptr<FakeDevice> m_device;
    std::shared_ptr<DeviceDisplay_Stub> m_feature;
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    static const bool settingsTypes = [] {
        registerSettingsQmlTypes();
        return true;
    }();
    Q_UNUSED(settingsTypes);
    auto* rig = new DisplayPanelRig;
    QObject::connect(engine, &QObject::destroyed, rig, [rig] { delete rig; });
    engine->rootContext()->setContextProperty(QStringLiteral("DisplayRig"), rig);
});

} // namespace

#include "DisplayPanelRig.moc"

#pragma once

// The real profile services for QML tests and screenshots, on a settings store
// in a folder of their own, with fake desktop hooks and a fake foreground
// program: ProfilesModel, AppsModel, ShortcutController, a DevicesListModel
// stand-in without devices, and "TestDesktop" to press keys and make files.
//
// One per QML engine; it lives as long as the engine.

#include <QObject>
#include <QUrl>

#include <memory>

class QQmlEngine;

class ProfilesServices : public QObject
{
    Q_OBJECT

public:
    // Registers the QML types the profile screens use, once per process, and
    // attaches a new set of services to the engine.
    static void attachTo(QQmlEngine* engine);

    ~ProfilesServices() override;

    // Key names as in DeviceKeys::Key ("Key_LeftCtrl"); true when a hook ran.
    Q_INVOKABLE bool press(const QString& keyName);
    Q_INVOKABLE bool release(const QString& keyName);
    // A new file in the test's own folder, as a URL.
    Q_INVOKABLE QUrl makeExecutable(const QString& name);
    Q_INVOKABLE QUrl makeImage(const QString& name);
    Q_INVOKABLE QUrl makeTextFile(const QString& name, const QString& text);
    Q_INVOKABLE QUrl fileUrl(const QString& name) const;
    Q_INVOKABLE bool fileExists(const QUrl& url) const;
    // Brings the settings back to a single default profile and no shortcuts.
    Q_INVOKABLE void reset();

private:
    explicit ProfilesServices(QQmlEngine* engine);
    void start();
    void stop();

    struct Services;
    std::unique_ptr<Services> m_services;
};

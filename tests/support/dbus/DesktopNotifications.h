#pragma once

// The notification side of a desktop, on a private session bus: a
// StatusNotifier watcher with a host registered (so Qt shows its tray icon
// there, as on a desktop with a panel) and a notification service that keeps
// every message it is asked to show.
//
//   PrivateDBus bus;
//   DesktopNotifications desktop(bus.address());
//   ... the program under test shows a tray message ...
//   QTRY_COMPARE(desktop.notifications().size(), 1);

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    struct Notification
    {
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    explicit DesktopNotifications(const QString& busAddress);
    ~DesktopNotifications() override;

    // Empty when both services are on the bus.
    QString error() const { return m_error; }
    QList<Notification> notifications() const;
    // The tray items that registered with the watcher.
    QStringList trayItems() const;

private:
    class Watcher;
    class Service;

    QDBusConnection m_connection;
    std::unique_ptr<Watcher> m_watcher;
    std::unique_ptr<Service> m_service;
    QString m_error;
};

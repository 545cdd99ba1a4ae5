#include "dbus/DesktopNotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QUuid>

class DesktopNotifications::Watcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return m_items; }

public slots:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message)
    {
        // An item may name its object path instead of its service.
        m_items << (service.startsWith(QLatin1Char('/')) ? message.service() + service : service);
        emit StatusNotifierItemRegistered(m_items.last());
    }
    Q_SCRIPTABLE void RegisterStatusNotifierHost(const QString&) {}

signals:
    Q_SCRIPTABLE void StatusNotifierItemRegistered(const QString& service);
    Q_SCRIPTABLE void StatusNotifierItemUnregistered(const QString& service);
    Q_SCRIPTABLE void StatusNotifierHostRegistered();

private:
    QStringList m_items;
};

class DesktopNotifications::Service : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QList<Notification> received;

public slots:
    Q_SCRIPTABLE uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                             const QString& body, const QStringList& actions, const QVariantMap& hints,
                             int expireTimeout)
    {
        received.append({appName, appIcon, summary, body, actions, hints, expireTimeout});
        return replacesId != 0 ? replacesId : uint(received.size());
    }
    Q_SCRIPTABLE QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
    Q_SCRIPTABLE QString GetServerInformation(QString& vendor, QString& version, QString& protocolVersion)
    {
        vendor = QStringLiteral("Zelmar tests");
        version = QStringLiteral("1");
        protocolVersion = QStringLiteral("1.2");
        return QStringLiteral("stand-in");
    }
    Q_SCRIPTABLE void CloseNotification(uint) {}
};

DesktopNotifications::DesktopNotifications(const QString& busAddress)
    : m_connection(QDBusConnection::connectToBus(busAddress, QUuid::createUuid().toString()))
    , m_watcher(std::make_unique<Watcher>())
    , m_service(std::make_unique<Service>())
{
    if (!m_connection.isConnected()) {
        m_error = QStringLiteral("no connection to ") + busAddress + QStringLiteral(": ") + m_connection.lastError().message();
        return;
    }
    const auto exported = QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals
                          | QDBusConnection::ExportAllProperties;
    if (!m_connection.registerObject(QStringLiteral("/StatusNotifierWatcher"), m_watcher.get(), exported)
        || !m_connection.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))
        || !m_connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), m_service.get(), exported)
        || !m_connection.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        m_error = QStringLiteral("stand-ins not registered: ") + m_connection.lastError().message();
    }
}

DesktopNotifications::~DesktopNotifications()
{
    const QString name = m_connection.name();
    m_connection.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    m_connection.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    m_connection = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(name);
}

QList<DesktopNotifications::Notification> DesktopNotifications::notifications() const
{
    return m_service->received;
}

QStringList DesktopNotifications::trayItems() const
{
    return m_watcher->items();
}

#include "DesktopNotifications.moc"

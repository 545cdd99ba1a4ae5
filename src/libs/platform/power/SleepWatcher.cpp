#include "platform/power/SleepWatcher.h"

#include "kits/log/Log.h"

#include <QDBusConnection>
#include <QDBusError>

#include <atomic>

LOG_MODULE("Power_SleepWatcher");

namespace Power {
namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSignal = QStringLiteral("PrepareForSleep");

QString uniqueConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("zel-sleep-watcher-%1").arg(counter.fetch_add(1));
}

} // namespace

SleepWatcher::SleepWatcher(const QString& busAddress, QObject* parent) : QObject(parent)
{
    m_ownConnection = !busAddress.isEmpty();
    QDBusConnection bus = m_ownConnection ? QDBusConnection::connectToBus(busAddress, uniqueConnectionName())
                                          : QDBusConnection::systemBus();
    m_connectionName = bus.name();
    if (!bus.isConnected()) {
        LOG_INFO << "No system D-Bus, suspend and resume will go unnoticed: " << bus.lastError().message();
        return;
    }
    m_active = bus.connect(kService, kPath, kInterface, kSignal, this, SLOT(onPrepareForSleep(bool)));
    if (!m_active) {
        LOG_WARNING << "Failed to subscribe to " << kSignal << ": " << bus.lastError().message();
    }
}

SleepWatcher::~SleepWatcher()
{
    QDBusConnection bus(m_connectionName);
    if (m_active)
        bus.disconnect(kService, kPath, kInterface, kSignal, this, SLOT(onPrepareForSleep(bool)));
    if (m_ownConnection)
        QDBusConnection::disconnectFromBus(m_connectionName);
}

void SleepWatcher::onPrepareForSleep(bool sleeping)
{
    LOG_DEBUG << "PrepareForSleep: " << sleeping;
    emit prepareForSleep(sleeping);
}

} // namespace Power

#include "dbus/PrivateAccessibilityBus.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <csignal>

namespace {

constexpr int kStartTimeoutMs = 60000; // ample on a loaded machine
constexpr int kStopTimeoutMs = 3000;

QString connectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("zel-test-a11y-%1").arg(counter.fetchAndAddRelaxed(1));
}

bool isRunning(qint64 pid)
{
    // A zombie has ended: its parent's business, not ours.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    return !status.readAll().contains("State:\tZ");
}

bool waitGone(qint64 pid, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (isRunning(pid)) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

PrivateAccessibilityBus::PrivateAccessibilityBus() : m_session(std::make_unique<PrivateDBus>())
{
    if (m_session->address().isEmpty()) {
        m_error = QStringLiteral("no private session bus: ") + m_session->error();
        return;
    }
    m_environment.set("DBUS_SESSION_BUS_ADDRESS", m_session->address().toUtf8());
    m_environment.set("AT_SPI_BUS_ADDRESS", QByteArray());
    qunsetenv("AT_SPI_BUS_ADDRESS");

    const QString name = connectionName();
    {
        QDBusConnection session = QDBusConnection::connectToBus(m_session->address(), name);
        const QDBusMessage reply = session.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, kStartTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            m_address = reply.arguments().constFirst().toString();
        else
            m_error = QStringLiteral("the accessibility bus (at-spi2-core's at-spi-bus-launcher) did not start: ") +
                      reply.errorMessage();
    }
    QDBusConnection::disconnectFromBus(name);
    recordOwner(m_session->address(), QStringLiteral("org.a11y.Bus"));
    if (!m_address.isEmpty())
        recordOwner(m_address, QStringLiteral("org.freedesktop.DBus"));
}

void PrivateAccessibilityBus::recordOwner(const QString& address, const QString& owner)
{
    const QString name = connectionName();
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        if (bus.isConnected()) {
            const QDBusReply<uint> pid = bus.interface()->servicePid(owner);
            if (pid.isValid() && pid.value() > 0)
                m_processes.append(pid.value());
        }
    }
    QDBusConnection::disconnectFromBus(name);
}

PrivateAccessibilityBus::~PrivateAccessibilityBus()
{
    // The registry starts on demand, once a program joins the accessibility bus.
    if (!m_address.isEmpty())
        recordOwner(m_address, QStringLiteral("org.a11y.atspi.Registry"));
    m_session.reset();
    // Last started first; the launcher ends its bus with it, and the registry ends with its bus.
    for (auto it = m_processes.crbegin(); it != m_processes.crend(); ++it) {
        if (waitGone(*it, 200))
            continue;
        ::kill(pid_t(*it), SIGTERM);
        if (!waitGone(*it, kStopTimeoutMs)) {
            ::kill(pid_t(*it), SIGKILL);
            waitGone(*it, kStopTimeoutMs);
        }
    }
}

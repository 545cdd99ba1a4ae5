#include "platform/window/AtspiWindowAutomation.h"

#include "kits/log/Log.h"

#include <QAtomicInt>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>

#include <algorithm>

LOG_MODULE("WindowAutomation");

namespace Platform {

namespace {

const QString kRegistryService = QStringLiteral("org.a11y.atspi.Registry");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kNullPath = QStringLiteral("/org/a11y/atspi/null");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kAction = QStringLiteral("org.a11y.atspi.Action");

QString connectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("zel-atspi-%1").arg(counter.fetchAndAddRelaxed(1));
}

bool isPressName(const QString& action)
{
    return action.compare(QLatin1String("press"), Qt::CaseInsensitive) == 0 ||
           action.compare(QLatin1String("click"), Qt::CaseInsensitive) == 0;
}

} // namespace

AtspiWindowAutomation::AtspiWindowAutomation(int callTimeoutMs)
    : m_callTimeoutMs(callTimeoutMs), m_connectionName(connectionName())
{
}

AtspiWindowAutomation::~AtspiWindowAutomation()
{
    if (m_connected)
        QDBusConnection::disconnectFromBus(m_connectionName);
}

bool AtspiWindowAutomation::isConnected()
{
    return connectBus();
}

bool AtspiWindowAutomation::connectBus()
{
    if (m_connected) {
        if (QDBusConnection(m_connectionName).isConnected())
            return true;
        // The bus went away (the session's accessibility bus restarted): look it up again.
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_connected = false;
    }
    QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QString session = QStringLiteral("zel-atspi-session");
        // The address as the environment says it now (libdbus keeps the first one it read).
        const QString sessionAddress = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        QDBusConnection bus = sessionAddress.isEmpty()
                                  ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, session)
                                  : QDBusConnection::connectToBus(sessionAddress, session);
        if (!bus.isConnected()) {
            m_error = QStringLiteral("no session bus: ") + bus.lastError().message();
            QDBusConnection::disconnectFromBus(session);
            return false;
        }
        const QDBusMessage reply = bus.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, m_callTimeoutMs * 5); // the first call may start the bus
        QDBusConnection::disconnectFromBus(session);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            m_error = QStringLiteral("org.a11y.Bus did not answer: ") + reply.errorMessage();
            return false;
        }
        address = reply.arguments().constFirst().toString();
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
    if (!bus.isConnected()) {
        m_error = QStringLiteral("cannot connect to ") + address + QStringLiteral(": ") + bus.lastError().message();
        QDBusConnection::disconnectFromBus(m_connectionName);
        return false;
    }
    m_connected = true;
    m_error.clear();
    LOG_DEBUG << "Accessibility bus at " << Log::raw(address);
    return true;
}

QDBusMessage AtspiWindowAutomation::call(const Ref& object, const QString& interface, const QString& method,
                                         const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection(m_connectionName).call(message, QDBus::Block, m_callTimeoutMs);
}

QVector<AtspiWindowAutomation::Ref> AtspiWindowAutomation::children(const Ref& object)
{
    QVector<Ref> result;
    const QDBusMessage reply = call(object, kAccessible, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return result;
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    if (list.currentSignature() != QLatin1String("a(so)"))
        return result;
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        if (!service.isEmpty() && path.path() != kNullPath)
            result.append({service, path.path()});
    }
    list.endArray();
    return result;
}

QString AtspiWindowAutomation::name(const Ref& object)
{
    const QDBusMessage reply = call(object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {kAccessible, QStringLiteral("Name")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

QStringList AtspiWindowAutomation::interfaces(const Ref& object)
{
    const QDBusMessage reply = call(object, kAccessible, QStringLiteral("GetInterfaces"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().toStringList();
}

int AtspiWindowAutomation::pressAction(const Ref& object)
{
    if (!interfaces(object).contains(kAction))
        return -1;
    const QDBusMessage reply = call(object, kAction, QStringLiteral("GetActions"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return -1;
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    if (list.currentSignature() != QLatin1String("a(sss)"))
        return -1;
    int found = -1;
    int index = 0;
    list.beginArray();
    while (!list.atEnd()) {
        QString actionName, description, keyBinding;
        list.beginStructure();
        list >> actionName >> description >> keyBinding;
        list.endStructure();
        if (found < 0 && isPressName(actionName))
            found = index;
        ++index;
    }
    list.endArray();
    return found;
}

std::optional<WindowAutomation::Window> AtspiWindowAutomation::findWindow(const QString& title)
{
    if (!connectBus()) {
        static bool warned = false;
        if (!warned) {
            LOG_WARNING << "No accessibility bus (" << Log::raw(m_error) << "): program windows cannot be driven";
            warned = true;
        }
        return std::nullopt;
    }
    for (const Ref& application : children({kRegistryService, kRootPath})) {
        for (const Ref& window : children(application)) {
            if (name(window) == title)
                return Window{window.service, window.path};
        }
    }
    return std::nullopt;
}

QVector<WindowAutomation::Control> AtspiWindowAutomation::pressableControls(const Window& window)
{
    QVector<Control> controls;
    if (!connectBus())
        return controls;
    // Depth first, each object before its descendants, children in their order.
    QVector<Ref> pending = children({window.service, window.path});
    std::reverse(pending.begin(), pending.end());
    int visited = 0;
    while (!pending.isEmpty() && visited++ < kMaxVisited) {
        const Ref object = pending.takeLast();
        if (const int action = pressAction(object); action >= 0)
            controls.append({object.service, object.path, name(object), action});
        QVector<Ref> below = children(object);
        std::reverse(below.begin(), below.end());
        pending += below;
    }
    if (!pending.isEmpty()) {
        LOG_WARNING << "Window " << Log::raw(window.path) << " has more than " << kMaxVisited
                    << " accessibles: the rest is not searched";
    }
    return controls;
}

bool AtspiWindowAutomation::press(const Control& control)
{
    if (!connectBus())
        return false;
    const QDBusMessage reply = call({control.service, control.path}, kAction, QStringLiteral("DoAction"),
                                    {QVariant::fromValue(control.action)});
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toBool();
}

std::shared_ptr<WindowAutomation> platformWindowAutomation()
{
    static std::weak_ptr<WindowAutomation> shared;
    if (std::shared_ptr<WindowAutomation> automation = shared.lock())
        return automation;
    auto automation = std::make_shared<AtspiWindowAutomation>();
    shared = automation;
    return automation;
}

void requestHiddenStart(QProcess&)
{
    static bool said = false;
    if (!said) {
        LOG_INFO << "Programs cannot be started with their window hidden here: the vendor updater shows its window";
        said = true;
    }
}

} // namespace Platform

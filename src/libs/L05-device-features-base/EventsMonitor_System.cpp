#include "L05-device-features-base/EventsMonitor_System.h"

#include "DeviceKeys/ActionRemaps.h"
#include "DeviceKeys/NativeScanCode.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>
#include <vector>

LOG_MODULE("EventsMonitor_System");

namespace {

const QString kRootWindowName = QStringLiteral("RootWindow");
const QString kRecordingSwitchPrefix = QStringLiteral("MacroRecordingSwitch");

bool isKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

// Button events of the window's client area and of its frame; moves are left out.
bool isMouseButtonEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

EventsMonitor_System::EventsMonitor_System() : m_context(std::make_unique<QObject>())
{
    LOG_DEBUG;
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
        application->installNativeEventFilter(this);
    }
}

EventsMonitor_System::~EventsMonitor_System()
{
    LOG_DEBUG;
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
        application->removeEventFilter(this);
    }
    m_context.reset();
}

void EventsMonitor_System::onInvalidation()
{
    m_context.reset();
}

bool EventsMonitor_System::eventFilter(QObject* watched, QEvent* event)
{
    if (m_mouseEnabled && isMouseButtonEvent(event->type()))
        handleMouseEvent(watched, event);
    else if (m_keyboardEnabled && isKeyEvent(event->type()))
        handleKeyEvent(watched, event);
    else if (m_keyboardEnabled && event->type() == QEvent::FocusOut && watched->objectName() == kRootWindowName)
        releaseHeldKeys();
    return QObject::eventFilter(watched, event);
}

void EventsMonitor_System::releaseHeldKeys()
{
    // The window has lost the keyboard: a key held now is released where the
    // window never sees it (another window, another program). Reported
    // released now, in turn with the presses still queued, so that its next
    // press is reported again.
    if (m_context)
        QMetaObject::invokeMethod(
            m_context.get(),
            [this] {
                std::vector<std::pair<DeviceKeys::Key, EventSource>> held(m_heldKeys.cbegin(), m_heldKeys.cend());
                for (const auto& [key, source] : held)
                    handleKeyboardEvents(key, kKeyReleaseType, source);
            },
            Qt::QueuedConnection);
}

void EventsMonitor_System::handleMouseEvent(QObject* watched, QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int button = int(mouse->button());
    const bool atWindow = watched->objectName() == kRootWindowName;
    QList<MouseRecord>& records = m_mouseRecords[button];
    // Qt may deliver a whole batch of window-system events (a quick click's press
    // and release) before the queued step runs. A new delivery at the window
    // means the previous one is complete: report it now, or its press is lost.
    if (atWindow && m_context && std::any_of(records.cbegin(), records.cend(), [](const MouseRecord& record) {
            return record.objectName == kRootWindowName;
        })) {
        processMouseButton(button);
    }
    m_mouseRecords[button].append({int(event->type()), button, watched->objectName()});
    // The window gets the event first and then the items under the pointer: the
    // step runs after the whole delivery, when every receiver is on the list.
    if (m_context && atWindow)
        QMetaObject::invokeMethod(m_context.get(), [this, button] { processMouseButton(button); }, Qt::QueuedConnection);
}

void EventsMonitor_System::handleKeyEvent(QObject* watched, QEvent* event)
{
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->isAutoRepeat())
        return;
    const DeviceKeys::Key key = DeviceKeys::keyFromKeyEvent(*keyEvent);
    if (key == DeviceKeys::Key::Key_Unknown) {
        LOG_WARNING << "Key wasn't found";
        return;
    }
    const int type = int(event->type());
    if (type == QEvent::ShortcutOverride || watched->objectName() != kRootWindowName)
        return;
    // The held-key rules apply in the queued step only: a quick tap's release
    // arrives here before its press has been handled, and must follow it there.
    if (m_context)
        QMetaObject::invokeMethod(
            m_context.get(), [this, key, type] { handleKeyboardEvents(key, type, EventFilter); }, Qt::QueuedConnection);
}

bool EventsMonitor_System::nativeEventFilter(const QByteArray&, void*, long*)
{
    // X11 (the platform built here) hands dead keys and Print Screen to Qt as
    // ordinary key events, which the event filter reports; nothing is left for
    // this filter to recognise. It never stops a message.
    return false;
}

bool EventsMonitor_System::admits(DeviceKeys::Key key, int type) const
{
    const bool held = m_heldKeys.count(key) > 0;
    return type == kKeyPressType ? !held : held;
}

void EventsMonitor_System::handleKeyboardEvents(DeviceKeys::Key key, int type, EventSource source)
{
    if (!admits(key, type))
        return;
    const auto held = m_heldKeys.find(key);
    // A release counts only from the filter that reported the press.
    if (held != m_heldKeys.end() && held->second != source)
        return;
    if (held == m_heldKeys.end())
        m_heldKeys.emplace(key, source);

    const bool modifier = IEventsMonitor::isModifierKey(key);
    switch (type) {
    case kKeyPressType:
        emit keyPressRelease(modifier ? ActionParameters::ModifierKeyPress : ActionParameters::KeyPress, key);
        break;
    case kKeyReleaseType:
        emit keyPressRelease(modifier ? ActionParameters::ModifierKeyRelease : ActionParameters::KeyRelease, key);
        m_heldKeys.erase(key);
        break;
    default:
        LOG_ERROR << "Unexpected switch-case (key event)";
        break;
    }
}

void EventsMonitor_System::processMouseButton(int button)
{
    const QList<MouseRecord> records = m_mouseRecords.take(button);
    if (records.isEmpty())
        return;
    for (const MouseRecord& record : records) {
        if (record.objectName.startsWith(kRecordingSwitchPrefix))
            return;
    }
    const std::optional<DeviceKeys::Key> key = ActionRemaps::keyFromMouseButton(Qt::MouseButton(records.last().button));
    if (!key)
        return;
    switch (records.last().type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        emit mousePressRelease(ActionParameters::MousePress, *key);
        break;
    case QEvent::MouseButtonRelease:
        emit mousePressRelease(ActionParameters::MouseRelease, *key);
        break;
    default:
        break;
    }
}

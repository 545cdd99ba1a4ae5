#include "kits/qmlutils/KeyboardFocus.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QQuickWindow>

namespace {

// The reasons a control counts as focused by the keyboard (QQuickControl's visualFocus).
bool byKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// The window or a pop-up came to the front: the focus stays where it was.
bool focusKept(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// What Space works: a button, or a combo box whose list is closed (an open
// one takes Enter as the choice).
bool takesSpace(const QQuickItem* item)
{
    if (!item)
        return false;
    if (item->inherits("QQuickAbstractButton"))
        return true;
    if (!item->inherits("QQuickComboBox"))
        return false;
    const auto* popup = item->property("popup").value<QObject*>();
    return !popup || !popup->property("visible").toBool();
}

} // namespace

KeyboardFocus::KeyboardFocus(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KeyboardFocus::~KeyboardFocus() = default;

void KeyboardFocus::setItem(QQuickItem* item)
{
    if (m_item == item)
        return;
    m_item = item;
    emit itemChanged();
}

bool KeyboardFocus::enterAsSpace(QQuickWindow* window, const QKeyEvent* key)
{
    QQuickItem* focus = window->activeFocusItem();
    if (key->type() == QEvent::KeyPress) {
        if (!isEnter(key) || !takesSpace(focus))
            return false;
        m_enterPressed = focus;
    } else {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // A release whose press went elsewhere (or came before the focus moved) stays Enter.
        if (!m_enterPressed || m_enterPressed != focus)
            return false;
        if (!key->isAutoRepeat())
            m_enterPressed.clear();
    }
    QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
                    key->isAutoRepeat());
    QCoreApplication::sendEvent(window, &space);
    return true;
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        auto* item = qobject_cast<QQuickItem*>(watched);
        if (!item)
            break;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (focusKept(reason))
            break;
        if (event->type() == QEvent::FocusIn)
            setItem(byKeyboard(reason) ? item : nullptr);
        else if (item == m_item)
            setItem(nullptr);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        if (qobject_cast<QWindow*>(watched))
            setItem(nullptr);
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (auto* window = qobject_cast<QQuickWindow*>(watched))
            return enterAsSpace(window, static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

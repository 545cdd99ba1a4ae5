#pragma once

// The "KeyboardFocus" object of the UtilsQt QML module: the keyboard alone
// works every control, as it does in the system's own dialogs.
// - `item`: the item that holds the active focus of its window because the
//   keyboard gave it (Tab, Shift+Tab, or code passing the focus on as Tab
//   would), so that the window can mark it whatever kind of item it is; null
//   once a press of a mouse button or a focus change of another kind ends
//   that. The controls' `visualFocus` follows the same rule, but only
//   controls have it.
// - Enter (Return or the keypad's) on a focused button or closed combo box
//   acts as Space does: a button is pressed and clicked, a combo box opens.
//   Qt Quick's controls take only Space.

#include <QObject>
#include <QPointer>
#include <QQuickItem>

class QKeyEvent;
class QQuickWindow;

class KeyboardFocus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)

public:
    explicit KeyboardFocus(QObject* parent = nullptr);
    ~KeyboardFocus() override;

    QQuickItem* item() const { return m_item; }

signals:
    void itemChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setItem(QQuickItem* item);
    bool enterAsSpace(QQuickWindow* window, const QKeyEvent* key);

    QPointer<QQuickItem> m_item;
    // The item whose Enter press went to it as Space: its release does too.
    QPointer<QQuickItem> m_enterPressed;
};

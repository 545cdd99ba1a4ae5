#pragma once

// The keyboard alone, as a walk of the window meets it: keys pressed as a
// hand presses them, and whether the item that has the focus is marked in
// the picture of the window so that a user sees where the keyboard is.

#include <QRectF>
#include <QString>

class QImage;
class QQuickItem;
class QQuickWindow;

namespace FocusMarks {

// A key pressed and let go, to the window as the platform gives it.
void press(QQuickWindow* window, int key);
// Runs the events until the window has drawn a frame (or the time is up).
bool waitForFrame(QQuickWindow* window, int timeoutMs = 5000);
// The window's focused item once the window has drawn the focus's move.
QQuickItem* settledFocus(QQuickWindow* window);
// Runs the events until the item has stayed in its place for a while (or
// some seconds have passed): what its focus set moving has ended.
void settle(QQuickItem* item);
// What the window shows of an item: its box in the scene, less what the
// window's edge and the items that clip it cut away.
QRectF shownBox(const QQuickItem* item);
// Whether a ring around the item shows in the picture with the focus marked
// (marked) against the same window without the mark (unmarked): on each side
// of the item that the window shows, pixels just outside the item differ
// clearly along most of its length. Empty when it shows; else what is
// missing ("no ring on the left, top side", "nothing of it shown").
QString ringMissing(const QImage& marked, const QImage& unmarked, const QQuickItem* item);

} // namespace FocusMarks

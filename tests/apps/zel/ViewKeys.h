#pragma once

// The keys of the program's keyboard view (Widgets/DeviceView) as a user meets
// them: found by key, pointed at and clicked through the window's mouse events,
// and looked at in the window as drawn: the colour a key shows, and whether it
// shows its legend whole.

#include "DeviceKeys/DeviceKeys.h"

#include <QColor>
#include <QImage>
#include <QStringList>

#include <vector>

class QQuickItem;
class QQuickWindow;

namespace ViewKeys {

// The view's keys as it has made them; empty while it is building them.
std::vector<QQuickItem*> all(QQuickItem* view);
// Null where the view shows no such key.
QQuickItem* find(QQuickItem* view, DeviceKeys::Key key);

// Mouse events to the window, as the window system sends them: a move into the
// key's middle; a move, press and release there; a press in one key's middle
// held to another's. A null key does nothing.
void hover(QQuickWindow* window, QQuickItem* key);
void click(QQuickWindow* window, QQuickItem* key);
void drag(QQuickWindow* window, QQuickItem* from, QQuickItem* to);
// The pointer to the window's top left corner, away from every key and its tooltip.
void pointerAway(QQuickWindow* window);

// The window as drawn. Where the platform's windows do not grab themselves
// (the offscreen platform), its screen's copy of the window, which at a pixel
// ratio other than 1 holds only the window's top left part (as many pixels as
// the window has in the scene); null where neither has a picture.
QImage drawn(QQuickWindow* window);
// The mean colour of the middle of the key's box (half its width and height)
// in a picture of its window; invalid where the picture does not hold it.
QColor colourOf(const QImage& picture, const QQuickItem* key);
// Whether a key drawn in this colour shows the brush: a key lit in a colour is
// drawn half covering the key cap (light or dark) with it, so its hue is the
// brush's and clearly coloured, where an unlit key is a grey.
bool shows(const QColor& drawnColour, const QColor& brush);

// The keys whose cap prints a legend (legendText) that the view does not show
// whole on the key: hidden, cut short, or reaching beyond the key. Each as
// "<legend> (<key>)"; empty while the view shows no legends.
QStringList withoutLegend(QQuickItem* view);

} // namespace ViewKeys

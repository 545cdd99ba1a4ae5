#pragma once

// What a user would see cut or spilled in a window, found from the item tree
// rather than by looking:
// - a visible text wider than its item (its words run over the neighbours or
//   are cut where an ancestor clips); a text that elides is meant to shorten;
// - a visible item of a pop-up (dialog, menu, tooltip) that reaches beyond the
//   pop-up's card, as a close button pushed out by a long title does;
// - a visible item of the window that reaches beyond the window's edge where
//   no item above it clips, as a row pushed down out of the window is cut;
// - a visible control (a button, switch, slider...) on a page of the control
//   panel (an item named "panel_<screen>", the panel less its margins) that
//   reaches beyond the page into the margin, as a button pushed past the
//   panel's margin is cut; a control that reaches the panel's very edge (a tab
//   spanning the panel) does so on purpose, and what an item between them
//   clips or scrolls is cut there on purpose.
// Each finding is one line: what, where in the tree, and by how much.

#include <QStringList>

class QQuickItem;

namespace LayoutCheck {

// Everything under root, the window's overlay with its pop-ups included when
// root is the window's content item.
QStringList findings(QQuickItem* root);

} // namespace LayoutCheck

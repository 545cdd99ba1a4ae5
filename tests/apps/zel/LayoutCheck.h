#pragma once

// What a user would see cut or spilled in a window, found from the item tree
// rather than by looking:
// - a visible text wider than its item (its words run over the neighbours or
//   are cut where an ancestor clips); a text that elides shortens instead;
// - a combo box's list wider than the box shows (a window scaled down scales
//   the box, not the pop-up);
// - a visible item of a pop-up (dialog, menu, tooltip) that reaches beyond the
//   pop-up's card, as a close button pushed out by a long title does;
// - a visible item of the window that reaches beyond the window's edge where
//   no item above it clips, as a row pushed down out of the window is cut;
// - a visible control (a button, switch, slider...) on a page of the control
//   panel (an item named "panel_<screen>", the panel less its margins) that
//   reaches beyond the page into the margin, as a button pushed past the
//   panel's margin is cut; a control that reaches the panel's very edge (a tab
//   spanning the panel) does so on purpose, and what an item between them
//   clips or scrolls is cut there on purpose; the same for a bordered card
//   (a rectangle with a border) and for what of the page a user can see
//   (an ancestor that clips, the window's edge);
// - a visible control or bordered card cut at its side by the column it lies
//   in: an ancestor that clips but does not scroll sideways (a list that
//   scrolls up and down, an item that clips), where nothing brings the cut
//   part into view; a view that scrolls sideways, a pop-up, and a panel that
//   folds its content away and says so (a `foldsContent` property) cut on
//   purpose;
// - an elided text that is shortened where no tooltip shows it whole, and a
//   text fitted to its item in type smaller than four fifths of its font;
// - a text under another item: a later drawn text, or a control's background
//   or indicator, over its letters; and what a control draws of its own
//   content beyond the control's box;
// - a dialog taller than its content needs: blank below its last item;
// - a scroll bar shown where nothing scrolls (its handle its whole length);
// - a wrapped text broken inside a word (a line that starts where the
//   language allows no break), or, in a name or a label (no sentence), a
//   break within a run of letters that leaves one or two of them alone on a
//   line, as a name without spaces (or after a hyphen) cut near its end reads.
// Each finding is one line: what, where in the tree, and by how much.

#include <QStringList>

class QQuickItem;

namespace LayoutCheck {

// Everything under root, the window's overlay with its pop-ups included when
// root is the window's content item.
QStringList findings(QQuickItem* root);

} // namespace LayoutCheck

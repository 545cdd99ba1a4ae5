#pragma once

class QWindow;

namespace Platform {

// Clears the window's minimised state, makes it visible, restores it and
// brings it to the front. A window manager may still refuse the focus.
void showWindow(QWindow* window);

} // namespace Platform

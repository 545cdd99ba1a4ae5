#include "platform/window/WindowActivation.h"

#include <QWindow>

namespace Platform {

void showWindow(QWindow* window)
{
    if (!window)
        return;
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

} // namespace Platform

/*
 * Platform-independent window restoring and bringing forward, built on the per-platform
 * restoreMinimised and takeFocus.
 */
#include "WindowSystem.h"

#include <QWidget>

namespace xilan {

void WindowSystem::restore(QWidget *window)
{
    // showNormal runs only when the window manager refused or was absent.
    if (window->isMinimized() && !restoreMinimised(window))
        window->showNormal();
}

void WindowSystem::bringForward(QWidget *window)
{
    restore(window);
    window->raise();
    window->activateWindow();
    takeFocus(window);
}

} // namespace xilan

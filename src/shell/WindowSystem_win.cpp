#include "WindowSystem.h"

#include <QWidget>

namespace xilan {

const char *WindowSystem::preferredToolkitPlatforms()
{
    return nullptr; // the one desktop there is
}

void WindowSystem::keepOffTaskbar(QWidget *)
{
    // Nothing to ask: a window with an owner never has a taskbar entry, and the
    // toolkit makes the invisible owner the native owner of the window.
}

void WindowSystem::prepareOwner(QWidget *owner)
{
    // Its native window becomes the owner of the dialogs' native windows.
    owner->winId();
}

void WindowSystem::watchFrames()
{
    // The frame is known as soon as the native window exists, before it is
    // shown, and the window fits itself to it then.
}

void WindowSystem::takeFocus(QWidget *)
{
    // Activating a window gives it the keyboard there.
}

bool WindowSystem::restoreMinimised(QWidget *)
{
    // The toolkit's own restoring is the system's.
    return false;
}

} // namespace xilan

#include "WindowSystem.h"

namespace xilan {

void WindowSystem::keepOffTaskbar(QWidget *)
{
    // Nothing to ask: a window with an owner never has a taskbar entry, and the
    // toolkit makes the invisible owner the native owner of the window.
}

void WindowSystem::watchFrames()
{
    // The frame is known as soon as the native window exists, before it is
    // shown, and the window fits itself to it then.
}

} // namespace xilan

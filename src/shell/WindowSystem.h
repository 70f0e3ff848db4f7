#pragma once

class QWidget;

namespace xilan {


// What the shell needs from the desktop's window system that the toolkit
// leaves out. One file per platform implements the platform's part; on a
// platform or a toolkit back end without these facilities each of those
// calls does nothing.
namespace WindowSystem {

// Brings back a minimised window, by the window manager where there is
// one that takes such a request.
void restore(QWidget *window);
// Restores, raises and activates a window, with the keyboard focus.
void bringForward(QWidget *window);

// The toolkit platforms to try in turn where the user has chosen none,
// as the toolkit's QT_QPA_PLATFORM takes them; nullptr for the toolkit's
// own choice.
const char *preferredToolkitPlatforms();

// Asks that the window get no taskbar entry of its own, as a window owned
// by an invisible owner has none. Called before the window is mapped.
void keepOffTaskbar(QWidget *window);

// Gives the shell's invisible owner what the platform needs for its
// windows to be owned by it: a native window where ownership is the
// system's. Called before the first window is owned.
void prepareOwner(QWidget *owner);

// Starts telling the program's windows (ShellWindow::frameChanged) when
// the frame that the window manager puts around them changes after they
// are shown, which the toolkit does not report. Called once.
void watchFrames();

// Gives the window the keyboard focus now, where no window manager does
// it as the window is activated. The toolkit asks for it with the time of
// the program's last event, which the server ignores when another client
// has moved the focus since.
void takeFocus(QWidget *window);

// Asks the window manager to bring back the minimised window and activate
// it, as a taskbar does for the user. Returns false where no window
// manager takes such a request; the window then restores itself.
bool restoreMinimised(QWidget *window);

} // namespace WindowSystem

} // namespace xilan

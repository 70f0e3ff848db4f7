#pragma once

#include <memory>

class QApplication;

namespace xilan {

// Creates the toolkit's application object on the desktop the user runs.
//
// Where the user has not chosen the toolkit's platform, the X server comes
// first and Wayland second: the program's dialogs rely on a window manager
// that honours owned, modal windows and taskbar hints, which X11 window
// managers (and the big desktops' compositors through XWayland) do and a
// Wayland compositor does not let a client ask for. The choice is not passed
// on to the programs this one starts.
//
// Where no display can be opened, it says so in one line on standard error
// and ends the process with a failure status, where the toolkit alone would
// abort it with a long advice to reinstall.
namespace ToolkitStart {

std::unique_ptr<QApplication> start(char *programName);

// Ends the process with the status once the program's windows are gone.
// Qt 6.4's Wayland client can deadlock as it tears its display down (the
// main thread waits for an event thread that waits in
// wl_display_read_events), leaving a process with no window: there the
// toolkit is not torn down, and the system takes back what it holds.
[[noreturn]] void end(std::unique_ptr<QApplication> app, int status);

} // namespace ToolkitStart

} // namespace xilan

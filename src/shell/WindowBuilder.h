#pragma once

#include "WindowInstance.h"

#include <QIcon>
#include <QPoint>
#include <QRect>

namespace xilan {

// Builds a live window, hidden, and its controls from a window's values.
namespace WindowBuilder {

// Fills instance.window and instance.controls; false when the window or any
// control cannot be built, and then nothing is left behind. offTaskbar: the
// window is owned by the shell's invisible owner and asks for no taskbar
// entry. icon: for the title bar and the taskbar.
bool build(WindowInstance &instance, QWidget *owner, bool offTaskbar, const QIcon &icon);

Qt::WindowFlags windowFlags(const WindowDefinition &window);

// Where a window of the given outer size goes with StartPosition::
// CenterScreen: centred on the whole screen, not the work area, dividing as
// integers.
QPoint centredPlace(const QRect &screen, QSize outerSize);

// The largest image of an ICO file; no icon for bytes that hold none.
QIcon iconFromIco(Bytes ico);
// The same, read from a file by its name.
QIcon iconFromIcoFile(const QString &file);

} // namespace WindowBuilder

} // namespace xilan

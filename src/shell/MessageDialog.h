#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace xilan {

class ShellWindow;

// The platform's standard message box, described by a style word whose low
// four bits choose the buttons and the next four the icon. The program asks
// for two: one OK button with no icon (0), and with a stop icon (IconError).
// The box is modal to the whole program.
namespace MessageDialog {

enum Result { Ok = 1 };
inline constexpr int IconError = 0x10;

// Returns the button that closed the box (always Ok) once the user has
// dismissed it by any means: the button, Enter, Esc or the close button. The
// program's windows, in definition order, are in dialog mode under it
// meanwhile.
int show(const QString &text, int style, const QString &title, QWidget *owner,
         const std::vector<ShellWindow *> &windows = {});

} // namespace MessageDialog
} // namespace xilan

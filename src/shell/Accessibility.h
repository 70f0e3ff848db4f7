#pragma once

#include <QHash>
#include <QString>

class QWidget;

namespace xilan {


struct WindowDefinition;

// What a screen reader is told of the program's windows and controls, beyond
// what the toolkit tells of its own push buttons and line edits.
namespace Accessibility {

// Teaches the toolkit's accessibility the program's own kinds: a window
// is a frame (a dialog when the shell owns it), a caption is text, a
// picture box an image that describes itself by the overlays lying on
// it, and a transparent label that names nothing (an overlay, which the
// picture reads, or decoration) stays out of the way. Call once, with
// the application.
void install();

// Names a built window's controls from its definition: captions by their
// texts; inputs by the caption on their row ("名字 1" and "名字 2" where
// two share one) or else by their AccessibleName; picture boxes by their
// AccessibleName, described by the overlays that show on them.
void describe(const WindowDefinition &window, const QHash<QString, QWidget *> &controls);

} // namespace Accessibility

} // namespace xilan

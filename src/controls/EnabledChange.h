#pragma once

#include <QAccessible>
#include <QWidget>

namespace xilan {

// Tells screen readers that a widget's enabled state changed, as the toolkit
// does in its own handling of the change, which also repaints the widget.
// For widgets that look the same in both states (a window that a dialog
// disables, and its buttons) the repaint is left out and only this is sent.
inline void announceEnabledChange(QWidget *widget)
{
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace xilan

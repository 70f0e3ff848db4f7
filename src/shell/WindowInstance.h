#pragma once

#include "model/WindowDefinition.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace xilan {

class ShellWindow;

// One loaded window, from its load to its destruction.
struct WindowInstance
{
    // The stored values of the window and its controls, copied when the load
    // starts so that every load begins from the definition; the live controls
    // were built from it.
    WindowDefinition values;
    bool pendingUnload = false;

    QPointer<ShellWindow> window;
    QHash<QString, QWidget *> controls; // by control name
};

} // namespace xilan

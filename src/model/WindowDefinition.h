#pragma once

#include "Bytes.h"
#include "Colour.h"
#include "ControlDefinition.h"
#include "EventBinding.h"
#include "PropertyValues.h"
#include "Text.h"

#include <QRect>
#include <QString>

#include <vector>

namespace xilan {

// One window of the program. Member initialisers are the values a window has
// when its definition does not set them, which every window of the program
// keeps apart from its name, title, size, icon, controls and events. Fields
// are named as in every record that describes a window (ControlDefinition).
struct WindowDefinition
{
    QString Name{};
    xilan::Text Title{};
    int Left = 50; // used only with StartPosition::StoredPlace
    int Top = 50;
    int Width = 0; // outer size, frame and title bar included
    int Height = 0;
    WindowBorder Border = WindowBorder::Fixed;
    bool ControlBox = true;
    bool MinButton = true;
    bool MaxButton = false;
    xilan::StartPosition StartPosition = xilan::StartPosition::CenterScreen;
    // Movable is fixed at its default (true): every window of the program can
    // be moved, as every top-level window of the toolkit can.
    // EscCloses is fixed at its default (true): Esc closes every window.
    bool ShowInTaskbar = true;
    Colour BackColor = Colour::Face;
    Bytes Icon{}; // an ICO file; empty: the program's icon
    bool Visible = true;
    bool Disabled = false;
    std::vector<ControlDefinition> Controls{}; // definition order, the first on top
    std::vector<EventBinding> Events{};

    // Lookups. control() gives nullptr for a name the window does not have.
    const ControlDefinition *control(QStringView name) const;
    const EventBinding *binding(QStringView source, Event event) const;
    // The controls that take part in the tab order, in that order; only
    // visible, enabled controls that take the focus.
    std::vector<const ControlDefinition *> tabOrder() const;
    // The control's rectangle in the window's client area: its own place
    // plus its parents'. No picture box of the program has a border, so a
    // container's client area begins at its top-left corner.
    QRect placeInWindow(const ControlDefinition &control) const;
    // The transparent labels on a picture box, topmost first: the window's
    // own that overlap it and are defined before it, and so lie above it,
    // then the box's children in definition order, also those that lie
    // outside its area (and so never show).
    std::vector<const ControlDefinition *> overlaysOn(const ControlDefinition &picture) const;
};

} // namespace xilan

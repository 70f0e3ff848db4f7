#pragma once

#include "ControlProperties.h"
#include "Text.h"

#include <QRect>
#include <QString>

namespace xilan {

// One control of a window, as its definition describes it.
//
// The records that describe a window (WindowDefinition, ControlDefinition,
// the kinds' property sets, EventBinding) name every field as the
// definitions name that value, in capitalised words: Name, Left, TabStop,
// Text, Source. Their functions are named as any other.
struct ControlDefinition
{
    QString Name{};   // unique within its window only
    QString Parent{}; // empty: the window's client area; else a PicBox of the same window
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    bool Disabled = false;
    bool TabStop = false;
    int TabOrder = 0;
    ControlProperties Properties{};
    // What a screen reader calls the control where nothing on the screen
    // names it (a picture, an input without a caption beside it); empty
    // elsewhere. It is not drawn.
    Text AccessibleName{};

    ControlKind kind() const { return kindOf(Properties); }
    QRect rect() const { return QRect(Left, Top, Width, Height); }
    // Whether the control takes the focus by Tab and clicks: TabStop set on
    // a button or an input. Labels, overlays and picture boxes never do,
    // whatever their flags say.
    bool takesFocus() const
    {
        return TabStop && (kind() == ControlKind::Button || kind() == ControlKind::EditBox);
    }

    template<typename P> const P &as() const { return std::get<P>(Properties); }
    template<typename P> P &as() { return std::get<P>(Properties); }
};

} // namespace xilan

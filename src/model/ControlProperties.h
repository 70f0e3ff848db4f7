#pragma once

#include "Bytes.h"
#include "Colour.h"
#include "PropertyValues.h"
#include "Text.h"

#include <QByteArray>

#include <cstdint>
#include <variant>

// The property set of each control kind. A member's initialiser is the kind's
// default: the value a control has when its definition stores none. Names are
// those the definitions use (ControlDefinition says so for every record that
// describes a window).
namespace xilan {

enum class ControlKind { Button, Label, TransLabel, EditBox, PicBox };

struct ButtonProperties
{
    xilan::Text Text = u"按钮"_t;
    bool DefaultButton = false;
    xilan::HorzAlign HorzAlign = xilan::HorzAlign::Center;
    xilan::VertAlign VertAlign = xilan::VertAlign::Middle;
    QByteArray Font{}; // a 60-byte font record, or empty for the default GUI font
};

struct LabelProperties
{
    xilan::Text Text = u"标签"_t;
    xilan::Effect Effect = xilan::Effect::None;
    QByteArray Font{};
    Colour TextColor = 0x000000;
    Colour BackColor = Colour::Face;
    xilan::Border Border = xilan::Border::None;
    xilan::HorzAlign HorzAlign = xilan::HorzAlign::Left;
    xilan::VertAlign VertAlign = xilan::VertAlign::Middle;
    bool WordWrap = false;
};

struct TransLabelProperties
{
    xilan::Text Text = u"透明标签"_t;
    xilan::Effect Effect = xilan::Effect::None;
    QByteArray Font{};
    Colour TextColor = 0x000000;
    xilan::HorzAlign HorzAlign = xilan::HorzAlign::Left;
    xilan::VertAlign VertAlign = xilan::VertAlign::Middle;
    bool WordWrap = false;
};

// The kind's other properties are fixed at their defaults, since no input of
// the program stores one: one line (MultiLine false, no ScrollBars), no limit
// of its own (MaxLength 0: the toolkit's maximum applies), any text, neither
// read-only nor masked (InputMode 0), letters as typed (CaseConversion 0),
// the selection hidden without the focus (HideSelection true), and the caret
// at the start with nothing selected (SelStart and SelLength 0).
struct EditBoxProperties
{
    xilan::Text Text{};
    xilan::Border Border = xilan::Border::Sunken;
    Colour TextColor = 0x000000;
    Colour BackColor = 0xFFFFFF;
    QByteArray Font{};
    xilan::HorzAlign Align = xilan::HorzAlign::Left;
};

struct PicBoxProperties
{
    // Settings blocks above this version come from a newer format and cannot
    // be read.
    static constexpr int SupportedVersion = 2;

    int Version = SupportedVersion;
    xilan::Border Border = xilan::Border::None;
    Colour BackColor = Colour::Face;
    Bytes Picture{};
    // Animate is left at its default (true), which plays animated pictures:
    // it has no effect on PNG and JPEG, the only pictures the box shows.
    xilan::DisplayMode DisplayMode = xilan::DisplayMode::TopLeft;
};

using ControlProperties = std::variant<ButtonProperties, LabelProperties, TransLabelProperties,
                                       EditBoxProperties, PicBoxProperties>;

// The kind whose property set a properties value holds.
constexpr ControlKind kindOf(const ControlProperties &properties)
{
    return ControlKind(properties.index());
}

} // namespace xilan

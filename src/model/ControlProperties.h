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

struct EditBoxProperties
{
    xilan::Text Text{};
    xilan::Border Border = xilan::Border::Sunken;
    Colour TextColor = 0x000000;
    Colour BackColor = 0xFFFFFF;
    QByteArray Font{};
    bool HideSelection = true;
    int MaxLength = 0; // 0: the toolkit's maximum
    bool MultiLine = false;
    int ScrollBars = 0;
    xilan::HorzAlign Align = xilan::HorzAlign::Left;
    xilan::InputMode InputMode = xilan::InputMode::AnyText;
    xilan::Text PasswordChar = u"*"_t;
    xilan::CaseConversion CaseConversion = xilan::CaseConversion::AsTyped;
    int SelStart = 0;
    int SelLength = 0;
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
    xilan::DisplayMode DisplayMode = xilan::DisplayMode::TopLeft;
    bool Animate = true;
};

using ControlProperties = std::variant<ButtonProperties, LabelProperties, TransLabelProperties,
                                       EditBoxProperties, PicBoxProperties>;

// The kind whose property set a properties value holds.
constexpr ControlKind kindOf(const ControlProperties &properties)
{
    return ControlKind(properties.index());
}

} // namespace xilan

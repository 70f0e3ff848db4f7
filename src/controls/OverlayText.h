#pragma once

#include "model/PropertyValues.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;

namespace xilan {

class OverlayLayout;

// How overlays and captions lay out and draw their text; both kinds draw it
// the same way.
struct OverlayText
{
    QString text;
    QFont font;
    QColor color;
    Effect effect = Effect::None;
    HorzAlign horzAlign = HorzAlign::Left;
    VertAlign vertAlign = VertAlign::Middle;
    bool wordWrap = false;

    // Draws only the glyphs (and the effect's copy) into rect on a transparent
    // background. A line that does not fit is neither wrapped nor shortened: it
    // overflows on the side its alignment leaves open and the painter's clip
    // cuts it. Every character is drawn as it is: ampersands are not prefixes.
    // The text is laid out once for both copies, or not at all where `laid`
    // is the layout for this painter, text and rectangle.
    void paint(QPainter &painter, const QRect &rect, const OverlayLayout *laid = nullptr) const;

    int alignmentFlags() const;

    // The drawing of a label kind's properties (overlays and captions share
    // these fields), in the given font and with colours from the palette.
    template<typename Properties>
    static OverlayText of(const Properties &p, const QString &text, const QFont &font,
                          const QPalette &palette)
    {
        OverlayText o;
        o.text = text;
        o.font = font;
        o.color = p.TextColor.resolve(palette);
        o.effect = p.Effect;
        o.horzAlign = p.HorzAlign;
        o.vertAlign = p.VertAlign;
        o.wordWrap = p.WordWrap;
        return o;
    }
};

} // namespace xilan

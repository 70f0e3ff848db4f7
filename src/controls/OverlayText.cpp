/*
 * Draws an overlay's text, first the effect's copy and then the text itself. A layout passed in is
 * used only when it fits this painter, text, size and flags; otherwise one is laid out here for
 * this call. Where a layout is not exact, drawText draws instead.
 */
#include "OverlayText.h"

#include "OverlayLayout.h"
#include "ValueMapping.h"

#include <QPainter>

#include <optional>

namespace xilan {

int OverlayText::alignmentFlags() const
{
    int flags = Qt::TextDontClip | ValueMapping::alignment(horzAlign);
    // Wrapped lines start at the top, whatever the vertical alignment says.
    if (wordWrap)
        flags |= Qt::TextWordWrap | Qt::AlignTop;
    else
        flags |= Qt::TextSingleLine | ValueMapping::alignment(vertAlign);
    return flags;
}

void OverlayText::paint(QPainter &painter, const QRect &rect, const OverlayLayout *laid) const
{
    if (text.isEmpty())
        return;
    painter.save();
    painter.setFont(font);
    const int flags = alignmentFlags();
    std::optional<OverlayLayout> own;
    // The check comes after setFont, so fits() compares the font the painter actually holds.
    if (!laid || !laid->fits(painter, text, rect.size(), flags)) {
        own.emplace(text, painter.font(), painter.device()->logicalDpiY(), rect.size(), flags,
                    painter.layoutDirection());
        laid = &*own;
    }
    auto draw = [&](const QColor &c, QPoint offset) {
        painter.setPen(c);
        if (laid->isExact())
            laid->draw(painter, rect.topLeft() + offset);
        else
            painter.drawText(rect.translated(offset), flags, text);
    };
    const std::optional<ValueMapping::EffectCopy> copy = ValueMapping::effectCopy(effect);
    if (copy)
        draw(copy->colour, copy->offset);
    // With an effect copy, the text itself may be shifted too, by the copy's textOffset.
    draw(color, copy ? copy->textOffset : QPoint(0, 0));
    painter.restore();
}

} // namespace xilan

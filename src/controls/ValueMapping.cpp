/*
 * Turns alignments and effects into toolkit terms with three switches, whose default branches give
 * Left, Top or no copy for any value not named.
 */
#include "ValueMapping.h"

namespace xilan {

Qt::Alignment ValueMapping::alignment(HorzAlign align)
{
    switch (align) {
    case HorzAlign::Center: return Qt::AlignHCenter;
    case HorzAlign::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

Qt::Alignment ValueMapping::alignment(VertAlign align)
{
    switch (align) {
    case VertAlign::Middle: return Qt::AlignVCenter;
    case VertAlign::Bottom: return Qt::AlignBottom;
    default: return Qt::AlignTop;
    }
}

std::optional<ValueMapping::EffectCopy> ValueMapping::effectCopy(Effect effect)
{
    switch (effect) {
    // Etched and Shadow move the copy and leave the text where it is; Embossed leaves the copy in
    // place and moves the text one pixel right and down.
    case Effect::Etched: return EffectCopy{Qt::white, {1, 1}, {0, 0}};
    case Effect::Embossed: return EffectCopy{Qt::white, {0, 0}, {1, 1}};
    case Effect::Shadow: return EffectCopy{Qt::black, {2, 2}, {0, 0}};
    default: return std::nullopt;
    }
}

} // namespace xilan

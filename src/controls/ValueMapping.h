#pragma once

#include "model/PropertyValues.h"

#include <QColor>
#include <QPoint>

#include <optional>

namespace xilan {


// Turns the definitions' alignments and effects into what the toolkit
// draws, for every kind that has them. A number outside a property's range,
// which no definition of the program stores, is taken as the label kinds
// take it: an alignment across other than Center or Right is Left, one down
// other than Middle or Bottom is Top, and an effect other than Etched,
// Embossed or Shadow draws no copy.
namespace ValueMapping {

Qt::Alignment alignment(HorzAlign align);
Qt::Alignment alignment(VertAlign align);

// The copy of a text that an effect draws first, and where the text
// itself then goes; offsets in pixels, right and down.
struct EffectCopy
{
    QColor colour;
    QPoint offset;
    QPoint textOffset;
};
// None for Effect::None.
std::optional<EffectCopy> effectCopy(Effect effect);

} // namespace ValueMapping

} // namespace xilan

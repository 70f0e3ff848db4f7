#pragma once

#include "model/PropertyValues.h"

#include <QPalette>
#include <QRect>

class QPainter;

namespace xilan {


// The frames that captions, inputs and picture boxes draw for their Border
// value. Border::Painted, which no control of the program has, and any number
// outside the range draw none.
namespace Frame {

int width(Border border);
void paint(QPainter &painter, const QRect &rect, const QPalette &palette, Border border);
// The area inside the frame.
inline QRect inside(const QRect &rect, Border border)
{
    const int w = width(border);
    return rect.adjusted(w, w, -w, -w);
}

} // namespace Frame

} // namespace xilan

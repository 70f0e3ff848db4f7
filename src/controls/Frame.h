#pragma once

#include "model/PropertyValues.h"

#include <QPalette>
#include <QRect>

class QPainter;

namespace xilan {

// The frames that captions, inputs and picture boxes draw for their Border
// value. Border::Painted, which no control of the program has, and any number
// outside the range draw none.
class Frame
{
public:
    static int width(Border border);
    static void paint(QPainter &painter, const QRect &rect, const QPalette &palette, Border border);
    // The area inside the frame.
    static QRect inside(const QRect &rect, Border border)
    {
        const int w = width(border);
        return rect.adjusted(w, w, -w, -w);
    }
};

} // namespace xilan

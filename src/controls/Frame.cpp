#include "Frame.h"

#include <QPainter>
#include <qdrawutil.h>

namespace xilan {

int Frame::width(Border border)
{
    switch (border) {
    case Border::Sunken: return 2;
    case Border::Raised: return 2;
    case Border::ThinSunken: return 1;
    case Border::SunkenInRaised: return 4;
    case Border::Line: return 1;
    default: return 0;
    }
}

void Frame::paint(QPainter &painter, const QRect &rect, const QPalette &palette, Border border)
{
    switch (border) {
    case Border::Sunken:
        qDrawWinPanel(&painter, rect, palette, true);
        break;
    case Border::Raised:
        qDrawWinPanel(&painter, rect, palette, false);
        break;
    case Border::ThinSunken:
        qDrawShadePanel(&painter, rect, palette, true, 1);
        break;
    case Border::SunkenInRaised:
        qDrawWinPanel(&painter, rect, palette, false);
        qDrawWinPanel(&painter, rect.adjusted(2, 2, -2, -2), palette, true);
        break;
    case Border::Line:
        qDrawPlainRect(&painter, rect, palette.color(QPalette::WindowText), 1);
        break;
    default:
        break;
    }
}

} // namespace xilan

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

namespace {

// qDrawWinPanel's two-pixel edge, drawn as the eight one-pixel rectangles its
// four polylines cover: the toolkit strokes each polyline with a pen, which
// on every keystroke of an input costs more than the input's own text. The
// same pixels in the same order; on a scaled screen, where the toolkit
// widens its lines, the toolkit draws it.
void winPanel(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken)
{
    // A side of two pixels makes a polyline of no length, which the toolkit
    // leaves out; no control is that small, and there too it draws.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (ratio != 1.0 || painter.transform().type() > QTransform::TxTranslate
        || rect.width() <= 2 || rect.height() <= 2) {
        qDrawWinPanel(&painter, rect, palette, sunken);
        return;
    }
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    // Outer top-left, outer bottom-right, inner top-left, inner bottom-right.
    const QColor c1 = sunken ? palette.dark().color() : palette.light().color();
    const QColor c2 = sunken ? palette.light().color() : palette.shadow().color();
    const QColor c3 = sunken ? palette.shadow().color() : palette.midlight().color();
    const QColor c4 = sunken ? palette.midlight().color() : palette.dark().color();
    painter.fillRect(x, y, 1, h - 1, c1);
    painter.fillRect(x, y, w - 1, 1, c1);
    painter.fillRect(x, y + h - 1, w, 1, c2);
    painter.fillRect(x + w - 1, y, 1, h, c2);
    if (w > 4 && h > 4) {
        painter.fillRect(x + 1, y + 1, 1, h - 3, c3);
        painter.fillRect(x + 1, y + 1, w - 3, 1, c3);
        painter.fillRect(x + 1, y + h - 2, w - 2, 1, c4);
        painter.fillRect(x + w - 2, y + 1, 1, h - 2, c4);
    }
}

} // namespace

void Frame::paint(QPainter &painter, const QRect &rect, const QPalette &palette, Border border)
{
    switch (border) {
    case Border::Sunken:
        winPanel(painter, rect, palette, true);
        break;
    case Border::Raised:
        winPanel(painter, rect, palette, false);
        break;
    case Border::ThinSunken:
        qDrawShadePanel(&painter, rect, palette, true, 1);
        break;
    case Border::SunkenInRaised:
        winPanel(painter, rect, palette, false);
        winPanel(painter, rect.adjusted(2, 2, -2, -2), palette, true);
        break;
    case Border::Line:
        qDrawPlainRect(&painter, rect, palette.color(QPalette::WindowText), 1);
        break;
    default:
        break;
    }
}

} // namespace xilan

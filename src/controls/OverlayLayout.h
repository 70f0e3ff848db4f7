#pragma once

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;
class QWidget;

namespace xilan {

// A text laid out once as QPainter::drawText(rect, flags, text) lays it out
// on every call, for drawing it again and again at the same size: an overlay
// draws its text twice (the effect's copy and the text) on every repaint,
// and a long text costs far more to shape and break into lines than to draw.
// Drawn, it gives exactly drawText's pixels.
//
// Only what overlays and captions use is laid out here: single-line or
// word-wrapped text, any alignment, painters of left-to-right or automatic
// direction (a right-aligned right-to-left text aside), fonts without
// lines (underline, overline, strike-out). For anything else the layout is
// not exact, and the text must be drawn by drawText itself.
class OverlayLayout
{
public:
    OverlayLayout();
    // Lays out text for a rectangle of the given size, in `font` as a painter
    // on a device of `dpi` dots per inch holds it after setFont() (see
    // painterFont), for a painter of that layout direction.
    OverlayLayout(const QString &text, const QFont &font, int dpi, QSize size, int flags,
                  Qt::LayoutDirection direction);
    ~OverlayLayout();
    OverlayLayout(OverlayLayout &&) noexcept;
    OverlayLayout &operator=(OverlayLayout &&) noexcept;

    // The font a painter on a widget holds after setFont(font): the font's
    // unset properties taken from the widget's, for the widget's resolution.
    static QFont painterFont(const QFont &font, const QWidget *widget);

    // Whether this is the layout drawText would make for the text in a
    // rectangle of this size, in the painter as it is now.
    bool fits(const QPainter &painter, const QString &text, QSize size, int flags) const;
    // Whether draw() gives drawText's pixels; if not, use drawText.
    bool isExact() const { return m_exact; }
    // The text's extent, relative to the rectangle's top left corner, as
    // drawText reports it; empty for an empty text.
    QRectF bounds() const { return m_bounds; }

    // Draws the text, with the painter's pen, into the rectangle whose top
    // left corner is at topLeft. Only for an exact layout that fits.
    void draw(QPainter &painter, QPoint topLeft) const;

private:
    QString m_text;
    QFont m_font;
    int m_dpi = 0;
    QSize m_size;
    int m_flags = 0;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    bool m_exact = false;
    std::unique_ptr<QTextLayout> m_layout;
    qreal m_top = 0;              // of the first line, from the rectangle's top
    std::vector<qreal> m_lineLeft; // of each line, from the rectangle's left
    QRectF m_bounds;
};

} // namespace xilan

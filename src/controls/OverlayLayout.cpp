#include "OverlayLayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>

#include <cmath>

namespace xilan {

namespace {

// The flags whose layout is repeated here; drawText's others (tab
// expansion, mnemonics, justification, clipping, wrapping anywhere) are not.
constexpr int kSupportedFlags = Qt::TextDontClip | Qt::TextSingleLine | Qt::TextWordWrap
                                | Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter
                                | Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter;

// drawText's own rewriting of the text before it lays it out: carriage
// returns and tabs become spaces, line breaks separate lines (spaces in a
// single line).
QString asDrawTextLaysOut(const QString &text, bool singleLine)
{
    QString out = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\t' || (singleLine && c == u'\n'))
            out[i] = u' ';
        else if (c == u'\n')
            out[i] = QChar::LineSeparator;
    }
    return out;
}

} // namespace

OverlayLayout::OverlayLayout() = default;
OverlayLayout::~OverlayLayout() = default;
OverlayLayout::OverlayLayout(OverlayLayout &&) noexcept = default;
OverlayLayout &OverlayLayout::operator=(OverlayLayout &&) noexcept = default;

QFont OverlayLayout::painterFont(const QFont &font, const QWidget *widget)
{
    auto *device = const_cast<QWidget *>(widget);
    return QFont(font.resolve(QFont(widget->font(), device)), device);
}

OverlayLayout::OverlayLayout(const QString &text, const QFont &font, int dpi, QSize size, int flags,
                             Qt::LayoutDirection direction)
    : m_text(text), m_font(font), m_dpi(dpi), m_size(size), m_flags(flags), m_direction(direction)
{
    if (text.isEmpty()) {
        m_exact = true; // nothing to draw, as drawText draws nothing
        return;
    }
    const bool singleLine = flags & Qt::TextSingleLine;
    const QString laid = asDrawTextLaysOut(text, singleLine);
    // A right-to-left painter mirrors the alignment, and right alignment of a
    // right-to-left text moves lines by their trailing spaces: not repeated.
    const bool directionKnown =
            direction == Qt::LeftToRight
            || (direction == Qt::LayoutDirectionAuto
                && !((flags & Qt::AlignRight) && laid.isRightToLeft()));
    // drawText draws a font's lines after all of a line's glyphs, joined: not
    // repeated either. U+009C separates variants of a text to choose from.
    m_exact = directionKnown && (flags & ~kSupportedFlags) == 0 && (flags & Qt::TextDontClip)
              && !font.underline() && !font.overline() && !font.strikeOut()
              && !text.contains(QChar(0x9C));
    if (!m_exact)
        return;

    m_layout = std::make_unique<QTextLayout>(laid, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft); // aligned below, line by line
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);

    // Lines of the full width when wrapping, else of a width nothing reaches;
    // each starts on a whole pixel, a font's leading apart.
    const qreal lineWidth = (flags & Qt::TextWordWrap) ? qMax<qreal>(0, size.width()) : 0x01000000;
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    m_layout->beginLayout();
    for (;;) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);
        line.setPosition(QPointF(0., height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
    }
    m_layout->endLayout();

    const qreal w = size.width(), h = size.height();
    m_top = (flags & Qt::AlignBottom) ? h - height : (flags & Qt::AlignVCenter) ? (h - height) / 2 : 0;
    const qreal left = (flags & Qt::AlignRight) ? w - width : (flags & Qt::AlignHCenter) ? (w - width) / 2 : 0;
    m_bounds = QRectF(left, m_top, width, height);

    m_lineLeft.reserve(std::size_t(m_layout->lineCount()));
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const qreal advance = m_layout->lineAt(i).horizontalAdvance();
        m_lineLeft.push_back((flags & Qt::AlignRight)     ? w - advance
                             : (flags & Qt::AlignHCenter) ? (w - advance) / 2
                                                          : 0);
    }
}

bool OverlayLayout::fits(const QPainter &painter, const QString &text, QSize size, int flags) const
{
    return size == m_size && flags == m_flags && painter.layoutDirection() == m_direction
           && painter.device() && painter.device()->logicalDpiY() == m_dpi
           && painter.font() == m_font && text == m_text;
}

void OverlayLayout::draw(QPainter &painter, QPoint topLeft) const
{
    if (!m_layout)
        return;
    const qreal x = topLeft.x(), y = topLeft.y();
    for (int i = 0; i < m_layout->lineCount(); ++i)
        m_layout->lineAt(i).draw(&painter, QPointF(x + m_lineLeft[std::size_t(i)], y + m_top));
}

} // namespace xilan

#include "TransLabel.h"

#include "FontMapping.h"
#include "ValueMapping.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>

namespace xilan {

TransLabel::TransLabel(const TransLabelProperties &properties, QWidget *parent)
    : QWidget(parent), m_properties(properties), m_unicode(properties.Text.toUnicode()),
      m_recordFont(FontMapping::fontFromRecord(properties.Font))
{
    // No background of its own: the parent's pixels show through.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TransLabel::setText(const xilan::Text &text)
{
    // Every setting repaints, even of an equal text: the caller relies on the
    // screen showing exactly this text when the call returns.
    m_properties.Text = text;
    m_unicode = text.toUnicode();
    // Only the columns the old or the new glyphs reach need restoring and
    // drawing again: typing one character into a wide overlay repaints a
    // character's width, not the whole overlay.
    const QRect before = m_inkArea;
    m_laidOut = false;
    laidOut();
    RefreshOverlay(before.united(m_inkArea));
    Q_EMIT textChanged();
}

OverlayText TransLabel::overlayText() const
{
    return OverlayText::of(m_properties, m_unicode, m_recordFont.value_or(font()), palette());
}

const OverlayLayout &TransLabel::laidOut()
{
    if (m_laidOut)
        return m_layout;
    m_laidOut = true;
    const OverlayText overlay = overlayText();
    // As the painter of a paint event will hold it: the widget's font
    // resolution and direction.
    m_layout = OverlayLayout(m_unicode, OverlayLayout::painterFont(overlay.font, this), logicalDpiY(),
                             size(), overlay.alignmentFlags(), QGuiApplication::layoutDirection());
    m_inkArea = inkArea();
    return m_layout;
}

QRect TransLabel::inkArea() const
{
    if (m_unicode.isEmpty())
        return {};
    const OverlayText overlay = overlayText();
    const QFontMetrics metrics(overlay.font);
    const QRect laid =
            m_layout.isExact()
                    ? m_layout.bounds().toAlignedRect()
                    : metrics.boundingRect(rect(), overlay.alignmentFlags(), m_unicode);
    // The text's extent already takes in strokes that reach past the glyphs'
    // advances (slanted letters, overhanging hooks); what it leaves out is
    // the effect, which draws its copy or the text itself a pixel or two to
    // the right. Without that reach, a shrinking etched text leaves a sliver
    // of its white copy behind.
    const std::optional<ValueMapping::EffectCopy> copy =
            ValueMapping::effectCopy(m_properties.Effect);
    const int reach = copy ? qMax(copy->offset.x(), copy->textOffset.x()) : 0;
    return QRect(laid.left(), 0, laid.width() + reach, height()).intersected(rect());
}

void TransLabel::showEvent(QShowEvent *event)
{
    // Laid out as the window is shown, before it is put on the screen, so
    // that its first paint does not wait for the font to load (under Wine
    // the window stood unpainted meanwhile); but not where the overlay lies
    // wholly outside its parent, where nothing of it can ever be seen.
    if (!parentWidget() || geometry().intersects(parentWidget()->rect()))
        laidOut();
    QWidget::showEvent(event);
}

void TransLabel::changeEvent(QEvent *event)
{
    // The toolkit repaints the whole overlay after a font change.
    if (event->type() == QEvent::FontChange)
        m_laidOut = false;
    QWidget::changeEvent(event);
}

void TransLabel::resizeEvent(QResizeEvent *event)
{
    m_laidOut = false;
    QWidget::resizeEvent(event);
}

void TransLabel::RefreshOverlay(const QRect &area)
{
    QWidget *top = window();
    if (!isVisible() || !top->isVisible()) {
        // Not on the screen: the next paint draws the current text anyway.
        update();
        return;
    }
    if (area.isEmpty())
        return;
    // The overlay is not opaque, so repainting it paints its rectangle afresh
    // from the window's background up through every widget that meets it, in
    // stacking order, and flushes that to the screen before returning. A
    // repaint of the top-level window instead would leave out its opaque
    // children (the picture box), as the toolkit expects those to repaint
    // themselves, and so keep the old text on them.
    repaint(area);
}

void TransLabel::PaintOverlay(QPainter &painter)
{
    overlayText().paint(painter, rect(), &laidOut());
}

void TransLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintOverlay(painter);
}

} // namespace xilan

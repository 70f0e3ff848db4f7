#pragma once

#include "OverlayLayout.h"
#include "OverlayText.h"
#include "model/ControlProperties.h"

#include <QFont>
#include <QWidget>

#include <optional>

namespace xilan {

// A transparent label (an overlay): it paints only the pixels of its glyphs,
// so whatever lies beneath it, picture or window background, shows around and
// between them.
class TransLabel : public QWidget
{
    Q_OBJECT
    // The text as the program reads and sets it (GetText, SetText): each
    // kind that shows a text offers it as its user property.
    Q_PROPERTY(xilan::Text Text READ text WRITE setText NOTIFY textChanged USER true)
public:
    explicit TransLabel(const TransLabelProperties &properties, QWidget *parent = nullptr);

    const xilan::Text &text() const { return m_properties.Text; }

    // Stores the text and brings the screen up to date before returning, also
    // for an equal text: the overlay keeps no image of its background, so the
    // window repaints the area under the old and the new glyphs from the
    // bottom of the stacking order up, which also keeps every control above
    // the overlay on top of it. The program changes no other property of an
    // overlay.
    void setText(const xilan::Text &text);

    // Draws the text into a surface clipped to the overlay's rectangle.
    void PaintOverlay(QPainter &painter);

Q_SIGNALS:
    // After every setting of the text, once the screen shows it.
    void textChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    OverlayText overlayText() const;
    // The text laid out for the widget's font and size, made when first
    // needed after anything that changes it (text, font, size), with its
    // ink area: when the overlay is shown, or else painted. Not when it is
    // built: an overlay that never shows (one placed wholly outside its
    // picture box) would load its font for nothing, and a font costs more to
    // load than a window to build.
    const OverlayLayout &laidOut();
    // The part of the overlay that the text's glyphs, and the effect's copy,
    // can cover: whole columns, between the text's ends widened by a margin.
    QRect inkArea() const;
    // Restores what lies beneath the overlay within AREA and draws the text
    // over it, on the screen before returning.
    void RefreshOverlay(const QRect &area);

    TransLabelProperties m_properties;
    QString m_unicode; // the text as drawn, converted once per change
    // Made once, when the overlay is built, rather than once per paint; none:
    // the widget's own font, the default GUI font.
    std::optional<QFont> m_recordFont;
    // The text laid out once per change: every repaint draws it twice (the
    // effect's copy and the text), and a long text costs more to lay out
    // than to draw.
    OverlayLayout m_layout;
    bool m_laidOut = false;
    // Of the text on the screen now: the columns its last layout covers, or
    // none while the text has never been laid out, and so never drawn.
    QRect m_inkArea;
};

} // namespace xilan

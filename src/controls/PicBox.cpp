#include "PicBox.h"

#include "TransLabel.h"

#include "Frame.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QtMath>
#include <QPainter>
#include <QScreen>
#include <QSysInfo>

namespace xilan {

bool PicBox::canBuild(const PicBoxProperties &properties)
{
    return properties.Version <= PicBoxProperties::SupportedVersion;
}

PicBox::PicBox(const PicBoxProperties &properties, QWidget *parent)
    : QWidget(parent), m_properties(properties)
{
    // Resolved once at creation, as the box keeps it.
    m_background = properties.BackColor.resolve(palette());
    m_decoded = TemplateImage::decode(properties.Picture);
    // Known from the PNG's header, without a look at every pixel. A picture
    // with an alpha channel that happens to be opaque everywhere goes through
    // the blend, which leaves its pixels as they are.
    m_opaque = m_decoded && m_decoded->channels == 4 && m_decoded->opaque
               && QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage PicBox::screenBitmap(const DecodedPicture &picture, QColor background)
{
    if (picture.channels == 3) {
        QImage rgb(picture.pixels.data(), picture.width, picture.height, picture.width * 3,
                   QImage::Format_RGB888);
        return rgb.convertToFormat(QImage::Format_RGB32);
    }
    QImage out(picture.width, picture.height, QImage::Format_RGB32);
    // Single precision, as the blend is defined: the factor is the float
    // nearest to 1/255, slightly above it, so black at alpha 128 over white
    // gives 126, not 127.
    constexpr float unit = 0.003921569f;
    const float bg[3] = {float(background.blue()), float(background.green()),
                         float(background.red())};
    const std::size_t rowBytes = std::size_t(picture.width) * 4;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t *src = picture.pixels.data() + std::size_t(y) * rowBytes;
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < picture.width; ++x, src += 4) {
            std::uint8_t c[3] = {src[0], src[1], src[2]}; // blue, green, red
            if (src[3] < 255) {
                const float a = float(src[3]) * unit;
                for (int i = 0; i < 3; ++i) {
                    const float v = float(c[i]) * a + bg[i] * (1.0f - a);
                    c[i] = std::uint8_t(qBound(0, int(v), 255));
                }
            }
            dst[x] = qRgb(c[2], c[1], c[0]);
        }
    }
    return out;
}

QRect PicBox::pictureTarget(const QRect &client) const
{
    const QSize natural(m_decoded->width, m_decoded->height);
    switch (m_properties.DisplayMode) {
    case DisplayMode::Stretch: // the whole client area, aspect ratio not kept
        return client;
    case DisplayMode::CenterFit: { // centred, shrunk proportionally when larger
        QSize size = natural;
        if (size.width() > client.width() || size.height() > client.height())
            size.scale(client.size(), Qt::KeepAspectRatio);
        return QRect(client.left() + (client.width() - size.width()) / 2,
                     client.top() + (client.height() - size.height()) / 2, size.width(),
                     size.height());
    }
    default: // TopLeft, and any other number: natural size
        return QRect(client.topLeft(), natural);
    }
}

void PicBox::resizeEvent(QResizeEvent *event)
{
    m_drawn = QImage();
    QWidget::resizeEvent(event);
}

void PicBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    Frame::paint(painter, rect(), palette(), m_properties.Border);
    const QRect client = Frame::inside(rect(), m_properties.Border);
    painter.setClipRect(client);
    if (!m_decoded) {
        painter.fillRect(client, m_background);
        return;
    }
    // The background shows only where the picture does not cover the box;
    // under a stretched picture, filling it first would only be painted over.
    const QRect target = pictureTarget(client);
    if (target != client)
        painter.fillRect(client, m_background);
    // Resampled from the decoded pixels straight to the box's size in device
    // pixels, so that a scaled screen shows the picture as sharp as its other
    // contents rather than the unscaled picture blown up. Rounded up, so that
    // at fractional factors the last, partly covered device pixel is not left
    // to the background.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = ratio == 1.0 ? target.size()
                                      : QSize(qCeil(target.width() * ratio),
                                              qCeil(target.height() * ratio));
    if (m_drawn.size() != pixels) {
        // Smoothing (area averaging when shrinking) on deep displays; plain
        // dropping or repeating of pixels where colours are scarce.
        const QScreen *s = screen();
        const bool deep = !s || s->depth() > 16;
        const DecodedPicture &p = *m_decoded;
        // An opaque PNG's pixels already are a screen bitmap (blue, green, red
        // and an alpha of 255 in memory), so they are resampled where they lie.
        const QImage source = m_opaque ? QImage(p.pixels.data(), p.width, p.height, p.width * 4,
                                                QImage::Format_RGB32)
                                       : screenBitmap(p, m_background);
        m_drawn = source.scaled(pixels, Qt::IgnoreAspectRatio,
                                deep ? Qt::SmoothTransformation : Qt::FastTransformation);
        m_drawn.setDevicePixelRatio(ratio);
    }
    if (ratio == 1.0) {
        const QRect dirty = event->rect().intersected(target);
        painter.drawImage(dirty, m_drawn, dirty.translated(-target.topLeft()));
    } else {
        // One device pixel of the picture to each of the screen's; the paint
        // event's region limits the copy to what needs repainting.
        painter.drawImage(target.topLeft(), m_drawn);
    }
}

void PicBox::describeByOverlays(const std::vector<TransLabel *> &overlays)
{
    m_overlays.assign(overlays.begin(), overlays.end());
    for (TransLabel *overlay : overlays)
        connect(overlay, &TransLabel::textChanged, this, &PicBox::descriptionChanged);
}

QString PicBox::description() const
{
    // An emptied overlay shows nothing, and is read as nothing.
    QStringList texts;
    for (const QPointer<TransLabel> &overlay : m_overlays)
        if (overlay && !overlay->text().isEmpty())
            texts << overlay->text().toUnicode();
    return texts.join(QStringLiteral("、"));
}

void PicBox::descriptionChanged()
{
    // Made only when a screen reader asks: without one, typing pays nothing.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace xilan

// The template pictures on a scaled screen (QT_SCALE_FACTOR; 2 when it is not
// set): each picture is resampled from its decoded pixels to the box's size
// in device pixels, as sharp as the rest of the window, rather than resampled
// to the box's unscaled size and then blown up by the screen's scaling; and
// repainting part of the box under an overlay restores exactly what was there.
// CTest runs this at 1.25, 1.5 and 2.

#include "TestSupport.h"

#include "controls/PicBox.h"
#include "controls/TemplateImage.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

#include <QBackingStore>
#include <QTest>

#include <cmath>
#include <memory>

using namespace xilan;

namespace {

// The window's pixels as last put on the screen, in device pixels: its
// backing store, since the offscreen platform's grab of a scaled window keeps
// only the window's unscaled size of it.
QImage onScreen(QWidget *window)
{
    QCoreApplication::processEvents();
    const auto *image = dynamic_cast<const QImage *>(window->backingStore()->paintDevice());
    if (!image)
        qFatal("the window's backing store is not an image");
    // A deep copy: the store's image wraps memory that the next paint changes.
    return image->copy().convertToFormat(QImage::Format_RGB32);
}

// The share of EXPECTED's pixels (per cent) that the part of SHOWN at OFFSET
// gives with a channel off by more than TOLERANCE, leaving out a margin of
// MARGIN pixels along the edges, where a box that begins inside a device
// pixel shares that pixel with its surroundings.
double offShare(const QImage &shown, QPoint offset, const QImage &expected, int tolerance,
                int margin)
{
    qint64 off = 0, n = 0;
    for (int y = margin; y < expected.height() - margin; ++y) {
        for (int x = margin; x < expected.width() - margin; ++x) {
            const QPoint at = offset + QPoint(x, y);
            const QRgb b = expected.pixel(x, y);
            const QRgb a = shown.rect().contains(at) ? shown.pixel(at) : ~b;
            off += std::abs(qRed(a) - qRed(b)) > tolerance
                   || std::abs(qGreen(a) - qGreen(b)) > tolerance
                   || std::abs(qBlue(a) - qBlue(b)) > tolerance;
            ++n;
        }
    }
    return 100.0 * double(off) / double(n);
}

} // namespace

class TestScaledPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resampledAtDevicePixels_data();
    void resampledAtDevicePixels();
};

void TestScaledPicture::initTestCase()
{
    test::pinLookAndFonts();
    QVERIFY2(qApp->devicePixelRatio() > 1.0, "the screen is not scaled");
}

void TestScaledPicture::resampledAtDevicePixels_data()
{
    QTest::addColumn<QString>("window");
    for (const test::Generator &g : test::generators())
        QTest::newRow(qPrintable(g.windowDefinition->Name)) << g.windowDefinition->Name;
}

void TestScaledPicture::resampledAtDevicePixels()
{
    QFETCH(QString, window);
    const test::Generator *g = &test::generator(window);
    QVERIFY(g);
    Shell shell(programWindows());
    QVERIFY(shell.LoadWindow(window));
    QWidget *top = shell.window(window);
    QVERIFY(QTest::qWaitForWindowExposed(top));
    auto *box = qobject_cast<PicBox *>(shell.control(window, g->picture));
    QVERIFY(box);
    const std::optional<DecodedPicture> decoded = TemplateImage::decode(box->properties().Picture);
    QVERIFY(decoded);
    // Emptied, the overlays inside the box show the picture only; emptying
    // them repaints the parts of the box they covered.
    for (const QString &o : g->overlays)
        shell.SetText(window, o, {});
    const QImage shown = onScreen(top);

    const qreal ratio = top->devicePixelRatioF();
    const QRect place(box->mapTo(top, QPoint(0, 0)), box->size());
    const QSize devicePixels(qCeil(place.width() * ratio), qCeil(place.height() * ratio));
    const QImage source = PicBox::screenBitmap(*decoded, box->backgroundColour());
    const QImage smooth = source.scaled(devicePixels, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    const QImage blownUp = source.scaled(place.size(), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation)
                                   .scaled(devicePixels, Qt::IgnoreAspectRatio,
                                           Qt::FastTransformation);

    // Where the box begins inside a device pixel, the picture may start on
    // either side of it.
    const QPointF origin = QPointF(place.topLeft()) * ratio;
    double best = 1e9;
    QPoint at;
    for (int dy = 0; dy <= 1; ++dy)
        for (int dx = 0; dx <= 1; ++dx) {
            const QPoint o(int(std::floor(origin.x())) + dx, int(std::floor(origin.y())) + dy);
            const double d = offShare(shown, o, smooth, 8, 2);
            if (d < best) {
                best = d;
                at = o;
            }
        }
    const double toBlownUp = offShare(shown, at, blownUp, 8, 2);
    const QString figures = QStringLiteral("at %1: %2% of the pixels off a smooth resample, %3% "
                                           "off the unscaled picture blown up")
                                    .arg(ratio)
                                    .arg(best, 0, 'f', 3)
                                    .arg(toBlownUp, 0, 'f', 3);
    // A little room for a different smoothing filter; the blown-up picture
    // is far outside it, or this picture could not tell the two apart.
    constexpr double room = 0.2;
    QVERIFY2(best <= room, qPrintable(figures));
    QVERIFY2(toBlownUp > room, qPrintable(figures));

    // A text set and taken away again repaints the part of the box under it,
    // which must come back exactly, without seams where the repainted part
    // meets the rest at a fractional device position.
    const QString &overlay = g->overlays.front();
    shell.SetText(window, overlay, Text::fromUnicode(u"溪岚"));
    QVERIFY(test::differingPixels(onScreen(top), shown) > 0);
    shell.SetText(window, overlay, {});
    QCOMPARE(test::differingPixels(onScreen(top), shown), 0);
}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestScaledPicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaledpicture.moc"

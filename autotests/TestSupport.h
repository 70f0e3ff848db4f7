#pragma once

// Shared by the widget tests: fonts pinned so that pixel checks do not depend
// on the machine's font configuration, lookups on the definitions, and ways
// to type, compare pixels and read fixtures. The program's own window table
// is programWindows(), as main() runs it.

#include "DefinitionLookups.h"
#include "controls/FontMapping.h"
#include "controls/Frame.h"
#include "controls/EditBox.h"
#include "controls/TransLabel.h"
#include "generators/ProgramWindows.h"
#include "shell/ApplicationSetup.h"
#include "shell/Shell.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QTest>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>

namespace xilan::test {

// The process's resident memory (its working set on Windows), in KiB; -1
// where it cannot be read. One file per platform: ResidentMemory_*.cpp.
qint64 residentKiB();

// The offscreen platform warns about every raise() and size hint it cannot
// honour; those lines would bury the test output.
inline QtMessageHandler &testLogHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void dropPlatformNoise(QtMsgType type, const QMessageLogContext &context,
                              const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (testLogHandler())
        testLogHandler()(type, context, message);
}

inline void pinLookAndFonts()
{
    static const bool quiet = [] {
        testLogHandler() = qInstallMessageHandler(dropPlatformNoise);
        return true;
    }();
    Q_UNUSED(quiet);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    // What the program asks of the toolkit, after the pinning above, as the
    // program does it after the platform's own set-up.
    setUpApplication();
}

// The font that labels draw a font record in: the record's own, or the
// default GUI font where the record gives none.
inline QFont fontOf(const QByteArray &record)
{
    return FontMapping::fontFromRecord(record).value_or(FontMapping::defaultGuiFont());
}

// The controls that Tab visits in a live window, in order: the toolkit's
// focus chain from the window, as far as it holds controls that can take the
// focus now.
inline std::vector<QWidget *> liveTabOrder(QWidget *window)
{
    std::vector<QWidget *> order;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(window))
            order.push_back(w);
    return order;
}

// Whether the widget, as it is on the screen, is edged by the frame that a
// Border value names, pixel for pixel as captions draw it, whatever lies
// inside.
inline bool drawsEdge(QWidget *widget, Border border)
{
    const int width = Frame::width(border);
    const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected = shown.copy();
    QPainter painter(&expected);
    Frame::paint(painter, expected.rect(), widget->palette(), border);
    painter.end();
    const QRect inside = expected.rect().adjusted(width, width, -width, -width);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!inside.contains(x, y) && shown.pixel(x, y) != expected.pixel(x, y))
                return false;
    return width > 0;
}

// Pixels of an image that differ between two images of the same size.
inline int differingPixels(const QImage &a, const QImage &b, const QRect &area = {})
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const QRect r = area.isNull() ? x.rect() : area.intersected(x.rect());
    int count = 0;
    for (int row = r.top(); row <= r.bottom(); ++row)
        for (int col = r.left(); col <= r.right(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row))
                ++count;
    return count;
}

// One key event per code point, carrying the character as its text, as a
// keyboard delivers it; surrogate pairs stay together.
inline void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString unit = text.mid(i, length);
        const QChar c = unit.at(0);
        const Qt::Key key = c.unicode() < 0x80 && c.isLetterOrNumber()
                                    ? Qt::Key(c.toUpper().unicode())
                                    : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, unit, Qt::NoModifier);
        i += length - 1;
    }
}

// Pastes through the clipboard with the platform's paste keys, as a user does.
inline void paste(QWidget *widget, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keySequence(widget, QKeySequence(QKeySequence::Paste));
}

// A live window's input or overlay by name; nullptr for another kind.
inline EditBox *inputOf(Shell &shell, const QString &window, const QString &name)
{
    return qobject_cast<EditBox *>(shell.control(window, name));
}

inline TransLabel *overlayOf(Shell &shell, const QString &window, const QString &name)
{
    return qobject_cast<TransLabel *>(shell.control(window, name));
}

// What an input method hands over when the user picks a candidate.
inline void commit(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// A decoder fixture from autotests/data/templateimage.
inline QByteArray fixture(const char *name)
{
    QFile file(QString(XILAN_TEST_DATA) + "/templateimage/" + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

inline Bytes bytesOf(const QByteArray &data)
{
    return Bytes(reinterpret_cast<const std::uint8_t *>(data.constData()),
                 static_cast<std::size_t>(data.size()));
}

} // namespace xilan::test

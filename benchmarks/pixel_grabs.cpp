// Pixels, for two purposes, each over a set of texts (Chinese, Latin, emoji
// with skin tones and flags, Arabic, Hebrew, Thai, combining marks, an
// overlong line), committed to every input as an input method commits them:
//
//   pixel_grabs --floor-check
//       Grabs each generator window's picture box and every overlay region
//       from the program's window and from the plain-Qt floor
//       (PlainGenerator.h), and compares them exactly. A floor that draws
//       other pixels measures another program; exits 1 and names the
//       window, text and region where any pixel differs.
//
//   pixel_grabs --write DIR [WINDOW...]
//       Writes the program's grabs as PNG files into DIR: each generator
//       window whole, per text, and the menu before, during and after an
//       opening. Two builds' folders compared byte for byte (cmp) show
//       whether a change altered a pixel.

#include "PlainGenerator.h"
#include "generators/Catalogue.h"
#include "generators/ProgramWindows.h"
#include "shell/ApplicationSetup.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace xilan;

namespace {

// Texts both the program and the plain floor draw alike.
const QStringList &texts()
{
    static const QStringList all{
            QString(),
            QStringLiteral("霁川"),
            QStringLiteral("a"),
            QStringLiteral("Hello, World"),
            QString::fromUtf16(u"\U0001F44B\U0001F3FD\U0001F44B\U0001F3FF"),
            QString::fromUtf16(u"\U0001F1E8\U0001F1F3\u4E2D\u56FD"),
            QStringLiteral("QQ5172"),
            QStringLiteral("溪岚头像"),
            QStringLiteral(" sp "),
            QStringLiteral("&m&&"),
            QStringLiteral("ß\u1E9E"),
            QStringLiteral("1"),
            QString::fromUtf16(u"\u00E9\u00E8"),
            QStringLiteral("中"),
    };
    return all;
}

// Texts only the program's grabs include, as a QLabel draws them otherwise:
// - the overlays lay out every text left to right, as the application's
//   layout direction is, where a QLabel takes a text's direction from its
//   first strong character; there a left-aligned label puts a right-to-left
//   text at its right edge, and an overflowing one overflows the other way;
// - a QLabel cuts its text at its own rectangle, so the etched copy's label,
//   moved a pixel, leaves out the pixel's width of the copy that the
//   overlay draws where a text overflows its left or top edge (a long line,
//   a combining mark above a capital, Thai, which no face of these windows
//   has, drawn as boxes taller than the etched overlay).
const QStringList &programOnlyTexts()
{
    static const QStringList all{
            QStringLiteral("لا"),
            QStringLiteral("مرحبا بالعالم مرحبا بالعالم"),
            QStringLiteral("של"),
            QStringLiteral("עברית abc"),
            QStringLiteral("สวัสดีครับ"),
            QStringLiteral("QQ517284963"),
            QStringLiteral("溪岚头像大全"),
            QString::fromUtf16(u"W\u0303a\u0300y\u0300 \u00DF\u1E9E"),
            QStringLiteral("  spaces  "),
            QStringLiteral("&mnemonic&&"),
            QStringLiteral("一二三四五六七八九十一二三四五六七八九十WWWWWWWWWW"),
    };
    return all;
}

// Replaces the input's whole text as an input method's commit does.
void commit(QLineEdit *input, const QString &text)
{
    input->setFocus();
    input->selectAll();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(input, &event);
    if (input->text() != text) // an empty commit over a selection
        input->del();
    QCoreApplication::processEvents();
}

// The regions to compare, in window coordinates: the picture box, and each
// overlay with the reach of its effect's copy.
std::vector<std::pair<QString, QRect>> regionsOf(const bench::PlainWindowPlan &plan)
{
    std::vector<std::pair<QString, QRect>> out;
    QPoint picture;
    for (const bench::PlainControl &c : plan.controls) {
        if (c.kind == bench::PlainControl::Picture) {
            out.emplace_back(c.name, c.rect);
            picture = c.rect.topLeft();
        }
    }
    for (const bench::PlainControl &c : plan.controls) {
        if (c.kind != bench::PlainControl::Overlay)
            continue;
        QRect r = c.rect.translated(c.parent.isEmpty() ? QPoint() : picture);
        r = r.united(r.translated(c.copyOffset)).united(r.translated(c.textOffset));
        out.emplace_back(c.name, r.intersected(QRect(QPoint(), plan.size)));
    }
    return out;
}

bool show(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowExposed(w);
}

int floorCheck(Shell &shell)
{
    int differing = 0, compared = 0;
    for (const GeneratorDefinition &g : Catalogue::generators()) {
        const QString name = g.windowDefinition->Name;
        const bench::PlainWindowPlan plan = bench::PlainWindowPlan::of(g);
        shell.LoadWindow(name);
        ShellWindow *ours = shell.window(name);
        QWidget *plain = bench::buildPlainWindow(plan);
        if (!show(plain) || !QTest::qWaitForWindowExposed(ours))
            qFatal("a window was never shown");
        for (const QString &text : texts()) {
            for (const TextBinding &b : g.bindings) {
                commit(static_cast<QLineEdit *>(shell.control(name, b.input)), text);
                commit(plain->findChild<QLineEdit *>(b.input), text);
            }
            for (const auto &[region, rect] : regionsOf(plan)) {
                const QImage a = ours->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
                const QImage b = plain->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
                ++compared;
                if (a == b)
                    continue;
                ++differing;
                // Where to look: XILAN_FLOOR_DIFFS names a folder for both grabs.
                if (const QString dir = qEnvironmentVariable("XILAN_FLOOR_DIFFS"); !dir.isEmpty()) {
                    const QString stem = QStringLiteral("%1/%2-%3-%4-").arg(dir, name, region).arg(
                            texts().indexOf(text));
                    a.save(stem + QStringLiteral("program.png"));
                    b.save(stem + QStringLiteral("plain.png"));
                }
                int count = 0, worst = 0;
                for (int y = 0; y < qMin(a.height(), b.height()); ++y)
                    for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
                        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                        if (p == q)
                            continue;
                        ++count;
                        worst = std::max({worst, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                          qAbs(qBlue(p) - qBlue(q))});
                    }
                std::fprintf(stderr, "%s %s \"%s\": %d pixels differ, by up to %d\n",
                             qPrintable(name), qPrintable(region), qPrintable(text), count, worst);
            }
        }
        plain->close();
        shell.requestClose(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("{\"floor_regions_compared\":%d,\"floor_regions_differing\":%d}\n", compared,
                differing);
    return differing == 0 ? 0 : 1;
}

int write(Shell &shell, const QString &dir, const QStringList &only)
{
    QDir().mkpath(dir);
    auto save = [&](const QImage &image, const QString &file) {
        if (!image.save(dir + QLatin1Char('/') + file + QStringLiteral(".png")))
            qFatal("could not write %s", qPrintable(file));
    };
    // The menu as it is on the screen, not only as it paints itself: a
    // repaint left out shows only there.
    auto saveMenu = [&](QWidget *menu, const QString &file) {
        QCoreApplication::processEvents();
        save(menu->grab().toImage(), file);
        save(menu->screen()->grabWindow(menu->winId()).toImage(), QStringLiteral("screen-") + file);
    };
    const QString menuName = QStringLiteral("MainWindow");
    shell.LoadWindow(menuName);
    QWidget *menu = shell.window(menuName);
    if (!QTest::qWaitForWindowExposed(menu))
        qFatal("the menu was never shown");
    QCoreApplication::processEvents();
    saveMenu(menu, QStringLiteral("menu-before"));

    for (const GeneratorDefinition &g : Catalogue::generators()) {
        const QString name = g.windowDefinition->Name;
        if (!only.isEmpty() && !only.contains(name))
            continue;
        // Opened from the menu, as the user opens it: the menu is grabbed
        // while the generator is open, then each text is committed.
        QTimer::singleShot(0, &shell, [&, name] {
            ShellWindow *w = shell.window(name);
            if (!w || !QTest::qWaitForWindowExposed(w))
                qFatal("%s was never shown", qPrintable(name));
            QCoreApplication::processEvents();
            saveMenu(menu, QStringLiteral("menu-during-") + name);
            const QStringList all = texts() + programOnlyTexts();
            for (qsizetype i = 0; i < all.size(); ++i) {
                for (const TextBinding &b : g.bindings)
                    commit(static_cast<QLineEdit *>(shell.control(name, b.input)), all[i]);
                // The caret blinks on a timer: grabbed without it.
                if (QWidget *focus = QApplication::focusWidget())
                    focus->clearFocus();
                save(w->grab().toImage(), name + QLatin1Char('-') + QString::number(i));
            }
            shell.requestClose(name);
        });
        shell.LoadWindow(name, {}, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        saveMenu(menu, QStringLiteral("menu-after-") + name);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    xilan::setUpApplication();
    Shell shell{programWindows()};
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.value(0) == QLatin1String("--floor-check"))
        return floorCheck(shell);
    if (args.value(0) == QLatin1String("--write") && args.size() >= 2)
        return write(shell, args.at(1), args.mid(2));
    std::fprintf(stderr, "usage: pixel_grabs --floor-check | --write DIR [WINDOW...]\n");
    return 2;
}

// Keystroke cost: from delivering one key press and release to a generator's
// input until the bound overlay has been repainted, against the same keys to
// the same window written in plain Qt (PlainGenerator.h), the floor, and,
// for information, to a bare QLineEdit in a bare window of the same size.
// The three alternate in one process so that a noisy machine skews all
// alike. With --instructions (under callgrind, see BenchSupport.h) each
// window's keystrokes are counted instead, one side after the other.

#include "BenchSupport.h"
#include "PlainGenerator.h"
#include "controls/FontMapping.h"
#include "generators/Catalogue.h"
#include "generators/ProgramWindows.h"
#include "shell/ApplicationSetup.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

#include <QApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace xilan;

namespace {

constexpr int Keystrokes = 2000;
constexpr int Warmup = 100;

// One key press and release as the window system would deliver them, then
// whatever paint the input queued, as the event loop would run it next. The
// binding itself repaints the overlay synchronously inside the press.
double keystroke(QWidget *input, bool typing)
{
    const auto start = bench::Clock::now();
    const int key = typing ? Qt::Key_A : Qt::Key_Backspace;
    const QString text = typing ? QStringLiteral("a") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(input, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(input, &release);
    QCoreApplication::sendPostedEvents();
    return bench::microsecondsSince(start);
}

struct Target
{
    QWidget *window;
    QLineEdit *input;
};

Target bareTarget(const WindowDefinition &like, const ControlDefinition &input)
{
    auto *window = new QWidget;
    window->setFixedSize(like.Width, like.Height);
    auto *edit = new QLineEdit(window);
    edit->setGeometry(input.rect());
    window->show();
    return {window, edit};
}

Target plainTarget(const GeneratorDefinition &g, const QString &input)
{
    QWidget *window = bench::buildPlainWindow(bench::PlainWindowPlan::of(g));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    return {window, window->findChild<QLineEdit *>(input)};
}

void prepare(Target t, const QString &prefill)
{
    if (!QTest::qWaitForWindowExposed(t.window))
        qFatal("a window to type into was never shown");
    t.input->setText(prefill);
    t.input->end(false);
    QCoreApplication::processEvents();
}

// Makes the target's window the active one and its input the focused one,
// as they are when a user types: an input in an inactive window draws
// neither its caret nor (in the plain window's style) its focus frame, and
// would be measured cheaper than anyone types into it. Only one window can
// be active, so each side is given the focus before its keystrokes.
void focus(Target t)
{
    // Asked again if need be: the X server ignores a request to move the
    // focus that is stamped earlier than the last focus change, which a
    // busy machine makes happen now and then.
    bool active = false;
    for (int attempt = 0; attempt < 5 && !active; ++attempt) {
        t.window->activateWindow();
        active = QTest::qWaitForWindowActive(t.window, 3000);
    }
    if (!active)
        qFatal("the window %s to type into never became active (the active one: %s)",
               qPrintable(t.window->objectName()),
               QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName())
                                            : "none");
    t.input->setFocus();
    QCoreApplication::processEvents();
    if (!t.input->hasFocus())
        qFatal("an input to type into never got the focus");
}

struct Samples
{
    std::vector<double> program, plain, bare;
};

bool countInstructions = false;

// Keystrokes alternately typing and erasing; the count of instructions, when
// asked for, covers the `count` after the warm-up.
std::vector<double> type(Target t, int count, int warmup, const QString &label)
{
    std::vector<double> samples;
    focus(t);
    for (int i = 0; i < warmup; ++i)
        keystroke(t.input, i % 2 == 0);
    bench::startCounting();
    for (int i = 0; i < count; ++i)
        keystroke(t.input, i % 2 == 0);
    bench::stopCounting();
    bench::dumpCount(label + QLatin1Char('/') + QString::number(count));
    return samples;
}

Samples measure(Shell &shell, const GeneratorDefinition &g, const QString &prefill, int count,
                int warmup = Warmup)
{
    const QString name = g.windowDefinition->Name;
    shell.LoadWindow(name);
    // The first input of the tab order, whose binding comes first.
    const QString first = g.bindings.front().input;
    auto *input = static_cast<QLineEdit *>(shell.control(name, first));
    Target program{shell.window(name), input};
    Target plain = plainTarget(g, first);
    Target bare = bareTarget(*g.windowDefinition, *g.windowDefinition->control(first));
    prepare(program, prefill);
    prepare(plain, prefill);
    prepare(bare, prefill);

    Samples samples;
    if (countInstructions) {
        const QString label = QStringLiteral("keystroke/%1/%2/").arg(name).arg(prefill.size());
        type(program, count, warmup, label + QStringLiteral("program"));
        type(plain, count, warmup, label + QStringLiteral("plain"));
        type(bare, count, warmup, label + QStringLiteral("bare"));
    } else {
        // In turns of a few keystrokes, each side with its window active,
        // so that a noisy moment of the machine skews all three alike.
        const int turn = std::max(2, std::min(50, count / 4)) & ~1;
        for (int done = 0; done < warmup + count; done += turn) {
            for (auto [t, out] : {std::pair{program, &samples.program},
                                  std::pair{plain, &samples.plain}, std::pair{bare, &samples.bare}}) {
                focus(t);
                for (int i = done; i < done + turn && i < warmup + count; ++i) {
                    const double elapsed = keystroke(t.input, i % 2 == 0);
                    if (i >= warmup)
                        out->push_back(elapsed);
                }
            }
        }
    }
    delete plain.window;
    delete bare.window;
    shell.requestClose(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return samples;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    xilan::setUpApplication();
    Shell shell{programWindows()};
    countInstructions = bench::countingInstructions(argc, argv);

    if (countInstructions) {
        // Counted: every window, then how the count grows with the text.
        // The worst input takes seconds a keystroke natively, hours under
        // callgrind, and is timed only.
        for (const GeneratorDefinition &g : Catalogue::generators())
            measure(shell, g, QString(), 200, 20);
        const GeneratorDefinition &triangle = Catalogue::generators().front();
        for (int prefill : {10, 1000})
            measure(shell, triangle, QString(prefill, QLatin1Char('x')), 50, 10);
        return 0;
    }

    QJsonArray perWindow;
    double worstP99 = 0, worstP50 = 0, worstRatio = 0, worstPlainRatio = 0;
    for (const GeneratorDefinition &g : Catalogue::generators()) {
        const Samples s = measure(shell, g, QString(), Keystrokes);
        const double p50 = bench::median(s.program), p99 = bench::quantile(s.program, 0.99);
        const double plainP50 = bench::median(s.plain), plainP99 = bench::quantile(s.plain, 0.99);
        const double bareP50 = bench::median(s.bare), bareP99 = bench::quantile(s.bare, 0.99);
        const double ratio = p50 / bareP50;
        worstP50 = std::max(worstP50, p50);
        worstP99 = std::max(worstP99, p99);
        worstRatio = std::max(worstRatio, ratio);
        worstPlainRatio = std::max(worstPlainRatio, p50 / plainP50);
        perWindow.append(QJsonObject{{"window", g.windowDefinition->Name},
                                     {"p50_us", p50},
                                     {"p99_us", p99},
                                     {"plain_p50_us", plainP50},
                                     {"plain_p99_us", plainP99},
                                     {"ratio_vs_plain", p50 / plainP50},
                                     {"bare_p50_us", bareP50},
                                     {"bare_p99_us", bareP99},
                                     {"ratio_vs_bare", ratio}});
    }

    // How the cost grows with the text already in the input.
    const GeneratorDefinition &triangle = Catalogue::generators().front();
    QJsonObject scaling;
    double at10 = 0, at10000 = 0;
    for (int prefill : {1, 10, 100, 1000, 10000}) {
        const Samples s = measure(shell, triangle, QString(prefill, QLatin1Char('x')),
                                  prefill >= 1000 ? 400 : 1000);
        const double p50 = bench::median(s.program);
        scaling.insert(QString::number(prefill),
                       QJsonObject{{"p50_us", p50},
                                   {"plain_p50_us", bench::median(s.plain)},
                                   {"bare_p50_us", bench::median(s.bare)}});
        if (prefill == 10)
            at10 = p50;
        if (prefill == 10000)
            at10000 = p50;
    }

    // The worst the input takes: as much text as it holds, of emoji with
    // skin-tone modifiers (two surrogate pairs each, one glyph from two
    // characters), in the etched overlay, which draws its text twice. One
    // unit is left free for the typed letter. Each keystroke takes seconds,
    // so only a few are timed. The floor is the plain window's QLineEdit and
    // its QLabel pair, which lays out the same text too.
    const QString emoji = QString::fromUtf16(u"\U0001F44B\U0001F3FD");
    QString hostile = emoji.repeated(32766 / emoji.size());
    hostile += QString(32766 - hostile.size(), QLatin1Char('x'));
    const Samples worst = measure(shell, triangle, hostile, 6, 2);
    const double worstProgram = bench::median(worst.program);
    const double worstPlain = bench::median(worst.plain);
    const double worstBare = bench::median(worst.bare);

    bench::print(QJsonObject{
            {"keystroke_p50_us", worstP50},
            {"keystroke_p99_us", worstP99},
            {"keystroke_ratio_vs_plain", worstPlainRatio},
            {"keystroke_ratio_vs_bare", worstRatio},
            {"keystroke_windows", perWindow},
            {"keystroke_scaling", scaling},
            {"keystroke_scaling_window", triangle.windowDefinition->Name},
            {"keystroke_growth_10000_vs_10", at10000 / at10},
            {"keystroke_hostile_units", int(hostile.size())},
            {"keystroke_hostile_p50_us", worstProgram},
            {"keystroke_hostile_plain_p50_us", worstPlain},
            {"keystroke_hostile_ratio_vs_plain", worstProgram / worstPlain},
            {"keystroke_hostile_bare_p50_us", worstBare},
            {"keystroke_hostile_overlay_share", (worstProgram - worstBare) / worstProgram},
    });
    return 0;
}

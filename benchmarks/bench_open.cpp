// Opening a generator from the menu: a click on its button until its window
// is shown and painted, against the floor, the same click in a plain-Qt menu
// opening the same window written in plain Qt (PlainGenerator.h), and, for
// information, decoding its picture alone and showing a bare window of the
// same size. Then the memory: resident size after start-up, and its growth
// over opening and closing every generator a hundred times.
//
// Counted in instructions (under callgrind, see BenchSupport.h):
//   bench_open --instructions            warm openings of every generator
//   bench_open --instructions --first W  the first opening of W in a process
//   bench_open --instructions --first W --plain   the same in the plain menu

#include "BenchSupport.h"
#include "PlainGenerator.h"
#include "controls/TemplateImage.h"
#include "generators/Catalogue.h"
#include "generators/MainWindow.h"
#include "generators/ProgramWindows.h"
#include "shell/ApplicationSetup.h"
#include "shell/Shell.h"
#include "shell/ShellWindow.h"

#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>

using namespace xilan;

namespace {

constexpr int Openings = 30;
constexpr int Cycles = 100;

// Handed each plain window the plain menu opens, before it is shown.
std::function<void(QWidget *)> opened;

// The menu button that opens each generator.
QString buttonFor(const QString &window)
{
    for (const EventBinding &b : MainWindow::definition().Events) {
        // Run the handler against a recorder to learn which window it opens.
        struct Recorder : Services {
            QString opened;
            bool LoadWindow(const QString &w, const QString &, bool) override { opened = w; return true; }
            void UnloadWindow(const QString &, bool) override {}
            int ShowMessageBox(const Text &, int, const Text &, const QString &) override { return 1; }
            void OpenUri(const Text &) override {}
            Text GetText(const QString &, const QString &) override { return {}; }
            void SetText(const QString &, const QString &, const Text &) override {}
        } recorder;
        if (b.Source.startsWith(QStringLiteral("按钮")) && b.Source != QStringLiteral("按钮9")) {
            b.Handler(recorder);
            if (recorder.opened == window)
                return b.Source;
        }
    }
    return {};
}

// Clicks the button and returns the time until the generator's window has
// been painted; closes it again afterwards (not timed, not counted).
double openOnce(Shell &shell, const QString &button, const QString &window)
{
    double elapsed = 0;
    auto start = bench::Clock::now();
    QTimer::singleShot(0, &shell, [&] {
        ShellWindow *w = shell.window(window);
        auto *probe = new bench::FirstPaint(w, [&, w] {
            bench::stopCounting();
            elapsed = bench::microsecondsSince(start);
            shell.requestClose(window);
        });
        QObject::connect(w, &QObject::destroyed, [probe] { delete probe; });
    });
    auto *b = static_cast<QPushButton *>(shell.control(QStringLiteral("MainWindow"), button));
    start = bench::Clock::now();
    bench::startCounting();
    b->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed;
}

// The same in the plain menu: the click opens the plain window, shown
// application-modal, which is closed once painted.
double plainOnce(QWidget *menu, const QString &button)
{
    double elapsed = 0;
    QEventLoop loop;
    std::unique_ptr<bench::FirstPaint> probe;
    auto start = bench::Clock::now();
    opened = [&](QWidget *w) {
        probe = std::make_unique<bench::FirstPaint>(w, [&, w] {
            bench::stopCounting();
            elapsed = bench::microsecondsSince(start);
            w->close();
            loop.quit();
        });
    };
    auto *b = menu->findChild<QPushButton *>(button);
    start = bench::Clock::now();
    bench::startCounting();
    b->click();
    loop.exec();
    opened = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed;
}

// The information figure: decoding the picture and showing an empty window.
double floorOnce(const GeneratorDefinition &g)
{
    const ControlDefinition *box = nullptr;
    for (const ControlDefinition &c : g.windowDefinition->Controls)
        if (c.kind() == ControlKind::PicBox)
            box = &c;
    const auto start = bench::Clock::now();
    bench::startCounting();
    const auto decoded = TemplateImage::decode(box->as<PicBoxProperties>().Picture);
    Q_UNUSED(decoded);
    double elapsed = 0;
    QWidget bare;
    bare.setFixedSize(g.windowDefinition->Width, g.windowDefinition->Height);
    QEventLoop loop;
    bench::FirstPaint probe(&bare, [&] {
        bench::stopCounting();
        elapsed = bench::microsecondsSince(start);
        loop.quit();
    });
    bare.show();
    loop.exec();
    return elapsed;
}

std::vector<std::pair<QString, bench::PlainWindowPlan>> plainOpeners()
{
    std::vector<std::pair<QString, bench::PlainWindowPlan>> openers;
    for (const GeneratorDefinition &g : Catalogue::generators())
        openers.emplace_back(buttonFor(g.windowDefinition->Name), bench::PlainWindowPlan::of(g));
    return openers;
}

QWidget *showPlainMenu(const std::vector<std::pair<QString, bench::PlainWindowPlan>> &openers)
{
    QWidget *menu = bench::buildPlainMenu(openers, [](QWidget *w) {
        if (opened)
            opened(w);
    });
    menu->show();
    if (!QTest::qWaitForWindowExposed(menu))
        qFatal("the plain menu was never shown");
    QCoreApplication::processEvents();
    return menu;
}

// The program's start-up window, shown and settled, as a user first sees it.
void showStartupWindow(Shell &shell)
{
    shell.LoadWindow(QStringLiteral("MainWindow"));
    if (!QTest::qWaitForWindowExposed(shell.window(QStringLiteral("MainWindow"))))
        qFatal("the start-up window was never shown");
    QCoreApplication::processEvents();
}

// The first opening of one generator in this process, counted.
int firstOpening(const QString &window, bool plain)
{
    if (plain) {
        // As the plain menu probe starts: the program's face for the captions.
        QFont font = QApplication::font();
        font.setFamilies({QStringLiteral("Noto Sans CJK SC"), font.family()});
        QApplication::setFont(font);
        const auto openers = plainOpeners();
        QWidget *menu = showPlainMenu(openers);
        plainOnce(menu, buttonFor(window));
        bench::dumpCount(QStringLiteral("open-first/%1/plain/1").arg(window));
        return 0;
    }
    xilan::setUpApplication();
    Shell shell{programWindows()};
    showStartupWindow(shell);
    openOnce(shell, buttonFor(window), window);
    bench::dumpCount(QStringLiteral("open-first/%1/program/1").arg(window));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.contains(QStringLiteral("--windows"))) { // the generators' names
        for (const GeneratorDefinition &g : Catalogue::generators())
            std::printf("%s\n", qPrintable(g.windowDefinition->Name));
        return 0;
    }
    const qsizetype first = args.indexOf(QStringLiteral("--first"));
    if (first > 0 && first + 1 < args.size())
        return firstOpening(args.at(first + 1), args.contains(QStringLiteral("--plain")));

    xilan::setUpApplication();
    Shell shell{programWindows()};
    showStartupWindow(shell);
    const long rssAfterStartup = bench::residentKb();
    const auto openers = plainOpeners();
    QWidget *plainMenu = showPlainMenu(openers);

    if (bench::countingInstructions(argc, argv)) {
        constexpr int counted = 5;
        for (const GeneratorDefinition &g : Catalogue::generators()) {
            const QString window = g.windowDefinition->Name;
            const QString button = buttonFor(window);
            openOnce(shell, button, window); // warm the caches of first use
            plainOnce(plainMenu, button);
            floorOnce(g);
            bench::dumpCount(QStringLiteral("warm-up"));
            for (int i = 0; i < counted; ++i)
                openOnce(shell, button, window);
            bench::dumpCount(QStringLiteral("open/%1/program/%2").arg(window).arg(counted));
            for (int i = 0; i < counted; ++i)
                plainOnce(plainMenu, button);
            bench::dumpCount(QStringLiteral("open/%1/plain/%2").arg(window).arg(counted));
            for (int i = 0; i < counted; ++i)
                floorOnce(g);
            bench::dumpCount(QStringLiteral("open/%1/bare/%2").arg(window).arg(counted));
        }
        delete plainMenu;
        return 0;
    }

    QJsonArray perWindow;
    double worstOpen = 0, worstRatio = 0, worstPlainRatio = 0;
    for (const GeneratorDefinition &g : Catalogue::generators()) {
        const QString window = g.windowDefinition->Name;
        const QString button = buttonFor(window);
        openOnce(shell, button, window); // warm the caches of first use
        plainOnce(plainMenu, button);
        floorOnce(g);
        std::vector<double> open, plain, floor;
        for (int i = 0; i < Openings; ++i) {
            open.push_back(openOnce(shell, button, window));
            plain.push_back(plainOnce(plainMenu, button));
            floor.push_back(floorOnce(g));
        }
        const double openMs = bench::median(open) / 1000, floorMs = bench::median(floor) / 1000;
        const double plainMs = bench::median(plain) / 1000;
        auto spread = [](const std::vector<double> &v) {
            return (bench::quantile(v, 0.9) - bench::quantile(v, 0.1)) / 1000;
        };
        worstOpen = std::max(worstOpen, openMs);
        worstRatio = std::max(worstRatio, openMs / floorMs);
        worstPlainRatio = std::max(worstPlainRatio, openMs / plainMs);
        perWindow.append(QJsonObject{{"window", window},
                                     {"open_ms", openMs},
                                     {"open_spread_ms", spread(open)},
                                     {"plain_ms", plainMs},
                                     {"plain_spread_ms", spread(plain)},
                                     {"ratio_vs_plain", openMs / plainMs},
                                     {"floor_ms", floorMs},
                                     {"ratio_vs_floor", openMs / floorMs}});
    }
    delete plainMenu;

    // Opening and closing must leave nothing behind. The first round above
    // has filled the toolkit's caches (fonts, glyphs, plugins), so growth is
    // measured from here.
    QCoreApplication::processEvents();
    const long rssBefore = bench::residentKb();
    for (int cycle = 0; cycle < Cycles; ++cycle)
        for (const GeneratorDefinition &g : Catalogue::generators())
            openOnce(shell, buttonFor(g.windowDefinition->Name), g.windowDefinition->Name);
    QCoreApplication::processEvents();
    const long rssAfter = bench::residentKb();

    bench::print(QJsonObject{
            {"open_ms_max", worstOpen},
            {"open_ratio_vs_plain", worstPlainRatio},
            {"open_ratio_vs_floor", worstRatio},
            {"open_windows", perWindow},
            {"rss_mb", double(rssAfterStartup) / 1024},
            {"rss_mb_peak", double(bench::peakResidentKb()) / 1024},
            {"rss_growth_kb_100_cycles", double(rssAfter - rssBefore)},
    });
    return 0;
}

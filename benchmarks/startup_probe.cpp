// A probe that prints the monotonic clock once the first top-level window's
// first paint has finished, then ends the process; scripts/bench starts each
// program built with it and subtracts the time it read just before starting
// it. Built into `startup_probe` together with src/main.cpp itself: the
// program, started exactly as it starts, with the probe installed by a
// start-up function of the application object.
//
// Built as `bare_probe` too (BARE_WINDOW defined): a bare Qt program that
// shows an empty window of the start-up window's size, measured the same way.
// And as `plain_menu_probe` (PLAIN_MENU defined): a plain Qt program showing
// the same menu as the start-up window (its title, nine QPushButtons and a
// QLabel with the same texts, sizes, places and face) with the toolkit's
// defaults for everything else, but the program's window flags and its ICO
// icon, read by the toolkit's ICO reader from a resource; what a user would
// compare the program with, since any window with Chinese captions pays for
// the font database and the CJK glyphs, which the empty window never loads.
//
// Under callgrind (scripts/bench runs each probe once with
// --instr-atstart=yes), the count stops where the clock is read: exec to the
// end of the first paint.

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#ifdef Q_OS_WIN
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#include <valgrind/callgrind.h>
#endif

namespace {

#ifdef Q_OS_WIN
// Under Wine the harness runs on Linux and a Windows clock cannot be read
// against its monotonic one, so the probe prints the wall clock (in
// nanoseconds since 1970, as Python's time.time_ns()) and the peak working
// set, which is the same figure as Linux's peak resident set.
void report()
{
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = now.dwHighDateTime;
    const unsigned long long epoch1970 = 116444736000000000ULL; // in 100 ns since 1601
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("{\"painted_unix_ns\":%lld,\"rss_kb\":%llu}\n",
                static_cast<long long>((ticks.QuadPart - epoch1970) * 100),
                static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024));
    std::fflush(stdout);
    std::_Exit(0);
}
#else
void report()
{
    CALLGRIND_STOP_INSTRUMENTATION;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("{\"painted_ns\":%lld,\"rss_kb\":%ld}\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
}
#endif

// Watches for the first top-level window that paints.
class Probe : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow() && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, report);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installProbe()
{
    qApp->installEventFilter(new Probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

#if defined(PLAIN_MENU)
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The same face as the program's captions: left to fontconfig's fallback,
    // Chinese would come from whichever CJK face it prefers among those
    // installed (AR PL UKai where present), and the two would not draw the
    // same glyphs.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), font.family()});
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.ico")));
    // The start-up window's flags: a fixed frame with a title, a system
    // menu, close and minimise buttons.
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                    | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                    | Qt::WindowMinimizeButtonHint
                                    | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle(QStringLiteral("溪岚头像大全- by霁川"));
    window.setFixedSize(505, 220);
    // The start-up window's captions and places (client coordinates).
    const struct
    {
        int left, top;
        const char16_t *text;
    } buttons[] = {
            {331, 58, u"霁川头像生成"},  {328, 8, u"溪岚头像生成"},  {170, 106, u"国家名字头像生成"},
            {330, 107, u"联系霁川"},     {8, 104, u"动物头像生成"},  {168, 56, u"半圆头像生成"},
            {168, 8, u"白条头像生成"},   {8, 56, u"开花头像生成"},   {8, 8, u"三角形头像生成"},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf16(b.text), &window);
        button->setGeometry(b.left, b.top, 152, 40);
    }
    auto *label = new QLabel(QStringLiteral("透明标签"), &window);
    label->setGeometry(48, 152, 392, 32);
    label->setAlignment(Qt::AlignCenter);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
    window.show();
    return app.exec();
}
#elif defined(BARE_WINDOW)
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(505, 220);
    window.show();
    return app.exec();
}
#endif
// Otherwise main() is the program's own, from src/main.cpp.

#include "ToolkitStart.h"

#include "WindowSystem.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace xilan {
namespace {

// What the toolkit said while it opened the display. Its messages are held
// back until it is known whether it succeeded: on success they are passed on
// as they were; on failure they would only repeat, at length, that there is
// no display.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // The toolkit aborts when this returns, as if the program had crashed.
        std::fputs("xilan-avatars: 无法打开显示（没有可连接的 X11 或 Wayland 显示服务器），程序不能启动。\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages.push_back({type, context.category, text});
}

} // namespace

std::unique_ptr<QApplication> ToolkitStart::start(char *programName)
{
    const char *preferred = WindowSystem::preferredToolkitPlatforms();
    const bool choose = preferred && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (choose)
        qputenv("QT_QPA_PLATFORM", preferred);

    // The program takes no command line. The toolkit would read its own
    // options from it (a style sheet file, a right-to-left layout, a style),
    // so it is handed the program's name alone. Both must outlive the
    // application object.
    static int toolkitArgc = 1;
    static char *toolkitArgv[] = {programName, nullptr};
    passOn = qInstallMessageHandler(holdMessage);
    auto app = std::make_unique<QApplication>(toolkitArgc, toolkitArgv);
    qInstallMessageHandler(passOn);
    for (const HeldMessage &m : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    heldMessages.clear();

    if (choose)
        qunsetenv("QT_QPA_PLATFORM");
    return app;
}

void ToolkitStart::end(std::unique_ptr<QApplication> app, int status)
{
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    app.reset();
    std::exit(status);
}

} // namespace xilan

#include "generators/ProgramWindows.h"
#include "shell/ApplicationSetup.h"
#include "shell/Shell.h"
#include "shell/ToolkitStart.h"

#include <QApplication>

int main(int, char **argv)
{
    std::unique_ptr<QApplication> app = xilan::ToolkitStart::start(argv[0]);
    // The desktop entry the windows belong to, for taskbars and launchers.
    QGuiApplication::setDesktopFileName(QStringLiteral(XILAN_APP_ID));
    xilan::setUpApplication();

    int status = EXIT_FAILURE;
    {
        xilan::Shell shell{xilan::programWindows()};
        status = shell.run();
    }
    xilan::ToolkitStart::end(std::move(app), status);
}

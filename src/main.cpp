#include "generators/ProgramWindows.h"
#include "shell/ApplicationSetup.h"
#include "shell/Shell.h"

#include <QApplication>

int main(int, char **argv)
{
    // The program takes no command line. The toolkit would read its own
    // options from it (a style sheet file, a right-to-left layout, a style),
    // so it is handed the program's name alone.
    int toolkitArgc = 1;
    char *toolkitArgv[] = {argv[0], nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    // The desktop entry the windows belong to, for taskbars and launchers.
    QGuiApplication::setDesktopFileName(QStringLiteral(XILAN_APP_ID));
    xilan::setUpApplication();

    xilan::Shell shell{xilan::programWindows()};
    return shell.run();
}

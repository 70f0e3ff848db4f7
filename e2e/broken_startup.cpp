// The program as src/main.cpp runs it, except that its start-up window
// cannot be built: its picture box holds settings from a newer version. The
// real program offers no way to fail at start-up, so the end-to-end test of
// that path runs this instead.

#include "generators/Catalogue.h"
#include "generators/ProgramWindows.h"
#include "shell/ApplicationSetup.h"
#include "shell/Shell.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    xilan::setUpApplication();

    // The program's windows, with a copy of the first generator window, its
    // picture box one version ahead of what the program reads, in front of
    // them in place of that window.
    const xilan::WindowDefinition *generator = xilan::Catalogue::windows().front();
    static xilan::WindowDefinition broken = *generator;
    for (xilan::ControlDefinition &control : broken.Controls)
        if (control.kind() == xilan::ControlKind::PicBox)
            control.as<xilan::PicBoxProperties>().Version =
                    xilan::PicBoxProperties::SupportedVersion + 1;

    std::vector<const xilan::WindowDefinition *> windows{&broken};
    for (const xilan::WindowDefinition *w : xilan::programWindows().windows())
        if (w != generator)
            windows.push_back(w);

    xilan::Shell shell{xilan::WindowTable(std::move(windows))};
    return shell.run();
}

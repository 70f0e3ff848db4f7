/*
 * Builds the window table once, on first call, from pointers to definitions owned elsewhere, then
 * shares it by reference.
 */
#include "ProgramWindows.h"

#include "Catalogue.h"
#include "MainWindow.h"

namespace xilan {

const WindowTable &programWindows()
{
    static const WindowTable table = [] {
        std::vector<const WindowDefinition *> windows{&MainWindow::definition()};
        for (const WindowDefinition *generator : Catalogue::windows())
            windows.push_back(generator);
        return WindowTable(std::move(windows));
    }();
    return table;
}

} // namespace xilan

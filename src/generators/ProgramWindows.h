#pragma once

#include "model/WindowTable.h"

namespace xilan {

// Every window of the program in definition order: the start-up menu
// (MainWindow), then the seven generator windows (Catalogue). The program,
// its tests and its benchmarks all run this one table.
const WindowTable &programWindows();

} // namespace xilan

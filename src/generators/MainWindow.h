#pragma once

#include "model/WindowDefinition.h"

namespace xilan {


class Services;

// The start-up window and the program's menu: seven buttons open the
// generator windows as dialogs, one hands the author's add-contact link to the
// operating system, one shows a joke and ends the program.
namespace MainWindow {

const WindowDefinition &definition();

// The handlers of its buttons.
void OpenGenerator(Services &services, const QString &generatorWindow);
void OpenContactUri(Services &services);
void ShowJokeAndExit(Services &services);

const Text &contactUri();
const Text &jokeText();
const Text &jokeTitle();

} // namespace MainWindow

} // namespace xilan

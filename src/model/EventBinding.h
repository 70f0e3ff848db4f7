#pragma once

#include <QString>

#include <functional>

namespace xilan {

class Services;

// No window of the program asks whether it may close (CanClose): every close
// goes ahead.
enum class Event { Created, Clicked, TextChanged };

// Handlers are plain operations run on the UI thread; the shell hands them its
// services.
using Handler = std::function<void(Services &)>;

struct EventBinding
{
    QString Source{}; // a control's name; empty for the window itself
    xilan::Event Event = xilan::Event::Clicked;
    xilan::Handler Handler{};
};

} // namespace xilan

#pragma once

#include <QString>

#include <functional>

namespace xilan {

class Services;

enum class Event { Created, CanClose, Clicked, TextChanged };

// Handlers are plain operations run on the UI thread; the shell hands them its
// services. A CanClose handler answers whether the window may close.
using Handler = std::function<void(Services &)>;
using CloseQuery = std::function<bool(Services &)>;

struct EventBinding
{
    QString Source{}; // a control's name; empty for the window itself
    xilan::Event Event = xilan::Event::Clicked;
    xilan::Handler Handler{};     // for every event but CanClose
    xilan::CloseQuery CanClose{}; // for CanClose
};

} // namespace xilan

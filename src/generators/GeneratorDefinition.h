#pragma once

#include "model/WindowDefinition.h"

#include <QString>

#include <vector>

namespace xilan {

class Services;

// One copy rule: whenever the input's text changes, its whole text becomes
// the overlay's text.
struct TextBinding
{
    QString input;   // an EditBox of the window
    QString overlay; // a TransLabel of the same window
};

// A generator window: its window definition, which holds every control with
// its place and properties, and the copy rules that bind each of its inputs
// to an overlay.
struct GeneratorDefinition
{
    const WindowDefinition *windowDefinition = nullptr;
    std::vector<TextBinding> bindings; // in the tab order of their inputs
};

// Copies the input's whole text into the overlay, in the window that raised
// the event: not trimmed, limited or merged with the overlay's default, so an
// emptied input leaves its overlay empty.
void ApplyTextBinding(Services &services, const QString &window, const TextBinding &binding);

} // namespace xilan

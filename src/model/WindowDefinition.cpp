/*
 * Answers lookups and layout questions about one window's definition by scanning its Controls and
 * Events vectors in definition order. Results point into those vectors and stay valid only while
 * they are unchanged. placeInWindow and the overlay search resolve parents by name through
 * control().
 */
#include "WindowDefinition.h"

#include <algorithm>

namespace xilan {

const ControlDefinition *WindowDefinition::control(QStringView name) const
{
    const auto it = std::find_if(Controls.begin(), Controls.end(),
                                 [name](const ControlDefinition &c) { return c.Name == name; });
    // The first match wins, so a later control with a duplicate name is never found.
    return it == Controls.end() ? nullptr : &*it;
}

const EventBinding *WindowDefinition::binding(QStringView source, Event event) const
{
    const auto it = std::find_if(Events.begin(), Events.end(), [&](const EventBinding &b) {
        // Window-level events have an empty Source, which is how Shell asks for CanClose.
        return b.Source == source && b.Event == event;
    });
    return it == Events.end() ? nullptr : &*it;
}

std::vector<const ControlDefinition *> WindowDefinition::tabOrder() const
{
    std::vector<const ControlDefinition *> order;
    for (const ControlDefinition &c : Controls)
        if (c.Visible && !c.Disabled && c.takesFocus())
            order.push_back(&c);
    // Equal keys come in reverse definition order, the last defined first.
    std::reverse(order.begin(), order.end());
    // Example: A (key 1), B (key 0) and C (key 1) are reversed to C, B, A, and the stable sort
    // then gives B, C, A.
    std::stable_sort(order.begin(), order.end(),
                     [](const ControlDefinition *a, const ControlDefinition *b) {
                         return a->TabOrder < b->TabOrder;
                     });
    return order;
}

QRect WindowDefinition::placeInWindow(const ControlDefinition &control) const
{
    QRect r = control.rect();
    // A child at (5,5) in a box at (10,20) gives (15,25). An unknown parent name stops the walk,
    // keeping the offsets added so far.
    for (const ControlDefinition *c = &control; !c->Parent.isEmpty();) {
        c = this->control(c->Parent);
        if (!c)
            break;
        r.translate(c->Left, c->Top);
    }
    return r;
}

std::vector<const ControlDefinition *>
WindowDefinition::overlaysOn(const ControlDefinition &picture) const
{
    // Among the window's own controls the one defined first lies on top, and
    // the box's children lie above the box and beneath anything above it.
    std::vector<const ControlDefinition *> above, inside;
    bool beforeBox = true;
    for (const ControlDefinition &c : Controls) {
        // The flag flips at the box itself, so a top-level label defined after it lies beneath it
        // and is left out.
        if (&c == &picture)
            beforeBox = false;
        if (c.kind() != ControlKind::TransLabel)
            continue;
        if (c.Parent.isEmpty() && beforeBox && c.rect().intersects(picture.rect()))
            above.push_back(&c);
        else if (!c.Parent.isEmpty() && c.Parent == picture.Name)
            inside.push_back(&c);
    }
    // The labels above the box come first, then its children, giving the topmost-first order.
    above.insert(above.end(), inside.begin(), inside.end());
    return above;
}

} // namespace xilan

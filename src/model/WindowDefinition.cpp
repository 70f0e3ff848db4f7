#include "WindowDefinition.h"

#include <algorithm>

namespace xilan {

const ControlDefinition *WindowDefinition::control(QStringView name) const
{
    const auto it = std::find_if(Controls.begin(), Controls.end(),
                                 [name](const ControlDefinition &c) { return c.Name == name; });
    return it == Controls.end() ? nullptr : &*it;
}

const EventBinding *WindowDefinition::binding(QStringView source, Event event) const
{
    const auto it = std::find_if(Events.begin(), Events.end(), [&](const EventBinding &b) {
        return b.Source == source && b.Event == event;
    });
    return it == Events.end() ? nullptr : &*it;
}

std::vector<const ControlDefinition *> WindowDefinition::tabOrder() const
{
    std::vector<const ControlDefinition *> order;
    // Labels, overlays and picture boxes never take the focus, whatever their
    // flags say.
    for (const ControlDefinition &c : Controls) {
        const ControlKind kind = c.kind();
        if (c.Visible && !c.Disabled && c.TabStop
            && (kind == ControlKind::Button || kind == ControlKind::EditBox))
            order.push_back(&c);
    }
    // Equal keys come in reverse definition order, the last defined first.
    std::reverse(order.begin(), order.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const ControlDefinition *a, const ControlDefinition *b) {
                         return a->TabOrder < b->TabOrder;
                     });
    return order;
}

} // namespace xilan

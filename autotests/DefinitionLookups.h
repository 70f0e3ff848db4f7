#pragma once

// Lookups on the window definitions that only the tests need: the program
// itself finds a control by its name, its event bindings and its tab order
// (WindowDefinition), and nothing else.

#include "model/WindowDefinition.h"

#include <QPoint>
#include <QString>

#include <vector>

namespace xilan::test {

// The kind's Chinese name, which control names begin with.
inline QString chineseKindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: return QStringLiteral("按钮");
    case ControlKind::Label: return QStringLiteral("标签");
    case ControlKind::TransLabel: return QStringLiteral("透明标签");
    case ControlKind::EditBox: return QStringLiteral("编辑框");
    case ControlKind::PicBox: return QStringLiteral("图片框");
    }
    return {};
}

// The controls whose parent is the picture box, in definition order.
inline std::vector<const ControlDefinition *> children(const WindowDefinition &window,
                                                       QStringView picBox)
{
    std::vector<const ControlDefinition *> out;
    for (const ControlDefinition &c : window.controls)
        if (!c.parent.isEmpty() && c.parent == picBox)
            out.push_back(&c);
    return out;
}

// The controls that lie directly in the window, in definition order.
inline std::vector<const ControlDefinition *> windowControls(const WindowDefinition &window)
{
    std::vector<const ControlDefinition *> out;
    for (const ControlDefinition &c : window.controls)
        if (c.parent.isEmpty())
            out.push_back(&c);
    return out;
}

// The control's top-left corner in the window's client area: its own place
// plus its parents'. No picture box of the program has a border, so a
// container's client area begins at its top-left corner.
inline QPoint placeInWindow(const WindowDefinition &window, const ControlDefinition &control)
{
    QPoint place(control.left, control.top);
    const ControlDefinition *c = &control;
    while (!c->parent.isEmpty()) {
        c = window.control(c->parent);
        if (!c)
            break;
        place += QPoint(c->left, c->top);
    }
    return place;
}

} // namespace xilan::test

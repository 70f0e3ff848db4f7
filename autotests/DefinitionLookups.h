#pragma once

// Lookups on the window definitions that only the tests need: the program
// itself finds a control by its name, its event bindings and its tab order
// (WindowDefinition), and nothing else.

#include "generators/Catalogue.h"
#include "model/WindowDefinition.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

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
    for (const ControlDefinition &c : window.Controls)
        if (!c.Parent.isEmpty() && c.Parent == picBox)
            out.push_back(&c);
    return out;
}

// The controls that lie directly in the window, in definition order.
inline std::vector<const ControlDefinition *> windowControls(const WindowDefinition &window)
{
    std::vector<const ControlDefinition *> out;
    for (const ControlDefinition &c : window.Controls)
        if (c.Parent.isEmpty())
            out.push_back(&c);
    return out;
}

// The control's top-left corner in the window's client area: its own place
// plus its parents'. No picture box of the program has a border, so a
// container's client area begins at its top-left corner.
inline QPoint placeInWindow(const WindowDefinition &window, const ControlDefinition &control)
{
    QPoint place(control.Left, control.Top);
    const ControlDefinition *c = &control;
    while (!c->Parent.isEmpty()) {
        c = window.control(c->Parent);
        if (!c)
            break;
        place += QPoint(c->Left, c->Top);
    }
    return place;
}

// A generator window's parts, found from its window definition: what the
// catalogue's tables say by the controls' kinds, parents, places and order.
struct Generator
{
    const WindowDefinition *windowDefinition = nullptr;
    QString picture;      // the picture box lying in the window
    QStringList overlays; // transparent labels in the picture box or over it, topmost first
    QStringList inputs;   // the edit boxes in tab order
    QStringList captions; // the other labels and transparent labels, in definition order
    std::vector<TextBinding> bindings;
};

inline Generator partsOf(const GeneratorDefinition &definition)
{
    const WindowDefinition &w = *definition.windowDefinition;
    Generator g;
    g.windowDefinition = &w;
    g.bindings = definition.bindings;
    const ControlDefinition *picture = nullptr;
    for (const ControlDefinition &c : w.Controls)
        if (!picture && c.kind() == ControlKind::PicBox && c.Parent.isEmpty())
            picture = &c;
    if (picture)
        g.picture = picture->Name;
    const QRect pictureArea = picture ? picture->rect() : QRect();

    // Among the window's own controls the one defined first lies on top, and
    // the picture's children lie above the picture: overlays of the window
    // defined before the picture, then the picture's own, then any of the
    // window's defined after it (beneath the picture, hidden by it).
    QStringList above, inside, beneath;
    bool pictureSeen = false;
    for (const ControlDefinition &c : w.Controls) {
        if (&c == picture)
            pictureSeen = true;
        if (c.kind() == ControlKind::EditBox)
            continue;
        if (c.kind() == ControlKind::TransLabel && picture && c.Parent == picture->Name)
            inside << c.Name;
        else if (c.kind() == ControlKind::TransLabel && c.Parent.isEmpty()
                 && c.rect().intersects(pictureArea))
            (pictureSeen ? beneath : above) << c.Name;
        else if (c.kind() == ControlKind::Label || c.kind() == ControlKind::TransLabel)
            g.captions << c.Name;
    }
    g.overlays = above + inside + beneath;
    for (const ControlDefinition *c : w.tabOrder())
        if (c->kind() == ControlKind::EditBox)
            g.inputs << c->Name;
    return g;
}

// Every generator window of the catalogue, in definition order.
inline const std::vector<Generator> &generators()
{
    static const std::vector<Generator> all = [] {
        std::vector<Generator> out;
        for (const GeneratorDefinition &g : Catalogue::generators())
            out.push_back(partsOf(g));
        return out;
    }();
    return all;
}

inline const Generator &generator(QStringView window)
{
    for (const Generator &g : generators())
        if (g.windowDefinition->Name == window)
            return g;
    qFatal("no generator window %s", qPrintable(window.toString()));
}

} // namespace xilan::test

#pragma once

// Lookups on the window definitions that only the tests need. What the
// program itself asks of a definition (a control by its name, its event
// bindings, its tab order, its place in the window, the overlays on a
// picture) is WindowDefinition's, and the tests ask it there.

#include "generators/Catalogue.h"
#include "model/WindowDefinition.h"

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

// A generator window's parts, found from its window definition: what the
// catalogue's tables say by the controls' kinds, parents, places and order.
struct Generator
{
    const WindowDefinition *windowDefinition = nullptr;
    QString picture;      // the picture box lying in the window
    QStringList overlays; // transparent labels on the picture box, topmost first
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
    if (picture) {
        g.picture = picture->Name;
        for (const ControlDefinition *o : w.overlaysOn(*picture))
            g.overlays << o->Name;
    }
    for (const ControlDefinition &c : w.Controls)
        if ((c.kind() == ControlKind::Label || c.kind() == ControlKind::TransLabel)
            && !g.overlays.contains(c.Name))
            g.captions << c.Name;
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

#include "Catalogue.h"

#include "model/Assets.h"
#include "model/FontRecord.h"

namespace xilan {
namespace {

// Fonts as the definitions store them: character set 134 and, for a named
// face, the precision, quality and pitch fields its face was saved with. The
// drawing code overrides those four, so they change nothing on the screen.
QByteArray font(const Text &face, int height, int weight, bool italic = false)
{
    FontRecord r;
    r.height = height;
    r.weight = weight;
    r.italic = italic ? 255 : 0;
    r.charSet = 134;
    r.setFaceName(face.bytes());
    if (!face.isEmpty()) {
        r.outPrecision = 3;
        r.clipPrecision = 2;
        r.quality = 1;
        r.pitchAndFamily = face == u"新宋体"_t ? 49 : face == u"宋体"_t ? 2 : 34;
    }
    return r.toBytes();
}

QByteArray noFace(int height, int weight)
{
    return font({}, height, weight);
}

struct Place
{
    int left, top, width, height;
};

ControlDefinition make(const QString &name, const QString &parent, Place p, bool tabStop,
                       ControlProperties properties)
{
    return {name, parent, p.left, p.top, p.width, p.height, true, false, tabStop, 0,
            std::move(properties)};
}

ControlDefinition overlay(const char16_t *name, const char16_t *parent, Place p, const Text &text,
                          QByteArray fontRecord, Colour colour, HorzAlign horzAlign,
                          Effect effect = Effect::None)
{
    TransLabelProperties o;
    o.Text = text;
    o.Font = std::move(fontRecord);
    o.TextColor = colour;
    o.HorzAlign = horzAlign;
    o.Effect = effect;
    o.VertAlign = VertAlign::Middle;
    o.WordWrap = false;
    return make(QString::fromUtf16(name), parent ? QString::fromUtf16(parent) : QString(), p,
                false, o);
}

// Captions: raised dialog-style frame, left-aligned, default GUI font.
ControlDefinition caption(const char16_t *name, Place p, const Text &text)
{
    LabelProperties l;
    l.Text = text;
    l.Border = Border::Raised;
    l.HorzAlign = HorzAlign::Left;
    return make(QString::fromUtf16(name), {}, p, false, l);
}

ControlDefinition input(const char16_t *name, Place p)
{
    return make(QString::fromUtf16(name), {}, p, true, EditBoxProperties{});
}

ControlDefinition picture(const char16_t *name, Place p, Bytes picture)
{
    PicBoxProperties b;
    b.Picture = picture;
    b.DisplayMode = DisplayMode::Stretch;
    return make(QString::fromUtf16(name), {}, p, false, b);
}

struct Generator
{
    WindowDefinition window;
    GeneratorDefinition generator;
};

constexpr const char16_t *InWindow = nullptr;

Generator generator(const char16_t *name, int width, int height,
                    std::vector<ControlDefinition> controls)
{
    Generator g;
    WindowDefinition &w = g.window;
    w.Name = QString::fromUtf16(name);
    w.Title = u"头像生成器- by霁川"_t;
    w.Width = width;
    w.Height = height;
    w.Controls = std::move(controls);

    // Every input feeds the overlay that bears its number; the bindings
    // follow the inputs' tab order.
    for (const ControlDefinition *c : w.tabOrder()) {
        if (c->kind() != ControlKind::EditBox)
            continue;
        QString overlay = c->Name;
        overlay.replace(QStringLiteral("编辑框"), QStringLiteral("透明标签"));
        g.generator.bindings.push_back({c->Name, overlay});
    }
    for (const TextBinding &b : g.generator.bindings) {
        const QString windowName = w.Name;
        w.Events.push_back({b.input, Event::TextChanged,
                            [windowName, b](Services &s) { ApplyTextBinding(s, windowName, b); },
                            {}});
    }
    return g;
}

std::vector<Generator> build()
{
    std::vector<Generator> all;

    all.push_back(generator(u"TriangleWindow", 286, 321,
        {
            overlay(u"透明标签2", InWindow, {56, 256, 48, 32}, u"名字:"_t, {}, 0x000000, HorzAlign::Left, Effect::Etched),
            input(u"编辑框1", {112, 256, 72, 32}),
            overlay(u"透明标签1", u"图片框1", {48, 152, 160, 32}, u"霁川"_t, noFace(-37, 400),
                    0xFFFFFF, HorzAlign::Center, Effect::Etched),
            picture(u"图片框1", {8, 8, 248, 240}, assets::trianglePng()),
        }));

    all.push_back(generator(u"BloomWindow", 295, 351,
        {
            caption(u"标签2", {0, 288, 48, 32}, u"QQ"_t),
            caption(u"标签1", {0, 248, 48, 32}, u"名字"_t),
            overlay(u"透明标签3", u"图片框2", {152, 208, 104, 24}, u"QQ517284963"_t,
                    noFace(-12, 700), 0x0000FF, HorzAlign::Center),
            input(u"编辑框3", {56, 290, 96, 24}),
            overlay(u"透明标签2", InWindow, {131, 106, 72, 56}, u"川"_t,
                    font(u"新宋体"_t, -64, 400, true), 0x000000, HorzAlign::Center),
            overlay(u"透明标签1", u"图片框2", {122, 31, 72, 56}, u"霁"_t,
                    font(u"微软雅黑 Light"_t, -60, 290, true), 0x000000, HorzAlign::Center),
            picture(u"图片框2", {16, 8, 256, 232}, assets::bloomJpg()),
            overlay(u"透明标签4", u"图片框2", {328, 136, 104, 32}, u"青禾"_t, noFace(-37, 400),
                    0xFFFFFF, HorzAlign::Left),
            input(u"编辑框2", {112, 248, 40, 24}),
            input(u"编辑框1", {56, 248, 40, 24}),
        }));

    all.push_back(generator(u"WhiteStripeWindow", 294, 389,
        {
            overlay(u"透明标签3", InWindow, {48, 336, 216, 16}, u"QQ看个人喜欢咯 不要就空白即可"_t,
                    {}, 0xE03058, HorzAlign::Center),
            caption(u"标签2", {0, 297, 40, 32}, u"QQ"_t),
            caption(u"标签1", {0, 256, 40, 32}, u"名字"_t),
            input(u"编辑框2", {40, 296, 104, 32}),
            overlay(u"透明标签2", u"图片框1", {136, 144, 112, 40}, u"QQ517284963"_t,
                    font(u"宋体"_t, -12, 700), 0x0000FF, HorzAlign::Right),
            overlay(u"透明标签1", u"图片框1", {8, 56, 248, 120}, u"霁川"_t,
                    font(u"微软雅黑"_t, -56, 700), 0x000000, HorzAlign::Center),
            input(u"编辑框1", {40, 256, 104, 32}),
            picture(u"图片框1", {8, 8, 256, 232}, assets::whiteStripePng()),
        }));

    all.push_back(generator(u"SemicircleWindow", 291, 349,
        {
            overlay(u"透明标签3", u"图片框1", {56, 128, 40, 24}, u"霁川"_t, noFace(-12, 700),
                    0xFFFFFF, HorzAlign::Center),
            overlay(u"透明标签2", InWindow, {142, 91, 60, 60}, u"川"_t, font(u"宋体"_t, -60, 700),
                    0x000000, HorzAlign::Center),
            overlay(u"透明标签1", u"图片框1", {56, 24, 60, 60}, u"霁"_t, font(u"宋体"_t, -60, 700),
                    0x000000, HorzAlign::Center),
            caption(u"标签2", {1, 289, 31, 24}, u"专用"_t),
            caption(u"标签1", {0, 248, 40, 24}, u"名字"_t),
            input(u"编辑框3", {40, 288, 72, 24}),
            input(u"编辑框2", {80, 248, 30, 30}),
            input(u"编辑框1", {40, 248, 30, 30}),
            picture(u"图片框1", {8, 8, 256, 232}, assets::semicirclePng()),
        }));

    {
        // The one caption with a sunken edge and centred text.
        ControlDefinition name = caption(u"标签1", {8, 256, 48, 40}, u"名字"_t);
        name.as<LabelProperties>().Border = Border::Sunken;
        name.as<LabelProperties>().HorzAlign = HorzAlign::Center;
        all.push_back(generator(u"AnimalWindow", 298, 348,
            {
                overlay(u"透明标签1", u"图片框1", {88, 4, 112, 44}, u"霁川"_t,
                        font(u"宋体"_t, -53, 700), 0x0000FF, HorzAlign::Left),
                name,
                input(u"编辑框1", {64, 256, 88, 40}),
                picture(u"图片框1", {16, 8, 256, 232}, assets::animalPng()),
            }));
    }

    all.push_back(generator(u"CountryNameWindow", 243, 293,
        {
            caption(u"标签2", {24, 224, 40, 24}, u"名字："_t),
            caption(u"标签1", {24, 192, 40, 24}, u"国家："_t),
            input(u"编辑框3", {66, 224, 30, 30}),
            input(u"编辑框4", {106, 224, 30, 30}),
            input(u"编辑框2", {106, 192, 30, 30}),
            input(u"编辑框1", {66, 192, 30, 30}),
            overlay(u"透明标签4", InWindow, {120, 100, 80, 72}, u"川"_t, noFace(-80, 700),
                    0xFFFFFF, HorzAlign::Center),
            picture(u"图片框1", {8, 8, 200, 176}, assets::countryNameJpg()),
            overlay(u"透明标签3", u"图片框1", {8, 92, 88, 72}, u"霁"_t, noFace(-80, 700),
                    0xFFFFFF, HorzAlign::Center),
            overlay(u"透明标签2", u"图片框1", {112, 8, 80, 72}, u"国"_t, noFace(-80, 700),
                    0xFFFFFF, HorzAlign::Center),
            overlay(u"透明标签1", u"图片框1", {16, 16, 72, 56}, u"中"_t, noFace(-80, 700),
                    0xFFFFFF, HorzAlign::Center),
        }));

    all.push_back(generator(u"BrandStyleWindow", 295, 352,
        {
            overlay(u"透明标签2", InWindow, {90, 144, 72, 56}, u"川"_t, noFace(-53, 400),
                    0x000000, HorzAlign::Center),
            overlay(u"透明标签1", u"图片框1", {44, 56, 72, 64}, u"霁"_t, noFace(-53, 400),
                    0x000000, HorzAlign::Center),
            input(u"编辑框2", {154, 280, 40, 40}),
            input(u"编辑框1", {88, 280, 40, 40}),
            picture(u"图片框1", {16, 11, 264, 253}, assets::brandStyleJpg()),
        }));

    return all;
}

} // namespace

const std::vector<GeneratorDefinition> &Catalogue::generators()
{
    // The window definitions are built once and never move, so that the
    // generator definitions can point at them.
    static const std::vector<Generator> all = build();
    static const std::vector<GeneratorDefinition> generators = [] {
        std::vector<GeneratorDefinition> out;
        for (const Generator &g : all) {
            GeneratorDefinition d = g.generator;
            d.windowDefinition = &g.window;
            out.push_back(std::move(d));
        }
        return out;
    }();
    return generators;
}

std::vector<const WindowDefinition *> Catalogue::windows()
{
    std::vector<const WindowDefinition *> out;
    for (const GeneratorDefinition &g : generators())
        out.push_back(g.windowDefinition);
    return out;
}

} // namespace xilan

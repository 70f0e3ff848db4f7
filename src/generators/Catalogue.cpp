/*
 * Holds the program's fixed set of generator windows as data. build() lists each window's controls
 * and passes each table through generator(). generator() sets the shared title and, for each edit
 * box, adds a binding to the overlay with the same number and a TextChanged event that applies it.
 * generators() runs build() once into a function-local static, then makes the public definitions,
 * each pointing into that static at its own window; windows() reads those pointers back. Nothing
 * here is built before the first call to either function.
 */
#include "Catalogue.h"

#include "model/Assets.h"
#include "model/FontRecord.h"

namespace xilan {
namespace {

// Upright is font()'s default; only Italic sets the record's italic byte, to 255.
enum Slant { Upright, Italic };

// Fonts as the definitions store them: character set 134 and, for a named
// face, the precision, quality and pitch fields its face was saved with. The
// drawing code overrides those four, so they change nothing on the screen.
QByteArray font(const Text &face, int height, int weight, Slant slant = Upright)
{
    // Every field not set below keeps what a default-built FontRecord holds.
    FontRecord r;
    // Height is stored as build() passes it, which is negative in every call there.
    r.height = height;
    r.weight = weight;
    r.italic = slant == Italic ? 255 : 0;
    // Character set 134 goes into every record, whatever the face.
    r.charSet = 134;
    // The face is passed as the Text's bytes.
    r.setFaceName(face.bytes());
    // An empty face leaves the precision, quality and pitch fields at their defaults, which is how
    // noFace records are stored.
    if (!face.isEmpty()) {
        r.outPrecision = 3;
        r.clipPrecision = 2;
        r.quality = 1;
        // Two faces have a pitch-and-family value of their own; every other named face, 微软雅黑 among
        // them, takes the third.
        r.pitchAndFamily = face == u"新宋体"_t ? 49 : face == u"宋体"_t ? 2 : 34;
    }
    // The serialised record is what a TransLabelProperties Font field holds in build().
    return r.toBytes();
}

// A record whose face name is empty: the default sans face draws it.
QByteArray noFace(int height, int weight)
{
    // Always upright. For example, noFace(-37, 400) sets only height -37, weight 400 and character
    // set 134.
    return font({}, height, weight);
}

// Built together by generator() and split apart by Catalogue::generators(), which links each
// definition back to its window.
struct Generator
{
    WindowDefinition window;
    GeneratorDefinition generator;
};

// Every generator window has the same title and no event of its own; every
// input feeds the overlay that bears its number, and its TextChanged runs
// that binding. The bindings follow the inputs' tab order.
Generator generator(WindowDefinition window)
{
    Generator g;
    WindowDefinition &w = g.window;
    // Moved in, so the title and events are added to the window as build() wrote it, without
    // copying its control list.
    w = std::move(window);
    w.Title = u"头像生成器- by霁川"_t;
    // Only edit boxes bind: any other control that tabOrder() yields is skipped.
    for (const ControlDefinition *c : w.tabOrder()) {
        if (c->kind() != ControlKind::EditBox)
            continue;
        // The overlay's name is the input's with its kind word swapped. In TriangleWindow, 编辑框1
        // feeds 透明标签1, the text over the picture, while 透明标签2 is fed by no input and keeps its
        // stored text. The name is not looked up here.
        QString overlay = c->Name;
        overlay.replace(QStringLiteral("编辑框"), QStringLiteral("透明标签"));
        // Bindings hold control names, not pointers, so they stay meaningful when the window
        // definition is moved or copied.
        g.generator.bindings.push_back({c->Name, overlay});
    }
    // A second pass, so that each event is made from the finished binding list: one event per
    // binding, in the same order.
    for (const TextBinding &b : g.generator.bindings) {
        // Copied for each binding, since w is moved away when g is returned and copied again into
        // build()'s vector.
        const QString windowName = w.Name;
        // The handler captures the window's name and the binding by value; references into g would
        // not stay valid once g is returned and copied into a static vector.
        w.Events.push_back({.Source = b.input,
                            .Event = Event::TextChanged,
                            .Handler = [windowName, b](Services &s) {
                                // The handler gets the Services the event runs with, plus what it
                                // captured; it holds no pointer to the window definition.
                                ApplyTextBinding(s, windowName, b);
                            }});
    }
    return g;
}

// The windows' tables. Controls are listed in definition order, which among
// siblings is the stacking order, the first on top. A control without a
// Parent lies in the window; every one is visible and enabled, with tab
// order key 0, and only the inputs are tab stops. Every input stores nothing
// (an empty one-line box), every caption a raised frame and its text, and
// every picture box its picture, stretched over the whole box.
std::vector<Generator> build()
{
    using namespace Qt::StringLiterals;
    // Windows are appended in one fixed order, which generators() and windows() keep.
    std::vector<Generator> all;

    // One input, feeding the etched white overlay over the picture. The etched black 透明标签2 beside
    // the input lies in the window and no input changes it.
    all.push_back(generator({
        .Name = u"TriangleWindow"_s,
        .Width = 286,
        .Height = 321,
        .Controls = {
            {.Name = u"透明标签2"_s, .Left = 56, .Top = 256, .Width = 48, .Height = 32,
             .Properties = TransLabelProperties{.Text = u"名字:"_t, .Effect = Effect::Etched,
                                                .TextColor = 0x000000,
                                                .HorzAlign = HorzAlign::Left}},
            {.Name = u"编辑框1"_s, .Left = 112, .Top = 256, .Width = 72, .Height = 32,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"透明标签1"_s, .Parent = u"图片框1"_s,
             .Left = 48, .Top = 152, .Width = 160, .Height = 32,
             .Properties = TransLabelProperties{.Text = u"霁川"_t, .Effect = Effect::Etched,
                                                .Font = noFace(-37, 400), .TextColor = 0xFFFFFF,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"图片框1"_s, .Left = 8, .Top = 8, .Width = 248, .Height = 240,
             .Properties = PicBoxProperties{.Picture = assets::trianglePng(),
                                            .DisplayMode = DisplayMode::Stretch},
             .AccessibleName = u"三角形头像"_t},
        },
    }));

    // Three inputs feed 透明标签1 to 3. 透明标签2 has no Parent yet overlaps 图片框2, and since it is listed
    // before the box, it lies above it. 透明标签4 sits outside its box and no input binds it, so
    // TransLabel skips its layout when it is shown.
    all.push_back(generator({
        .Name = u"BloomWindow"_s,
        .Width = 295,
        .Height = 351,
        .Controls = {
            {.Name = u"标签2"_s, .Left = 0, .Top = 288, .Width = 48, .Height = 32,
             .Properties = LabelProperties{.Text = u"QQ"_t, .Border = Border::Raised}},
            {.Name = u"标签1"_s, .Left = 0, .Top = 248, .Width = 48, .Height = 32,
             .Properties = LabelProperties{.Text = u"名字"_t, .Border = Border::Raised}},
            {.Name = u"透明标签3"_s, .Parent = u"图片框2"_s,
             .Left = 152, .Top = 208, .Width = 104, .Height = 24,
             .Properties = TransLabelProperties{.Text = u"QQ517284963"_t,
                                                .Font = noFace(-12, 700), .TextColor = 0x0000FF,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"编辑框3"_s, .Left = 56, .Top = 290, .Width = 96, .Height = 24,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"透明标签2"_s, .Left = 131, .Top = 106, .Width = 72, .Height = 56,
             .Properties = TransLabelProperties{.Text = u"川"_t,
                                                .Font = font(u"新宋体"_t, -64, 400, Italic),
                                                .TextColor = 0x000000,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"透明标签1"_s, .Parent = u"图片框2"_s,
             .Left = 122, .Top = 31, .Width = 72, .Height = 56,
             .Properties = TransLabelProperties{.Text = u"霁"_t,
                                                .Font = font(u"微软雅黑 Light"_t, -60, 290, Italic),
                                                .TextColor = 0x000000,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"图片框2"_s, .Left = 16, .Top = 8, .Width = 256, .Height = 232,
             .Properties = PicBoxProperties{.Picture = assets::bloomJpg(),
                                            .DisplayMode = DisplayMode::Stretch},
             .AccessibleName = u"开花头像"_t},
            // Wholly to the right of its picture box: never seen.
            {.Name = u"透明标签4"_s, .Parent = u"图片框2"_s,
             .Left = 328, .Top = 136, .Width = 104, .Height = 32,
             .Properties = TransLabelProperties{.Text = u"青禾"_t, .Font = noFace(-37, 400),
                                                .TextColor = 0xFFFFFF,
                                                .HorzAlign = HorzAlign::Left}},
            {.Name = u"编辑框2"_s, .Left = 112, .Top = 248, .Width = 40, .Height = 24,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"编辑框1"_s, .Left = 56, .Top = 248, .Width = 40, .Height = 24,
             .TabStop = true, .Properties = EditBoxProperties{}},
        },
    }));

    // Two inputs feed 透明标签1 and 2 inside the picture. 透明标签2 is right-aligned, so a longer entry
    // grows leftward from the overlay's right edge. 透明标签3 lies in the window below the inputs; no
    // input feeds it, so it keeps its stored hint.
    all.push_back(generator({
        .Name = u"WhiteStripeWindow"_s,
        .Width = 294,
        .Height = 389,
        .Controls = {
            {.Name = u"透明标签3"_s, .Left = 48, .Top = 336, .Width = 216, .Height = 16,
             .Properties = TransLabelProperties{.Text = u"QQ看个人喜欢咯 不要就空白即可"_t,
                                                .TextColor = 0xE03058,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"标签2"_s, .Left = 0, .Top = 297, .Width = 40, .Height = 32,
             .Properties = LabelProperties{.Text = u"QQ"_t, .Border = Border::Raised}},
            {.Name = u"标签1"_s, .Left = 0, .Top = 256, .Width = 40, .Height = 32,
             .Properties = LabelProperties{.Text = u"名字"_t, .Border = Border::Raised}},
            {.Name = u"编辑框2"_s, .Left = 40, .Top = 296, .Width = 104, .Height = 32,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"透明标签2"_s, .Parent = u"图片框1"_s,
             .Left = 136, .Top = 144, .Width = 112, .Height = 40,
             .Properties = TransLabelProperties{.Text = u"QQ517284963"_t,
                                                .Font = font(u"宋体"_t, -12, 700),
                                                .TextColor = 0x0000FF,
                                                .HorzAlign = HorzAlign::Right}},
            {.Name = u"透明标签1"_s, .Parent = u"图片框1"_s,
             .Left = 8, .Top = 56, .Width = 248, .Height = 120,
             .Properties = TransLabelProperties{.Text = u"霁川"_t,
                                                .Font = font(u"微软雅黑"_t, -56, 700),
                                                .TextColor = 0x000000,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"编辑框1"_s, .Left = 40, .Top = 256, .Width = 104, .Height = 32,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"图片框1"_s, .Left = 8, .Top = 8, .Width = 256, .Height = 232,
             .Properties = PicBoxProperties{.Picture = assets::whiteStripePng(),
                                            .DisplayMode = DisplayMode::Stretch},
             .AccessibleName = u"白条头像"_t},
        },
    }));

    // Three inputs: 编辑框1 and 编辑框2 feed the two single-character overlays, and 编辑框3 feeds the small
    // white text in the box. 透明标签2 is a window child listed before 图片框1, so it draws over the
    // picture box.
    all.push_back(generator({
        .Name = u"SemicircleWindow"_s,
        .Width = 291,
        .Height = 349,
        .Controls = {
            {.Name = u"透明标签3"_s, .Parent = u"图片框1"_s,
             .Left = 56, .Top = 128, .Width = 40, .Height = 24,
             .Properties = TransLabelProperties{.Text = u"霁川"_t, .Font = noFace(-12, 700),
                                                .TextColor = 0xFFFFFF,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"透明标签2"_s, .Left = 142, .Top = 91, .Width = 60, .Height = 60,
             .Properties = TransLabelProperties{.Text = u"川"_t,
                                                .Font = font(u"宋体"_t, -60, 700),
                                                .TextColor = 0x000000,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"透明标签1"_s, .Parent = u"图片框1"_s,
             .Left = 56, .Top = 24, .Width = 60, .Height = 60,
             .Properties = TransLabelProperties{.Text = u"霁"_t,
                                                .Font = font(u"宋体"_t, -60, 700),
                                                .TextColor = 0x000000,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"标签2"_s, .Left = 1, .Top = 289, .Width = 31, .Height = 24,
             .Properties = LabelProperties{.Text = u"专用"_t, .Border = Border::Raised}},
            {.Name = u"标签1"_s, .Left = 0, .Top = 248, .Width = 40, .Height = 24,
             .Properties = LabelProperties{.Text = u"名字"_t, .Border = Border::Raised}},
            {.Name = u"编辑框3"_s, .Left = 40, .Top = 288, .Width = 72, .Height = 24,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"编辑框2"_s, .Left = 80, .Top = 248, .Width = 30, .Height = 30,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"编辑框1"_s, .Left = 40, .Top = 248, .Width = 30, .Height = 30,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"图片框1"_s, .Left = 8, .Top = 8, .Width = 256, .Height = 232,
             .Properties = PicBoxProperties{.Picture = assets::semicirclePng(),
                                            .DisplayMode = DisplayMode::Stretch},
             .AccessibleName = u"半圆头像"_t},
        },
    }));

    // One input, feeding 透明标签1 near the top of the picture box. The overlay spans x 88 to 200 of
    // the box's 256.
    all.push_back(generator({
        .Name = u"AnimalWindow"_s,
        .Width = 298,
        .Height = 348,
        .Controls = {
            {.Name = u"透明标签1"_s, .Parent = u"图片框1"_s,
             .Left = 88, .Top = 4, .Width = 112, .Height = 44,
             .Properties = TransLabelProperties{.Text = u"霁川"_t,
                                                .Font = font(u"宋体"_t, -53, 700),
                                                .TextColor = 0x0000FF,
                                                .HorzAlign = HorzAlign::Left}},
            // The one caption with a sunken edge and centred text.
            {.Name = u"标签1"_s, .Left = 8, .Top = 256, .Width = 48, .Height = 40,
             .Properties = LabelProperties{.Text = u"名字"_t, .Border = Border::Sunken,
                                           .HorzAlign = HorzAlign::Center}},
            {.Name = u"编辑框1"_s, .Left = 64, .Top = 256, .Width = 88, .Height = 40,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"图片框1"_s, .Left = 16, .Top = 8, .Width = 256, .Height = 232,
             .Properties = PicBoxProperties{.Picture = assets::animalPng(),
                                            .DisplayMode = DisplayMode::Stretch},
             .AccessibleName = u"动物头像"_t},
        },
    }));

    // Four inputs feed the four single-character overlays by number. 透明标签4 lies in the window, and
    // since it is listed before 图片框1 it sits above the box. Overlays 1 to 3 are the box's children
    // and draw over it wherever they are listed.
    all.push_back(generator({
        .Name = u"CountryNameWindow"_s,
        .Width = 243,
        .Height = 293,
        .Controls = {
            {.Name = u"标签2"_s, .Left = 24, .Top = 224, .Width = 40, .Height = 24,
             .Properties = LabelProperties{.Text = u"名字："_t, .Border = Border::Raised}},
            {.Name = u"标签1"_s, .Left = 24, .Top = 192, .Width = 40, .Height = 24,
             .Properties = LabelProperties{.Text = u"国家："_t, .Border = Border::Raised}},
            {.Name = u"编辑框3"_s, .Left = 66, .Top = 224, .Width = 30, .Height = 30,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"编辑框4"_s, .Left = 106, .Top = 224, .Width = 30, .Height = 30,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"编辑框2"_s, .Left = 106, .Top = 192, .Width = 30, .Height = 30,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"编辑框1"_s, .Left = 66, .Top = 192, .Width = 30, .Height = 30,
             .TabStop = true, .Properties = EditBoxProperties{}},
            {.Name = u"透明标签4"_s, .Left = 120, .Top = 100, .Width = 80, .Height = 72,
             .Properties = TransLabelProperties{.Text = u"川"_t, .Font = noFace(-80, 700),
                                                .TextColor = 0xFFFFFF,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"图片框1"_s, .Left = 8, .Top = 8, .Width = 200, .Height = 176,
             .Properties = PicBoxProperties{.Picture = assets::countryNameJpg(),
                                            .DisplayMode = DisplayMode::Stretch},
             .AccessibleName = u"国家名字头像"_t},
            {.Name = u"透明标签3"_s, .Parent = u"图片框1"_s,
             .Left = 8, .Top = 92, .Width = 88, .Height = 72,
             .Properties = TransLabelProperties{.Text = u"霁"_t, .Font = noFace(-80, 700),
                                                .TextColor = 0xFFFFFF,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"透明标签2"_s, .Parent = u"图片框1"_s,
             .Left = 112, .Top = 8, .Width = 80, .Height = 72,
             .Properties = TransLabelProperties{.Text = u"国"_t, .Font = noFace(-80, 700),
                                                .TextColor = 0xFFFFFF,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"透明标签1"_s, .Parent = u"图片框1"_s,
             .Left = 16, .Top = 16, .Width = 72, .Height = 56,
             .Properties = TransLabelProperties{.Text = u"中"_t, .Font = noFace(-80, 700),
                                                .TextColor = 0xFFFFFF,
                                                .HorzAlign = HorzAlign::Center}},
        },
    }));

    // Two inputs, named for screen readers in place of captions, feed 透明标签1 in the box and 透明标签2,
    // a window child listed first and so above the box.
    all.push_back(generator({
        .Name = u"BrandStyleWindow"_s,
        .Width = 295,
        .Height = 352,
        .Controls = {
            {.Name = u"透明标签2"_s, .Left = 90, .Top = 144, .Width = 72, .Height = 56,
             .Properties = TransLabelProperties{.Text = u"川"_t, .Font = noFace(-53, 400),
                                                .TextColor = 0x000000,
                                                .HorzAlign = HorzAlign::Center}},
            {.Name = u"透明标签1"_s, .Parent = u"图片框1"_s,
             .Left = 44, .Top = 56, .Width = 72, .Height = 64,
             .Properties = TransLabelProperties{.Text = u"霁"_t, .Font = noFace(-53, 400),
                                                .TextColor = 0x000000,
                                                .HorzAlign = HorzAlign::Center}},
            // No caption names these two: each changes one of the characters.
            {.Name = u"编辑框2"_s, .Left = 154, .Top = 280, .Width = 40, .Height = 40,
             .TabStop = true, .Properties = EditBoxProperties{},
             .AccessibleName = u"第二个字"_t},
            {.Name = u"编辑框1"_s, .Left = 88, .Top = 280, .Width = 40, .Height = 40,
             .TabStop = true, .Properties = EditBoxProperties{},
             .AccessibleName = u"第一个字"_t},
            {.Name = u"图片框1"_s, .Left = 16, .Top = 11, .Width = 264, .Height = 253,
             .Properties = PicBoxProperties{.Picture = assets::brandStyleJpg(),
                                            .DisplayMode = DisplayMode::Stretch},
             .AccessibleName = u"溪岚头像"_t},
        },
    }));

    return all;
}

} // namespace

// Built on the first call and kept for the program's life; the language makes this one-time
// initialisation hold even when first calls race.
const std::vector<GeneratorDefinition> &Catalogue::generators()
{
    // The window definitions are built once and never move, so that the
    // generator definitions can point at them.
    static const std::vector<Generator> all = build();
    // Declared after all, so all is built before this lambda reads it; out keeps build()'s order.
    static const std::vector<GeneratorDefinition> generators = [] {
        std::vector<GeneratorDefinition> out;
        for (const Generator &g : all) {
            // A copy of the bindings, with only the window pointer added. It points at the
            // Generator inside all, whose elements never move once built.
            GeneratorDefinition d = g.generator;
            d.windowDefinition = &g.window;
            out.push_back(std::move(d));
        }
        return out;
    }();
    return generators;
}

// Returns a new vector on each call, in catalogue order. The pointers are the ones generators()
// holds, and they stay valid as long as the program runs.
std::vector<const WindowDefinition *> Catalogue::windows()
{
    std::vector<const WindowDefinition *> out;
    for (const GeneratorDefinition &g : generators())
        out.push_back(g.windowDefinition);
    return out;
}

} // namespace xilan

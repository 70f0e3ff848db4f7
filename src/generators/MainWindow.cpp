/*
 * Defines the menu window once and supplies its button handlers. definition() builds a static
 * WindowDefinition of one overlay and nine buttons, and binds each button's click to a handler:
 * seven open a generator window through Services as a dialog, one passes contactUri() to
 * Services::OpenUri, and one shows a message box and then unloads this window. The texts and the
 * definition are function-local statics, built on first call and returned by reference.
 */
#include "MainWindow.h"

#include "model/Assets.h"
#include "model/Services.h"

namespace xilan {
namespace {

// The menu's buttons are all 152 by 40, tab stops, with their captions
// placed as a button's are by default.
ControlDefinition button(const QString &name, int left, int top, const Text &caption)
{
    return {.Name = name, .Left = left, .Top = top, .Width = 152, .Height = 40, .TabStop = true,
            .Properties = ButtonProperties{.Text = caption}};
}

} // namespace

// Returns the same static object on every call, so callers may keep the reference.
const Text &MainWindow::contactUri()
{
    // Passed on exactly as it stands: nothing is added, lowercased or encoded.
    static const Text uri =
            u"tencent://AddContact/?fromId=45&fromSubId=1&subcmd=all&uin=517284963&website="_t;
    return uri;
}

const Text &MainWindow::jokeText()
{
    static const Text text =
            u"想得美不可能的事情一辈子都不可能的事情霁川怎么帅怎么可能给你头像.      关闭了哈重新打开把"_t;
    return text;
}

const Text &MainWindow::jokeTitle()
{
    static const Text title = u"霁川最帅"_t;
    return title;
}

void MainWindow::OpenGenerator(Services &services, const QString &generatorWindow)
{
    // Returns once the user has closed the generator; the result is of no use.
    services.LoadWindow(generatorWindow, {}, /*dialogMode=*/true);
}

void MainWindow::OpenContactUri(Services &services)
{
    services.OpenUri(contactUri());
}

void MainWindow::ShowJokeAndExit(Services &services)
{
    // The window is unloaded only after ShowMessageBox returns.
    services.ShowMessageBox(jokeText(), 0, jokeTitle());
    // This name must stay equal to the Name set in definition().
    services.UnloadWindow(QStringLiteral("MainWindow"));
}

const WindowDefinition &MainWindow::definition()
{
    using namespace Qt::StringLiterals;
    // Each returned handler holds its own copy of the window name, captured by value.
    auto opens = [](const QString &generator) {
        return [generator](Services &s) { OpenGenerator(s, generator); };
    };
    // Only Handler is set, which EventBinding reserves for events other than CanClose.
    auto clicked = [](const QString &button, Handler handler) {
        return EventBinding{.Source = button, .Event = Event::Clicked, .Handler = std::move(handler)};
    };
    // Being static, the window and its handlers' captures live for the whole program, so the
    // returned reference and any pointer the window table keeps stay valid.
    static const WindowDefinition window{
        .Name = u"MainWindow"_s,
        .Title = u"溪岚头像大全- by霁川"_t,
        .Width = 505,
        .Height = 220,
        .Icon = assets::iconIco(),
        .Controls = {
            {.Name = u"透明标签1"_s, .Left = 48, .Top = 152, .Width = 392, .Height = 32,
             .Properties = TransLabelProperties{.Text = u"透明标签"_t, .TextColor = 0x0000FF,
                                                .HorzAlign = HorzAlign::Center,
                                                .VertAlign = VertAlign::Middle}},
            button(u"按钮9"_s, 331, 58, u"霁川头像生成"_t),
            button(u"按钮8"_s, 328, 8, u"溪岚头像生成"_t),
            button(u"按钮7"_s, 170, 106, u"国家名字头像生成"_t),
            button(u"按钮6"_s, 330, 107, u"联系霁川"_t),
            button(u"按钮5"_s, 8, 104, u"动物头像生成"_t),
            button(u"按钮3"_s, 168, 56, u"半圆头像生成"_t),
            button(u"按钮4"_s, 168, 8, u"白条头像生成"_t),
            button(u"按钮2"_s, 8, 56, u"开花头像生成"_t),
            button(u"按钮1"_s, 8, 8, u"三角形头像生成"_t),
        },
        .Events = {
            clicked(u"按钮1"_s, opens(u"TriangleWindow"_s)),
            clicked(u"按钮2"_s, opens(u"BloomWindow"_s)),
            clicked(u"按钮3"_s, opens(u"SemicircleWindow"_s)),
            clicked(u"按钮4"_s, opens(u"WhiteStripeWindow"_s)),
            clicked(u"按钮5"_s, opens(u"AnimalWindow"_s)),
            clicked(u"按钮6"_s, &OpenContactUri),
            clicked(u"按钮7"_s, opens(u"CountryNameWindow"_s)),
            clicked(u"按钮8"_s, opens(u"BrandStyleWindow"_s)),
            clicked(u"按钮9"_s, &ShowJokeAndExit),
        },
    };
    return window;
}

} // namespace xilan
